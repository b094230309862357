/*
 * Loads vehicle definitions by name and ties a vehicle's root to the components in its tree.
 * Vehicle gathers its references on Awake and hands them out through plain getters, while
 * VehiclePresentation switches on the interactive part on its own Awake.
 */
#include "game/vehicles/Vehicle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/vehicles/VehicleFuelService.h"
#include "game/vehicles/VehicleOrbitCameraController.h"
#include "game/vehicles/VehicleRecoveryService.h"
#include "game/world/NamedSettings.h"

std::string VehicleDefinition::GetDisplayName() const {
    return LocalName.empty() ? AssetName : engine::Localized(LocalName);
}

std::shared_ptr<const VehicleDefinition> VehicleDefinition::Load(const std::string& name) {
    auto loaded = LoadNamedSettings<VehicleDefinition>("vehicles/" + name, [&name](VehicleDefinition& d, bool read) {
        // AssetName is not among the serialized fields, so it is filled in here. It is set before
        // the read result is checked.
        d.AssetName = name;
        if (!read) engine::Log::Warning("[VehicleDefinition] no vehicles/" + name + " in the content");
    });
    return loaded;
}

// References already set are kept, so a repeated call fills only the gaps. A component absent from
// the tree leaves its reference empty, and the matching getter then returns null.
void Vehicle::AssignReferences() {
    engine::GameObject* root = gameObject();
    if (!_presentation.Get()) _presentation = root->GetComponentInChildren<VehiclePresentation>(true);
    if (!_driverMode.Get()) _driverMode = root->GetComponentInChildren<VehicleDriverMode>(true);
    if (!_recoveryService.Get()) _recoveryService = root->GetComponentInChildren<VehicleRecoveryService>(true);
    if (!_fuelService.Get()) _fuelService = root->GetComponentInChildren<VehicleFuelService>(true);
    if (!_orbitCameraController.Get())
        _orbitCameraController = root->GetComponentInChildren<VehicleOrbitCameraController>(true);
}

void VehiclePresentation::ShowVehicleCore() {
    // Without a root nothing happens.
    if (engine::GameObject* root = _interactiveVehicleRoot.Get()) root->SetActive(true);
}

VehiclePresentation* Vehicle::Presentation() const { return _presentation.Get(); }
VehicleDriverMode* Vehicle::DriverMode() const { return _driverMode.Get(); }
VehicleRecoveryService* Vehicle::RecoveryService() const { return _recoveryService.Get(); }
VehicleFuelService* Vehicle::FuelService() const { return _fuelService.Get(); }
VehicleOrbitCameraController* Vehicle::OrbitCameraController() const { return _orbitCameraController.Get(); }
// Only stores the root. For Awake to show it, it must be set beforehand; after that,
// ShowVehicleCore has to be called.
void VehiclePresentation::SetInteractiveVehicleRoot(engine::GameObject* root) { _interactiveVehicleRoot = root; }
