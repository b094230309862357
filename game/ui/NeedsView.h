#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/time/Tween.h"
#include "game/player/Need.h"
#include "game/progression/NeedState.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class SaveData;
struct TutorialStateSetting;

// One need bar: the fill follows the need, its colour steps with the value, an arrow flashes on
// each rise or fall, and a tap shows the percent for a moment. Changes of a hundredth or less are
// ignored, so the bar does not twitch with every game minute's drain.
class NeedView : public engine::Behaviour {
public:
    static constexpr float ValueDifferenceToUpdate = 0.01f;
    static constexpr float ArrowFadeTime = 0.5f;
    static constexpr float CounterShowTime = 2.0f;
    static constexpr float OfferCheckDelay = 2.0f;

    struct Parts {
        engine::Image* icon = nullptr;
        engine::Text* counter = nullptr;
        engine::Image* filler = nullptr;
        engine::Image* arrowUp = nullptr;
        engine::Image* arrowDown = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetNeed(Need need) { _need = std::move(need); }
    void SetColors(std::vector<engine::Color> fillerColors, engine::Color offerColor);

    const ::Need& Need() const { return _need; }
    // The shown value: the filler's fill.
    float Value() const;
    const std::string& CounterText() const;
    bool IsArrowTweening() const;

    void ValueChanged(float value);
    void ShowCounterValue();
    // The colour of a value among `colors` (lowest first): floor(v x N), v = 1 the last; v is
    // clamped to 0..1, and an empty list answers `fallback`.
    static engine::Color ColorFor(float value, const std::vector<engine::Color>& colors, engine::Color fallback);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnLoadSave(SaveData& data);
    void OnChangeNeed(NeedTypes type, float value);
    void OnStartSkipping() { _isSkippingModeActive = true; }
    void OnFinishSkipping() { _isSkippingModeActive = false; }
    void CheckOfferBuff();
    void FlashArrow(engine::Image* arrow, engine::Color rest);

    ::Need _need;
    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _counter;
    engine::Ref<engine::Image> _filler;
    engine::Ref<engine::Image> _arrowUp;
    engine::Ref<engine::Image> _arrowDown;
    std::vector<engine::Color> _fillerColors;
    engine::Color _offerColor{1, 1, 1, 1};
    engine::TweenHandle _arrowTween;
    float _lastValue = 5.0f;
    engine::Color _arrowUpColor;
    engine::Color _arrowDownColor;
    float _lastCounterShowTime = 0.0f;
    bool _isSkippingModeActive = false;
};

// The panel of the four need bars: the tutorial reveals them step by step, a tap describes a
// need, and a rewarded advert refills them all when one runs low.
class NeedsView : public engine::Behaviour {
public:
    static constexpr float AnimationTime = 0.3f;
    static constexpr float OfferFadeTime = 0.5f;
    static constexpr float FirstOfferCheck = 2.0f;
    static constexpr float OfferCheckPeriod = 5.0f;
    static constexpr float TutorialOfferCheckPeriod = 1.0f;

    // A bar was tapped: its position and the localised description of its need.
    static inline engine::Event<engine::Vector3, const std::string&> OnDescriptionClick;
    // The refill advert was watched to its reward: every need gains half of its range.
    static inline engine::Event<> OnRefill;

    // Bars in the order temperature, hunger, thirst, energy: the tutorial's reveal addresses the
    // first, the first three and the rest by position.
    void SetParts(std::vector<NeedView*> bars, engine::CanvasGroup* refillButton);
    const std::vector<engine::Ref<NeedView>>& Bars() const { return _needsViews; }
    bool IsRefillOfferShowed() const { return _isRefillOfferShowed; }

    void OnNeedClick(int index);
    void OnRefillButtonClick();
    void ApplyNeedState(NeedState state);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void HideAll();
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial();
    void Reveal(NeedTypes type);
    void SetActive(size_t from, size_t to, bool active);
    void CheckNeedToShowRefillOffer();
    void SetOfferShown(bool shown);

    std::vector<engine::Ref<NeedView>> _needsViews;
    engine::Ref<engine::CanvasGroup> _refillNeedButton;
    bool _isRefillOfferShowed = false;
};
