#pragma once
#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiEvents.h"
#include "game/shell/IPausable.h"
#include "game/shell/InteractionTypes.h"

namespace engine {
class Button;
class Image;
class OnScreenJoystick;
class Text;
class Transform;
}  // namespace engine

class DogActor;
class RewardedAdIconView;
class VehicleDriverMode;
enum class MiniGameTypes;
enum class WeaponTypes;

// What hides the interaction button for a while; it comes back once none is left.
enum class InteractionHideReason { Inventory, Shop, Aim, SkillsWindow, MiniGame, Confirmation, Pause };

// The interaction button: the label of what the focused object offers, the price and advert
// lines under it, and its two other modes (the fuel buttons at a bonfire, the dog's commands),
// which replace it. A touch that goes up near the button and soon announces the type it shows;
// the interaction handler acts. Every touch also reaches the look stick, so a finger that starts
// on the button still turns the view.
class InteractionView : public engine::Behaviour,
                        public IPausable,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IDragHandler {
public:
    static constexpr float DefaultMaxMagnitudeToCheckClick = 130.0f;
    static constexpr float DefaultMaxClickDurationToCheckClick = 2.0f;

    static inline engine::Event<InteractionTypes> OnInteractionButtonReleased;
    static inline engine::Event<> OnShowFuelButtons;
    static inline engine::Event<> OnHideFuelButtons;
    static inline engine::Event<DogActor*> OnShowDogCommandButtons;
    static inline engine::Event<> OnHideDogCommandButtons;

    // `button` clicks for the desktop's key and scripted presses; a finger's touch is judged by
    // the pointer handlers below.
    void SetParts(engine::Button* button, engine::Image* background, engine::Image* icon, engine::Text* label,
                  engine::Text* price, engine::Image* adIcon, engine::Transform* popScale);
    // The look stick the button's touches go on to; found through the player when not set.
    void SetTouchField(engine::OnScreenJoystick* touchField);
    // Picks the advert mark's symbol (the advert's or a token's) each time the mark is turned on.
    void SetAdIconView(RewardedAdIconView* view);

    // Label = the localised "Interaction_" + the member name (nothing for Empty), price cleared,
    // advert mark off; BonfireFuel enters the fuel mode, any other type leaves it, and any type
    // but Empty leaves the dog-command mode.
    void SetInteractionType(InteractionTypes type);
    void SetAdView(bool status, const std::string& postfix);
    void SetPriceView(const std::string& price);
    void ShowDogCommandButtons(DogActor* dogActor);
    void HideDogCommandButtons();

    void Show();
    void Hide();
    void AddHideReason(InteractionHideReason reason);
    void RemoveHideReason(InteractionHideReason reason);
    void Pause() override { AddHideReason(InteractionHideReason::Pause); }
    void Resume() override { RemoveHideReason(InteractionHideReason::Pause); }

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void OnDrag(engine::PointerEventData& e) override;

    InteractionTypes CurrentInteractionType() const { return _currentInteractionType; }
    const std::string& Label() const;
    const std::string& Price() const;
    bool IsShown() const;
    bool IsFuelModeActive() const { return _isFuelModeActive; }
    bool IsDogCommandModeActive() const { return _isDogCommandModeActive; }

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void TryToInitDescription();
    const std::string& Description(InteractionTypes type);
    bool MayShow() const;
    engine::OnScreenJoystick* TouchField();
    void OnUpdateTutorialState(const struct TutorialStateSetting& setting);
    void OnStartTutorial();
    void OnFinishTutorial();
    void OnStartConstruction();
    void OnFinishConstruction();
    void OnOpenInventory() { AddHideReason(InteractionHideReason::Inventory); }
    void OnCloseInventory() { RemoveHideReason(InteractionHideReason::Inventory); }
    void OnOpenShop() { AddHideReason(InteractionHideReason::Shop); }
    void OnCloseShop() { RemoveHideReason(InteractionHideReason::Shop); }
    void OnOpenSkillsWindow() { AddHideReason(InteractionHideReason::SkillsWindow); }
    void OnCloseSkillsWindow() { RemoveHideReason(InteractionHideReason::SkillsWindow); }
    void OnStartMiniGame(MiniGameTypes) { AddHideReason(InteractionHideReason::MiniGame); }
    void OnFinishMiniGame(MiniGameTypes) { RemoveHideReason(InteractionHideReason::MiniGame); }
    void OnStartAim(WeaponTypes) { AddHideReason(InteractionHideReason::Aim); }
    void OnFinishAim(WeaponTypes) { RemoveHideReason(InteractionHideReason::Aim); }
    void OnOpenConfirmation() { AddHideReason(InteractionHideReason::Confirmation); }
    void OnCloseConfirmation() { RemoveHideReason(InteractionHideReason::Confirmation); }
    void OnVehicleEnterStarted(VehicleDriverMode& mode);
    void OnVehicleExited(VehicleDriverMode& mode);
    // Back after a death at the wheel, once the player is revived.
    void OnReviveAfterVehicle();
    void OnButtonClick();
    // Nothing to feed the fire with: the fuel mode gives way to the plain button.
    void OnEmptyFuel() { SetInteractionType(InteractionTypes::Empty); }

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Image> _adIcon;
    engine::Ref<RewardedAdIconView> _adIconView;
    engine::Ref<engine::Transform> _popScaleTransform;
    engine::Ref<engine::OnScreenJoystick> _touchField;
    float _maxMagnitudeToCheckClick = DefaultMaxMagnitudeToCheckClick;
    float _maxClickDurationToCheckClick = DefaultMaxClickDurationToCheckClick;
    std::vector<std::string> _descriptions;
    std::set<InteractionHideReason> _hideReasons;
    InteractionTypes _currentInteractionType = InteractionTypes::Empty;
    float _startClickTime = 0.0f;
    // The button's own click that follows a touch's release in the same frame: the touch was
    // already judged.
    bool _swallowClick = false;
    bool _isTutorialAccess = true;
    bool _isConstructionActive = false;
    bool _isFuelModeActive = false;
    bool _isDogCommandModeActive = false;
    bool _isVehicleDrivingModeActive = false;
    bool _isHiddenByDeathAtTheWheel = false;
    bool _isAdShown = false;
};
