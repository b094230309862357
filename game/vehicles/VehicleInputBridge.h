#pragma once
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class VehicleController;
}

// What the bridge drives: the vehicle physics component's four inputs and its signed forward
// speed (m/s, negative rolling backwards). The bridge reaches engine::VehicleController through
// it, and tests put a fake in its place.
class IVehicleDriveInputs {
public:
    virtual ~IVehicleDriveInputs() = default;
    virtual void SetSteer(float value) = 0;
    virtual void SetThrottle(float value) = 0;
    virtual void SetBrake(float value) = 0;
    virtual void SetHandbrake(float value) = 0;
    virtual float ForwardSpeed() const = 0;
};

// The only writer of the vehicle's drive inputs. Pedal presses become inputs that ramp up and
// down over time, the steering moves towards its target at a limited rate, the brake pedal turns
// into reverse drive once the machine has (nearly) stopped and the throttle into a brake while it
// rolls backwards. Three handbrakes (the system's, the skin gallery's, the player's) add up, and
// an empty tank blocks drive both ways while braking still works. The driving screen feeds it
// every frame; the driver mode, the fuel tank and the unlock lock switch it.
class VehicleInputBridge : public engine::Behaviour {
public:
    // Every frame a forward throttle above 0.01 reaches the vehicle (once a frame, however often
    // the inputs are written in it).
    static inline engine::Event<> OnPositiveThrottleApplied;
    engine::Event<bool> OnBrakeInputStateChanged;
    engine::Event<bool> OnReverseDriveInputStateChanged;
    engine::Event<bool> OnForwardBrakeRequestedStateChanged;

    VehicleInputBridge();
    ~VehicleInputBridge() override;

    // The vehicle physics component (on the chassis), or a stand-in for tests (not owned).
    void SetVehicleController(engine::VehicleController* controller);
    void SetDriveInputs(IVehicleDriveInputs* inputs);
    engine::VehicleController* VehicleController() const;

    // Settings (clamped as the editor would).
    void SetSteeringSensitivity(float v);
    void SetSteeringReturnSpeed(float v);
    void SetThrottleRiseDuration(float v);
    void SetBrakeRiseDuration(float v);
    void SetSwitchDirectionSpeedThreshold(float v);
    float SteeringSensitivity() const { return _steeringSensitivity; }
    float SwitchDirectionSpeedThreshold() const { return _switchDirectionSpeedThreshold; }

    // Off clears the ramps and pedals at once; either way the inputs are written.
    void SetInputEnabled(bool enabled);
    bool IsInputEnabled() const { return _isInputEnabled; }
    void ClearInputImmediate();
    // The system handbrake: on while the driver mode does not hand over control, and while the
    // vehicle is locked.
    void SetHandbrake(bool applied);
    void SetUserHandbrake(bool applied);
    void SetSkinGalleryHandbrake(bool applied);
    // On exactly while the tank is empty.
    void SetDriveInputBlockedByFuel(bool blocked);
    void SetSteeringInput(float normalized);
    void SetThrottlePressed(bool pressed);
    void SetBrakePressed(bool pressed);

    bool IsHandbrakeApplied() const {
        return _isSystemHandbrakeApplied || _isSkinGalleryHandbrakeApplied || _isUserHandbrakeApplied;
    }
    bool IsSystemHandbrakeApplied() const { return _isSystemHandbrakeApplied; }
    bool IsUserHandbrakeApplied() const { return _isUserHandbrakeApplied; }
    bool IsDriveInputBlockedByFuel() const { return _isDriveInputBlockedByFuel; }
    float CurrentSteeringInput() const { return _currentSteering; }
    float SteeringTarget() const { return _steeringTarget; }
    float CurrentThrottle() const { return _currentThrottle; }
    float CurrentBrake() const { return _currentBrake; }
    bool IsThrottlePressed() const { return _isThrottlePressed; }
    bool IsBrakePressed() const { return _isBrakePressed; }
    bool IsBrakeInputActive() const { return _isBrakeInputActive; }
    bool IsReverseDriveInputActive() const { return _isReverseDriveInputActive; }
    bool IsForwardBrakeRequested() const { return _isForwardBrakeRequested; }
    // The machine's signed forward speed (m/s); nullopt without a physics component.
    std::optional<float> ForwardSpeed() const;
    // Whether the pedals ask the machine to move (the fuel tank burns only then).
    bool HasDriveInputRequested() const;

    // Writes the four inputs from the ramps and switches.
    void WriteInputs();
    void RefreshForwardBrakeState();
    // One frame of dt seconds: steering ramp, pedal ramps, the inputs written, the forward-brake
    // state refreshed. Update runs it on the frame's time.
    void Tick(float dt);

    void Awake() override;
    void Update() override;

private:
    IVehicleDriveInputs* Drive() const;
    void SetBrakeActive(bool active);
    void SetReverseActive(bool active);

    engine::Ref<engine::VehicleController> _vehicleController;
    IVehicleDriveInputs* _fake = nullptr;
    class ControllerInputs;
    ControllerInputs* _controllerInputs = nullptr;

    float _steeringSensitivity = 1;
    float _steeringReturnSpeed = 3;
    float _throttleRiseDuration = 1;
    float _brakeRiseDuration = 1;
    float _switchDirectionSpeedThreshold = 0.1f;

    float _steeringTarget = 0, _currentSteering = 0, _currentThrottle = 0, _currentBrake = 0;
    bool _isThrottlePressed = false, _isBrakePressed = false;
    bool _isInputEnabled = false;
    bool _isSystemHandbrakeApplied = true;
    bool _isSkinGalleryHandbrakeApplied = false;
    bool _isUserHandbrakeApplied = false;
    bool _isDriveInputBlockedByFuel = false;
    bool _isBrakeInputActive = false, _isReverseDriveInputActive = false, _isForwardBrakeRequested = false;
    int _lastPositiveThrottleFrame = -1;
};
