#pragma once
#include <utility>
#include <vector>

#include "game/inventory/Container.h"

// A container placed in a scene with its contents authored there; it refills itself with them each
// time it is enabled.
class PredefinedContainer : public Container {
public:
    PredefinedContainer() { _containerType = ContainerTypes::Predefined; }

    void SetPredefinedSlots(std::vector<Slot> slots) { _predefinedSlots = std::move(slots); }
    const std::vector<Slot>& PredefinedSlots() const { return _predefinedSlots; }

    void LoadPredefined() { Load(_predefinedSlots, 0); }

    void OnEnable() override { LoadPredefined(); }

private:
    std::vector<Slot> _predefinedSlots;
};
