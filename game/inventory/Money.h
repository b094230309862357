#pragma once
#include "game/inventory/Item.h"

// Money found in the world: never stored in a slot, the amount goes to the wallet.
class Money final : public Item {
public:
    static constexpr std::string_view KindName = "Money";

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const Money* GetMoney() const override { return this; }

    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
    }
};
