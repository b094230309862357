/*
 * Drives the inventory screen: opening, closing and fading it, and switching its buttons, panels
 * and texts as the game's mode changes. Nearly everything arrives through static events bound in
 * Subscribe. Opening goes through TryToShow to Show, closing through Hide, and _isInventoryOpen
 * with the two tutorial locks decides whether either may happen. The temperature lines are
 * recomputed only while the screen is open, so opening refreshes them first. The hotbar follows
 * its own rules, with driving overriding other requests to show it.
 */
#include "game/inventory/InventoryView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/Container.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryNoteView.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/Shop.h"
#include "game/inventory/Collectable.h"
#include "game/player/InteractionHandler.h"
#include "game/player/Vision.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerTemperature.h"
#include "game/player/TemperatureController.h"
#include "game/progression/ContextTutorialPanel.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/PlayerMoneySaveData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/windows/UIHandler.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/windows/Window.h"
#include "game/ui/GameUI.h"
#include "game/ui/GameOverUI.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/world/Workbench.h"

namespace {

using engine::Localized;

// One decimal is always written, so 5 becomes 5.0.
std::string Degrees(float value) { return engine::ToString(value, "F1"); }

}  // namespace

// The parts should be in place before OnEnable, which applies the closed look to whatever it
// finds. Any part may be left out, because each use checks its reference first.
void InventoryView::SetParts(const Parts& parts) {
    _inventoryCamera = parts.inventoryCamera;
    _canvas = parts.canvas;
    _inventoryCanvasGroup = parts.inventoryCanvasGroup;
    _craftTutorialCanvasGroup = parts.craftTutorialCanvasGroup;
    _craftTutorialText = parts.craftTutorialText;
    _craftWindow = parts.craftWindow;
    _moneyText = parts.moneyText;
    _outsideTemperatureText = parts.outsideTemperatureText;
    _clothesTemperatureText = parts.clothesTemperatureText;
    _insideTemperatureText = parts.insideTemperatureText;
    _bonusesTemperatureText = parts.bonusesTemperatureText;
    _totalTemperatureText = parts.totalTemperatureText;
    _closeInventoryButton = parts.closeInventoryButton;
    _hotbarPanel = parts.hotbarPanel;
    _filterPanel = parts.filterPanel;
    _trash = parts.trash;
    _plusMoneyButton = parts.plusMoneyButton;
    _shopButton = parts.shopButton;
    _dogButton = parts.dogButton;
    _notesAttentionSign = parts.notesAttentionSign;
    _clothesOutline.assign(parts.clothesOutline.begin(), parts.clothesOutline.end());
    _skillsButton = parts.skillsButton;
    _skillsButtonText = parts.skillsButtonText;
}

void InventoryView::SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// ----- subscriptions -----------------------------------------------------------------------------

void InventoryView::OnEnable() {
    Subscribe(true);
    // Closed: drawn over the game like any screen, invisible and letting every touch through.
    if (auto* canvas = _canvas.Get()) canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    if (auto* group = _inventoryCanvasGroup.Get()) {
        // The closed state is set directly, without a fade, so the screen does not flash when the
        // object is enabled.
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    SetCraftHintVisible(false);
}

void InventoryView::OnDisable() { Subscribe(false); }

// One list serves both directions, so each handler bound on enable is also released on disable.
// This matters because the events are static and do not depend on this view's lifetime; a new
// event belongs here and not in OnEnable.
void InventoryView::Subscribe(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(InventoryView::OnLoadSave));
    BindEvent(on, ContextTutorialPanel::OnShowInventoryStage, this, ENGINE_METHOD(InventoryView::OnShowInventoryStage));
    BindEvent(on, PlayerMoneySaveData::OnChangeMoney, this, ENGINE_METHOD(InventoryView::UpdateMoney));
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(InventoryView::OnNewMinute));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(InventoryView::OnHotbarHiddenByMode));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(InventoryView::OnHotbarShownByMode));
    // A cutscene strips the screen exactly as the start of a tutorial does, through the same
    // handler.
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(InventoryView::OnStartTutorial));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(InventoryView::OnStartTutorial));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(InventoryView::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(InventoryView::OnFinishTutorial));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(InventoryView::OnMiniGameStarted));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(InventoryView::OnMiniGameFinished));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(InventoryView::OnVehicleEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleExited, this, ENGINE_METHOD(InventoryView::OnVehicleExited));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(InventoryView::OnReviveAfterVehicle));
    BindEvent(on, InteractionHandler::OnOpenContainer, this, ENGINE_METHOD(InventoryView::OnOpenContainer));
    BindEvent(on, InteractionHandler::OnTryToCook, this, ENGINE_METHOD(InventoryView::OpenInventoryButtonPressed));
    // A workbench is used through the crafting of the inventory screen.
    BindEvent(on, Workbench::OnInteractWithWorkbench, this, ENGINE_METHOD(InventoryView::OpenInventoryButtonPressed));
    BindEvent(on, InteractionHandler::OnCollect, this, ENGINE_METHOD(InventoryView::OnCollectResource));
    BindEvent(on, Vision::OnCollect, this, ENGINE_METHOD(InventoryView::OnCollectResource));
    BindEvent(on, Shop::OnOpenContainerEvent, this, ENGINE_METHOD(InventoryView::OnOpenContainer));
    BindEvent(on, SpecialOffers::OnOpenContainerEvent, this, ENGINE_METHOD(InventoryView::OnOpenContainer));
    BindEvent(on, ReceiptPanel::OnStartBuilding, this, ENGINE_METHOD(InventoryView::OnStartBuilding));
    // The only event here that toggles the screen; the cooking and workbench events can open it
    // but do not close it.
    BindEvent(on, GameUI::OnInventoryButtonClick, this, ENGINE_METHOD(InventoryView::InventoryButtonPressed));
    BindEvent(on, InventoryNoteView::OnReadingNote, this, ENGINE_METHOD(InventoryView::OnReadingNote));
}

// These four keep no count of who hid the hotbar: the last event decides, except while driving,
// when ShowHotbar does nothing.
void InventoryView::OnHotbarHiddenByMode() { HideHotbar(); }
void InventoryView::OnHotbarShownByMode() { ShowHotbar(); }
void InventoryView::OnMiniGameStarted(MiniGameTypes) { HideHotbar(); }
void InventoryView::OnMiniGameFinished(MiniGameTypes) { ShowHotbar(); }

// ----- load --------------------------------------------------------------------------------------

void InventoryView::OnLoadSave(SaveData& data) {
    SetActive(_closeInventoryButton, false);
    // Both locks start open on each load, so a lock left by an earlier tutorial does not carry
    // over.
    TutorialAccessOpen = true;
    TutorialAccessClose = true;
    // The labels are looked up once per load and kept, so the refresh made each game minute only
    // has to join strings.
    _outsidePrefix = Localized("Inventory_Outside_Temperature");
    _clothesPrefix = Localized("Inventory_Clothes_Temperature");
    _insidePrefix = Localized("Inventory_Inside_Temperature");
    _bonusesPrefix = Localized("Inventory_Bonuses_Temperature");
    _totalPrefix = Localized("Inventory_Total_Temperature");
    // Without a player hub the earlier references stay, and UpdateTemperature copes with empty
    // ones.
    if (const PlayerManager* hub = PlayerManager::Instance()) {
        _inventory = hub->Inventory();
        _temperature = hub->TemperatureNeed();
        _playerTemperature = hub->Temperature();
    }
    // A coefficient of exactly 1 means no change to the clothes, so the outline is recoloured only
    // for other values.
    if (data.IAP && data.IAP->SpecialOffers.ClothesConditionKoef != 1.0f) OnClothesShieldBonus();
    RefreshNotesSign();
    if (auto* text = _skillsButtonText.Get()) text->SetText(Localized("Skills_Header"));
    RefreshDogButtonVisibility();
}

void InventoryView::RefreshNotesSign() {
    const SaveSystem* saves = SaveSystem::Instance();
    const SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    // The sign shows while unread notes remain: 2 viewed of 3 shows it, 3 of 3 hides it, and
    // without a save slot it is hidden.
    SetActive(_notesAttentionSign, slot && slot->ViewedNotes < slot->TotalNotes);
}

// ----- open and close ----------------------------------------------------------------------------

void InventoryView::OpenInventoryButtonPressed() {
    if (_isInventoryOpen) return;
    // TryToShow may refuse because of the tutorial lock; the click and the vibration still answer
    // the press.
    TryToShow();
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

void InventoryView::InventoryButtonPressed() {
    if (_isInventoryOpen) {
        CloseInventoryButtonPressed();
    } else {
        OpenInventoryButtonPressed();
    }
}

void InventoryView::TryToShow() {
    // Both conditions are tested before anything changes, so a refused opening raises no events
    // and leaves the state alone.
    if (_isInventoryOpen || !TutorialAccessOpen) return;
    // Set before Show and the events, so listeners already see the screen as open and a nested
    // call stops at the check above.
    _isInventoryOpen = true;
    UIHandler::SetInventoryOpen(true);
    // Minute updates are skipped while the screen is closed, so the lines may be out of date and
    // are rewritten before they appear.
    UpdateTemperature();
    Show();
    OnOpenInventory.Invoke();
    OnOpenInventoryAction.Invoke(PlayerActionsTypes::OpenInventory);
}

void InventoryView::CloseInventoryButtonPressed() {
    if (!_isInventoryOpen) return;
    // Under the tutorial lock the press is heard but the screen stays open.
    if (TutorialAccessClose) Hide();
    SoundSystem::TryToClick();
}

// Closes under the same conditions as the button, but without the click sound.
void InventoryView::TryToHide() {
    if (_isInventoryOpen && TutorialAccessClose) Hide();
}

void InventoryView::Show() {
    const SaveSystem* saves = SaveSystem::Instance();
    if (auto* text = _moneyText.Get()) text->SetText(std::to_string(saves ? saves->Money() : 0));
    const bool tutorial = SaveSystem::IsTutorialActive();
    // During a tutorial the button stays hidden here, and OnUpdateTutorialState turns it on for
    // the steps that allow closing.
    SetActive(_closeInventoryButton, !tutorial);
    // Crafting gives way to an open container and to the tutorial. _isContainerOpen must therefore
    // be set before this runs, as OnOpenContainer does.
    const bool craft = !_isContainerOpen && !tutorial;
    SetActive(_craftWindow, craft);
    if (craft) OnOpenCraftWindow.Invoke();
    FadeTo(1.0f, true);
    // The screen's camera draws the canvas behind the figure it holds, both over the world.
    if (auto* canvas = _canvas.Get()) {
        if (auto* camera = _inventoryCamera.Get()) canvas->SetWorldCamera(camera);
        canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    }
}

void InventoryView::Hide() {
    // The flag lasts for one opening: without this reset the next plain opening would still hide
    // the craft window.
    _isContainerOpen = false;
    SetActive(_closeInventoryButton, false);
    SetCraftHintVisible(false);
    // Cleared before the events, so a listener that asks to close again is stopped by the open
    // check instead of running Hide twice.
    _isInventoryOpen = false;
    UIHandler::SetInventoryOpen(false);
    OnCloseInventory.Invoke();
    OnCloseInventoryAction.Invoke(PlayerActionsTypes::CloseInventory);
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    FadeTo(0.0f, false);
    // The mode changes at once while the fade may still be running, so the rest of the fade is
    // drawn as an overlay.
    if (auto* canvas = _canvas.Get()) canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
}

void InventoryView::FadeTo(float alpha, bool interactive) {
    engine::CanvasGroup* group = _inventoryCanvasGroup.Get();
    if (!group) return;
    // A fade still running lands at once; the new one starts from there.
    engine::Tween::Complete(group);
    FadeCanvasGroupUnscaled(group, alpha, GlobalConstants::DELAY_02);
    // Touch handling switches immediately and not at the end of the fade, so a closing screen
    // cannot be pressed while it is still visible.
    group->SetInteractable(interactive);
    group->SetBlocksRaycasts(interactive);
}

void InventoryView::SetCraftHintVisible(bool visible) {
    engine::CanvasGroup* hint = _craftTutorialCanvasGroup.Get();
    if (!hint) return;
    // Alpha alone would leave an invisible hint catching touches, so all three settings change
    // together.
    hint->SetAlpha(visible ? 1.0f : 0.0f);
    hint->SetInteractable(visible);
    hint->SetBlocksRaycasts(visible);
}

// Takes the same path as the close button, click sound included, and does nothing when the screen
// is already closed.
void InventoryView::Pause() {
    // The tutorial's lock on closing holds through a pause too: the tutorial step expects the
    // screen to stay open until it lets it go.
    CloseInventoryButtonPressed();
}

// ----- containers --------------------------------------------------------------------------------

void InventoryView::SetContainer(Container*) { OnOpenInventoryAction.Invoke(PlayerActionsTypes::OpenContainer); }

void InventoryView::OnOpenContainer(Container*) {
    // Set before the delayed opening, because Show reads it to decide on the craft window.
    _isContainerOpen = true;
    // The delay needs a running routine, so an inactive view only records the container and does
    // not open.
    if (!isActiveAndEnabled()) return;
    StartRoutine(KVQLibrary::DelayedCall([this] { OpenInventoryButtonPressed(); }, GlobalConstants::DELAY_01));
}

// ----- buttons -----------------------------------------------------------------------------------

void InventoryView::AddMoneyClick() {
    // This button, the shop and the skills buttons close the screen before raising their event, so
    // listeners normally find it closed. Under the tutorial lock it stays open and the event is
    // raised all the same.
    CloseInventoryButtonPressed();
    OnNotEnoughCurrency.Invoke();
}

void InventoryView::OnShopButtonPressed() {
    CloseInventoryButtonPressed();
    OnShopButtonClick.Invoke();
}

void InventoryView::OnSkillButtonClick() {
    CloseInventoryButtonPressed();
    OnSkillButtonClicked.Invoke();
}

void InventoryView::OnDogButtonPressed() {
    // The dog's service is not part of this scene yet: its window can never open.
}

void InventoryView::OnMoneyPanelClick() {
    engine::Vector3 at{};
    if (auto* text = _moneyText.Get()) {
        at = text->transform()->position();
        // Without the inventory camera the text's own position is used unconverted.
        if (auto* camera = _inventoryCamera.Get()) at = camera->ScreenToWorldPoint(at);
    }
    // The description is placed by a share of the screen size: at 1920 by 1080 it moves 1344 along
    // x and 993.6 along y from the converted point, with z fixed at 100.
    OnDescriptionMoneyPanelClick.Invoke(
        engine::Vector3{at.x + 0.7f * static_cast<float>(engine::Screen::width()),
                        at.y + 0.92f * static_cast<float>(engine::Screen::height()), 100.0f},
        Localized("Description_Money"));
    SoundSystem::TryToClick();
}

void InventoryView::UpdateMoney(int value) {
    if (auto* text = _moneyText.Get()) text->SetText(std::to_string(value));
}

// ----- parts of the screen -----------------------------------------------------------------------

void InventoryView::HideHotbar() { SetActive(_hotbarPanel, false); }

void InventoryView::ShowHotbar() {
    // Driving wins over every other reason to show the hotbar, so a mini-game or tutorial step
    // ending at the wheel does not bring it back.
    if (!_isVehicleDrivingModeActive) SetActive(_hotbarPanel, true);
}

void InventoryView::OnNewMinute(int) {
    if (_isInventoryOpen) UpdateTemperature();
}

void InventoryView::OnBlizzardStateChanged() {
    if (_isInventoryOpen) UpdateTemperature();
}

void InventoryView::UpdateTemperature() {
    // A source that is not there counts as 0, so the lines can be written before the player's
    // parts are known.
    const TemperatureController* need = _temperature.Get();
    const float outside = need ? need->EffectiveOutsideTemperature() : 0.0f;
    const PlayerTemperature* player = _playerTemperature.Get();
    const float clothes = player ? player->ClothesTemperature() : 0.0f;
    const float inside = player ? player->InsideTemperature() : 0.0f;
    const float bonuses = player ? player->BonusesTemperature() : 0.0f;
    // A zero part is left blank unless always is set. The test covers the raw value, not the
    // rounded text, so 0.04 still shows as 0.0.
    auto line = [](const engine::Ref<engine::Text>& text, const std::string& prefix, float value, bool always) {
        if (auto* t = text.Get()) t->SetText(always || value != 0.0f ? prefix + ": " + Degrees(value) + TemperaturePostfix : "");
    };
    line(_outsideTemperatureText, _outsidePrefix, outside, true);
    line(_clothesTemperatureText, _clothesPrefix, clothes, false);
    line(_insideTemperatureText, _insidePrefix, inside, false);
    line(_bonusesTemperatureText, _bonusesPrefix, bonuses, false);
    // The total is written even when it is zero: -10 outside, 8 from clothes, 0 inside and 2 from
    // bonuses leave the inside line blank and give a total of 0.0.
    if (auto* t = _totalTemperatureText.Get())
        t->SetText(_totalPrefix + ": " + Degrees(outside + clothes + inside + bonuses) + " " + TemperaturePostfix);
}

void InventoryView::RefreshDogButtonVisibility() {
    // Without the dog's service the button is hidden.
    SetActive(_dogButton, false);
}

void InventoryView::OnClothesShieldBonus() {
    for (const auto& image : _clothesOutline)
        if (auto* i = image.Get()) i->SetColor(_clothesOfferColor);
}

void InventoryView::OnCollectResource(Collectable* collectable) {
    const Item* collected = collectable ? collectable->CollectableItem : nullptr;
    // Collecting is reported for every resource; only items listed in _notes, compared by pointer,
    // go further.
    if (!collected || std::find(_notes.begin(), _notes.end(), collected) == _notes.end()) return;
    const SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    // Counted before the sign is refreshed: with 2 viewed of 2, the new note makes it 2 of 3 and
    // the sign appears.
    if (slot) ++slot->TotalNotes;
    RefreshNotesSign();
    OnCallThought.Invoke(Localized("Thought_OnGetNote"));
}

// The sign is worked out again from the save's counters, so ViewedNotes has to be raised before
// this event for the sign to go out.
void InventoryView::OnReadingNote() { RefreshNotesSign(); }

void InventoryView::OnShowInventoryStage() {
    const SaveSystem* saves = SaveSystem::Instance();
    TutorialData* tutorial = saves ? saves->Tutorial() : nullptr;
    // The hint is shown once per save: the flag set below is kept in the tutorial data and stops
    // later calls here.
    if (!tutorial || tutorial->InfoAboutCraftPanelShowed) return;
    SetCraftHintVisible(true);
    if (auto* text = _craftTutorialText.Get()) text->SetText(Localized("ContextTutorial_AboutCraftPanel"));
    tutorial->InfoAboutCraftPanelShowed = true;
}

// ----- tutorial and modes ------------------------------------------------------------------------

void InventoryView::OnStartTutorial() {
    HideHotbar();
    SetActive(_trash, false);
    SetActive(_filterPanel, false);
    SetActive(_plusMoneyButton, false);
    SetActive(_shopButton, false);
    SetActive(_dogButton, false);
    SetActive(_skillsButton, false);
}

// Only the hotbar and the close button follow the step's settings; the other parts listed here are
// switched off again at each step, whatever was done to them in between.
void InventoryView::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    if (setting.UI._isHotbarEnabled)
        ShowHotbar();
    else
        HideHotbar();
    SetActive(_closeInventoryButton, setting.Inventory.CloseInventory);
    SetActive(_trash, false);
    SetActive(_craftWindow, false);
    SetActive(_shopButton, false);
    SetActive(_dogButton, false);
    SetActive(_skillsButton, false);
}

// Gives back what OnStartTutorial took away. The craft window is not among them: it returns with
// the next Show, which decides on it each time.
void InventoryView::OnFinishTutorial() {
    ShowHotbar();
    SetActive(_trash, true);
    SetActive(_filterPanel, true);
    SetActive(_plusMoneyButton, true);
    SetActive(_shopButton, true);
    RefreshDogButtonVisibility();
    // The close button belongs to an open screen only; when closed, it is left for Show to turn
    // on.
    if (_isInventoryOpen) SetActive(_closeInventoryButton, true);
    SetActive(_skillsButton, true);
}

// Uses the button's path, so the tutorial lock also holds when building starts.
void InventoryView::OnEnterBuildingMode() { CloseInventoryButtonPressed(); }
void InventoryView::OnStartBuilding(BuildingTypes) { OnEnterBuildingMode(); }

void InventoryView::OnVehicleEnterStarted(VehicleDriverMode&) {
    // From here until OnVehicleExited the flag makes ShowHotbar do nothing.
    _isVehicleDrivingModeActive = true;
    HideHotbar();
}

void InventoryView::OnVehicleExited(VehicleDriverMode& driverMode) {
    // Must be cleared before ShowHotbar below, which would otherwise return without showing
    // anything.
    _isVehicleDrivingModeActive = false;
    // Rewritten on each exit, so an ordinary exit also clears the mark of an earlier death.
    _isHiddenByDeathAtTheWheel = driverMode.IsExitDueToPlayerDeath;
    if (!_isHiddenByDeathAtTheWheel) ShowHotbar();
}

void InventoryView::OnReviveAfterVehicle() {
    // A revive brings the hotbar back only if a death at the wheel had kept it hidden; clearing
    // the mark lets later revives pass without effect.
    if (!_isHiddenByDeathAtTheWheel) return;
    _isHiddenByDeathAtTheWheel = false;
    ShowHotbar();
}
