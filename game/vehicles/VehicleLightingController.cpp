/*
 * Switches a vehicle's reverse, brake and low-beam lamps in answer to events from the input
 * bridge, the fuel service, the driver mode and the save system. Handlers don't keep a lamp logic
 * of their own: most call a Refresh method that works the state out again from the bridge, the
 * seat and the tank. While the fuel level is at or below the threshold, a routine blinks the low
 * beams, and its handle tells whether it is running. References have to be in place before Bind,
 * which remembers the bridge and tank it subscribed to so that the same ones are released later.
 */
#include "game/vehicles/VehicleLightingController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Light.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleFuelService.h"
#include "game/vehicles/VehicleInputBridge.h"

namespace {
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

// With the default hours 18 and 7 the span wraps: 23 passes the second test, 6 passes the first,
// and 7 is already off. With 8 and 12 it does not wrap, and hours 8 to 11 are on. The enable hour
// belongs to the span, the disable hour does not.
bool VehicleLightingConfig::IsLowBeamActive(int hour) const {
    if (LowBeamEnableHour == LowBeamDisableHour) return false;
    hour = std::clamp(hour, 1, 24);
    if (LowBeamEnableHour < LowBeamDisableHour) return hour >= LowBeamEnableHour && hour < LowBeamDisableHour;
    return hour < LowBeamDisableHour || hour >= LowBeamEnableHour;
}

// ----- settings --------------------------------------------------------------------------------

void VehicleLightingController::SetVehicle(Vehicle* vehicle) { _vehicle = vehicle; }
// Needs no rebinding, unlike the two setters below: the driver mode events are static, and IsOwn
// compares with the present mode when one arrives.
void VehicleLightingController::SetDriverMode(VehicleDriverMode* mode) { _driverMode = mode; }
void VehicleLightingController::SetFuelService(VehicleFuelService* fuel) {
    const bool bound = _isBound;
    // The old tank's subscription is released before the reference changes, and Bind(true) then
    // picks up the new one. A controller that was not bound stays unbound.
    if (bound) Bind(false);
    _fuelService = fuel;
    if (bound) Bind(true);
}
void VehicleLightingController::SetInputBridge(VehicleInputBridge* bridge) {
    const bool bound = _isBound;
    if (bound) Bind(false);
    _inputBridge = bridge;
    if (bound) Bind(true);
}

void VehicleLightingController::SetLightObjects(engine::GameObject* reverse, engine::GameObject* brake,
                                                engine::GameObject* lowBeams) {
    _reverseLightsObject = reverse;
    _brakeLightsObject = brake;
    _lowBeamLightsObject = lowBeams;
}

void VehicleLightingController::SetLowBeamLight(engine::Light* light) { _lowBeamLight = light; }

void VehicleLightingController::SetLowFuelLightThreshold(float fraction) {
    _lowFuelLightThreshold = std::clamp(Finite(fraction, 0.33f), 0.0f, 1.0f);
}

void VehicleLightingController::SetFlickerInterval(float min, float max) {
    _minFlickerInterval = std::max(0.0f, Finite(min, 1.5f));
    // Compared with the minimum just stored, so a reversed pair collapses: 4 and 2 become 4 and 4.
    // Random::Range then gets its bounds in order.
    _maxFlickerInterval = std::max(_minFlickerInterval, Finite(max, 3.5f));
}

void VehicleLightingController::SetFlickerOffDuration(float min, float max) {
    _minFlickerOffDuration = std::max(0.0f, Finite(min, 0.3f));
    _maxFlickerOffDuration = std::max(_minFlickerOffDuration, Finite(max, 0.5f));
}

void VehicleLightingController::SetLowBeamDefaultIntensity(float intensity) {
    _lowBeamDefaultIntensity = std::max(0.0f, Finite(intensity, 10));
}

float VehicleLightingController::LowBeamIntensity() const {
    const engine::Light* light = _lowBeamLight.Get();
    return light ? light->intensity() : 0.0f;
}

// ----- life ------------------------------------------------------------------------------------

void VehicleLightingController::AssignReferences() {
    // Fills in empty references only, so those set by hand survive. The vehicle comes first
    // because the driver mode, the fuel service and the fallback search for the bridge go through
    // it.
    if (!_vehicle.Get()) _vehicle = GetComponentInParent<Vehicle>(true);
    Vehicle* vehicle = _vehicle.Get();
    if (vehicle) vehicle->AssignReferences();
    if (!_driverMode.Get() && vehicle) _driverMode = vehicle->DriverMode();
    if (!_fuelService.Get() && vehicle) _fuelService = vehicle->FuelService();
    if (!_inputBridge.Get()) {
        _inputBridge = GetComponentInChildren<VehicleInputBridge>(true);
        if (!_inputBridge.Get() && vehicle) _inputBridge = vehicle->GetComponentInChildren<VehicleInputBridge>(true);
    }
}

void VehicleLightingController::Awake() {
    AssignReferences();
    const std::string name = _vehicle.Get() ? _vehicle.Get()->gameObject()->name : gameObject()->name;
    std::string missing;
    if (!_reverseLightsObject.Get()) missing += " reverse lights,";
    if (!_brakeLightsObject.Get()) missing += " brake lights,";
    if (!_lowBeamLightsObject.Get()) missing += " low beams,";
    if (!_lowBeamLight.Get()) missing += " low-beam light,";
    if (!missing.empty()) {
        // Drops the trailing comma, so missing reverse lights and low beams read as "has no
        // reverse lights, low beams: those stay dark". It is a warning and no more, as the lamp
        // code accepts empty references.
        missing.pop_back();
        engine::Log::Warning("[VehicleLightingController] " + name + " has no" + missing + ": those stay dark");
    }
}

void VehicleLightingController::OnEnable() {
    // Must precede Bind, which takes the bridge and the tank from these references at the moment
    // it subscribes.
    AssignReferences();
    Bind(true);
    RefreshLowBeams();
}

void VehicleLightingController::OnDisable() {
    // Unsubscribing first keeps a later event from lighting a lamp again after AllOff.
    Bind(false);
    AllOff();
}

void VehicleLightingController::Bind(bool on) {
    // Makes repeated calls harmless: a second Bind(true) would otherwise subscribe each handler
    // twice.
    if (_isBound == on) return;
    _isBound = on;
    if (on) {
        _boundBridge = _inputBridge.Get();
        _boundFuel = _fuelService.Get();
    }
    // Works on the remembered bridge, not on _inputBridge, so that unsubscribing reaches the
    // object that was subscribed to even if the reference has changed since.
    if (VehicleInputBridge* bridge = _boundBridge.Get()) {
        BindEvent(on, bridge->OnBrakeInputStateChanged, this, ENGINE_METHOD(VehicleLightingController::OnBrakeInput));
        BindEvent(on, bridge->OnForwardBrakeRequestedStateChanged, this,
                  ENGINE_METHOD(VehicleLightingController::OnForwardBrakeRequested));
        BindEvent(on, bridge->OnReverseDriveInputStateChanged, this,
                  ENGINE_METHOD(VehicleLightingController::OnReverseDriveInput));
    }
    if (VehicleFuelService* fuel = _boundFuel.Get())
        BindEvent(on, fuel->OnFuelNormalizedChanged, this, ENGINE_METHOD(VehicleLightingController::OnFuelNormalizedChanged));
    // These events are static and report every vehicle's driver mode, which is why their handlers
    // filter with IsOwn.
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(VehicleLightingController::OnEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleControlEnabled, this, ENGINE_METHOD(VehicleLightingController::OnControlEnabled));
    BindEvent(on, VehicleDriverMode::OnVehicleExitStarted, this, ENGINE_METHOD(VehicleLightingController::OnExit));
    BindEvent(on, VehicleDriverMode::OnVehicleExited, this, ENGINE_METHOD(VehicleLightingController::OnExit));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(VehicleLightingController::OnLoadSave));
    if (!on) {
        _boundBridge = nullptr;
        _boundFuel = nullptr;
    }
}

bool VehicleLightingController::IsOwn(const VehicleDriverMode& mode) const { return &mode == _driverMode.Get(); }

// ----- the lamps -------------------------------------------------------------------------------

void VehicleLightingController::SetLightsObjectState(engine::GameObject* object, bool& flag, bool on) {
    // Without an object the flag still follows the wanted state, so the Are...Active getters keep
    // answering.
    if (!object) {
        flag = on;
        return;
    }
    // The object's own state is checked along with the flag, so a lamp switched from elsewhere is
    // put right at the next call.
    if (flag == on && object->activeSelf() == on) return;
    flag = on;
    object->SetActive(on);
}

void VehicleLightingController::RefreshReverseLights() {
    const VehicleInputBridge* bridge = _inputBridge.Get();
    SetLightsObjectState(_reverseLightsObject.Get(), _areReverseLightsActive, bridge && bridge->IsReverseDriveInputActive());
}

void VehicleLightingController::RefreshBrakeLights() {
    const VehicleInputBridge* bridge = _inputBridge.Get();
    // The forward-brake request lights the lamps from the press of the pedal, before the ramp has
    // built up. The second half also covers the throttle braking a backward roll, and excludes
    // driving in reverse.
    const bool on = bridge && (bridge->IsForwardBrakeRequested() ||
                               (bridge->IsBrakeInputActive() && !bridge->IsReverseDriveInputActive()));
    SetLightsObjectState(_brakeLightsObject.Get(), _areBrakeLightsActive, on);
}

// The floor keeps RefreshLowBeams from dividing by zero when the setting is 0.
float VehicleLightingController::Threshold() const { return std::max(_lowFuelLightThreshold, 0.01f); }

bool VehicleLightingController::CanUseLowBeams() const {
    const VehicleDriverMode* mode = _driverMode.Get();
    const VehicleFuelService* fuel = _fuelService.Get();
    return mode && mode->IsDriving() && fuel && fuel->HasFuel();
}

bool VehicleLightingController::IsFlickerWanted() const {
    const VehicleFuelService* fuel = _fuelService.Get();
    // The order matters: CanUseLowBeams has established that there is a tank before its level is
    // read.
    return CanUseLowBeams() && fuel->FuelNormalized() <= Threshold();
}

void VehicleLightingController::SetLowBeamIntensity(float intensity) {
    if (engine::Light* light = _lowBeamLight.Get()) light->SetIntensity(intensity);
}

void VehicleLightingController::RefreshLowBeams() {
    if (!CanUseLowBeams()) {
        StopFlicker();
        SetLightsObjectState(_lowBeamLightsObject.Get(), _areLowBeamLightsActive, false);
        SetLowBeamIntensity(0);
        return;
    }
    const float fraction = _fuelService.Get()->FuelNormalized();
    const float threshold = Threshold();
    // A level equal to the threshold counts as low, in agreement with the <= in IsFlickerWanted.
    // If the two disagreed, the routine started below would end straight away at that level.
    if (fraction > threshold) {
        StopFlicker();
        SetLightsObjectState(_lowBeamLightsObject.Get(), _areLowBeamLightsActive, true);
        SetLowBeamIntensity(_lowBeamDefaultIntensity);
        return;
    }
    // Dims in proportion to the level: with a threshold of 0.33 and a default intensity of 10, a
    // level of 0.165 gives 5.
    SetLowBeamIntensity(std::clamp(fraction / threshold, 0.0f, 1.0f) * _lowBeamDefaultIntensity);
    SetLightsObjectState(_lowBeamLightsObject.Get(), _areLowBeamLightsActive, true);
    // Fuel events arrive here repeatedly while the tank is low, and the handle check keeps them
    // from starting a second routine beside the first.
    if (!_lowFuelFlickerRoutine && isActiveAndEnabled()) _lowFuelFlickerRoutine = StartRoutine(LowFuelFlicker());
}

// A tank running low: now and then the beams blink out for a moment, as a starved engine's
// dynamo would let them.
engine::Routine VehicleLightingController::LowFuelFlicker() {
    while (IsFlickerWanted()) {
        co_await engine::WaitForSeconds{engine::Random::Range(_minFlickerInterval, _maxFlickerInterval)};
        // The driver may have left or the tank been filled during the wait, so the condition is
        // tested again before the beams go out.
        if (!IsFlickerWanted()) break;
        SetLightsObjectState(_lowBeamLightsObject.Get(), _areLowBeamLightsActive, false);
        co_await engine::WaitForSeconds{engine::Random::Range(_minFlickerOffDuration, _maxFlickerOffDuration)};
        if (IsFlickerWanted()) SetLightsObjectState(_lowBeamLightsObject.Get(), _areLowBeamLightsActive, true);
    }
    // The handle is cleared before the refresh, since RefreshLowBeams may call StopFlicker, which
    // would otherwise stop the routine from within itself. The refresh then sets the beams for
    // whatever ended the loop.
    _lowFuelFlickerRoutine.Clear();
    RefreshLowBeams();
}

// May interrupt a blink with the beams out, so callers set the lamp state afterwards. Clearing the
// handle lets RefreshLowBeams start a new routine later.
void VehicleLightingController::StopFlicker() {
    if (_lowFuelFlickerRoutine) StopRoutine(_lowFuelFlickerRoutine);
    _lowFuelFlickerRoutine.Clear();
}

void VehicleLightingController::AllOff() {
    // Comes first so that a blink in progress cannot turn the beams on again.
    StopFlicker();
    SetLightsObjectState(_reverseLightsObject.Get(), _areReverseLightsActive, false);
    SetLightsObjectState(_brakeLightsObject.Get(), _areBrakeLightsActive, false);
    SetLightsObjectState(_lowBeamLightsObject.Get(), _areLowBeamLightsActive, false);
    SetLowBeamIntensity(0);
}

// ----- events ----------------------------------------------------------------------------------

void VehicleLightingController::OnBrakeInput(bool) { RefreshBrakeLights(); }
void VehicleLightingController::OnForwardBrakeRequested(bool) { RefreshBrakeLights(); }

void VehicleLightingController::OnReverseDriveInput(bool active) {
    SetLightsObjectState(_reverseLightsObject.Get(), _areReverseLightsActive, active);
    // The bridge announces the brake state before the reverse state. When reverse turns into
    // braking within one write, the brake handler still sees reverse as active and leaves the
    // brake lights off, and this second refresh lights them.
    RefreshBrakeLights();
}

void VehicleLightingController::OnFuelNormalizedChanged(float) { RefreshLowBeams(); }

void VehicleLightingController::OnEnterStarted(VehicleDriverMode& mode) {
    if (IsOwn(mode)) RefreshLowBeams();
}

void VehicleLightingController::OnControlEnabled(VehicleDriverMode& mode) {
    if (!IsOwn(mode)) return;
    RefreshReverseLights();
    RefreshBrakeLights();
    RefreshLowBeams();
}

// Bound to both the start and the end of an exit. Lamps that are still dark at the second call are
// left alone by SetLightsObjectState.
void VehicleLightingController::OnExit(VehicleDriverMode& mode) {
    if (IsOwn(mode)) AllOff();
}

// There is no driver mode to compare here, so each bound controller refreshes. The save data
// itself is not read; the level comes from the fuel service.
void VehicleLightingController::OnLoadSave(SaveData&) { RefreshLowBeams(); }
