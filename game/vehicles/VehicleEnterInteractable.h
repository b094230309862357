#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/Interactable.h"

class Vehicle;
class VehicleDriverMode;
class VehicleRefuelInteractable;

// The drive interaction on a vehicle: looking at it offers "Drive" with the machine's name, and
// the interaction button climbs in, unless the machine still waits for its first fill (a thought
// says so).
class VehicleEnterInteractable : public Interactable {
public:
    static constexpr const char* DefaultNeedRefuelThoughtCode = "Thought_NeedToRefuelSnowmobileToDrive";

    // For a machine that cannot be driven with carried things in hand; nothing raises it yet.
    static inline engine::Event<VehicleDriverMode&> OnCantControlVehicleWithCarryables;
    static void RaiseCantControlVehicleWithCarryables(VehicleDriverMode& mode) {
        OnCantControlVehicleWithCarryables.Invoke(mode);
    }

    VehicleEnterInteractable();
    void SetDriverMode(VehicleDriverMode* mode);
    VehicleDriverMode* DriverMode() const;
    void SetVehicle(Vehicle* vehicle);
    // The tank whose first fill unlocks the machine; without one the machine is never refused.
    void SetRequiredRefuelInteractable(VehicleRefuelInteractable* tank);
    void SetNeedRefuelThoughtCode(std::string code) { _needRefuelThoughtCode = std::move(code); }

    std::string GetName() override;
    void InitFocus() override { EnableOutline(); }
    void LostFocus() override { DisableOutline(); }
    void Interact() override;
    bool TryEnterVehicle();

private:
    void AssignReferences();

    engine::Ref<VehicleDriverMode> _driverMode;
    engine::Ref<Vehicle> _vehicle;
    engine::Ref<VehicleRefuelInteractable> _requiredRefuelInteractable;
    std::string _needRefuelThoughtCode = DefaultNeedRefuelThoughtCode;
    bool _missingReported = false;
};
