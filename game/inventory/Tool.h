#pragma once
#include "game/inventory/Item.h"

// Stored in content and saves: values never change.
enum class ToolTypes {
    Axe = 0,
    Pickaxe = 1,
    Torch = 2,
};
ENGINE_ENUM_NAMES(ToolTypes, Axe, Pickaxe, Torch)

// An instrument taken in hand: felling, mining, light.
class Tool final : public Item {
public:
    static constexpr std::string_view KindName = "Tool";

    ToolTypes ToolType = ToolTypes::Axe;

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const Tool* GetTool() const override { return this; }
    // Whatever is held is asked for both; a tool is simply no weapon.
    const Weapon* GetWeapon() const override { return nullptr; }

    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
        a("ToolType", ToolType);
    }
};
