#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/monetisation/WheelRarity.h"

// One rarity's colour.
struct CollectableRarityColors {
    WheelRarity Rarity = WheelRarity::Default;
    engine::Color Color = engine::Color::white();

    template <class A>
    void Serialize(A& a) {
        a("Rarity", Rarity);
        a("Color", Color);
    }
};

// The colours of prize rarities (the wheel's prize view, the prize pick-ups), from
// content/settings/CollectableRarityColorsSO.json.
class CollectableRarityColorsSO {
public:
    std::vector<CollectableRarityColors> RarityColors;

    // The file's values, or an empty table (logged) when it cannot be read.
    static CollectableRarityColorsSO Load();

    // The colour of the first entry of that rarity; opaque white when none.
    engine::Color GetColor(WheelRarity rarity) const;
    // That colour as "RRGGBBAA", upper-case.
    std::string GetHEXColor(WheelRarity rarity) const;
    // The localised "Rarity_Name_<member>" for a rarity with an entry, else the literal "Default".
    std::string GetLocalizedName(WheelRarity rarity) const;

    template <class A>
    void Serialize(A& a) {
        a("CollectableRarityColors", RarityColors);
    }

private:
    const CollectableRarityColors* Find(WheelRarity rarity) const;
};
