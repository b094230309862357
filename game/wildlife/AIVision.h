#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Physics.h"

class AIController;
class AIVisionSO;
namespace engine {
class GameObject;
class Transform;
}

// Whatever lists the objects an animal looks at.
class IVisionTargetSupplier {
public:
    virtual ~IVisionTargetSupplier() = default;
    // May hold missing entries.
    virtual std::vector<engine::GameObject*> GetTargets() const = 0;
};

// Does this animal perceive that object now? Heard within the hearing distance (through walls,
// from any side), else seen within the sight distance inside the view cone on a clear line from
// the eye. Each query is worked out afresh: the component keeps nothing about its targets.
class AIVision : public engine::Behaviour {
public:
    // The species' senses; none when its record has no vision (such an animal perceives nothing).
    const AIVisionSO* Config() const;
    float GetEffectiveVisionRange() const;
    float GetEffectiveHearRange() const;
    float VisionRange() const { return GetEffectiveVisionRange(); }
    float HearRange() const { return GetEffectiveHearRange(); }
    // Degrees either side of the eye's forward direction.
    float GetHalfVisionAngle() const;
    float GetBlizzardDetectionMultiplier() const;

    bool CanDetectSpecificTarget(const engine::GameObject* target) const;
    // From the eye point to the target's position; 0 without an eye.
    float DistanceTo(const engine::GameObject* target) const;
    // The first object of the supplier's order that is perceived, not the nearest.
    bool DetectTarget(const IVisionTargetSupplier& supplier, engine::GameObject*& detectedTarget) const;
    bool Raycast(const engine::GameObject* target) const;
    bool IsCorrectAngle(const engine::Transform* target) const;

    void SetController(AIController* controller);
    void SetEye(engine::Transform* eye);
    void SetDebugMode(bool on) { _isDebugMode = on; }

private:
    bool Ready() const;
    void Debug(const std::string& line) const;

    engine::Ref<AIController> _aiController;
    engine::Ref<engine::Transform> _visionCamera;
    bool _isDebugMode = false;
    mutable bool _missingSettingsLogged = false;
    // The last sight ray's hit, overwritten by each ray.
    mutable engine::RaycastHit _hit;
};
