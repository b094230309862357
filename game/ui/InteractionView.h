#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"
#include "game/shell/InteractionTypes.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class DogActor;
enum class MiniGameTypes;
enum class WeaponTypes;

// The interaction button: the label of what the focused object offers, the price and advert
// lines under it, and its two other modes (the fuel buttons at a bonfire, the dog's commands),
// which replace it. Tapping it announces the type it shows; the interaction handler acts.
class InteractionView : public engine::Behaviour, public IPausable {
public:
    static inline engine::Event<InteractionTypes> OnInteractionButtonReleased;
    static inline engine::Event<> OnShowFuelButtons;
    static inline engine::Event<> OnHideFuelButtons;
    static inline engine::Event<DogActor*> OnShowDogCommandButtons;
    static inline engine::Event<> OnHideDogCommandButtons;

    void SetParts(engine::Button* button, engine::Image* background, engine::Image* icon, engine::Text* label,
                  engine::Text* price, engine::Image* adIcon);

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
    void Pause() override { Hide(); }
    void Resume() override { Show(); }

    InteractionTypes CurrentInteractionType() const { return _currentInteractionType; }
    const std::string& Label() const;
    bool IsShown() const;
    bool IsFuelModeActive() const { return _isFuelModeActive; }
    bool IsDogCommandModeActive() const { return _isDogCommandModeActive; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void TryToInitDescription();
    void OnClick();
    void OnUpdateTutorialState(const struct TutorialStateSetting& setting);
    void OnStartConstruction();
    void OnFinishConstruction();
    void OnStartMiniGame(MiniGameTypes) { Hide(); }
    void OnFinishMiniGame(MiniGameTypes) { Show(); }
    void OnStartAim(WeaponTypes) { Hide(); }
    void OnFinishAim(WeaponTypes) { Show(); }

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _label;
    engine::Ref<engine::Text> _price;
    engine::Ref<engine::Image> _adIcon;
    std::vector<std::string> _descriptions;
    InteractionTypes _currentInteractionType = InteractionTypes::Empty;
    bool _isTutorialAccess = true;
    bool _isConstructionActive = false;
    bool _isFuelModeActive = false;
    bool _isDogCommandModeActive = false;
};
