#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/player/InteractionStateObject.h"

namespace engine {
class GameObject;
}
class Item;

// A refuel point: using it once, with the required item in the inventory, consumes one of it,
// swaps the objects shown before the refuel for those shown after, tells the quest system and
// saves. The vehicle fuel tank derives from it.
class RefuelInteractable : public InteractionStateObject {
public:
    static constexpr const char* DefaultMissingItemThoughtCode = "Thought_RefuelNeedItem";

    RefuelInteractable() {
        _type = InteractableTypes::Switch;
        _interaction = InteractionTypes::Refuel;
    }

    const Item* RequiredItem() const { return _requiredItem; }

    void Interact() override;

    // Without a required item, or with one in the inventory.
    bool HasRequiredItem() const;
    // Takes one required item when the point consumes it; false when there was none to take or
    // the inventory did not give it up.
    bool TryConsumeRequiredItem();
    void ShowMissingItemThought() const;

    // Scene set-up.
    void SetRequiredItem(const Item* item, bool removeRequiredItem = true) {
        _requiredItem = item;
        _removeRequiredItem = removeRequiredItem;
    }
    void SetObjects(const std::vector<engine::GameObject*>& before, const std::vector<engine::GameObject*>& after);
    void SetMissingItemThoughtCode(std::string code) { _missingItemThoughtCode = std::move(code); }

protected:
    void ApplyCompletedState(bool completed) override;
    // Checks a derived point makes before it takes the item (the fuel tank's vehicle).
    virtual bool CanCompleteRefuel() { return true; }
    virtual void OnRefuelCompleted() {}

private:
    const Item* _requiredItem = nullptr;
    bool _removeRequiredItem = true;
    std::vector<engine::Ref<engine::GameObject>> _objectsBeforeRefuel;
    std::vector<engine::Ref<engine::GameObject>> _objectsAfterRefuel;
    std::string _missingItemThoughtCode = DefaultMissingItemThoughtCode;
};
