#pragma once
#include "game/inventory/Item.h"

// A repair kit for one group of items; it wears with every use.
class Repair final : public Item {
public:
    static constexpr std::string_view KindName = "Repair";

    ItemFilterType WhatICanRepair = ItemFilterType::None;
    // Condition points restored per use.
    int RepairSize = 0;
    // Condition points the kit itself loses per use.
    int LossPerUse = 0;

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const Repair* GetRepair() const override { return this; }

    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
        a("WhatICanRepair", WhatICanRepair);
        a("RepairSize", RepairSize);
        a("LossPerUse", LossPerUse);
        a.CheckRange("RepairSize", RepairSize, 0, 100, 0);
        a.CheckRange("LossPerUse", LossPerUse, 0, 100, 0);
    }
};
