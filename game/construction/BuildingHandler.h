#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The building mode of crafted bonfires, shelters and containers: a ghost placed in front of the
// player until the building is confirmed.
class BuildingHandler : public engine::Behaviour {
public:
    // Placement of a crafted bonfire, shelter or box starts / ends.
    static inline engine::Event<> OnEnterBuildingMode;
    static inline engine::Event<> OnExitBuildingMode;

    // The ghost stands where a building may go. No building mode exists yet, so never.
    virtual bool IsReadyToBuild() const { return false; }
    // Places the building at the ghost and leaves the mode.
    virtual void OnBuild() {}
};
