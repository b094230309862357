#pragma once
#include "engine/core/Event.h"
#include "game/shell/Interactable.h"

// A workbench: standing at it allows the recipes of its level and shortens crafting by its level.
// Using it opens the crafting window; it lights up while the player looks at it.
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
    void InitFocus() override { EnableOutline(); }
    void LostFocus() override { DisableOutline(); }

private:
    int _workbenchLevel = 1;
};
