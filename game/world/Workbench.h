#pragma once
#include "engine/core/Event.h"
#include "game/shell/Interactable.h"

// A workbench: standing at it allows the recipes of its level. Using it opens the crafting window.
class Workbench : public Interactable {
public:
    // The player used a workbench.
    static inline engine::Event<> OnInteractWithWorkbench;

    Workbench() {
        _type = InteractableTypes::Workbench;
        _interaction = InteractionTypes::Workbench;
    }

    int WorkbenchLevel() const { return _workbenchLevel; }
    void SetWorkbenchLevel(int level) { _workbenchLevel = level; }

    void Interact() override { OnInteractWithWorkbench.Invoke(); }

private:
    int _workbenchLevel = 1;
};
