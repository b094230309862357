/*
 * Runs a one-time refuel: Interact checks for the item, asks the derived point, takes the item,
 * and only then marks the point completed. After that it swaps the scene objects, lets the derived
 * class react, reports to the quests and saves. Any refusal before completion leaves the point
 * usable for another try.
 */
#include "game/player/RefuelInteractable.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/shell/save/SaveSystem.h"

namespace {

// Null without a registered player; both callers treat that as the item not being available.
InventoryManager* PlayerInventory() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Inventory() : nullptr;
}

void Show(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

}  // namespace

void RefuelInteractable::SetObjects(const std::vector<engine::GameObject*>& before,
                                    const std::vector<engine::GameObject*>& after) {
    _objectsBeforeRefuel.assign(before.begin(), before.end());
    _objectsAfterRefuel.assign(after.begin(), after.end());
}

bool RefuelInteractable::HasRequiredItem() const {
    if (!_requiredItem) return true;
    const InventoryManager* inventory = PlayerInventory();
    return inventory && inventory->GetItemCount(_requiredItem) > 0;
}

// Returns true without touching the inventory when nothing has to be taken.
bool RefuelInteractable::TryConsumeRequiredItem() {
    if (!_removeRequiredItem || !_requiredItem) return true;
    InventoryManager* inventory = PlayerInventory();
    if (!inventory) return false;
    const int before = inventory->GetItemCount(_requiredItem);
    if (before <= 0) return false;
    inventory->Remove(_requiredItem, 1, true);
    // Success is judged by the count, not by the call: 3 before and 2 after is a success, 3 and 3
    // is a refusal.
    return inventory->GetItemCount(_requiredItem) < before;
}

void RefuelInteractable::ShowMissingItemThought() const {
    if (_missingItemThoughtCode.empty()) return;
    InteractionHandler::CallThought(engine::Localization::Current().Get(_missingItemThoughtCode));
}

void RefuelInteractable::ApplyCompletedState(bool completed) {
    _interaction = completed ? InteractionTypes::Empty : InteractionTypes::Refuel;
    Show(_objectsBeforeRefuel, !completed);
    Show(_objectsAfterRefuel, completed);
}

void RefuelInteractable::Interact() {
    if (_isCompleted) return;
    if (!HasRequiredItem()) {
        ShowMissingItemThought();
        return;
    }
    // The derived check runs first, so its refusal costs the player no item.
    if (!CanCompleteRefuel() || !TryConsumeRequiredItem()) return;
    _isCompleted = true;
    // Kept before ApplyCompletedState overwrites _interaction with Empty, so the quest report
    // names the action the player used.
    const InteractionTypes offered = _interaction;
    ApplyCompletedState(true);
    OnRefuelCompleted();
    QuestInteractionEvents::ReportCompleted(QuestInteractionActionType::Refuel, offered, this, _requiredItem);
    // Saved last, so that the changes made by OnRefuelCompleted and the quest report come before
    // the save.
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(true);
}
