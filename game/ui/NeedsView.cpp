/*
 * Shows the player's needs as bars and runs the offer to refill them for a rewarded ad. Each
 * NeedView takes values from a loaded save and from need changes, and passes both through
 * ValueChanged, which moves the fill, picks its colour and flashes an arrow. NeedsView holds the
 * bars in a fixed order, answers taps on them, and checks on a timer whether one is low enough for
 * the offer. Tutorial and cutscene events decide which bars are visible. Both classes subscribe
 * when enabled and unsubscribe when disabled.
 */
#include "game/ui/NeedsView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffects.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/player/NeedController.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/PlayerHealthSaveData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/monetisation/InAppData.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/UIFades.h"

// ----- NeedView -----------------------------------------------------------------------------------

void NeedView::SetParts(const Parts& parts) {
    _icon = parts.icon;
    _counter = parts.counter;
    _filler = parts.filler;
    _arrowUp = parts.arrowUp;
    _arrowDown = parts.arrowDown;
}

void NeedView::SetColors(std::vector<engine::Color> fillerColors, engine::Color offerColor) {
    // The colours run from empty to full, since ColorFor indexes them by the value.
    _fillerColors = std::move(fillerColors);
    _offerColor = offerColor;
}

// Read back from the filler, so it is the clamped share on screen, from 0 to 1, and not the raw
// need. A bar without a filler reads as empty.
float NeedView::Value() const {
    engine::Image* filler = _filler.Get();
    return filler ? filler->fillAmount() : 0.0f;
}

const std::string& NeedView::CounterText() const {
    // The accessor returns a reference, so the empty text has to outlive the call.
    static const std::string empty;
    engine::Text* counter = _counter.Get();
    return counter ? counter->text() : empty;
}

bool NeedView::IsArrowTweening() const { return _arrowTween && _arrowTween->IsActive(); }

engine::Color NeedView::ColorFor(float value, const std::vector<engine::Color>& colors, engine::Color fallback) {
    if (colors.empty()) return fallback;
    const float v = std::clamp(value, 0.0f, 1.0f);
    const size_t count = colors.size();
    // The range is split into equal bands, one per colour. With four colours 0.49 gives
    // floor(1.96), the second colour, and 0.5 gives the third. A full bar would land one past the
    // end, so it takes the last colour.
    const size_t index = v >= 1.0f ? count - 1 : std::min(count - 1, static_cast<size_t>(std::floor(v * count)));
    return colors[index];
}

void NeedView::ValueChanged(float value) {
    // The difference is taken from the last accepted value, not the last one received, so a slow
    // drift adds up until it passes the threshold and is then shown in one step.
    if (std::fabs(value - _lastValue) <= ValueDifferenceToUpdate) return;
    engine::Image* up = _arrowUp.Get();
    engine::Image* down = _arrowDown.Get();
    // Both arrows return to their rest colours first, so a flash cut short by the next change does
    // not leave its arrow lit.
    if (up) up->SetColor(_arrowUpColor);
    if (down) down->SetColor(_arrowDownColor);
    // A sleep's three seconds move every bar at once; arrows then would only flicker.
    if (!_isSkippingModeActive) {
        if (_arrowTween) _arrowTween->Kill();
        _arrowTween = nullptr;
        if (value > _lastValue)
            FlashArrow(up, _arrowUpColor);
        else
            FlashArrow(down, _arrowDownColor);
    }
    // Stored unclamped and before the filler check, so the next comparison and arrow direction are
    // right even for a bar with no filler.
    _lastValue = value;
    engine::Image* filler = _filler.Get();
    if (!filler) return;
    filler->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
    filler->SetColor(ColorFor(value, _fillerColors, filler->color()));
}

void NeedView::FlashArrow(engine::Image* arrow, engine::Color rest) {
    if (!arrow) return;
    // The flash keeps the arrow's own tint and only raises its alpha to 1; the completion callback
    // then fades it back to `rest`.
    engine::Color shown = rest;
    shown.a = 1.0f;
    // The arrow may be destroyed before the fade ends, so the callback holds a Ref and asks it
    // again instead of keeping the raw pointer.
    engine::Ref<engine::Image> ref = arrow;
    _arrowTween = FadeGraphic(arrow, shown, ArrowFadeTime);
    _arrowTween->OnComplete([ref, rest] {
        if (engine::Image* image = ref.Get()) FadeGraphic(image, rest, ArrowFadeTime);
    });
}

// Repeated taps keep the percent up: only the hide of the latest tap clears it.
void NeedView::ShowCounterValue() {
    engine::Text* counter = _counter.Get();
    if (!counter) return;
    // The cast drops the fraction, so a fill of 0.579 shows as 57%.
    counter->SetText(std::to_string(static_cast<int>(Value() * 100.0f)) + "%");
    _lastCounterShowTime = engine::Time::time();
    Invoke("HideCounterValue", CounterShowTime, [this] {
        // Each tap renews the time stamp. With taps one second apart, the first tap's hide finds a
        // second less than CounterShowTime gone by and leaves the text; the second tap's hide
        // clears it. The 0.2 s of slack lets a hide that fires slightly early still count.
        if (engine::Time::time() - _lastCounterShowTime > CounterShowTime - 0.2f)
            if (engine::Text* text = _counter.Get()) text->SetText("");
    });
}

void NeedView::Start() {
    if (engine::Image* icon = _icon.Get()) {
        if (_need.Icon.empty())
            engine::Log::Warning("[NeedView] the " + std::string(engine::EnumName(_need.Type)) +
                                 " need has no Icon; its bar keeps the plain mark");
        else
            icon->SetSprite(_need.Icon);
    }
    // This covers an offer bought earlier; one bought while the scene runs arrives through
    // OnPremiumBonus, which calls the same check.
    Invoke("CheckOfferBuff", OfferCheckDelay, [this] { CheckOfferBuff(); });
}

// The bought slower-hunger offer marks the two bars it slows; the mark stays for the scene.
void NeedView::CheckOfferBuff() {
    if (_need.Type != NeedTypes::Thirst && _need.Type != NeedTypes::Hunger) return;
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    if (!data || !data->IAP) return;
    // A factor of exactly 1 leaves the hunger speed as it is, so it counts as no offer.
    if (data->IAP->SpecialOffers.HungerSpeedKoef == 1.0f) return;
    if (engine::Image* icon = _icon.Get()) {
        icon->SetColor(_offerColor);
        // The rim that thickens the glyph takes the tint with it.
        if (auto* rim = icon->gameObject()->GetComponent<engine::UiOutline>()) rim->SetEffectColor(_offerColor);
    }
}

void NeedView::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    // With no active slot or no health data the bar keeps what it shows.
    if (!slot || !slot->Health) return;
    ValueChanged(slot->Health->GetNeed(_need.Type));
}

void NeedView::OnChangeNeed(NeedTypes type, float value) {
    // The event reaches every enabled bar, and each one picks out its own need.
    if (type == _need.Type) ValueChanged(value);
}

void NeedView::OnEnable() {
    // The rest colour is the arrow's present tint at zero alpha. It is worked out before Bind,
    // because an event may call ValueChanged as soon as the bar is subscribed, and that needs both
    // colours.
    auto rest = [](engine::Image* arrow) {
        engine::Color c = arrow ? arrow->color() : engine::Color(1, 1, 1, 1);
        c.a = 0.0f;
        return c;
    };
    _arrowUpColor = rest(_arrowUp.Get());
    _arrowDownColor = rest(_arrowDown.Get());
    Bind(true);
}

void NeedView::OnDisable() { Bind(false); }

// One list serves both directions, so whatever is subscribed in OnEnable is also removed in
// OnDisable. A new event belongs here and not in those two methods.
void NeedView::Bind(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(NeedView::OnLoadSave));
    BindEvent(on, NeedController::OnChangeNeed, this, ENGINE_METHOD(NeedView::OnChangeNeed));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(NeedView::OnStartSkipping));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(NeedView::OnFinishSkipping));
    BindEvent(on, KelvaroIapRewardHandler::OnPremiumBonus, this, ENGINE_METHOD(NeedView::CheckOfferBuff));
}

// ----- NeedsView ----------------------------------------------------------------------------------

void NeedsView::SetParts(std::vector<NeedView*> bars, engine::CanvasGroup* refillButton) {
    // The order of the bars matters: ApplyNeedState shows and hides by position and expects
    // temperature at 0 and hunger and thirst at 1 and 2. OnNeedClick takes its index from the same
    // list.
    _needsViews.clear();
    for (NeedView* bar : bars) _needsViews.emplace_back(bar);
    _refillNeedButton = refillButton;
}

void NeedsView::OnNeedClick(int index) {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (index < 0 || static_cast<size_t>(index) >= _needsViews.size()) return;
    NeedView* bar = _needsViews[index].Get();
    if (!bar) return;
    bar->ShowCounterValue();
    OnDescriptionClick.Invoke(bar->transform()->position(),
                              engine::Localization::Current().Get(bar->Need().DescriptionKey));
    StartRoutine(KVQLibrary::PopScale(bar->transform(), AnimationTime, true));
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    SoundSystem::TryToClick();
}

void NeedsView::OnRefillButtonClick() {
    // The ad's callback may run long after the tap, so it captures a copy of the Refs instead of
    // `this`. Bars destroyed in the meantime are skipped, and OnRefill is still raised.
    std::vector<engine::Ref<NeedView>> bars = _needsViews;
    AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillNeeds, [bars] {
        for (const auto& ref : bars)
            if (NeedView* bar = ref.Get()) bar->StartRoutine(KVQLibrary::PopScale(bar->transform(), 2.0f, true));
        OnRefill.Invoke();
    });
    // The offer goes away at the tap, without waiting for the ad's result. If a bar is still low,
    // a later periodic check brings it back.
    SetOfferShown(false);
}

void NeedsView::Start() {
    if (engine::CanvasGroup* button = _refillNeedButton.Get()) {
        // The button is hidden directly and without a fade, since SetOfferShown acts only when its
        // flag changes.
        button->SetAlpha(0.0f);
        button->SetBlocksRaycasts(false);
        button->SetInteractable(false);
    }
    Invoke("CheckNeedToShowRefillOffer", FirstOfferCheck, [this] { CheckNeedToShowRefillOffer(); });
}

void NeedsView::CheckNeedToShowRefillOffer() {
    SaveSystem* saves = SaveSystem::Instance();
    std::shared_ptr<SaveSlotData> slot = saves && saves->Data() ? saves->Data()->ActiveSlot() : nullptr;
    const bool tutorialDone = slot && slot->Tutorial && slot->Tutorial->IsTutorialCompleted;
    if (!tutorialDone) {
        // Both ways out of this method schedule the next call; a new early return has to do so
        // too, or the offer is never checked again. Until the tutorial is done only this wait
        // repeats.
        Invoke("CheckNeedToShowRefillOffer", TutorialOfferCheckPeriod, [this] { CheckNeedToShowRefillOffer(); });
        return;
    }
    // When no ad is ready the offer stays as it is, shown or hidden, until the next check.
    if (AdsSystem::IsReadyToShowRewarded()) {
        const float minimum = AdsSystem::Settings().NeedsRefillMinValue;
        const bool low = std::any_of(_needsViews.begin(), _needsViews.end(), [minimum](const engine::Ref<NeedView>& r) {
            NeedView* bar = r.Get();
            // One low bar is enough, and the limit itself counts: with a minimum of 0.3, bars at
            // 0.8 and 0.3 bring up the offer.
            return bar && bar->Value() <= minimum;
        });
        SetOfferShown(low);
    }
    Invoke("CheckNeedToShowRefillOffer", OfferCheckPeriod, [this] { CheckNeedToShowRefillOffer(); });
}

void NeedsView::SetOfferShown(bool shown) {
    // The periodic check repeats the same answer many times; without this guard each repeat would
    // start the fade again.
    if (shown == _isRefillOfferShowed) return;
    _isRefillOfferShowed = shown;
    if (engine::CanvasGroup* button = _refillNeedButton.Get()) FadeGroupTouches(button, shown, OfferFadeTime);
}

void NeedsView::HideAll() {
    for (const auto& ref : _needsViews)
        if (NeedView* bar = ref.Get()) {
            // Emptied before it is switched off, so a bar shown again later does not come back
            // with its old fill.
            bar->ValueChanged(0.0f);
            bar->gameObject()->SetActive(false);
        }
}

void NeedsView::SetActive(size_t from, size_t to, bool active) {
    // The range excludes `to` and is cut to the bars that exist: (0, 3) with two bars touches 0
    // and 1, and a `from` past the end touches none.
    for (size_t i = from; i < std::min(to, _needsViews.size()); ++i)
        if (NeedView* bar = _needsViews[i].Get()) bar->gameObject()->SetActive(active);
}

// A revealed bar starts empty, so it fills up before the player's eyes at the next change.
void NeedsView::Reveal(NeedTypes type) {
    for (const auto& ref : _needsViews)
        if (NeedView* bar = ref.Get(); bar && bar->Need().Type == type) {
            bar->gameObject()->SetActive(true);
            bar->ValueChanged(0.0f);
        }
}

// The Enable stages go through Reveal, which empties the bars being introduced; the Only stages
// and Full switch bars on with the fill they have. Each case returns, so only a number outside the
// enum reaches the warning at the end.
void NeedsView::ApplyNeedState(NeedState state) {
    const size_t all = _needsViews.size();
    switch (state) {
        case NeedState::None: SetActive(0, all, false); return;
        // The other bars are left alone here, so this stage relies on an earlier one, or on
        // HideAll, to have hidden them.
        case NeedState::EnableTemperature: Reveal(NeedTypes::Temperature); return;
        case NeedState::OnlyTemperature:
            SetActive(1, all, false);
            SetActive(0, 1, true);
            return;
        case NeedState::EnableTemperatureAndFoodAndDrink:
            // Bars from position 3 on are hidden by place, while the first three are found by
            // type, so both views of the list have to agree.
            SetActive(3, all, false);
            Reveal(NeedTypes::Temperature);
            Reveal(NeedTypes::Hunger);
            Reveal(NeedTypes::Thirst);
            return;
        case NeedState::OnlyTempAndFoodAndDrink:
            SetActive(3, all, false);
            SetActive(0, 3, true);
            return;
        case NeedState::EnableFull:
            // All bars are switched on first; Reveal then empties only energy, the newly
            // introduced one, and the rest keep their fill.
            SetActive(0, all, true);
            Reveal(NeedTypes::Energy);
            return;
        case NeedState::Full: SetActive(0, all, true); return;
    }
    engine::Log::Warning("[NeedsView] a tutorial step's Needs holds " + std::to_string(static_cast<int>(state)) +
                         ", no reveal stage; the bars stay as they are");
}

void NeedsView::OnUpdateTutorialState(const TutorialStateSetting& setting) { ApplyNeedState(setting.Block.Needs); }

// However far the lessons got in revealing the bars (a skip ends them at any step), play after the
// tutorial shows every need.
void NeedsView::OnFinishTutorial() { ApplyNeedState(NeedState::Full); }

void NeedsView::OnEnable() { Bind(true); }
void NeedsView::OnDisable() { Bind(false); }

// A tutorial and a cutscene both begin with HideAll; the tutorial's state updates then bring the
// bars back stage by stage, and its finish shows them all.
void NeedsView::Bind(bool on) {
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(NeedsView::HideAll));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(NeedsView::HideAll));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(NeedsView::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(NeedsView::OnFinishTutorial));
}
