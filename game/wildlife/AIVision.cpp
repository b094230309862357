/*
 * Decides whether an animal perceives an object, by hearing first and by a sight ray second. The
 * two detection queries check Ready, measure the distance from the eye, accept at once within
 * hearing range and call Raycast only within sight range; Raycast tests the view cone before it
 * casts. SetController and SetEye have to come first, since without a species record or an eye the
 * detection queries answer no.
 */
#include "game/wildlife/AIVision.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/player/PlayerManager.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIPerception.h"
#include "game/wildlife/AnimalConfig.h"

void AIVision::SetController(AIController* controller) { _aiController = controller; }
void AIVision::SetEye(engine::Transform* eye) { _visionCamera = eye; }

// Looks the settings up through the controller on each call, so a controller set late is picked
// up. The flag limits the warning to one per component, as a single query asks for the settings
// several times.
const AIVisionSO* AIVision::Config() const {
    const AIController* controller = _aiController.Get();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    if (config && config->Vision) return &*config->Vision;
    if (!_missingSettingsLogged) {
        _missingSettingsLogged = true;
        engine::Log::Warning("[AIVision] " + (config ? config->Name : gameObject()->name) +
                             ": no vision settings, the animal perceives nothing");
    }
    return nullptr;
}

float AIVision::GetBlizzardDetectionMultiplier() const { return AnimalPerceptionDistanceMultiplier(); }

float AIVision::GetEffectiveVisionRange() const {
    const AIVisionSO* settings = Config();
    if (!settings) return 0.0f;
    // The factors multiply: a RayLength of 40 with a blizzard factor of 0.5 and the other two at 1
    // gives 20.
    return settings->RayLength * DifficultyVisionCoef() * PlayerVisibilityCoef() * GetBlizzardDetectionMultiplier();
}

float AIVision::GetEffectiveHearRange() const {
    const AIVisionSO* settings = Config();
    if (!settings) return 0.0f;
    return settings->HearRange * DifficultyVisionCoef() * PlayerVisibilityCoef() * GetBlizzardDetectionMultiplier();
}

float AIVision::GetHalfVisionAngle() const {
    const AIVisionSO* settings = Config();
    if (!settings) return 0.0f;
    // A blizzard shortens the ranges but does not narrow the cone. The result is halved because
    // IsCorrectAngle measures from the forward direction: a VisionAngle of 120 with both factors
    // at 1 allows 60 degrees to either side.
    return settings->VisionAngle * DifficultyVisionCoef() * PlayerVisibilityCoef() * 0.5f;
}

// Raycast relies on this check when it dereferences the eye and Config() without testing them
// again.
bool AIVision::Ready() const { return _visionCamera.Get() && Config(); }

void AIVision::Debug(const std::string& line) const {
    if (_isDebugMode) engine::Log::Info("[AIVision] " + gameObject()->name + line);
}

float AIVision::DistanceTo(const engine::GameObject* target) const {
    const engine::Transform* eye = _visionCamera.Get();
    // The 0 for a missing eye would pass as within hearing range, so the detection queries call
    // Ready before they measure.
    return eye && target ? (target->transform()->position() - eye->position()).magnitude() : 0.0f;
}

bool AIVision::CanDetectSpecificTarget(const engine::GameObject* target) const {
    if (!target || !Ready()) return false;
    const float distance = DistanceTo(target);
    const float hear = GetEffectiveHearRange();
    const float sight = GetEffectiveVisionRange();
    Debug(": check specific target " + target->name + ", hear=" + std::to_string(distance <= hear) +
          ", inVisionRange=" + std::to_string(distance <= sight));
    // Hearing needs neither angle nor ray. With hear 10 and sight 40, a target at 8 is detected
    // even behind a wall, one at 25 goes on to Raycast, and one at 50 is refused.
    if (distance <= hear) {
        Debug(": target " + target->name + " detected by hearing.");
        return true;
    }
    if (distance > sight) {
        Debug(": target " + target->name + " is outside vision range.");
        return false;
    }
    const bool seen = Raycast(target);
    Debug(": target " + target->name + " sight result = " + std::to_string(seen));
    return seen;
}

bool AIVision::DetectTarget(const IVisionTargetSupplier& supplier, engine::GameObject*& detectedTarget) const {
    // Cleared before the first return, so a false result leaves the caller with null and not an
    // earlier target.
    detectedTarget = nullptr;
    if (!Ready()) return false;
    const float hear = GetEffectiveHearRange();
    const float sight = GetEffectiveVisionRange();
    for (engine::GameObject* target : supplier.GetTargets()) {
        if (!target || target->IsDestroyed()) continue;
        const float distance = DistanceTo(target);
        Debug(": candidate " + target->name + ", hear=" + std::to_string(distance <= hear) +
              ", inVisionRange=" + std::to_string(distance <= sight));
        bool taken = distance <= hear;
        if (!taken && distance <= sight) {
            taken = Raycast(target);
            Debug(": target " + target->name + " detected by sight = " + std::to_string(taken));
        }
        if (taken) {
            detectedTarget = target;
            return true;
        }
    }
    Debug(": no targets detected.");
    return false;
}

bool AIVision::IsCorrectAngle(const engine::Transform* target) const {
    const engine::Transform* eye = _visionCamera.Get();
    if (!eye || !target) return false;
    // A target right at the eye has no direction and counts as in front.
    const float angle = engine::Vector3::Angle(eye->forward(), target->position() - eye->position());
    const float maxAngle = GetHalfVisionAngle();
    Debug(": angle to " + target->gameObject()->name + " = " + std::to_string(angle) + ", maxAngle = " + std::to_string(maxAngle));
    return angle <= maxAngle;
}

bool AIVision::Raycast(const engine::GameObject* target) const {
    if (!target || !Ready()) return false;
    const bool correctAngle = IsCorrectAngle(target->transform());
    Debug(": raycast target " + target->name + ", correctAngle=" + std::to_string(correctAngle));
    // The cone test is plain arithmetic, so it spares the physics query for targets outside the
    // view.
    if (!correctAngle) return false;
    const engine::PhysicsWorld* physics = engine::PhysicsWorld::Find(gameObject()->world());
    const engine::Vector3 origin = _visionCamera.Get()->position();
    // Emptied so that a query without a physics world, or a ray that meets nothing, does not leave
    // the previous target's hit behind.
    _hit = engine::RaycastHit{};
    if (!physics || !physics->Raycast(origin, target->transform()->position() - origin, _hit, GetEffectiveVisionRange(),
                                      engine::LayerMask(static_cast<int>(Config()->RayLayer)),
                                      engine::QueryTriggerInteraction::UseGlobal)) {
        Debug(": raycast to " + target->name + " hit nothing.");
        return false;
    }
    // A ray the player stops counts as a sighting whatever the target: he stands in plain view.
    const bool direct = _hit.transform == target->transform();
    const bool player = _hit.transform && _hit.transform->gameObject()->GetComponent<PlayerManager>();
    Debug(": raycast hit " + (_hit.transform ? _hit.transform->gameObject()->name : std::string()) +
          ", directTarget=" + std::to_string(direct) + ", playerHit=" + std::to_string(player));
    // A direct hit has to be the target's own transform. Any other object, a child of the target
    // included, blocks the view unless it carries a PlayerManager.
    return direct || player;
}
