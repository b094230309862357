#include "game/ui/InteractionView.h"

#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/ui/TransitionObject.h"
#include "game/wildlife/ShootHandler.h"

void InteractionView::SetParts(engine::Button* button, engine::Image* background, engine::Image* icon,
                               engine::Text* label, engine::Text* price, engine::Image* adIcon) {
    _button = button;
    _background = background;
    _icon = icon;
    _label = label;
    _price = price;
    _adIcon = adIcon;
}

const std::string& InteractionView::Label() const {
    static const std::string empty;
    engine::Text* label = _label.Get();
    return label ? label->text() : empty;
}

bool InteractionView::IsShown() const {
    engine::Image* background = _background.Get();
    return background && background->enabled();
}

// Localised once per scene, when first needed.
void InteractionView::TryToInitDescription() {
    if (!_descriptions.empty()) return;
    const engine::Localization& table = engine::Localization::Current();
    for (InteractionTypes type : engine::EnumMembers<InteractionTypes>()) {
        const auto index = static_cast<size_t>(type);
        if (_descriptions.size() <= index) _descriptions.resize(index + 1);
        if (type != InteractionTypes::Empty)
            _descriptions[index] = table.Get("Interaction_" + std::string(engine::EnumName(type)));
    }
}

void InteractionView::Start() {
    TryToInitDescription();
    SetInteractionType(InteractionTypes::Empty);
}

void InteractionView::SetInteractionType(InteractionTypes type) {
    TryToInitDescription();
    _currentInteractionType = type;
    SetPriceView("");
    const auto index = static_cast<size_t>(type);
    if (engine::Text* label = _label.Get()) label->SetText(index < _descriptions.size() ? _descriptions[index] : "");
    if (type == InteractionTypes::BonfireFuel) {
        HideDogCommandButtons();
        OnShowFuelButtons.Invoke();
        Hide();
        _isFuelModeActive = true;
    } else {
        if (_isFuelModeActive) {
            _isFuelModeActive = false;
            OnHideFuelButtons.Invoke();
            Show();
        }
        if (type != InteractionTypes::Empty) HideDogCommandButtons();
    }
    SetAdView(false, "");
}

void InteractionView::SetAdView(bool status, const std::string& postfix) {
    if (engine::Image* ad = _adIcon.Get()) ad->SetEnabled(status);
    if (!status || postfix.empty()) return;
    if (engine::Text* label = _label.Get()) label->SetText(label->text() + "\n" + postfix);
}

void InteractionView::SetPriceView(const std::string& price) {
    if (engine::Text* text = _price.Get()) text->SetText(price);
}

void InteractionView::ShowDogCommandButtons(DogActor* dogActor) {
    if (!dogActor) return;
    _currentInteractionType = InteractionTypes::Empty;
    SetPriceView("");
    if (engine::Text* label = _label.Get()) label->SetText("");
    SetAdView(false, "");
    if (!_isDogCommandModeActive) {
        _isDogCommandModeActive = true;
        Hide();
    }
    OnShowDogCommandButtons.Invoke(dogActor);
}

void InteractionView::HideDogCommandButtons() {
    if (!_isDogCommandModeActive) return;
    _isDogCommandModeActive = false;
    OnHideDogCommandButtons.Invoke();
    if (!_isFuelModeActive) Show();
}

void InteractionView::Hide() {
    if (engine::Image* background = _background.Get()) background->SetEnabled(false);
    if (engine::Image* icon = _icon.Get()) icon->SetEnabled(false);
    if (engine::Text* label = _label.Get()) label->SetText("");
}

// The label is not restored here: it comes back with the next type vision sets.
void InteractionView::Show() {
    if (!_isTutorialAccess || _isConstructionActive || _isFuelModeActive || _isDogCommandModeActive) return;
    if (engine::Image* background = _background.Get()) background->SetEnabled(true);
    if (engine::Image* icon = _icon.Get()) icon->SetEnabled(true);
}

void InteractionView::OnClick() { OnInteractionButtonReleased.Invoke(_currentInteractionType); }

void InteractionView::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    _isTutorialAccess = setting.IsInteractionButtonEnabled;
    if (_isTutorialAccess)
        Show();
    else
        Hide();
}

void InteractionView::OnStartConstruction() {
    _isConstructionActive = true;
    Hide();
}

void InteractionView::OnFinishConstruction() {
    _isConstructionActive = false;
    Show();
}

void InteractionView::OnEnable() { Bind(true); }
void InteractionView::OnDisable() { Bind(false); }

void InteractionView::Bind(bool on) {
    if (engine::Button* button = _button.Get()) BindEvent(on, button->onClick, this, ENGINE_METHOD(InteractionView::OnClick));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(InteractionView::Hide));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(InteractionView::Show));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(InteractionView::Hide));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(InteractionView::Show));
    BindEvent(on, ShootHandler::OnStartAim, this, ENGINE_METHOD(InteractionView::OnStartAim));
    BindEvent(on, ShootHandler::OnFinishAim, this, ENGINE_METHOD(InteractionView::OnFinishAim));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(InteractionView::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(InteractionView::OnFinishMiniGame));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(InteractionView::Hide));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(InteractionView::Hide));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(InteractionView::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(InteractionView::Show));
    BindEvent(on, TransitionObject::OnOpenConfirmationWindow, this, ENGINE_METHOD(InteractionView::Hide));
    BindEvent(on, TransitionObject::OnCloseConfirmationWindow, this, ENGINE_METHOD(InteractionView::Show));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(InteractionView::OnStartConstruction));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(InteractionView::OnFinishConstruction));
}
