#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The inventory screen. Its opening and closing reach many parts of the game; the screen itself
// comes later, these are the events its listeners subscribe to.
class InventoryView : public engine::Behaviour {
public:
    static inline engine::Event<> OnOpenInventory;
    static inline engine::Event<> OnCloseInventory;
};
