#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Receipt;

// The craft panel of the inventory screen. Until crafting is built it only takes the calls the
// inventory makes when its contents change; there are no recipes to refresh yet.
class CraftWindow : public engine::Behaviour {
public:
    // A craft's time skip starts, and ends with the count made.
    static inline engine::Event<const Receipt*> OnStartCraftProcess;
    static inline engine::Event<const Receipt*, int> OnFinishCraftProcess;

    // After a load: builds the recipe list.
    void Init() {}
    // The recipes' ingredient counts after the inventory changed.
    void UpdateReceipts() {}
    // Which recipes can be made now (the screen opened, a drag started or ended).
    void UpdateConditions() {}
    // Starts crafting the chosen recipe as a time skip; false when it cannot be made. No recipe can
    // be chosen yet, so always false.
    virtual bool TryCraftItem() { return false; }
};
