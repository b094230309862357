#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

class Vehicle;
class VehicleDriverMode;

namespace engine {
class Transform;
}

// The lid of the cargo box: it swings shut when the driver climbs in and open when they climb out,
// in the physics step, so it moves with the machine's body. A machine left by its owner stands
// with it open.
class VehicleCargoDoorController : public engine::Behaviour {
public:
    void SetVehicle(Vehicle* vehicle);
    void SetDriverMode(VehicleDriverMode* mode);
    // By default the component's own transform.
    void SetDoorTransform(engine::Transform* door);
    // Local Euler angles (degrees) of the two poses; the rotations are made from them at once.
    void SetAngles(engine::Vector3 openedLocalEulerAngles, engine::Vector3 closedLocalEulerAngles);
    void SetRotationDuration(float seconds);  // not below 0
    void SetStartOpened(bool opened) { _startOpened = opened; }
    float RotationDuration() const { return _rotationDuration; }

    bool IsOpen() const { return _isOpen; }
    bool IsAnimating() const { return _isAnimating; }
    engine::Transform* Door() const;

    void Open();
    void Close();
    // Jumps to the pose it is moving to and stops.
    void CompleteRotation();
    void ApplyRotationImmediate(engine::Quaternion rotation);
    // One physics step of `dt` seconds.
    void Step(float dt);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

private:
    void StartRotation(bool open);
    void OnEnterStarted(VehicleDriverMode& mode);
    void OnExitStarted(VehicleDriverMode& mode);

    engine::Ref<Vehicle> _vehicle;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<engine::Transform> _doorTransform;
    engine::Vector3 _openedLocalEulerAngles{};
    engine::Vector3 _closedLocalEulerAngles{};
    float _rotationDuration = 0.35f;
    bool _startOpened = true;
    engine::Quaternion _openedLocalRotation = engine::Quaternion::identity();
    engine::Quaternion _closedLocalRotation = engine::Quaternion::identity();
    engine::Quaternion _startLocalRotation = engine::Quaternion::identity();
    engine::Quaternion _targetLocalRotation = engine::Quaternion::identity();
    float _rotationTime = 0;
    bool _isAnimating = false;
    bool _isOpen = false;
    bool _placed = false;
};
