#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/storage/EnumTraits.h"
#include "engine/time/Routine.h"

class Vehicle;
class VehicleDriverMode;
class VehicleInputBridge;

namespace engine {
class Rigidbody;
class Transform;
class VehicleController;
}

enum class VehicleRecoveryFailReason {
    MissingBasePoint = 0,
    MissingStuckRecoveryPoint = 1,
    MissingRuntimeTransform = 2,
    MissingRigidbody = 3,
};
ENGINE_ENUM_NAMES(VehicleRecoveryFailReason, MissingBasePoint, MissingStuckRecoveryPoint, MissingRuntimeTransform,
                  MissingRigidbody)

// Brings a stuck vehicle back to its way: to the nearest of the scene's stuck-recovery points when
// the player asks the pause menu for help at the wheel, or to its base point. It owns the
// references to the vehicle's body (its transform, rigid body and physics component), which the
// unlock lock, the parking lock and the saved pose use too.
class VehicleRecoveryService : public engine::Behaviour {
public:
    static inline engine::Event<VehicleRecoveryService&> OnVehicleRecoveryStarted;
    static inline engine::Event<VehicleRecoveryService&> OnVehicleRecovered;
    static inline engine::Event<VehicleRecoveryService&, VehicleRecoveryFailReason> OnVehicleRecoveryFailed;

    engine::Transform* RuntimeTransform() const;
    engine::Rigidbody* RuntimeRigidbody() const;
    engine::VehicleController* VehicleController() const;
    // The pause of the body (the physics component's SetPaused).
    engine::VehicleController* RigidbodyPause() const;
    engine::Transform* BasePoint() const;
    ::Vehicle* Vehicle() const;
    VehicleDriverMode* DriverMode() const;

    void SetParts(engine::Transform* runtime, engine::Rigidbody* body, engine::VehicleController* controller);
    // Scene data.
    void SetBasePoint(engine::Transform* point);
    void SetStuckRecoveryPoints(std::vector<engine::Transform*> points);
    void SetRecoveryVerticalOffset(float metres);  // not below 0
    void SetGroundCheckMask(engine::LayerMask mask) { _groundCheckMask = mask; }
    void SetGroundCheckStartHeight(float metres);  // not below 0
    void SetGroundCheckDistance(float metres);  // not below 0.1
    void SetMaxAllowedPitch(float degrees);  // 0..180
    void SetMaxAllowedRoll(float degrees);  // 0..180
    void SetMaxAllowedHeightAboveGround(float metres);  // not below 0
    float RecoveryVerticalOffset() const { return _recoveryVerticalOffset; }

    // To the closest stuck point (the earlier of equal distances).
    virtual bool TryRecoverToNearestStuckPoint();
    bool TryRecoverToBase();
    // The stuck rule: upright within the pitch and roll limits and not too high above the ground.
    bool IsCurrentPoseValid() const;
    void GetCurrentPose(engine::Vector3& position, engine::Quaternion& rotation) const;
    // The body put at the pose, still, and the system handbrake set as given.
    void ApplyRuntimePose(engine::Vector3 position, engine::Quaternion rotation, bool handbrakeApplied);
    // The stuck point a recovery would choose now, or nullptr.
    engine::Transform* ClosestStuckRecoveryPoint() const;

    void AssignReferences();
    void Awake() override;

private:
    bool TryRecoverToPoint(engine::Transform* point, VehicleRecoveryFailReason missingPointReason);
    void SetVehiclePose(engine::Vector3 position, engine::Quaternion rotation);
    void MakeDynamic();
    void ReleasePausedState();
    engine::Routine FinishRecovery(bool keepHandbrake);

    engine::Ref<::Vehicle> _vehicle;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<VehicleInputBridge> _inputBridge;
    engine::Ref<engine::Transform> _runtimeTransform;
    engine::Ref<engine::Rigidbody> _runtimeRigidbody;
    engine::Ref<engine::VehicleController> _vehicleController;
    engine::Ref<engine::VehicleController> _rigidbodyPause;

    engine::Ref<engine::Transform> _basePoint;
    float _recoveryVerticalOffset = 2.5f;
    std::vector<engine::Ref<engine::Transform>> _stuckRecoveryPoints;
    engine::LayerMask _groundCheckMask = engine::LayerMask(~(1 << 2));
    float _groundCheckStartHeight = 2;
    float _groundCheckDistance = 20;
    float _maxAllowedPitch = 65;
    float _maxAllowedRoll = 65;
    float _maxAllowedHeightAboveGround = 6;
};
