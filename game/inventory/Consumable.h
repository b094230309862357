#pragma once
#include "game/inventory/Item.h"

// Materials and raw resources. Stored in content and saves: values never change.
enum class ConsumableTypes {
    Wood = 0,
    Branch = 1,
    Stone = 2,
    Iron = 3,
    Skin = 4,
    RawMeat = 5,
    QuestItem = 6,
    Feather = 7,
    TinderFungus = 8,
    DryBuckwheat = 9,
    Coal = 10,
    SkinBear = 11,
    SkinDeer = 12,
    SkinRabbit = 13,
    SkinWolf = 14,
    Copper = 15,
    FishingBait = 16,
    RawFishMeat = 17,
    Fish_1_Pike = 18,
    Fish_2_Zander = 19,
    Fish_3_Bream = 20,
    Fish_4_Crucian = 21,
    Fish_5_Bass = 22,
};
ENGINE_ENUM_NAMES(ConsumableTypes, Wood, Branch, Stone, Iron, Skin, RawMeat, QuestItem, Feather, TinderFungus,
                  DryBuckwheat, Coal, SkinBear, SkinDeer, SkinRabbit, SkinWolf, Copper, FishingBait, RawFishMeat,
                  Fish_1_Pike, Fish_2_Zander, Fish_3_Bream, Fish_4_Crucian, Fish_5_Bass)

// A resource that recipes, fires and the fishing use up; it has no use of its own.
class Consumable final : public Item {
public:
    static constexpr std::string_view KindName = "Consumable";

    ConsumableTypes Type = ConsumableTypes::Wood;

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const Consumable* GetConsumable() const override { return this; }

    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
        a("Type", Type);
    }
};
