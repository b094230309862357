#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/Interactable.h"

class VehicleDriverMode;

// The drive interaction on a vehicle: looking at it offers "Drive" with the machine's name, and
// the interaction button climbs in.
class VehicleEnterInteractable : public Interactable {
public:
    VehicleEnterInteractable();
    void SetDriverMode(VehicleDriverMode* mode);
    VehicleDriverMode* DriverMode() const;

    std::string GetName() override;
    void InitFocus() override { EnableOutline(); }
    void LostFocus() override { DisableOutline(); }
    void Interact() override;

private:
    engine::Ref<VehicleDriverMode> _driverMode;
    bool _missingReported = false;
};
