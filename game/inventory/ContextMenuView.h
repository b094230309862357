#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The item context menu. Using money from it adds to the slot's wallet; buying through it spends.
class ContextMenuView : public engine::Behaviour {
public:
    static inline engine::Event<int> OnGettingMoney;
    static inline engine::Event<int> OnRemoveMoney;
    // An item was repaired from the menu (with a kit, an advert or money).
    static inline engine::Event<> OnRepairItemFromContext;

    // Closes the menu once its use button did something; the menu's own look comes with it.
    virtual void Hide() {}
};
