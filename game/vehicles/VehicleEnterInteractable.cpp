/*
 * Turns an interaction with a vehicle into an attempt to enter it. Both the displayed name and the
 * entry attempt first look up missing references in the parents, so either may be called first.
 * Entry passes two gates in order, the refuelling requirement and the presence of a driver mode,
 * and after that the driver mode alone decides the result.
 */
#include "game/vehicles/VehicleEnterInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/player/InteractionHandler.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleRefuelInteractable.h"

VehicleEnterInteractable::VehicleEnterInteractable() {
    _type = InteractableTypes::Vehicle;
    _interaction = InteractionTypes::Drive;
}

void VehicleEnterInteractable::AssignReferences() {
    if (!_driverMode.Get()) _driverMode = GetComponentInParent<VehicleDriverMode>();
    if (!_vehicle.Get()) _vehicle = GetComponentInParent<Vehicle>();
}

std::string VehicleEnterInteractable::GetName() {
    AssignReferences();
    VehicleDriverMode* mode = _driverMode.Get();
    const Vehicle* vehicle = _vehicle.Get() ? _vehicle.Get() : (mode ? mode->Vehicle() : nullptr);
    const VehicleDefinition* definition = vehicle ? vehicle->Definition() : nullptr;
    return definition ? definition->GetDisplayName() : engine::Localized("Cursor_Snowmobile");
}

void VehicleEnterInteractable::Interact() { TryEnterVehicle(); }

bool VehicleEnterInteractable::TryEnterVehicle() {
    AssignReferences();
    // The assigned tank only switches this check on; the answer comes from a static call that is
    // not told which tank is meant. With an empty thought code the refusal is silent.
    if (_requiredRefuelInteractable.Get() && !VehicleRefuelInteractable::IsVehicleUnlocked()) {
        if (!_needRefuelThoughtCode.empty())
            InteractionHandler::CallThought(engine::Localized(_needRefuelThoughtCode));
        return false;
    }
    VehicleDriverMode* mode = _driverMode.Get();
    if (!mode) {
        // Written once per component, since every further press would repeat it.
        if (!_missingReported) engine::Log::Warning("[VehicleEnterInteractable] " + name() + " has no driver mode: it cannot be entered");
        _missingReported = true;
        return false;
    }
    return mode->TryEnterVehicle();
}

VehicleDriverMode* VehicleEnterInteractable::DriverMode() const { return _driverMode.Get(); }
void VehicleEnterInteractable::SetDriverMode(VehicleDriverMode* mode) { _driverMode = mode; }
void VehicleEnterInteractable::SetVehicle(Vehicle* vehicle) { _vehicle = vehicle; }
void VehicleEnterInteractable::SetRequiredRefuelInteractable(VehicleRefuelInteractable* tank) {
    _requiredRefuelInteractable = tank;
}
