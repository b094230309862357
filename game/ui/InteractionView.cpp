/*
 * Runs the one on-screen action button: its label, price and advert mark follow the current
 * interaction type, and a press sends that type out through OnInteractionButtonReleased.
 * Visibility rests on a set of hide reasons and several mode flags. Hide works at once, while Show
 * first asks MayShow, so a handler clears its own flag and then calls Show without knowing the
 * others. Touches are also passed on to the look joystick, so a drag that begins on the button
 * still works as a look. Fuel and dog commands have their own buttons, called up by events while
 * this one is away.
 */
#include "game/ui/InteractionView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/SkillsUI.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/ui/FuelButtonsView.h"
#include "game/ui/TransitionObject.h"
#include "game/ui/GameOverUI.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/wildlife/ShootHandler.h"

// The button must be given before OnEnable, as Bind subscribes to its click there and skips a
// missing one. The other parts are looked up at each use and may be null.
void InteractionView::SetParts(engine::Button* button, engine::Image* background, engine::Image* icon,
                               engine::Text* label, engine::Text* price, engine::Image* adIcon,
                               engine::Transform* popScale) {
    _button = button;
    _background = background;
    _icon = icon;
    _label = label;
    _price = price;
    _adIcon = adIcon;
    _popScaleTransform = popScale;
}

void InteractionView::SetTouchField(engine::OnScreenJoystick* touchField) { _touchField = touchField; }

const std::string& InteractionView::Label() const {
    // The method returns a reference, so the answer for a missing label needs a string that
    // outlives the call.
    static const std::string empty;
    engine::Text* label = _label.Get();
    return label ? label->text() : empty;
}

const std::string& InteractionView::Price() const {
    static const std::string empty;
    engine::Text* price = _price.Get();
    return price ? price->text() : empty;
}

// The background's enabled state is the record of whether the button is up; no separate flag is
// kept, so Show and Hide must always switch the background.
bool InteractionView::IsShown() const {
    engine::Image* background = _background.Get();
    return background && background->enabled();
}

// Localised once per scene, when first needed. Empty has a label too: with nothing in view the button
// still swings the hands, and a blank button reads as a broken one.
void InteractionView::TryToInitDescription() {
    if (!_descriptions.empty()) return;
    const engine::Localization& table = engine::Localization::Current();
    for (InteractionTypes type : engine::EnumMembers<InteractionTypes>()) {
        const auto index = static_cast<size_t>(type);
        // The enum value is the index, so the members may come in any order and may have gaps.
        // With values 0, 1 and 5 the table grows to six entries and 2 to 4 stay empty.
        if (_descriptions.size() <= index) _descriptions.resize(index + 1);
        // The key is made from the enumerator's name, so renaming an enumerator also changes the
        // key that the localisation table has to hold.
        _descriptions[index] = table.Get("Interaction_" + std::string(engine::EnumName(type)));
    }
}

const std::string& InteractionView::Description(InteractionTypes type) {
    static const std::string empty;
    TryToInitDescription();
    const auto index = static_cast<size_t>(type);
    return index < _descriptions.size() ? _descriptions[index] : empty;
}

void InteractionView::Start() {
    TryToInitDescription();
    SetInteractionType(InteractionTypes::Empty);
}

// Switches the button to a new type and clears the price and the advert mark of the last one. A
// caller that wants either must therefore set it after this call, not before.
void InteractionView::SetInteractionType(InteractionTypes type) {
    _currentInteractionType = type;
    SetPriceView("");
    if (engine::Text* label = _label.Get()) label->SetText(Description(type));
    if (type == InteractionTypes::BonfireFuel) {
        // Must come before Hide: leaving the dog commands calls Show, and the fuel flag is not up
        // yet to stop it.
        HideDogCommandButtons();
        OnShowFuelButtons.Invoke();
        Hide();
        _isFuelModeActive = true;
    } else {
        if (_isFuelModeActive) {
            // The flag drops before Show, as MayShow refuses while it is up. The label was already
            // set above, so the button comes back with the new type's word.
            _isFuelModeActive = false;
            OnHideFuelButtons.Invoke();
            Show();
        }
        // Empty leaves the dog's buttons up: looking away from everything does not end the
        // commands, but a real target does.
        if (type != InteractionTypes::Empty) HideDogCommandButtons();
    }
    SetAdView(false, "");
}

void InteractionView::SetAdIconView(RewardedAdIconView* view) { _adIconView = view; }

// The wish is kept in _isAdShown even while the button is hidden, and Show puts the mark up later.
// The postfix goes on a new line under whatever the label holds, so this call belongs straight
// after SetInteractionType, which writes the label afresh.
void InteractionView::SetAdView(bool status, const std::string& postfix) {
    _isAdShown = status;
    if (engine::Image* ad = _adIcon.Get()) ad->SetEnabled(status && IsShown());
    if (status)
        if (RewardedAdIconView* view = _adIconView.Get()) view->Refresh();
    if (!status || postfix.empty()) return;
    if (engine::Text* label = _label.Get()) label->SetText(label->text() + "\n" + postfix);
}

void InteractionView::SetPriceView(const std::string& price) {
    if (engine::Text* text = _price.Get()) text->SetText(price);
}

// The type goes back to Empty so that the target seen before can't be acted on by a late release.
// Hide runs only on entering the mode, but the event goes out on each call, so listeners learn of
// a change of dog.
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

// Does nothing outside the dog mode, so callers need not check first. The flag must drop before
// Show, which would refuse otherwise.
void InteractionView::HideDogCommandButtons() {
    if (!_isDogCommandModeActive) return;
    _isDogCommandModeActive = false;
    OnHideDogCommandButtons.Invoke();
    if (!_isFuelModeActive) Show();
}

// Every condition has to agree. Say a hide reason is added during construction: removing it
// empties the set, but Show still returns because _isConstructionActive is up, and the button
// comes back only with OnFinishConstruction.
bool InteractionView::MayShow() const {
    return _isTutorialAccess && _hideReasons.empty() && !_isConstructionActive && !_isFuelModeActive &&
           !_isDogCommandModeActive && !_isVehicleDrivingModeActive;
}

// The label, the price and the advert mark go with the button: a type set while it is hidden
// (the tutorial's lessons keep it away) must not leave its word alone on the screen.
void InteractionView::Hide() {
    if (engine::Image* background = _background.Get()) background->SetEnabled(false);
    if (engine::Image* icon = _icon.Get()) icon->SetEnabled(false);
    if (engine::Text* label = _label.Get()) {
        label->SetText("");
        label->SetEnabled(false);
    }
    if (engine::Text* price = _price.Get()) price->SetEnabled(false);
    if (engine::Image* ad = _adIcon.Get()) ad->SetEnabled(false);
}

// The label of the type in view comes back with the button: closing the inventory while still
// looking at the same branch must not leave a blank button until the focus changes.
void InteractionView::Show() {
    if (!MayShow()) return;
    if (engine::Image* background = _background.Get()) background->SetEnabled(true);
    if (engine::Image* icon = _icon.Get()) icon->SetEnabled(true);
    if (engine::Text* label = _label.Get()) {
        label->SetEnabled(true);
        if (label->text().empty()) label->SetText(Description(_currentInteractionType));
    }
    if (engine::Text* price = _price.Get()) price->SetEnabled(true);
    if (engine::Image* ad = _adIcon.Get()) ad->SetEnabled(_isAdShown);
}

// Adding the same reason twice still takes one removal, while two different reasons must both go
// before the button can return.
void InteractionView::AddHideReason(InteractionHideReason reason) {
    _hideReasons.insert(reason);
    Hide();
}

void InteractionView::RemoveHideReason(InteractionHideReason reason) {
    // A reason that was not held changes nothing, so a stray close event can't bring up the
    // button.
    if (_hideReasons.erase(reason) == 0) return;
    Show();
}

// A field given by SetTouchField wins. Otherwise it is found through the player on first use and
// kept, and looked up again if it is gone. The result is null while there is no player or
// controller, so callers check it.
engine::OnScreenJoystick* InteractionView::TouchField() {
    if (!_touchField.Get())
        if (PlayerManager* player = PlayerManager::Instance())
            if (MobileController* controller = player->Controller()) _touchField = controller->TouchField();
    return _touchField.Get();
}

void InteractionView::OnPointerDown(engine::PointerEventData& e) {
    _startClickTime = engine::Time::time();
    // The joystick gets the press as well, since it is not yet known whether this touch will be a
    // press or a look. It needs the matching release and drags, which OnPointerUp and OnDrag pass
    // on.
    if (engine::OnScreenJoystick* look = TouchField()) look->OnPointerDown(e);
    if (engine::Transform* pop = _popScaleTransform.Get()) {
        engine::Tween::Kill(pop);
        engine::Tween::PunchScale(pop, {0.08f, 0.08f, 0.08f}, 0.2f, 10, 1.0f)->SetTarget(pop).SetLink(pop);
    }
}

// A release far from the button or after a long hold was a look, not a press.
void InteractionView::OnPointerUp(engine::PointerEventData& e) {
    const engine::Vector3 at = transform()->position();
    const float dx = e.position.x - at.x;
    const float dy = e.position.y - at.y;
    // Compared as squares, which spares the root: a release 30 across and 40 down gives 2500, and
    // is near if the limit is 50 or more. The distance is taken from the button's own position,
    // not from where the touch began.
    const bool near = dx * dx + dy * dy <= _maxMagnitudeToCheckClick * _maxMagnitudeToCheckClick;
    // The button's own click for this same release must not count again. The flag goes up even
    // when the release was judged a look, or the click would let through what was just refused.
    _swallowClick = true;
    if (near && engine::Time::time() - _startClickTime < _maxClickDurationToCheckClick)
        OnInteractionButtonReleased.Invoke(_currentInteractionType);
    if (engine::OnScreenJoystick* look = TouchField()) look->OnPointerUp(e);
    if (engine::Transform* pop = _popScaleTransform.Get()) {
        // A punch stopped midway leaves the scale off its true size, so a short tween brings it
        // back to 1.
        engine::Tween::Kill(pop);
        engine::Tween::Scale(pop, {1, 1, 1}, 0.2f)->SetTarget(pop).SetLink(pop);
    }
}

// The flag lasts only until the next Update, so it can't eat a later click that had no pointer
// release before it.
void InteractionView::Update() { _swallowClick = false; }

void InteractionView::OnButtonClick() {
    if (_swallowClick) {
        _swallowClick = false;
        return;
    }
    // Reached by a click without a release on this view, which has no distance or hold time to
    // check.
    OnInteractionButtonReleased.Invoke(_currentInteractionType);
}

void InteractionView::OnDrag(engine::PointerEventData& e) {
    if (engine::OnScreenJoystick* look = TouchField()) look->OnDrag(e);
}

// Access is only one of the conditions: Show still refuses while another flag or a hide reason
// stands.
void InteractionView::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    _isTutorialAccess = setting.UI._isInteractionButtonEnabled;
    if (_isTutorialAccess)
        Show();
    else
        Hide();
}

// Until the tutorial's first step says otherwise, the button stays away.
void InteractionView::OnStartTutorial() {
    _isTutorialAccess = false;
    Hide();
}

void InteractionView::OnFinishTutorial() {
    _isTutorialAccess = true;
    Show();
}

void InteractionView::OnStartConstruction() {
    _isConstructionActive = true;
    Hide();
}

void InteractionView::OnFinishConstruction() {
    _isConstructionActive = false;
    Show();
}

// The flag goes up first, so that the Show inside HideDogCommandButtons is refused. The Hide after
// it covers the case where no dog commands were open.
void InteractionView::OnVehicleEnterStarted(VehicleDriverMode&) {
    _isVehicleDrivingModeActive = true;
    HideDogCommandButtons();
    Hide();
}

void InteractionView::OnVehicleExited(VehicleDriverMode& mode) {
    _isVehicleDrivingModeActive = false;
    // After a death at the wheel the driving flag drops but the button is not shown here; it waits
    // for OnReviveAfterVehicle.
    _isHiddenByDeathAtTheWheel = mode.IsExitDueToPlayerDeath;
    if (!_isHiddenByDeathAtTheWheel) Show();
}

void InteractionView::OnReviveAfterVehicle() {
    // A revive that follows any other death leaves the button alone, as this class did not hide it
    // for that.
    if (!_isHiddenByDeathAtTheWheel) return;
    _isHiddenByDeathAtTheWheel = false;
    Show();
}

void InteractionView::OnEnable() { Bind(true); }
void InteractionView::OnDisable() { Bind(false); }

void InteractionView::Bind(bool on) {
    if (engine::Button* button = _button.Get())
        BindEvent(on, button->onClick, this, ENGINE_METHOD(InteractionView::OnButtonClick));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(InteractionView::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(InteractionView::OnCloseInventory));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(InteractionView::OnOpenShop));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(InteractionView::OnCloseShop));
    BindEvent(on, ShootHandler::OnStartAim, this, ENGINE_METHOD(InteractionView::OnStartAim));
    BindEvent(on, ShootHandler::OnFinishAim, this, ENGINE_METHOD(InteractionView::OnFinishAim));
    BindEvent(on, SkillsUI::OnOpenSkillsWindow, this, ENGINE_METHOD(InteractionView::OnOpenSkillsWindow));
    BindEvent(on, SkillsUI::OnCloseSkillsWindow, this, ENGINE_METHOD(InteractionView::OnCloseSkillsWindow));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(InteractionView::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(InteractionView::OnFinishMiniGame));
    // A cutscene takes the tutorial's access away too, so the button stays hidden until a tutorial
    // step allows it or the tutorial finishes.
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(InteractionView::OnStartTutorial));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(InteractionView::OnStartTutorial));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(InteractionView::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(InteractionView::OnFinishTutorial));
    BindEvent(on, TransitionObject::OnOpenConfirmationWindow, this, ENGINE_METHOD(InteractionView::OnOpenConfirmation));
    BindEvent(on, TransitionObject::OnCloseConfirmationWindow, this, ENGINE_METHOD(InteractionView::OnCloseConfirmation));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(InteractionView::OnStartConstruction));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(InteractionView::OnFinishConstruction));
    BindEvent(on, VehicleDriverMode::OnVehicleEnterStarted, this, ENGINE_METHOD(InteractionView::OnVehicleEnterStarted));
    BindEvent(on, VehicleDriverMode::OnVehicleExited, this, ENGINE_METHOD(InteractionView::OnVehicleExited));
    BindEvent(on, GameOverUI::OnRevive, this, ENGINE_METHOD(InteractionView::OnReviveAfterVehicle));
    BindEvent(on, FuelButtonsView::OnEmptyFuel, this, ENGINE_METHOD(InteractionView::OnEmptyFuel));
}
