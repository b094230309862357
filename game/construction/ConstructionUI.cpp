/*
 * Runs the building screen between the player and the construction handler. Button presses are
 * passed to the handler, and the handler's events come back here to show panels, refresh cards or
 * hide the screen. The handler and vision arrive with the enter event, so until then the buttons
 * have nobody to call. Choosing a tab rebuilds the card list and forgets the chosen card, which is
 * what the build, retry and buy-button methods act on. Parts have to be set before Awake, which
 * fills in the texts and then hides the screen until the mode is entered.
 */
#include "game/construction/ConstructionUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/construction/ConstructionReceiptUI.h"
#include "game/construction/ConstructionShop.h"
#include "game/construction/ConstructionVision.h"
#include "game/construction/ConstructionWarningsUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"

// Paired by position with the texts given to SetParts: the key at index 1 labels the text at index
// 1, so a key added or moved here needs the same change there.
const char* const ConstructionUI::TextKeys[TextCount] = {
    "Constructions_ObjectsUnderDevelopment",
    "Constructions_Floor",
    "Constructions_Stair",
    "Constructions_Walls",
    "Constructions_Roof",
    "Constructions_Interactive",
    "Constructions_Decor",
    "Construction_Construction_Button",
    "Construction_Destroy_Button",
    "Construction_Exit_Button",
    "Construction_Build",
    "Construction_Destroy",
    "Construction_ShopButton",
};

namespace {

constexpr const char* RotateKey = "r";

void Feedback() {
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

// Passes over a null object, so callers can hand in a reference's Get() unchecked.
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

// The lists are emptied before they are filled, so a second call replaces the parts instead of
// adding to them.
void ConstructionUI::SetParts(const Parts& parts) {
    _canvasGroup = parts.canvasGroup;
    _shop = parts.shop;
    _warning = parts.warning;
    _keyboardShortcutTips = parts.keyboardShortcutTips;
    _constructionMenu = parts.constructionMenu;
    _receiptPanel = parts.receiptPanel;
    _filterButtonImages.clear();
    for (engine::Image* image : parts.filterButtonImages) _filterButtonImages.emplace_back(image);
    _filterButtons.clear();
    for (engine::Transform* button : parts.filterButtons) _filterButtons.emplace_back(button);
    _fitterPanel = parts.fitterPanel;
    _fitter = parts.fitter;
    _receiptPanelContainer = parts.receiptPanelContainer;
    _receiptCollection = parts.receiptCollection;
    _underDevelopmentPanel = parts.underDevelopmentPanel;
    _buildingPanel = parts.buildingPanel;
    _destroyPanel = parts.destroyPanel;
    _buildButton = parts.buildButton;
    _destroyButton = parts.destroyButton;
    _rotateButton = parts.rotateButton;
    _constructionModeButton = parts.constructionModeButton;
    _constructionModeButtonOutline = parts.constructionModeButtonOutline;
    _destroyModeButton = parts.destroyModeButton;
    _destroyModeButtonOutline = parts.destroyModeButtonOutline;
    _texts.clear();
    for (engine::Text* text : parts.texts) _texts.emplace_back(text);
    // The size is remembered here, before the fitter has been switched on by this class, because
    // UpdateReceipts restores it when the list is short again.
    if (engine::RectTransform* panel = _fitterPanel.Get()) _fitterPanelSize = panel->sizeDelta();
}

ConstructionReceiptUI* ConstructionUI::LastReceipt() const { return _lastReceipt.Get(); }
ConstructionHandler* ConstructionUI::Handler() const { return _handler.Get(); }
ConstructionShop* ConstructionUI::Shop() const { return _shop.Get(); }
// Also false when no fitter was given.
bool ConstructionUI::FitterEnabled() const {
    const engine::ContentSizeFitter* fitter = _fitter.Get();
    return fitter && fitter->enabled();
}
bool ConstructionUI::UnderDevelopmentShown() const {
    const engine::GameObject* panel = _underDevelopmentPanel.Get();
    return panel && panel->activeSelf();
}
bool ConstructionUI::BuildingPanelShown() const {
    const engine::GameObject* panel = _buildingPanel.Get();
    return panel && panel->activeSelf();
}
bool ConstructionUI::DestroyPanelShown() const {
    const engine::GameObject* panel = _destroyPanel.Get();
    return panel && panel->activeSelf();
}
bool ConstructionUI::MenuShown() const {
    const engine::GameObject* menu = _constructionMenu.Get();
    return menu && menu->activeSelf();
}

void ConstructionUI::Awake() {
    Show(_keyboardShortcutTips.Get(), false);
    // Stops at the shorter of the two lists, so missing texts leave their keys unused and extra
    // texts are left as they are.
    for (std::size_t i = 0; i < _texts.size() && i < static_cast<std::size_t>(TextCount); ++i)
        if (engine::Text* text = _texts[i].Get()) text->SetText(engine::Localized(TextKeys[i]));
    Hide();
}

void ConstructionUI::OnEnable() { Bind(true); }
void ConstructionUI::OnDisable() { Bind(false); }

// Binding and unbinding share this one list, so an event added here is also released on disable.
void ConstructionUI::Bind(bool on) {
    using H = ConstructionHandler;
    BindEvent(on, H::OnSetupConstruction, this, ENGINE_METHOD(ConstructionUI::OnEnterConstructionMode));
    BindEvent(on, H::OnExitConstructionMode, this, ENGINE_METHOD(ConstructionUI::OnExitConstructionMode));
    BindEvent(on, H::OnSetDummy, this, ENGINE_METHOD(ConstructionUI::OnSetDummy));
    BindEvent(on, H::OnClearDummy, this, ENGINE_METHOD(ConstructionUI::OnClearDummy));
    BindEvent(on, H::OnShowUndestroyableReason, this, ENGINE_METHOD(ConstructionUI::ShowUndestroyableReason));
    BindEvent(on, H::OnNeedToUpdateReceipts, this, ENGINE_METHOD(ConstructionUI::UpdateReceipts));
    BindEvent(on, H::OnTryToSetReceiptAgain, this, ENGINE_METHOD(ConstructionUI::TryToSetReceiptAgain));
    BindEvent(on, H::OnShowBuyButtonOnLastReceipt, this, ENGINE_METHOD(ConstructionUI::ShowBuyButtonOnLastReceipt));
    BindEvent(on, H::OnChangeDestroyMode, this, ENGINE_METHOD(ConstructionUI::OnChangeDestroyMode));
}

// Works through the canvas group and leaves the object active: OnDisable unbinds the events, so a
// deactivated screen would not hear the enter event that shows it again.
void ConstructionUI::Hide() {
    _isActive = false;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void ConstructionUI::SetOutlines(bool construction) {
    Show(_constructionModeButtonOutline.Get(), construction);
    Show(_destroyModeButtonOutline.Get(), !construction);
}

// A filter outside the list matches no index and switches every tab image off.
void ConstructionUI::HighlightTab(int filter) {
    for (std::size_t i = 0; i < _filterButtonImages.size(); ++i)
        if (engine::Image* image = _filterButtonImages[i].Get()) image->SetEnabled(static_cast<int>(i) == filter);
}

// The routine starts only while this behaviour is active and enabled; otherwise the target keeps
// its scale and the press still does its work.
void ConstructionUI::Pop(engine::Transform* target) {
    if (target && isActiveAndEnabled()) StartRoutine(KVQLibrary::PopScale(target, PopTime, true));
}

void ConstructionUI::OnEnterConstructionMode(ConstructionHandler* handler, ConstructionVision* vision,
                                             bool needToOpenShop) {
    // Stored before anything else, because the cancel call and the new cards further down both use
    // the handler.
    _handler = handler;
    _vision = vision;
    _isActive = true;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    Show(_constructionMenu.Get(), true);
    Show(_buildingPanel.Get(), false);
    Show(_destroyPanel.Get(), false);
    ConstructionWarningsUI* warning = _warning.Get();
    // The warning panel is given its vision before it is told to clear the dummy below.
    if (warning) warning->SetVision(vision);
    SetOutlines(true);
    HighlightTab(0);
    if (warning) warning->ClearDummy();
    // Ends any build choice the handler still holds before the first tab's cards are made.
    OnPressCancelButton();
    CreateReceiptList(static_cast<int>(ConstructionCategories::Constructions_Floor));
    // Comes last, so the screen and its card list are complete by the time the shop is asked for.
    if (needToOpenShop) OnPressShopButton();
}

void ConstructionUI::OnExitConstructionMode() {
    // Update does nothing once the screen is hidden, so a rotation begun with the key has to be
    // finished here or its release would never be passed on.
    if (_rotateKeyHeld) OnPressRotateButtonUp();
    _rotateKeyHeld = false;
    Hide();
}

// The filter is a ConstructionCategories value as a number: 2 lists the cards of
// Constructions_Walls.
void ConstructionUI::CreateReceiptList(int filter) {
    _currentFilter = filter;
    if (engine::Transform* container = _receiptPanelContainer.Get()) {
        // Going from the last child down keeps the remaining indexes right even if a child leaves
        // the container at once. Each card is switched off first, so it is out of sight even if
        // its destruction comes later.
        for (int i = container->childCount() - 1; i >= 0; --i) {
            engine::GameObject* child = container->GetChild(i)->gameObject();
            child->SetActive(false);
            engine::Destroy(child);
        }
    }
    _activeReceiptPanels.clear();
    // The chosen card was one of those just removed, so a build press does nothing with the
    // handler until a new card is chosen.
    _lastReceipt = nullptr;
    for (const auto& receipt : _receiptCollection) {
        if (!receipt || static_cast<int>(receipt->Category) != filter) continue;
        engine::GameObject* card = engine::Instantiate(_receiptPanel, _receiptPanelContainer.Get());
        ConstructionReceiptUI* ui = card ? card->GetComponent<ConstructionReceiptUI>() : nullptr;
        // Covers both a template that made nothing and one without the card component; in the
        // second case the object is removed so it takes no place in the list.
        if (!ui) {
            engine::Log::Warning("[ConstructionUI] card template \"" + _receiptPanel + "\" makes no card");
            if (card) engine::DestroyImmediate(card);
            continue;
        }
        ui->InitReceiptPanel(_handler.Get(), this, receipt);
        _activeReceiptPanels.emplace_back(ui);
    }
    // Needed for an empty category too, since this call is what shows the under-development panel.
    UpdateReceipts();
}

void ConstructionUI::UpdateReceipts() {
    // Dead references go first: the emptiness test and the card count then speak of living cards,
    // and the loop below can use each one without a check.
    std::erase_if(_activeReceiptPanels, [](const engine::Ref<ConstructionReceiptUI>& r) { return !r.Get(); });
    engine::GameObject* underDevelopment = _underDevelopmentPanel.Get();
    if (_activeReceiptPanels.empty()) {
        // The panel pops only when it was hidden, so repeated updates of an empty tab do not
        // restart the animation.
        if (underDevelopment && !underDevelopment->activeSelf()) {
            underDevelopment->SetActive(true);
            if (isActiveAndEnabled())
                StartRoutine(KVQLibrary::PopScaleFromZero(underDevelopment->transform(), PopTime));
        }
        return;
    }
    // With no handler the cards are still updated, with a null save system.
    const ConstructionHandler* handler = _handler.Get();
    const ::ConstructionSaveSystem* save = handler ? handler->ConstructionSaveSystem() : nullptr;
    for (const auto& ref : _activeReceiptPanels) ref.Get()->UpdateCounters(save);
    // The fitter runs only above the limit; a list exactly at the limit still uses the fixed size.
    const bool many = static_cast<int>(_activeReceiptPanels.size()) > MaxCardsWithoutFitter;
    if (engine::ContentSizeFitter* fitter = _fitter.Get()) fitter->SetEnabled(many);
    // Switching the fitter off does not bring back the earlier size, so the one remembered in
    // SetParts is set again.
    if (!many)
        if (engine::RectTransform* panel = _fitterPanel.Get()) panel->SetSizeDelta(_fitterPanelSize);
    Show(underDevelopment, false);
}

void ConstructionUI::SetBuildingReceipt(ConstructionReceiptUI* receipt) {
    if (!receipt) return;
    // Choosing the same card again does not clear it, which TryToSetReceiptAgain relies on when it
    // passes the last card back in.
    if (ConstructionReceiptUI* last = _lastReceipt.Get(); last && last != receipt) last->ClearChoice();
    // Set before the config check, so a card without a config still counts as the last one, though
    // nothing is passed on for it.
    _lastReceipt = receipt;
    const ConstructionObjectConfig* config = receipt->Receipt();
    if (!config) return;
    Show(_rotateButton.Get(), config->IsRotatable);
    // The handler learns which type to build and the vision the piece's height limit; each is told
    // even if the other is missing.
    if (ConstructionHandler* handler = _handler.Get()) handler->OnChooseObjectToBuild(config->Type);
    if (ConstructionVision* vision = _vision.Get()) vision->OnChooseObjectToBuild(config->MaxHeight);
}

bool ConstructionUI::CheckEnoughResourceToSetReceiptAgain() {
    ConstructionReceiptUI* last = _lastReceipt.Get();
    if (!last) return false;
    // The counters are refreshed before the card is asked, so the answer does not rest on numbers
    // from before the last build.
    UpdateReceipts();
    if (last->ReadyToBuild()) return true;
    // Only the card's choice is cleared; it remains the last receipt, so a later retry or the buy
    // button can still reach it.
    last->ClearChoice();
    return false;
}

// Unlike the check above, this neither refreshes the counters nor clears a card that is not ready;
// it just leaves things as they are.
void ConstructionUI::TryToSetReceiptAgain() {
    ConstructionReceiptUI* last = _lastReceipt.Get();
    if (last && last->ReadyToBuild()) SetBuildingReceipt(last);
}

void ConstructionUI::ShowBuyButtonOnLastReceipt() {
    if (ConstructionReceiptUI* last = _lastReceipt.Get()) last->ShowBuyButton();
}

void ConstructionUI::OnSetDummy(ConstructionDummy* dummy) {
    // This flag is what lets Update read the rotate key.
    _hasActiveDummy = true;
    if (ConstructionWarningsUI* warning = _warning.Get()) warning->SetDummy(dummy);
    Show(_buildingPanel.Get(), true);
    Show(_destroyPanel.Get(), false);
}

void ConstructionUI::OnClearDummy() {
    // If the rotate key is down at this moment, the next Update sees it as released and finishes
    // the rotation.
    _hasActiveDummy = false;
    if (ConstructionWarningsUI* warning = _warning.Get()) warning->ClearDummy();
    Show(_buildingPanel.Get(), false);
    Show(_destroyPanel.Get(), false);
}

void ConstructionUI::ShowUndestroyableReason(const std::string& objectName) {
    if (ConstructionWarningsUI* warning = _warning.Get()) warning->ShowUndestroyableReason(objectName);
}

// ----- buttons ------------------------------------------------------------------------------------

void ConstructionUI::OnPressCategoryButton(int filterNum) {
    HighlightTab(filterNum);
    // The sign is tested before the cast, since -1 as an unsigned index would be huge; an unknown
    // tab gets no pop but the rest of the press still runs.
    if (filterNum >= 0 && static_cast<std::size_t>(filterNum) < _filterButtons.size())
        Pop(_filterButtons[static_cast<std::size_t>(filterNum)].Get());
    if (ConstructionWarningsUI* warning = _warning.Get()) warning->ClearDummy();
    // Cancelled before the list is rebuilt, so the handler does not go on with a piece whose card
    // is about to be removed.
    OnPressCancelButton();
    CreateReceiptList(filterNum);
    Feedback();
}

// Entering the mode and changing tabs call this too, so a click sound added here would also play
// on entry and twice on a tab press.
void ConstructionUI::OnPressCancelButton() {
    if (ConstructionHandler* handler = _handler.Get()) handler->OnCancelBuildButton();
}

// The screen is not hidden here; that happens in OnExitConstructionMode, when the handler's exit
// event arrives.
void ConstructionUI::OnPressCloseButton() {
    if (ConstructionHandler* handler = _handler.Get()) handler->ExitConstructionMode();
    Feedback();
}

// Shared by the on-screen button and the rotate key; each call is meant to be followed by one of
// OnPressRotateButtonUp.
void ConstructionUI::OnPressRotateButtonDown() {
    if (ConstructionHandler* handler = _handler.Get()) handler->OnStartRotate();
    if (engine::GameObject* rotate = _rotateButton.Get()) Pop(rotate->transform());
}

void ConstructionUI::OnPressRotateButtonUp() {
    if (ConstructionHandler* handler = _handler.Get()) handler->OnFinishRotate();
}

void ConstructionUI::OnPressBuildButton() {
    ConstructionHandler* handler = _handler.Get();
    const ConstructionReceiptUI* last = _lastReceipt.Get();
    // The handler is called only with a chosen card that has a config; the pop and the click
    // answer the press either way.
    if (handler && last && last->Receipt()) handler->OnPressBuildButton(*last->Receipt());
    Pop(_buildButton.Get());
    Feedback();
}

void ConstructionUI::OnPressEnterConstructionButton() {
    // Called before the panels are set, so the panel states below have the last word over any
    // event raised during the call.
    if (ConstructionHandler* handler = _handler.Get()) handler->ExitDestroyMode();
    Show(_buildingPanel.Get(), false);
    Show(_destroyPanel.Get(), false);
    Show(_constructionMenu.Get(), true);
    SetOutlines(true);
    // Only the scaling depends on this; panels and outlines have already changed, so the mode
    // shows correctly without the animation.
    if (isActiveAndEnabled()) {
        if (engine::Transform* t = _constructionModeButton.Get())
            StartRoutine(KVQLibrary::LocalScale(t, engine::Vector3::one() * ModeButtonChosenScale, ModeButtonScaleTime));
        if (engine::Transform* t = _destroyModeButton.Get())
            StartRoutine(KVQLibrary::LocalScale(t, engine::Vector3::one(), ModeButtonScaleTime));
    }
    Feedback();
}

void ConstructionUI::OnPressEnterDestroyButton() {
    ConstructionHandler* handler = _handler.Get();
    // A refusal is silent: no panel changes and no click is played.
    if (!handler || !handler->IsReadyToEnterDestructionMode()) return;
    // If this call raises OnClearDummy, that hides both panels, so the destroy panel has to be
    // shown after it.
    handler->EnterDestroyMode();
    Show(_buildingPanel.Get(), false);
    Show(_destroyPanel.Get(), true);
    Show(_constructionMenu.Get(), false);
    SetOutlines(false);
    if (isActiveAndEnabled()) {
        if (engine::Transform* t = _destroyModeButton.Get())
            StartRoutine(KVQLibrary::LocalScale(t, engine::Vector3::one() * ModeButtonChosenScale, ModeButtonScaleTime));
        if (engine::Transform* t = _constructionModeButton.Get())
            StartRoutine(KVQLibrary::LocalScale(t, engine::Vector3::one(), ModeButtonScaleTime));
    }
    Feedback();
}

void ConstructionUI::OnPressDestroyButton() {
    // The result comes back through events, such as the reason a piece cannot be destroyed; the
    // pop and click do not wait for it.
    if (ConstructionHandler* handler = _handler.Get()) handler->OnPressDestroyButton();
    Pop(_destroyButton.Get());
    Feedback();
}

void ConstructionUI::OnPressShopButton() {
    // The current build choice is dropped before the shop is asked for, even when no shop was
    // given.
    if (ConstructionHandler* handler = _handler.Get()) handler->OnCancelBuildButton();
    if (ConstructionShop* shop = _shop.Get()) shop->Init();
}

void ConstructionUI::Update() {
    // On a desktop R held turns the preview as the rotate button does.
    if (!_isActive) return;
    // The key counts only while a dummy is set. Over four frames with the key up, down, down and
    // up, rotation starts on the second, nothing happens on the third and it finishes on the
    // fourth. A dummy set while the key is already down starts rotating at the next Update.
    const bool held = _hasActiveDummy && engine::Input::GetKey(RotateKey);
    if (held == _rotateKeyHeld) return;
    _rotateKeyHeld = held;
    if (held)
        OnPressRotateButtonDown();
    else
        OnPressRotateButtonUp();
}
