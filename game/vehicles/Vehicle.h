#pragma once
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class VehicleDriverMode;
class VehicleFuelService;
class VehicleOrbitCameraController;
class VehicleRecoveryService;
class VehiclePresentation;

// A kind of vehicle: content/settings/vehicles/<Name>.json.
struct VehicleDefinition {
    std::string Id;
    // A localisation key; empty, the asset's own name is shown.
    std::string LocalName;
    std::string Icon;
    // The asset's name (its file), what GetDisplayName falls back to.
    std::string AssetName;

    template <class A>
    void Serialize(A& a) {
        a("Id", Id);
        a("LocalName", LocalName);
        a("Icon", Icon);
    }

    std::string GetDisplayName() const;
    // The named asset, read once; nullptr (logged) when it cannot be read.
    static std::shared_ptr<const VehicleDefinition> Load(const std::string& name);
};

// The root of a vehicle's object tree: its save identity, its kind and its per-vehicle services,
// each filled once from the tree when missing.
class Vehicle : public engine::Behaviour {
public:
    const std::string& VehicleId() const { return _vehicleId; }
    const VehicleDefinition* Definition() const { return _definition.get(); }
    VehiclePresentation* Presentation() const;
    VehicleDriverMode* DriverMode() const;
    VehicleRecoveryService* RecoveryService() const;
    VehicleFuelService* FuelService() const;
    VehicleOrbitCameraController* OrbitCameraController() const;

    void SetVehicleId(std::string id) { _vehicleId = std::move(id); }
    void SetDefinition(std::shared_ptr<const VehicleDefinition> definition) { _definition = std::move(definition); }
    // Fills every empty reference with the first such component in the tree, inactive ones too.
    void AssignReferences();

    void Awake() override { AssignReferences(); }

private:
    std::string _vehicleId;
    std::shared_ptr<const VehicleDefinition> _definition;
    engine::Ref<VehiclePresentation> _presentation;
    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<VehicleRecoveryService> _recoveryService;
    engine::Ref<VehicleFuelService> _fuelService;
    engine::Ref<VehicleOrbitCameraController> _orbitCameraController;
};

// Shows the vehicle's interactive part when the vehicle comes to life.
class VehiclePresentation : public engine::Behaviour {
public:
    void SetInteractiveVehicleRoot(engine::GameObject* root);
    void Awake() override { ShowVehicleCore(); }
    void ShowVehicleCore();

private:
    engine::Ref<engine::GameObject> _interactiveVehicleRoot;
};
