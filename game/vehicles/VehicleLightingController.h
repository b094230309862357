#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class SaveData;
class Vehicle;
class VehicleDriverMode;
class VehicleFuelService;
class VehicleInputBridge;

namespace engine {
class GameObject;
class Light;
}

// The hours between which a vehicle's low beams would be on. Nothing in the game reads it: the
// low beams follow the driver's seat and the tank.
struct VehicleLightingConfig {
    int LowBeamEnableHour = 18;
    int LowBeamDisableHour = 7;

    template <class A>
    void Serialize(A& a) {
        a("LowBeamEnableHour", LowBeamEnableHour);
        a("LowBeamDisableHour", LowBeamDisableHour);
    }
    // `hour` clamped to 1..24; a span whose enable hour is later than its disable hour runs across
    // midnight; two equal hours never light.
    bool IsLowBeamActive(int hour) const;
};

// The vehicle's lamps: the reverse lights while the brake pedal drives it backwards, the brake
// lights while it is braked going forward, and the low beams while someone is at the wheel with
// fuel in the tank. On the last third of a tank the beams dim with the level and now and then
// blink out; empty, they go dark.
class VehicleLightingController : public engine::Behaviour {
public:
    // References; the empty ones are filled from the vehicle's tree at creation and when enabled.
    void SetVehicle(Vehicle* vehicle);
    void SetDriverMode(VehicleDriverMode* mode);
    void SetFuelService(VehicleFuelService* fuel);
    void SetInputBridge(VehicleInputBridge* bridge);
    void SetLightObjects(engine::GameObject* reverse, engine::GameObject* brake, engine::GameObject* lowBeams);
    void SetLowBeamLight(engine::Light* light);

    // Settings, held to the editor's ranges.
    void SetLowFuelLightThreshold(float fraction);  // 0..1
    void SetFlickerInterval(float min, float max);  // min >= 0, max >= min
    void SetFlickerOffDuration(float min, float max);
    void SetLowBeamDefaultIntensity(float intensity);  // >= 0
    float LowFuelLightThreshold() const { return _lowFuelLightThreshold; }
    float LowBeamDefaultIntensity() const { return _lowBeamDefaultIntensity; }
    float MinFlickerInterval() const { return _minFlickerInterval; }
    float MaxFlickerInterval() const { return _maxFlickerInterval; }
    float MinFlickerOffDuration() const { return _minFlickerOffDuration; }
    float MaxFlickerOffDuration() const { return _maxFlickerOffDuration; }

    bool AreReverseLightsActive() const { return _areReverseLightsActive; }
    bool AreBrakeLightsActive() const { return _areBrakeLightsActive; }
    bool AreLowBeamLightsActive() const { return _areLowBeamLightsActive; }
    bool IsFlickering() const { return static_cast<bool>(_lowFuelFlickerRoutine); }
    // The low-beam light's intensity now (0 without the light).
    float LowBeamIntensity() const;

    void RefreshLowBeams();
    void RefreshBrakeLights();
    void RefreshReverseLights();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void AssignReferences();
    void Bind(bool on);
    void SetLightsObjectState(engine::GameObject* object, bool& flag, bool on);
    bool CanUseLowBeams() const;
    bool IsFlickerWanted() const;
    float Threshold() const;
    void SetLowBeamIntensity(float intensity);
    void StopFlicker();
    void AllOff();
    engine::Routine LowFuelFlicker();
    bool IsOwn(const VehicleDriverMode& mode) const;

    void OnBrakeInput(bool);
    void OnForwardBrakeRequested(bool);
    void OnReverseDriveInput(bool active);
    void OnFuelNormalizedChanged(float);
    void OnEnterStarted(VehicleDriverMode& mode);
    void OnControlEnabled(VehicleDriverMode& mode);
    void OnExit(VehicleDriverMode& mode);
    void OnLoadSave(SaveData&);

    engine::Ref<Vehicle> _vehicle;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<VehicleFuelService> _fuelService;
    engine::Ref<VehicleInputBridge> _inputBridge;

    float _lowFuelLightThreshold = 0.33f;
    float _minFlickerInterval = 1.5f;
    float _maxFlickerInterval = 3.5f;
    float _minFlickerOffDuration = 0.3f;
    float _maxFlickerOffDuration = 0.5f;
    engine::Ref<engine::GameObject> _reverseLightsObject, _brakeLightsObject, _lowBeamLightsObject;
    engine::Ref<engine::Light> _lowBeamLight;
    float _lowBeamDefaultIntensity = 10;

    bool _areReverseLightsActive = false;
    bool _areBrakeLightsActive = false;
    bool _areLowBeamLightsActive = false;
    engine::RoutineHandle _lowFuelFlickerRoutine;
    // The bridge and tank whose instance events are subscribed now.
    engine::Ref<VehicleInputBridge> _boundBridge;
    engine::Ref<VehicleFuelService> _boundFuel;
    bool _isBound = false;
};
