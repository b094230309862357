/*
 * Weighs up the attacker, the dangerous target and the victim reported by the combat vision and
 * returns a single decision. Evaluate goes through its rules in order and returns at the first
 * that fits, so the order of the branches is the priority. It changes nothing on the combat actor,
 * which applies the result itself, but it does keep the attack-range factor from one call to the
 * next. That factor makes the outcome depend on the previous decision as well as on the present
 * distance.
 */
#include "game/wildlife/AICombatDecisionMaker.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerManager.h"
#include "game/wildlife/ICombatActor.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActor.h"

namespace {

// Turns a dead actor, or one without a health object, into null, so the rules in Evaluate need
// only test for presence.
ICombatActor* IfAlive(ICombatActor* actor) {
    const IHaveHealth* health = actor ? actor->GetHealthObject() : nullptr;
    return health && health->IsAlive() ? actor : nullptr;
}

engine::GameObject* ObjectOf(const ICombatActor* actor) {
    engine::GameObject* object = actor ? actor->GetGameObject() : nullptr;
    return object && !object->IsDestroyed() ? object : nullptr;
}

// The pattern must hold exactly one floating-point conversion; text beyond 63 characters is cut
// off.
std::string Format(const char* pattern, float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

}  // namespace

void AICombatDecisionMaker::SetParts(AIController* controller, CombatActor* combatActor, ICombatTargetSupplier* vision) {
    _aiController = controller;
    _combatActor = combatActor;
    _combatVision = vision;
}

const AICombatActorSO* AICombatDecisionMaker::Settings() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config ? &config->CombatActorSettings : nullptr;
}

bool AICombatDecisionMaker::IsLowHealth() const {
    const CombatActor* actor = _combatActor.Get();
    const IHaveHealth* health = actor ? actor->GetHealthObject() : nullptr;
    const AICombatActorSO* settings = Settings();
    // The limit itself counts as low: with AttackUntilLowHealth at 0.3, a normalised health of 0.3
    // is weak and 0.31 is not. Missing health or settings count as not weak.
    return health && settings && health->GetNormalizedHealth() <= settings->AttackUntilLowHealth;
}

bool AICombatDecisionMaker::IsTargetInAttackRange(const ICombatActor* target, float distanceCoef) const {
    const CombatActor* actor = _combatActor.Get();
    const engine::GameObject* mine = actor ? ObjectOf(actor) : nullptr;
    const engine::GameObject* theirs = ObjectOf(target);
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    if (!mine || !theirs || !config) {
        if (_isDebugMode)
            engine::Log::Info("[AICombatDecisionMaker] " + gameObject()->name + ": attack range check failed. myGo=" +
                              (mine ? mine->name : "NULL") + ", targetGo=" + (theirs ? theirs->name : "NULL"));
        return false;
    }
    const bool player = theirs->GetComponentInParent<PlayerManager>() != nullptr;
    const float range = config->AttackSettings.GetStartAttackRange(player);
    const float d2 = engine::Vector3::SqrDistance(mine->transform()->position(), theirs->transform()->position());
    // The factor scales the squared range, so its effect on distance is its square root. With a
    // range of 2, a factor of 1 allows 2 and a factor of 1.5 allows the root of 6, about 2.45.
    // AIAttackHandler starts its swings without this factor, so at 2.3 the goal can still be
    // Attack while no new swing begins.
    const bool inRange = d2 <= range * range * distanceCoef;
    if (_isDebugMode)
        engine::Log::Info("[AICombatDecisionMaker] " + gameObject()->name + ": target=" + theirs->name + ", " +
                          "isPlayer=" + (player ? "True" : "False") + ", " + Format("distance=%.2f, ", std::sqrt(d2)) +
                          Format("startAttackRange=%.2f, ", range) + Format("distanceCoef=%.2f, ", distanceCoef) +
                          Format("maxDistance=%.2f, ", std::sqrt(range * range * distanceCoef)) +
                          "canAttack=" + (inRange ? "True" : "False"));
    return inRange;
}

CombatDecisionResult AICombatDecisionMaker::Evaluate() {
    CombatDecisionResult result;
    const AICombatActorSO* settings = Settings();
    ICombatTargetSupplier* vision = _combatVision.Get();
    CombatActor* actor = _combatActor.Get();
    // Returns the default result, which is no goal, no target and a factor of 1, and leaves the
    // stored factor as it was.
    if (!_aiController.Get() || !vision || !settings || !actor || !actor->GetHealthObject()) return result;
    ICombatActor* attacker = IfAlive(vision->GetAttackerActor());
    ICombatActor* dangerous = IfAlive(vision->GetDangerousTarget());
    ICombatActor* victim = IfAlive(vision->GetVictimTarget());
    const bool weak = IsLowHealth();
    // The panic and hide results pass the stored factor on unchanged; only the victim rule and the
    // final fallback rewrite it.
    result.TargetDistanceCoef = _currentTargetDistanceCoef;
    // Must stand before the next rule, whose condition also holds whenever this one does; the
    // other way round no animal would panic.
    if (settings->IsPanicModeEnabled && weak && attacker) {
        result.Goal = CombatGoalTypes::Panic;
        result.Target = attacker;
        result.ShouldPlayWhiningSound = true;
        return result;
    }
    if (weak && attacker) {
        result.Goal = CombatGoalTypes::Hide;
        result.Target = attacker;
        result.ShouldPlayWhiningSound = true;
        return result;
    }
    if (dangerous) {
        result.Goal = CombatGoalTypes::Hide;
        result.Target = dangerous;
        return result;
    }
    if (victim) {
        const bool inRange = IsTargetInAttackRange(victim, _currentTargetDistanceCoef);
        // The actor still holds the target of the last applied decision here, so a victim counts
        // as new until ApplyDecision has stored it.
        const bool same = actor->GetTarget() == victim;
        if (_isDebugMode)
            engine::Log::Info("[AICombatDecisionMaker] " + gameObject()->name + ": evaluate victim=" +
                              (ObjectOf(victim) ? ObjectOf(victim)->name : "NULL") + ", inAttackRange=" +
                              (inRange ? "True" : "False") + ", currentGoalTarget=" +
                              (ObjectOf(actor->GetTarget()) ? ObjectOf(actor->GetTarget())->name : "NULL"));
        result.Goal = inRange ? CombatGoalTypes::Attack : CombatGoalTypes::Follow;
        result.Target = victim;
        // With a range of 2, a following animal at 2.1 keeps following and one at 1.9 attacks with
        // the factor raised to 1.5. If the victim then moves to 2.3, 5.29 is within 6 and the
        // attack goes on; at 2.5, 6.25 is not, so it follows and must come within 2 again.
        result.TargetDistanceCoef = inRange ? AttackRangeHysteresis : 1.0f;
        result.ShouldPlaySpottedVictimSound = !same;
        result.ShouldPlayReadyForAttackSound = same;
        _currentTargetDistanceCoef = result.TargetDistanceCoef;
        return result;
    }
    // With nobody left to react to, the widened range is given up, so the next victim has to come
    // within the plain start range.
    result.TargetDistanceCoef = 1.0f;
    _currentTargetDistanceCoef = 1.0f;
    return result;
}
