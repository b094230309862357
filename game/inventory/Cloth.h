#pragma once
#include "game/inventory/Item.h"

// The body place a garment is worn in; the value is also the index of the worn-clothes place.
enum class ClothTypes {
    Head = 0,
    Body = 1,
    Legs = 2,
    Shoes = 3,
};
ENGINE_ENUM_NAMES(ClothTypes, Head, Body, Legs, Shoes)

// A garment: warmth while worn, and wear per game minute while worn.
class Cloth final : public Item {
public:
    static constexpr std::string_view KindName = "Cloth";

    ClothTypes Type = ClothTypes::Head;
    // Degrees added to the felt temperature at full condition.
    float Temperature = 0.0f;
    // Condition points lost per game minute while worn.
    float LossPerMinute = 3.0f;
    // How long the garment lasts when worn without a break, in game days; when set, LossPerMinute
    // follows from it.
    float DaysToFullDestroy = 0.0f;
    // Quality level asked for by offers and quests.
    int Level = 0;

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const Cloth* GetCloth() const override { return this; }

    // A garment goes from full condition to nothing in DaysToFullDestroy days of wearing.
    void OnValidate() override;

    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
        a("Type", Type);
        a("Temperature", Temperature);
        a("LossPerMinute", LossPerMinute);
        a("DaysToFullDestroy", DaysToFullDestroy);
        a("Level", Level);
        a.CheckRange("LossPerMinute", LossPerMinute, 0.0f, 100.0f, 3.0f);
        a.CheckRange("DaysToFullDestroy", DaysToFullDestroy, 0.0f, 1.0e6f, 0.0f);
    }
};
