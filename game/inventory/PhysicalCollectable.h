#pragma once
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SettleWatch.h"
#include "game/inventory/Collectable.h"

// A pick-up that falls and rolls where it was dropped (animal loot, wheel prizes, what the dog puts
// down) and then rests as a kinematic body, so that nothing knocks it about and it costs the
// simulation nothing while it lies there.
class PhysicalCollectable : public Collectable {
public:
    // Seconds a dropped pick-up falls freely before it may come to rest.
    static constexpr float SettleDelay = 5.0f;
    // Below this squared speed (m²/s²), held for SettleTime seconds, it rests.
    static constexpr float SettleSqrSpeed = 0.1f;
    static constexpr float SettleTime = 0.5f;
    static constexpr const char* CheckPhysicStateName = "CheckPhysicState";

    void Collect() override;
    void AttachToCarrier(engine::Transform* carryAnchor) override;
    void PlaceInWorld(engine::Vector3 position, engine::Vector3 eulerRotation) override;

    // Falls with gravity from now; comes to rest once it is still, from SettleDelay on.
    void EnablePhysicState();
    // Held where it is: kinematic, without gravity.
    void DisablePhysicState();

    void SetRigidbody(engine::Rigidbody* body) { _rb = body; }
    engine::Rigidbody* GetRigidbody() const { return _rb.Get(); }
    bool IsSettling() const;

    void Awake() override;

private:
    engine::SettleWatch* Watch();
    void OnSettled(engine::SettleWatch* watch);

    engine::Ref<engine::Rigidbody> _rb;
    engine::Ref<engine::SettleWatch> _settleWatch;
};
