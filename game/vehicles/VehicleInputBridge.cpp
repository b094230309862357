/*
 * Turns pedal presses, a steering value and a set of switches into the four drive inputs of a
 * vehicle. The input setters store state, Tick moves the steering and pedal ramps, and WriteInputs
 * translates those ramps by the present forward speed. The handbrake and fuel setters call
 * WriteInputs themselves, so they take effect without waiting for the next Tick. The output goes
 * through Drive(), which may return null, and changes of the derived brake and reverse states are
 * announced by events.
 */
#include "game/vehicles/VehicleInputBridge.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/VehicleController.h"
#include "engine/time/Time.h"

// Looks the controller up through the bridge on each call instead of keeping a pointer, so a
// controller replaced or gone in the meantime needs no update here. Without one the writes are
// dropped and the speed reads 0.
class VehicleInputBridge::ControllerInputs final : public IVehicleDriveInputs {
public:
    explicit ControllerInputs(VehicleInputBridge& bridge) : _bridge(bridge) {}
    void SetSteer(float v) override {
        if (auto* c = _bridge._vehicleController.Get()) c->SetSteerInput(v);
    }
    void SetThrottle(float v) override {
        if (auto* c = _bridge._vehicleController.Get()) c->SetThrottleInput(v);
    }
    void SetBrake(float v) override {
        if (auto* c = _bridge._vehicleController.Get()) c->SetBrakeInput(v);
    }
    void SetHandbrake(float v) override {
        if (auto* c = _bridge._vehicleController.Get()) c->SetHandbrakeInput(v);
    }
    float ForwardSpeed() const override {
        auto* c = _bridge._vehicleController.Get();
        return c ? c->ForwardSpeed() : 0.0f;
    }

private:
    VehicleInputBridge& _bridge;
};

// The adapter holds a reference back to this bridge and lives exactly as long as it does. Inputs
// given to SetDriveInputs are not owned and so not deleted.
VehicleInputBridge::VehicleInputBridge() : _controllerInputs(new ControllerInputs(*this)) {}
VehicleInputBridge::~VehicleInputBridge() { delete _controllerInputs; }

void VehicleInputBridge::SetVehicleController(engine::VehicleController* controller) {
    _vehicleController = controller;
    WriteInputs();
}

void VehicleInputBridge::SetDriveInputs(IVehicleDriveInputs* inputs) {
    _fake = inputs;
    WriteInputs();
}

// Supplied inputs win over the controller. Null means there is nothing to drive, so callers test
// the result before using it.
IVehicleDriveInputs* VehicleInputBridge::Drive() const {
    if (_fake) return _fake;
    return _vehicleController.Get() ? _controllerInputs : nullptr;
}

std::optional<float> VehicleInputBridge::ForwardSpeed() const {
    const IVehicleDriveInputs* drive = Drive();
    if (!drive) return std::nullopt;
    return drive->ForwardSpeed();
}

void VehicleInputBridge::SetSteeringSensitivity(float v) { _steeringSensitivity = std::max(0.0f, v); }
void VehicleInputBridge::SetSteeringReturnSpeed(float v) { _steeringReturnSpeed = std::max(0.01f, v); }
void VehicleInputBridge::SetThrottleRiseDuration(float v) { _throttleRiseDuration = std::max(0.0f, v); }
void VehicleInputBridge::SetBrakeRiseDuration(float v) { _brakeRiseDuration = std::max(0.0f, v); }
void VehicleInputBridge::SetSwitchDirectionSpeedThreshold(float v) { _switchDirectionSpeedThreshold = std::max(0.0f, v); }

// A controller set beforehand is kept. Clearing also writes the inputs, and since the system
// handbrake flag starts out true, the vehicle is held from this first write unless the flag was
// lowered earlier.
void VehicleInputBridge::Awake() {
    if (!_vehicleController.Get()) _vehicleController = GetComponentInParent<engine::VehicleController>();
    ClearInputImmediate();
}

void VehicleInputBridge::SetInputEnabled(bool enabled) {
    _isInputEnabled = enabled;
    if (!enabled) {
        _steeringTarget = _currentSteering = _currentThrottle = _currentBrake = 0;
        _isThrottlePressed = _isBrakePressed = false;
    }
    WriteInputs();
    RefreshForwardBrakeState();
}

void VehicleInputBridge::ClearInputImmediate() {
    _steeringTarget = _currentSteering = _currentThrottle = _currentBrake = 0;
    _isThrottlePressed = _isBrakePressed = false;
    WriteInputs();
    RefreshForwardBrakeState();
}

void VehicleInputBridge::SetHandbrake(bool applied) {
    _isSystemHandbrakeApplied = applied;
    WriteInputs();
}
void VehicleInputBridge::SetUserHandbrake(bool applied) {
    _isUserHandbrakeApplied = applied;
    WriteInputs();
}
void VehicleInputBridge::SetSkinGalleryHandbrake(bool applied) {
    _isSkinGalleryHandbrakeApplied = applied;
    WriteInputs();
}
void VehicleInputBridge::SetDriveInputBlockedByFuel(bool blocked) {
    _isDriveInputBlockedByFuel = blocked;
    WriteInputs();
}

// Sets just the target; Tick moves the actual steering towards it. With sensitivity 2 an input of
// 0.7 gives 1.4, held to 1. A non-finite input leaves the previous target in place.
void VehicleInputBridge::SetSteeringInput(float normalized) {
    if (!std::isfinite(normalized)) return;
    _steeringTarget = std::clamp(_steeringSensitivity * normalized, -1.0f, 1.0f);
}

void VehicleInputBridge::SetThrottlePressed(bool pressed) { _isThrottlePressed = pressed; }
void VehicleInputBridge::SetBrakePressed(bool pressed) {
    _isBrakePressed = pressed;
    // The forward-brake request depends on the pedal and not on its ramp, so it can be announced
    // at the press, before the brake value has risen.
    RefreshForwardBrakeState();
}

// Mirrors the direction choice in WriteInputs: a pedal that would act as a brake asks for no
// drive. With a threshold of 0.1, throttle at -2 m/s gives false and at 0 gives true, while the
// brake pedal at 5 m/s gives false and at 0 gives true, as it then reverses.
bool VehicleInputBridge::HasDriveInputRequested() const {
    IVehicleDriveInputs* drive = Drive();
    if (!_isInputEnabled || !drive) return false;
    const float v = drive->ForwardSpeed();
    if (_currentThrottle > 0.01f) return !(v < -_switchDirectionSpeedThreshold);
    if (_currentBrake > 0.01f) return v <= _switchDirectionSpeedThreshold;
    return false;
}

namespace {
// Lands exactly on the target once it is within one step. WriteInputs relies on this, since it
// tests the ramps against 0 and a leftover fraction would keep a released pedal in force.
float MoveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}
}  // namespace

void VehicleInputBridge::Tick(float dt) {
    const float target = _isInputEnabled ? _steeringTarget : 0.0f;
    _currentSteering = MoveTowards(_currentSteering, target, std::max(_steeringReturnSpeed, 0.01f) * dt);
    // Both pedals together cancel out: the two goals become 0 and the ramps run down, while
    // WriteInputs sends zero throttle and brake at once.
    const bool both = _isThrottlePressed && _isBrakePressed;
    const bool live = _isInputEnabled && !both;
    const float throttleGoal = live && _isThrottlePressed ? 1.0f : 0.0f;
    const float brakeGoal = live && _isBrakePressed ? 1.0f : 0.0f;
    // The step is the share of the full 0..1 travel covered in dt: a duration of 1 s and a dt of
    // 0.02 s give 0.02, so 50 ticks to full. The floor of 0.01 avoids a division by zero when the
    // duration is set to 0. Release runs at the same rate as the press.
    _currentThrottle = MoveTowards(_currentThrottle, throttleGoal, dt / std::max(_throttleRiseDuration, 0.01f));
    _currentBrake = MoveTowards(_currentBrake, brakeGoal, dt / std::max(_brakeRiseDuration, 0.01f));
    WriteInputs();
    RefreshForwardBrakeState();
}

void VehicleInputBridge::Update() { Tick(engine::Time::deltaTime()); }

void VehicleInputBridge::WriteInputs() {
    IVehicleDriveInputs* drive = Drive();
    // With nothing to drive, the brake and reverse states must still be lowered, or their
    // listeners would stay on the last state announced.
    if (!drive) {
        SetBrakeActive(false);
        SetReverseActive(false);
        return;
    }
    drive->SetSteer(_currentSteering);
    drive->SetHandbrake(IsHandbrakeApplied() ? 1.0f : 0.0f);
    const float threshold = _switchDirectionSpeedThreshold;
    const float v = drive->ForwardSpeed();
    float throttle = 0, brake = 0;
    if (!_isInputEnabled || (_isThrottlePressed && _isBrakePressed)) {
        // nothing
    } else if (_currentThrottle > 0) {
        if (_isDriveInputBlockedByFuel) {
        } else if (v < -threshold) {
            brake = _currentThrottle;  // rolling backwards: the throttle stops it first
        } else {
            throttle = _currentThrottle;
        }
    } else if (_currentBrake > 0) {
        if (v > threshold) {
            brake = _currentBrake;  // braking works on an empty tank
        } else if (!_isDriveInputBlockedByFuel) {
            throttle = -_currentBrake;  // standing: the brake pedal backs up
        }
    }
    drive->SetThrottle(throttle);
    drive->SetBrake(brake);
    SetBrakeActive(brake > 0.01f);
    SetReverseActive(throttle < -0.01f);
    if (throttle > 0.01f) {
        const int frame = engine::Time::frameCount();
        // The frame is stored before the event is raised, so a listener that causes another write
        // in the same frame does not raise it again. The count is kept per bridge although the
        // event is shared by all of them.
        if (frame != _lastPositiveThrottleFrame) {
            _lastPositiveThrottleFrame = frame;
            OnPositiveThrottleApplied.Invoke();
        }
    }
}

// Announces changes only, and stores the new state first so that a listener reading the bridge
// sees it already.
void VehicleInputBridge::SetBrakeActive(bool active) {
    if (active == _isBrakeInputActive) return;
    _isBrakeInputActive = active;
    OnBrakeInputStateChanged.Invoke(active);
}

void VehicleInputBridge::SetReverseActive(bool active) {
    if (active == _isReverseDriveInputActive) return;
    _isReverseDriveInputActive = active;
    OnReverseDriveInputStateChanged.Invoke(active);
}

void VehicleInputBridge::RefreshForwardBrakeState() {
    IVehicleDriveInputs* drive = Drive();
    const bool requested = _isInputEnabled && _isBrakePressed && !_isThrottlePressed && drive &&
                           drive->ForwardSpeed() > _switchDirectionSpeedThreshold;
    if (requested == _isForwardBrakeRequested) return;
    _isForwardBrakeRequested = requested;
    OnForwardBrakeRequestedStateChanged.Invoke(requested);
}

engine::VehicleController* VehicleInputBridge::VehicleController() const { return _vehicleController.Get(); }
