#include "game/vehicles/VehicleEnterInteractable.h"

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/vehicles/Vehicle.h"
#include "game/vehicles/VehicleDriverMode.h"

VehicleEnterInteractable::VehicleEnterInteractable() {
    _type = InteractableTypes::Vehicle;
    _interaction = InteractionTypes::Drive;
}

std::string VehicleEnterInteractable::GetName() {
    VehicleDriverMode* mode = _driverMode.Get();
    const Vehicle* vehicle = mode ? mode->Vehicle() : nullptr;
    const VehicleDefinition* definition = vehicle ? vehicle->Definition() : nullptr;
    return definition ? definition->GetDisplayName() : engine::Localized("Cursor_Snowmobile");
}

void VehicleEnterInteractable::Interact() {
    VehicleDriverMode* mode = _driverMode.Get();
    if (!mode) {
        if (!_missingReported) engine::Log::Warning("[VehicleEnterInteractable] " + name() + " has no driver mode: it cannot be entered");
        _missingReported = true;
        return;
    }
    mode->TryEnterVehicle();
}

VehicleDriverMode* VehicleEnterInteractable::DriverMode() const { return _driverMode.Get(); }
void VehicleEnterInteractable::SetDriverMode(VehicleDriverMode* mode) { _driverMode = mode; }
