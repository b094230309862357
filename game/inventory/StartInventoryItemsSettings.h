#pragma once
#include <vector>

#include "game/inventory/Slot.h"

// What a new game starts with: each entry becomes the inventory place of its index, and garments
// among them are worn.
class StartInventoryItemsSettings {
public:
    std::vector<Slot> AddedItems;

    template <class A>
    void Serialize(A& a) {
        a("AddedItems", AddedItems);
    }
};

// The inventory's two start presets, kept together in content/settings/StartInventoryItemsSettings.json:
// one for a game that begins with the tutorial, one for a game that skips it.
class StartInventoryItemsPresets {
public:
    StartInventoryItemsSettings PresetForTutorial;
    StartInventoryItemsSettings PresetSkipTutorial;

    // The file's presets; both empty (logged) when it cannot be read.
    static StartInventoryItemsPresets Load();

    template <class A>
    void Serialize(A& a) {
        a("PresetForTutorial", PresetForTutorial);
        a("PresetSkipTutorial", PresetSkipTutorial);
    }
};
