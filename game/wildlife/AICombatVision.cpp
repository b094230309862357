/*
 * Chooses whom an animal flees, hunts or answers, as three slots that an update refills in a fixed
 * order. The attacker slot comes first because the other two read it: a feared attacker can take
 * the dangerous slot, a huntable one the victim slot. The dangerous slot comes before the victim
 * slot because a danger empties the latter. For both, a memory of an earlier choice is tried when
 * sight finds nothing. Pauses, shots and attacker changes arrive as events bound while the
 * component is enabled.
 */
#include "game/wildlife/AICombatVision.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/construction/ConstructionRoomChecker.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIMovementController.h"
#include "game/wildlife/AIPerception.h"
#include "game/wildlife/AIVision.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActor.h"
#include "game/wildlife/DamageSenseTargetSupplier.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/TimeSkipUI.h"

namespace {

// The most negative float, unlike min(), which is the smallest positive one. An actor without a
// threat rating gets it.
constexpr float Lowest = std::numeric_limits<float>::lowest();

float Now() { return engine::Time::time(); }

// Gives null for a null actor, a missing object and a destroyed one, so the code below can be
// handed a target whose object has gone.
engine::GameObject* ObjectOf(const ICombatActor* actor) {
    engine::GameObject* object = actor ? actor->GetGameObject() : nullptr;
    return object && !object->IsDestroyed() ? object : nullptr;
}

engine::Transform* TransformOf(const ICombatActor* actor) {
    engine::GameObject* object = ObjectOf(actor);
    return object ? object->transform() : nullptr;
}

// An actor without a health object counts as dead here, so it is neither picked by sight nor
// restored from memory.
bool IsAliveActor(const ICombatActor* actor) {
    const IHaveHealth* health = actor ? actor->GetHealthObject() : nullptr;
    return health && health->IsAlive();
}

float ThreatOf(const ICombatActor* actor) {
    const AICombatActorSO* settings = actor ? actor->GetCombatActorSettings() : nullptr;
    return settings ? settings->Threat : Lowest;
}

bool IsPlayer(const engine::GameObject* object) { return object && object->GetComponentInParent<PlayerManager>(); }

std::string NameOf(const ICombatActor* actor) {
    if (!actor) return "NULL";
    const engine::GameObject* object = ObjectOf(actor);
    return object ? object->name : "NULL_GO";
}

ICombatActor* ActorOn(engine::GameObject* object) {
    for (const auto& component : object->components())
        if (auto* actor = dynamic_cast<ICombatActor*>(component.get())) return actor;
    return nullptr;
}

const AICombatVisionSO& Defaults() {
    static const AICombatVisionSO defaults;
    return defaults;
}

}  // namespace

// --- Memory ---

void AICombatTargetMemory::Remember(ICombatActor* target) {
    _target = target;
    _lastSeenTime = Now();
}

void AICombatTargetMemory::Clear() {
    _target = nullptr;
    // Minus infinity makes the age of an empty memory infinite, over any finite duration.
    _lastSeenTime = -std::numeric_limits<float>::infinity();
}

// With a duration of 10 and a target remembered at 100, a call at 110 still returns it and one at
// 111 clears the memory.
ICombatActor* AICombatTargetMemory::TryRestore(float memoryDuration) {
    ICombatActor* target = _target.Get();
    if (target && Now() - _lastSeenTime <= memoryDuration && ObjectOf(target) && IsAliveActor(target)) return target;
    Clear();
    return nullptr;
}

// --- Wiring and life ---

void AICombatVision::SetParts(AIController* controller, CombatActor* combatActor, IVisionTargetSupplier* dangerous,
                              IVisionTargetSupplier* victims, DamageSenseTargetSupplier* damageSense, AIVision* vision) {
    // Bind(false) has to run while the old damage sense is still referenced; after the swap it
    // would unsubscribe from the new one, and the old would keep calling this component.
    const bool rebind = _bound;
    if (rebind) Bind(false);
    _aiController = controller;
    _combatActor = combatActor;
    _dangerousTargetSupplier = dangerous;
    _victimTargetSupplier = victims;
    _damageSenseTargetSupplier = damageSense;
    _aiVision = vision;
    if (rebind) Bind(true);
}

void AICombatVision::SetMovement(AIMovementController* movement) { _movementController = movement; }

const AICombatVisionSO& AICombatVision::Vision() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config ? config->CombatVision : Defaults();
}

void AICombatVision::OnEnable() { Bind(true); }

void AICombatVision::OnDisable() {
    Bind(false);
    _ignoredVictimTarget = nullptr;
    _victimUnreachableStartTime = -1.0f;
    _ignoredVictimUntilTime = -1.0f;
}

// Does nothing when the state already matches, so a repeated call can't subscribe twice. Each
// subscription needs its twin in the other branch.
void AICombatVision::Bind(bool on) {
    if (on == _bound) return;
    _bound = on;
    if (on) {
        TimeSkipUI::OnStartSkip.Subscribe(this, ENGINE_METHOD(AICombatVision::Pause));
        TimeSkipUI::OnFinishSkip.Subscribe(this, ENGINE_METHOD(AICombatVision::Resume));
        ConstructionRoomChecker::OnEnterClosedRoom.Subscribe(this, ENGINE_METHOD(AICombatVision::Pause));
        ConstructionRoomChecker::OnExitClosedRoom.Subscribe(this, ENGINE_METHOD(AICombatVision::Resume));
        ShootHandler::OnShotFromWeapon.Subscribe(this, ENGINE_METHOD(AICombatVision::OnPlayerShot));
        if (DamageSenseTargetSupplier* sense = _damageSenseTargetSupplier.Get())
            sense->OnAttackerChanged.Subscribe(this, ENGINE_METHOD(AICombatVision::OnAttackerChanged));
    } else {
        TimeSkipUI::OnStartSkip.Unsubscribe(this, ENGINE_METHOD(AICombatVision::Pause));
        TimeSkipUI::OnFinishSkip.Unsubscribe(this, ENGINE_METHOD(AICombatVision::Resume));
        ConstructionRoomChecker::OnEnterClosedRoom.Unsubscribe(this, ENGINE_METHOD(AICombatVision::Pause));
        ConstructionRoomChecker::OnExitClosedRoom.Unsubscribe(this, ENGINE_METHOD(AICombatVision::Resume));
        ShootHandler::OnShotFromWeapon.Unsubscribe(this, ENGINE_METHOD(AICombatVision::OnPlayerShot));
        if (DamageSenseTargetSupplier* sense = _damageSenseTargetSupplier.Get())
            sense->OnAttackerChanged.Unsubscribe(this, ENGINE_METHOD(AICombatVision::OnAttackerChanged));
    }
}

void AICombatVision::Start() {
    if (!_movementController.Get()) _movementController = GetComponent<AIMovementController>();
    // The attacker is judged by this component's own memory, not forgotten by the sense's.
    if (DamageSenseTargetSupplier* sense = _damageSenseTargetSupplier.Get()) sense->SetMemoryActive(false);
}

// The periodic update and OnAttackerChanged both pass through here, so neither refills the slots
// of a paused, dead or inactive animal.
bool AICombatVision::CanUpdate() const {
    const AIController* controller = _aiController.Get();
    const CombatActor* actor = _combatActor.Get();
    return _isActive && controller && controller->IsAlive() && actor && actor->IsActive();
}

void AICombatVision::Update() {
    if (!CanUpdate()) return;
    // With a cooldown of 0.5 and frames of 0.25, two frames add time and the third runs the
    // update. Frames stopped by CanUpdate add nothing, so a pause doesn't shorten the wait.
    if (_timeSinceLastValidUpdate < Vision().UpdateCooldown) {
        _timeSinceLastValidUpdate += engine::Time::deltaTime();
        return;
    }
    _timeSinceLastValidUpdate = 0.0f;
    UpdateTargets();
    if (_isDebugMode)
        Debug(": dangerous=" + NameOf(GetDangerousTarget()) + ", victim=" + NameOf(GetVictimTarget()) +
              ", attacker=" + NameOf(GetAttackerActor()));
}

void AICombatVision::UpdateTargets() {
    UpdateAttackerTarget();
    UpdateDangerousTarget();
    UpdateVictimTarget();
}

// Refills the slots at once instead of waiting for the cooldown, whose count is not restarted
// here.
void AICombatVision::OnAttackerChanged() {
    if (CanUpdate()) UpdateTargets();
}

void AICombatVision::Debug(const std::string& text) const {
    if (_isDebugMode) engine::Log::Info("[AICombatVision] " + gameObject()->name + text);
}

// --- Relations and scores ---

AIRelationType AICombatVision::GetRelationToActor(const ICombatActor* actor) const {
    const AIController* controller = _aiController.Get();
    engine::GameObject* object = ObjectOf(actor);
    if (!controller || !object) return AIRelationType::Ignore;
    // The player is tested before the animals, and fear before attack: a species with both flags
    // set fears the player.
    if (IsPlayer(object)) {
        if (controller->FearsPlayer()) return AIRelationType::Fear;
        return controller->CanAttackPlayer() ? AIRelationType::Attack : AIRelationType::Ignore;
    }
    const AIController* other = object->GetComponentInParent<AIController>();
    return other ? controller->GetRelationTo(other->Type()) : AIRelationType::Ignore;
}

float AICombatVision::GetVictimTargetScore(const ICombatActor* actor) const {
    const engine::GameObject* object = ObjectOf(actor);
    if (!object) return Lowest;
    // The player is ranked by the species' own priority, compared directly with the threat of
    // animals: a priority of 5 beats a threat of 4 and loses to 6.
    if (IsPlayer(object)) {
        const AIController* controller = _aiController.Get();
        return controller ? controller->GetPlayerVictimPriority() : 0.0f;
    }
    return ThreatOf(actor);
}

// A candidate must have the required relation, be perceived now and be alive. Being in the
// supplier's list is not enough, and without an AIVision nothing is picked. Between equal scores
// the first listed wins.
ICombatActor* AICombatVision::FindBestTargetByRelation(const IVisionTargetSupplier* supplier, AIRelationType required) {
    if (!supplier) return nullptr;
    const AIVision* vision = _aiVision.Get();
    ICombatActor* best = nullptr;
    float bestScore = Lowest;
    for (engine::GameObject* object : supplier->GetTargets()) {
        if (!object || object->IsDestroyed()) continue;
        ICombatActor* actor = ActorOn(object);
        if (!actor) {
            Debug(": candidate " + object->name + " has no ICombatActor.");
            continue;
        }
        const AIRelationType relation = GetRelationToActor(actor);
        const bool perceived = vision && vision->CanDetectSpecificTarget(object);
        const bool alive = IsAliveActor(actor);
        if (_isDebugMode)
            Debug(": candidate=" + object->name + ", requiredRelation=" + std::string(engine::EnumName(required)) +
                  ", actualRelation=" + std::string(engine::EnumName(relation)) + ", canDetect=" +
                  (perceived ? "True" : "False") + ", isAlive=" + (alive ? "True" : "False"));
        if (relation != required || !perceived || !alive) continue;
        // Asked last, and only for prey, because this check may itself end the ignore.
        if (required == AIRelationType::Attack && ShouldIgnoreVictimCandidate(actor)) continue;
        const float score = required == AIRelationType::Fear ? ThreatOf(actor) : GetVictimTargetScore(actor);
        if (_isDebugMode) Debug(": candidate " + object->name + " passed filters, score=" + std::to_string(score));
        // The test for no best yet lets in a first candidate that scores Lowest, which the
        // comparison alone would refuse.
        if (!best || score > bestScore) {
            best = actor;
            bestScore = score;
        }
    }
    return best;
}

// --- The three slots ---

void AICombatVision::UpdateAttackerTarget() {
    // Emptied first, so each early return below leaves no attacker.
    _attackerTarget = nullptr;
    const DamageSenseTargetSupplier* sense = _damageSenseTargetSupplier.Get();
    engine::GameObject* attacker = sense ? sense->AttackerTarget() : nullptr;
    if (!attacker || attacker->IsDestroyed()) return;
    ICombatActor* actor = ActorOn(attacker);
    // The reported object may carry no actor itself, so its parents are tried next and then its
    // children.
    if (!actor) actor = attacker->GetComponentInParent<ICombatActor>();
    if (!actor) actor = attacker->GetComponentInChildren<ICombatActor>();
    if (!actor) {
        Debug(": attacker object " + attacker->name + " has no ICombatActor.");
        return;
    }
    // A time of zero or less counts as no attack. With a duration of 5, an attack at 100 still
    // fills the slot at 105 but not at 106.
    if (sense->LastAttackTime() <= 0.0f || Now() - sense->LastAttackTime() > Vision().MemoryDuration_Attacker) return;
    _attackerTarget = actor;
    Debug(": attacker target = " + NameOf(actor));
}

// Sight fills the slot first, then a feared attacker may replace it, and memory is tried only if
// both gave nothing. The transform is set along with the target so the two stay in step.
void AICombatVision::UpdateDangerousTarget() {
    ICombatActor* best = FindBestTargetByRelation(_dangerousTargetSupplier.Get(), AIRelationType::Fear);
    _dangerousTarget = best;
    _dangerousTargetTransform = TransformOf(best);
    if (best) {
        _dangerousMemory.Remember(best);
        Debug(": dangerous target selected = " + NameOf(best));
    }
    if (ICombatActor* attacker = _attackerTarget.Get()) {
        const AIRelationType relation = GetRelationToActor(attacker);
        if (relation == AIRelationType::Fear) {
            // Equal threat keeps the present one: the attacker must be strictly worse.
            if (!_dangerousTarget.Get() || ThreatOf(attacker) > ThreatOf(_dangerousTarget.Get())) {
                _dangerousTarget = attacker;
                _dangerousTargetTransform = TransformOf(attacker);
                _dangerousMemory.Remember(attacker);
                Debug(": dangerous overridden by attacker = " + NameOf(attacker));
            }
        } else if (_isDebugMode) {
            Debug(": attacker " + NameOf(attacker) + " ignored for dangerous override, relation=" +
                  std::string(engine::EnumName(relation)));
        }
    }
    if (!_dangerousTarget.Get()) {
        ICombatActor* restored = _dangerousMemory.TryRestore(Vision().MemoryDuration_Dangerous);
        // A remembered actor must still be feared. This matters after a gunshot, which stores the
        // player without asking for the relation.
        if (restored && GetRelationToActor(restored) == AIRelationType::Fear && ObjectOf(restored)) {
            _dangerousTarget = restored;
            _dangerousTargetTransform = TransformOf(restored);
        } else {
            _dangerousMemory.Clear();
        }
    }
}

void AICombatVision::UpdateVictimTarget() {
    const AIController* controller = _aiController.Get();
    const bool predator = controller && !controller->IsHerbivore();
    if (_dangerousTarget.Get() || !predator) {
        Debug(_dangerousTarget.Get() ? ": victim search skipped because dangerous target exists."
                                     : ": victim search skipped because actor is herbivore.");
        // The victim memory is left alone, so when the danger is gone the same prey can be
        // restored if its time has not run out.
        _victimTarget = nullptr;
        _victimTargetTransform = nullptr;
        _victimUnreachableStartTime = -1.0f;
        return;
    }
    ICombatActor* best = FindBestTargetByRelation(_victimTargetSupplier.Get(), AIRelationType::Attack);
    _victimTarget = best;
    _victimTargetTransform = TransformOf(best);
    if (best) {
        _victimMemory.Remember(best);
        Debug(": victim target selected = " + NameOf(best));
        // Called on each update that picks prey by sight, but not for a restored victim or an
        // attacker taken as victim.
        best->SetAttacker(this);
    }
    if (!_victimTarget.Get()) {
        ICombatActor* restored = _victimMemory.TryRestore(Vision().MemoryDuration_Victim);
        if (restored && !ShouldIgnoreVictimCandidate(restored) && GetRelationToActor(restored) == AIRelationType::Attack &&
            ObjectOf(restored)) {
            _victimTarget = restored;
            _victimTargetTransform = TransformOf(restored);
        } else {
            _victimMemory.Clear();
        }
    }
    // Runs after the memory step, so the attacker is weighed against a restored victim as well as
    // a seen one.
    ICombatActor* attacker = _attackerTarget.Get();
    if (attacker && GetRelationToActor(attacker) == AIRelationType::Attack && !ShouldIgnoreVictimCandidate(attacker)) {
        ICombatActor* victim = _victimTarget.Get();
        // Ties go to the attacker: it is the one biting.
        const bool keep = victim && GetVictimTargetScore(attacker) < GetVictimTargetScore(victim);
        if (!keep && ObjectOf(attacker)) {
            _victimTarget = attacker;
            _victimTargetTransform = TransformOf(attacker);
            _victimMemory.Remember(attacker);
            Debug(": victim overridden by attacker = " + NameOf(attacker));
        }
    }
    // Comes last so that it judges the final choice, whichever step made it.
    TryForgetUnreachableVictim();
}

// --- Unreachable victims ---

float AICombatVision::DistanceTo(const ICombatActor* actor) const {
    const engine::Transform* target = TransformOf(actor);
    if (!target) return std::numeric_limits<float>::infinity();
    return engine::Vector3::Distance(transform()->position(), target->position());
}

// Also false without a movement controller, so the callers test for one and don't take its absence
// for an unreachable victim.
bool AICombatVision::CanReach(const ICombatActor* actor) const {
    AIMovementController* movement = _movementController.Get();
    return movement && movement->CanReachCombatTarget(actor);
}

// A victim is given up only after staying both far and out of reach: with a delay of 3, one first
// found so at 10 goes on ignore at the first update from 13 on. An update that finds it near or
// reachable sets the start back to -1, and the wait begins anew.
void AICombatVision::TryForgetUnreachableVictim() {
    const ICombatActor* victim = _victimTarget.Get();
    const AICombatVisionSO& settings = Vision();
    if (victim && _movementController.Get() && DistanceTo(victim) > settings.GetUnreachableVictimMinDistance() &&
        !CanReach(victim)) {
        if (_victimUnreachableStartTime < 0.0f) {
            _victimUnreachableStartTime = Now();
            Debug(": victim " + NameOf(victim) + " became unreachable.");
            return;
        }
        if (Now() - _victimUnreachableStartTime >= settings.GetUnreachableVictimForgetDelay()) {
            Debug(": victim " + NameOf(victim) + " ignored because it stayed unreachable for too long.");
            IgnoreCurrentVictim();
        }
        return;
    }
    _victimUnreachableStartTime = -1.0f;
}

void AICombatVision::IgnoreCurrentVictim() {
    // The victim has to be read before its slot is emptied below. Wiping the memory too keeps the
    // old sighting from restoring it once the ignore is over.
    _ignoredVictimTarget = _victimTarget.Get();
    _ignoredVictimUntilTime = Now() + Vision().GetUnreachableVictimIgnoreDuration();
    _victimMemory.Clear();
    _victimTarget = nullptr;
    _victimTargetTransform = nullptr;
    _victimUnreachableStartTime = -1.0f;
}

// Not a pure query: it drops the ignore entry once that has ended, so IsIgnoringVictim can change
// state too. Actors are matched by their game object, not by pointer.
bool AICombatVision::ShouldIgnoreVictimCandidate(const ICombatActor* actor) {
    const ICombatActor* ignored = _ignoredVictimTarget.Get();
    const engine::GameObject* object = ObjectOf(actor);
    if (!ignored || !object || ObjectOf(ignored) != object) return false;
    if (Now() < _ignoredVictimUntilTime) return true;
    // When the time is up, the actor stays ignored while it is still far and out of reach. If the
    // time ended at 50 and it can't be reached at 51, the ignore holds; it ends once the actor is
    // reachable or within the minimum distance.
    if (DistanceTo(actor) > Vision().GetUnreachableVictimMinDistance() && _movementController.Get() && !CanReach(actor))
        return true;
    _ignoredVictimTarget = nullptr;
    _ignoredVictimUntilTime = -1.0f;
    return false;
}

// --- Gunshots ---

void AICombatVision::OnPlayerShot(const Weapon* weapon) {
    PlayerManager* player = PlayerManager::Instance();
    const AIController* controller = _aiController.Get();
    if (!weapon || !player || player->IsDestroyed() || !controller) return;
    // A sound distance of 100 with a multiplier of 0.5 is heard within 50. Squares are compared to
    // avoid a root, so the limit is 2500, and a shot from exactly 50 away goes unheard.
    const float distance = AnimalPerceptionDistanceMultiplier() * static_cast<float>(weapon->ShotSoundDistance);
    if (engine::Vector3::SqrDistance(transform()->position(), player->transform()->position()) >= distance * distance) return;
    // An animal already dealing with a danger or a victim keeps it.
    if (_dangerousTarget.Get() || _victimTarget.Get() || !controller->IsHerbivore()) return;
    ICombatActor* actor = player->CombatActor();
    if (!actor) return;
    // Fills the slot without a sight check or a wait for the cooldown. The next update searches
    // anew, and the memory set here is what can bring the player back if nothing else does.
    _dangerousTarget = actor;
    _dangerousTargetTransform = TransformOf(actor);
    _dangerousMemory.Remember(actor);
    Debug(": player assigned as dangerous target by shot sound.");
}
