#pragma once
#include "engine/core/Ref.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/Hittable.h"

namespace engine {
class Rigidbody;
}

// Stored in scenes: values never change.
enum class ShotReactionTypes { Physic = 0, Destroy = 1, PhysicalDestroy = 2 };
ENGINE_ENUM_NAMES(ShotReactionTypes, Physic, Destroy, PhysicalDestroy)

// A scene target that reacts to being shot: a can knocked off the fence (Physic: its body wakes
// with gravity and is thrown away from the hit and upwards), a bottle that shatters (Destroy: it
// disappears). An arrow that hit either goes with it. PhysicalDestroy only raises the hit.
class ShotInteraction : public Hittable {
public:
    // The lift added to every push, so a target knocked from a fence flies rather than slides.
    static constexpr float UpwardImpulse = 10.0f;

    void SetReaction(ShotReactionTypes type, float physicalForceOnHit, engine::Rigidbody* body);
    ShotReactionTypes ReactionType() const { return _reactionType; }
    float PhysicalForceOnHit() const { return _physicalForceOnHit; }

    void Hit(HitData& hitData) override;
    engine::Vector3 GetHitPoint() const;

private:
    ShotReactionTypes _reactionType = ShotReactionTypes::Physic;
    float _physicalForceOnHit = 0.0f;
    engine::Ref<engine::Rigidbody> _rigidbody;
};
