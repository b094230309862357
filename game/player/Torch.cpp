/*
 * Counts game minutes while the torch burns, wears down the active inventory slot and passes the
 * new condition to the view. The minute handler stays subscribed from Awake to OnDestroy, so
 * putting the torch out only clears a flag that the handler checks first.
 */
#include "game/player/Torch.h"

#include "engine/storage/Settings.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/TorchView.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BlizzardController.h"

namespace {
// Looked up anew for each use; null while there is no player.
InventoryManager* PlayerInventory() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Inventory() : nullptr;
}
}  // namespace

TorchSettings TorchSettings::Load() {
    TorchSettings settings;
    engine::LoadSettings(settings, "TorchSettings");
    return settings;
}

void Torch::SetView(TorchView* view) { _view = view; }

void Torch::Awake() { TimeSystem::OnNewMinute.Subscribe(this, ENGINE_METHOD(Torch::TryToUpdateTorchCondition)); }

void Torch::OnDestroy() { TimeSystem::OnNewMinute.Unsubscribe(this, ENGINE_METHOD(Torch::TryToUpdateTorchCondition)); }

float Torch::ActiveCondition() {
    InventoryManager* inventory = PlayerInventory();
    if (!inventory || !inventory->HasActiveItem()) return 0.0f;
    // The slot counts 0..100 and the view takes a fraction: 60 becomes 0.6.
    return inventory->ActiveSlot()->Condition() / 100.0f;
}

void Torch::Activate() {
    _isActive = true;
    if (TorchView* view = _view.Get()) view->OnAlive(ActiveCondition());
}

void Torch::Deactivate() {
    _isActive = false;
    if (TorchView* view = _view.Get()) view->OnDeath();
}

// A multiplication, not a shift: shifting a negative number left is no doubling the language
// promises.
int Torch::GetConditionLoss() const {
    const BlizzardController* blizzard = BlizzardController::Instance();
    // A loss of -1 becomes -2 in a blizzard.
    if (blizzard && blizzard->IsActive()) return _lossPerEvent * BlizzardConditionLossMultiplier;
    return _lossPerEvent;
}

void Torch::TryToUpdateTorchCondition(int) {
    if (!_isActive || !PlayerManager::Instance()) return;
    // With 5 minutes per event, four calls only count and the fifth goes on. Minutes with the
    // torch out or without a player are not counted.
    if (++_minutesCounter < _minutesPerEvent) return;
    _minutesCounter = 0;
    InventoryManager* inventory = PlayerInventory();
    if (!inventory) return;
    // True means that the item broke. The view then gets OnDeath and no new condition, as the slot
    // no longer holds the torch to read it from.
    if (inventory->TryToChangeActiveSlotCondition(static_cast<float>(GetConditionLoss()))) {
        _isActive = false;
        if (TorchView* view = _view.Get()) view->OnDeath();
        return;
    }
    if (TorchView* view = _view.Get()) view->UpdateHealth(ActiveCondition());
}
