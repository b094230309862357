#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class VehicleInputBridge;

namespace engine {
class Transform;
class VirtualCamera;
}

// Turns the driving camera round the machine: a drag over the driving screen's free area (or the
// mouse) turns the look pivot the camera is locked to, within limits, and once the player stops
// looking around and drives fast and straight enough it swings back to straight ahead by itself.
class VehicleOrbitCameraController : public engine::Behaviour {
public:
    // Settings, clamped as the editor would: a maximum below its minimum is raised to it.
    void SetSwipeSensitivity(float horizontal, float vertical);  // degrees a pixel, not below 0
    void SetInvert(bool horizontal, bool vertical);
    void SetHorizontalLimits(float min, float max);
    void SetVerticalLimits(float min, float max);
    void SetRecenter(float waitTime, float duration, float minSpeed, float steeringThreshold);
    float MinHorizontalAngle() const { return _minHorizontalAngle; }
    float MaxHorizontalAngle() const { return _maxHorizontalAngle; }
    float MinVerticalAngle() const { return _minVerticalAngle; }
    float MaxVerticalAngle() const { return _maxVerticalAngle; }

    // Scene set-up: the camera of the rig, the pivot it is locked to and the drive input whose
    // speed and steering allow the recentring. Empty ones are filled at creation.
    void SetParts(engine::VirtualCamera* camera, engine::Transform* lookPivot, VehicleInputBridge* bridge);
    engine::Transform* LookPivot() const;

    void SetInputEnabled(bool enabled) { _isInputEnabled = enabled; }
    bool IsInputEnabled() const { return _isInputEnabled; }
    // This frame's look input (drag plus mouse), in pixels.
    void SetLookInput(float dx, float dy);
    void SetLookInput(engine::Vector2 input) { SetLookInput(input.x, input.y); }
    void SetOrbitInput(float dx, float dy) { SetLookInput(dx, dy); }
    // Both angles 0 and the pivot turned back at once.
    void ResetToDefaultPoseImmediate();
    // The controller keeps no input of its own.
    void ClearInputImmediate() {}
    // One axis of input added to its angle, without turning the pivot.
    void ApplyHorizontalInput(float dx);
    void ApplyVerticalInput(float dy);

    float CurrentHorizontalAngle() const { return _currentHorizontalAngle; }
    float CurrentVerticalAngle() const { return _currentVerticalAngle; }
    float LastLookInputTime() const { return _lastLookInputTime; }

    // One frame's recentring over dt seconds (Update runs it on the frame's time).
    void Recenter(float dt);

    void Awake() override;
    void Update() override;

private:
    void AssignReferences();
    void ConfigureCamera();
    void ApplyPivotRotation();
    bool IsRecenterAllowed() const;

    engine::Ref<engine::VirtualCamera> _drivingCamera;
    engine::Ref<engine::Transform> _lookPivot;
    engine::Ref<VehicleInputBridge> _inputBridge;

    float _horizontalSwipeSensitivity = 0.02f;
    float _verticalSwipeSensitivity = 0.02f;
    bool _invertHorizontal = false;
    bool _invertVertical = false;
    float _minHorizontalAngle = -70, _maxHorizontalAngle = 70;
    float _minVerticalAngle = -25, _maxVerticalAngle = 35;
    float _recenterWaitTime = 1.2f;
    float _recenterDuration = 2;
    float _recenterMinSpeed = 1;
    float _recenterSteeringThreshold = 0.08f;

    engine::Quaternion _defaultLocalRotation = engine::Quaternion::identity();
    bool _hasDefaultLocalRotation = false;
    bool _isInputEnabled = false;
    float _currentHorizontalAngle = 0, _currentVerticalAngle = 0;
    float _lastLookInputTime = 0;
};
