#pragma once
#include "game/inventory/Item.h"

// Stored in content and saves: values never change.
enum class MiscTypes {
    Key = 0,
    Light = 1,
    Battery = 2,
    CipherNote = 3,
    Winch = 4,
    FishingRod = 5,
    Dynamite = 6,
};
ENGINE_ENUM_NAMES(MiscTypes, Key, Light, Battery, CipherNote, Winch, FishingRod, Dynamite)

// Things the story objects and mini games ask for.
class Misc final : public Item {
public:
    static constexpr std::string_view KindName = "Misc";

    MiscTypes Type = MiscTypes::Key;

    std::string_view GetKindName() const override { return KindName; }
    const Item* GetItem() const override { return this; }
    const Misc* GetMisc() const override { return this; }

    template <class A>
    void Serialize(A& a) {
        SerializeItem(a);
        a("Type", Type);
    }
};
