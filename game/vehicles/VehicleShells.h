#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

// Places kept for repairs, skins and cargo of vehicles: they hold their data and do nothing yet.

class VehicleCargoTracker : public engine::Behaviour {};

class VehicleDamageBridge : public engine::Behaviour {
public:
    static inline engine::Event<VehicleDamageBridge&> OnRepairCompleted;
    void MarkRepairCompleted() { OnRepairCompleted.Invoke(*this); }
};

class VehicleRepair : public engine::Behaviour {
public:
    int CompletedRepairStageCount() const { return 0; }
    bool IsFullyRepaired() const { return _isFullyRepaired; }
    bool CanRepair() const { return false; }
    // Only the flag is kept: there are no repair stages.
    void LoadRepairState(int /*completedRepairStageCount*/, bool isFullyRepaired) { _isFullyRepaired = isFullyRepaired; }

private:
    bool _isFullyRepaired = true;
};

struct VehicleRepairConfig {
    std::string Id;
};

struct VehicleSkinConfig {
    std::string Id;
};

class VehicleRepairMiniGame : public engine::Behaviour {
public:
    void SetVehicleRepair(VehicleRepair* repair) { _vehicleRepair = repair; }
    void Repair() {}
    bool IsFullyRepaired() const {
        const VehicleRepair* repair = _vehicleRepair.Get();
        return !repair || repair->IsFullyRepaired();
    }

private:
    engine::Ref<VehicleRepair> _vehicleRepair;
};

class VehicleRepairMiniGameUI : public engine::Behaviour {
public:
    void Initialize(VehicleRepairMiniGame* /*game*/) {}
};

class VehicleSkinController : public engine::Behaviour {
public:
    // No skins are sold for vehicles: every controller shares the one empty list.
    static const std::vector<const VehicleSkinConfig*>& AvailableSkins() {
        static const std::vector<const VehicleSkinConfig*> none;
        return none;
    }
};

class VehicleSkinSelectionPanel : public engine::Behaviour {
public:
    void Initialize(VehicleSkinController* /*controller*/) {}
};
