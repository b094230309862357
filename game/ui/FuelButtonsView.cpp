/*
 * Shows how much branch, wood and coal fuel the player carries and feeds one unit into the fire he
 * is looking at. InteractionView's events show and hide the group, and each showing rereads the
 * inventory first. A tap checks the count again, finds the fire through the player's vision, and
 * removes an item only once the fire has accepted the fuel; then the counters and buttons are
 * refreshed. Nothing is cached about the counts, only the item that stands for each fuel.
 */
#include "game/ui/FuelButtonsView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/ItemsList.h"
#include "game/player/PlayerManager.h"
#include "game/player/Vision.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/ui/InteractionView.h"
#include "game/world/Bonfire.h"

namespace {

ConsumableTypes CountedAs(BonfireFuelTypes type) {
    switch (type) {
        case BonfireFuelTypes::Coal: return ConsumableTypes::Coal;
        case BonfireFuelTypes::Wood: return ConsumableTypes::Wood;
        case BonfireFuelTypes::Branch: break;
    }
    // Branch leaves the switch and lands here, so a value outside the three cases is counted as a
    // branch too.
    return ConsumableTypes::Branch;
}

}  // namespace

void FuelButtonsView::SetParts(const Parts& parts) {
    _canvasGroup = parts.canvasGroup;
    _branchButton = parts.branchButton;
    _branchCounter = parts.branchCounter;
    _woodButton = parts.woodButton;
    _woodCounter = parts.woodCounter;
    _coalButton = parts.coalButton;
    _coalCounter = parts.coalCounter;
}

void FuelButtonsView::Subscribe(bool on) {
    // The clicks are bound only for buttons already set, so SetParts has to come before OnEnable;
    // the two InteractionView events are bound either way.
    if (engine::Button* button = _branchButton.Get())
        BindEvent(on, button->onClick, this, ENGINE_METHOD(FuelButtonsView::TryToAddBranch));
    if (engine::Button* button = _woodButton.Get())
        BindEvent(on, button->onClick, this, ENGINE_METHOD(FuelButtonsView::TryToAddWood));
    if (engine::Button* button = _coalButton.Get())
        BindEvent(on, button->onClick, this, ENGINE_METHOD(FuelButtonsView::TryToAddCoal));
    BindEvent(on, InteractionView::OnShowFuelButtons, this, ENGINE_METHOD(FuelButtonsView::Show));
    BindEvent(on, InteractionView::OnHideFuelButtons, this, ENGINE_METHOD(FuelButtonsView::Hide));
}

int FuelButtonsView::GetConsumableCount(ConsumableTypes type) {
    const PlayerManager* player = PlayerManager::Instance();
    const InventoryManager* inventory = player ? player->Inventory() : nullptr;
    // With no player or no inventory the count is zero, which hides the buttons and stops a tap
    // before it looks for a fire.
    return inventory ? inventory->GetConsumableCount(type) : 0;
}

void FuelButtonsView::Show() {
    // Refreshed before the group turns visible, so old numbers are never on screen. With no fuel
    // at all, OnEmptyFuel is raised from here, while _isActive still has its earlier value.
    RefreshCounters();
    RefreshButtons();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    _isActive = true;
}

void FuelButtonsView::Hide() {
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    _isActive = false;
}

void FuelButtonsView::RefreshCounters() {
    bool any = false;
    const auto write = [&](ConsumableTypes type, engine::Text* counter) {
        const int count = GetConsumableCount(type);
        // The text of an empty fuel is left as it was, since RefreshButtons hides its button. With
        // 0 branches, 4 wood and 0 coal only the wood counter is written, and OnEmptyFuel stays
        // silent.
        if (count <= 0) return;
        any = true;
        if (counter) counter->SetText(std::to_string(count));
    };
    write(ConsumableTypes::Branch, _branchCounter.Get());
    write(ConsumableTypes::Wood, _woodCounter.Get());
    write(ConsumableTypes::Coal, _coalCounter.Get());
    if (!any) OnEmptyFuel.InvokeGuarded();
}

void FuelButtonsView::RefreshButtons() {
    const auto show = [](ConsumableTypes type, engine::Button* button) {
        if (button) button->gameObject()->SetActive(GetConsumableCount(type) > 0);
    };
    show(ConsumableTypes::Branch, _branchButton.Get());
    show(ConsumableTypes::Wood, _woodButton.Get());
    show(ConsumableTypes::Coal, _coalButton.Get());
}

void FuelButtonsView::TryToAddBranch() { TryToAdd(ConsumableTypes::Branch, BonfireFuelTypes::Branch, _branchButton.Get()); }
void FuelButtonsView::TryToAddWood() { TryToAdd(ConsumableTypes::Wood, BonfireFuelTypes::Wood, _woodButton.Get()); }
void FuelButtonsView::TryToAddCoal() { TryToAdd(ConsumableTypes::Coal, BonfireFuelTypes::Coal, _coalButton.Get()); }

void FuelButtonsView::TryToAdd(ConsumableTypes counted, BonfireFuelTypes fuel, engine::Button* button) {
    // The fuel may have gone elsewhere (a craft, a drop) since the buttons were drawn.
    if (GetConsumableCount(counted) < 1) return;
    // The pop plays before the outcome is known, so a tap refused by a full fire is answered as
    // well.
    if (button) StartRoutine(KVQLibrary::PopScale(engine::Ref<engine::Transform>(button->transform()), 0.2f, true));
    AddFuel(fuel);
}

const Item* FuelButtonsView::FuelItem(BonfireFuelTypes type) {
    // The enum's value is the index, so the fuel types have to be numbered 0 to 2.
    const auto index = static_cast<std::size_t>(type);
    if (_fuelItems[index]) return _fuelItems[index];
    // The scene's item list, or the game's content where a scene has none of its own.
    const ItemsList* list = ItemsList::Instance();
    for (const Item* item : list ? list->Items() : ItemsContent::Game().Items()) {
        const auto* consumable = dynamic_cast<const Consumable*>(item);
        // The first consumable of the matching type wins and is remembered. A failed search stores
        // nothing, so the next call looks through the list again.
        if (consumable && consumable->Type == CountedAs(type)) return _fuelItems[index] = item;
    }
    return nullptr;
}

void FuelButtonsView::AddFuel(BonfireFuelTypes type) {
    const PlayerManager* player = PlayerManager::Instance();
    const Vision* vision = player ? player->Vision() : nullptr;
    // The fire is the one in view at the moment of the tap, not the one the buttons were shown
    // for; with none in view nothing is spent.
    engine::GameObject* target = vision ? vision->GetInteractable() : nullptr;
    Bonfire* fire = target ? target->GetComponent<Bonfire>() : nullptr;
    if (!fire) return;
    // The fire is asked before the inventory is touched: a refusal costs the player nothing and
    // only raises a thought.
    if (!fire->TryAddHealth(type)) {
        OnCallThought.InvokeGuarded(engine::Localization::Current().Get("Thought_FullBonfire"));
        return;
    }
    // The player needs no check here, because the fire was found through him.
    if (InventoryManager* inventory = player->Inventory()) inventory->Remove(FuelItem(type), 1, true);
    OnAddFuel.InvokeGuarded();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    // This must follow the removal. After the last coal is burnt with nothing else carried, the
    // count reads 0, OnEmptyFuel is raised and the coal button goes.
    RefreshCounters();
    RefreshButtons();
}
