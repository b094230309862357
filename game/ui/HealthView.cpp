/*
 * Keeps the health bar in step with the player's health and offers a refill through a rewarded ad
 * when health runs low. Health changes, a loaded save and tutorial steps all lead to UpdateView,
 * which ignores repeats, moves the fill, sets the colour and lets CheckRefill decide on the offer.
 * The view never changes health itself: a finished ad only raises OnRVRefillHealth. Its event
 * handlers are bound between OnEnable and OnDisable.
 */
#include "game/ui/HealthView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerManager.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/UIFades.h"

void HealthView::SetParts(const Parts& parts) {
    _healthBar = parts.bar;
    _healthFiller = parts.filler;
    _refillHealthButton = parts.refillButton;
}

// Nothing is repainted here; new colours show from the next UpdateView call that brings a
// different value.
void HealthView::SetColors(engine::Color full, engine::Color medium, engine::Color low) {
    _fullColor = full;
    _mediumColor = medium;
    _lowColor = low;
}

engine::Color HealthView::BlendFor(float value, engine::Color full, engine::Color medium, engine::Color low) {
    auto lerp = [](engine::Color a, engine::Color b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        return engine::Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                             a.a + (b.a - a.a) * t);
    };
    if (value > 0.5f) return lerp(medium, full, (value - 0.5f) * 2.0f);
    return lerp(low, medium, value * 2.0f);
}

void HealthView::UpdateView(float value) {
    // A repeated value leaves a running fill animation alone and skips the offer check too.
    if (value == _lastValue) return;
    _lastValue = value;
    if (engine::Image* filler = _healthFiller.Get()) {
        // Stops the previous animation, found by its target, so two never write the fill at once.
        // The new one starts from the amount now drawn.
        engine::Tween::Kill(filler);
        engine::Ref<engine::Image> ref = filler;
        engine::Tween::To([ref] { return ref.Get() ? ref.Get()->fillAmount() : 0.0f; },
                          [ref](float f) {
                              if (engine::Image* i = ref.Get()) i->SetFillAmount(f);
                          },
                          std::clamp(value, 0.0f, 1.0f), FillTime)
            ->SetTarget(filler)
            .SetLink(filler);
        // The colour changes at once, while the fill takes FillTime to arrive.
        filler->SetColor(BlendFor(value, _fullColor, _mediumColor, _lowColor));
    }
    CheckRefill(value);
}

void HealthView::CheckRefill(float value) {
    SaveSystem* saves = SaveSystem::Instance();
    // Leaving here keeps the offer as it is, shown or hidden.
    if ((saves && saves->IsActiveTutorial()) || !AdsSystem::IsReadyToShowRewarded()) return;
    const AdsSettings& settings = AdsSystem::Settings();
    // Counted from the last granted reward: with a cooldown of 60, a refill at time 100 allows the
    // offer again from 160.
    const bool cooled = engine::Time::time() - _lastRefillTime >= static_cast<float>(settings.HealthRefillCooldown);
    SetOfferShown(value <= settings.HealthRefillMinValue && cooled);
}

void HealthView::SetOfferShown(bool shown) {
    // Only a real change starts a fade, so frequent health updates don't restart it.
    if (shown == _isRefillOfferShowed) return;
    _isRefillOfferShowed = shown;
    if (engine::CanvasGroup* button = _refillHealthButton.Get()) FadeGroupTouches(button, shown, OfferFadeTime);
}

void HealthView::OnRefillButtonClick() {
    // The reward may arrive after this view is gone, so only the cooldown stamp depends on it; the
    // event is raised either way.
    engine::Ref<HealthView> self = this;
    AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillHealth, [self] {
        if (HealthView* view = self.Get()) view->_lastRefillTime = engine::Time::time();
        OnRVRefillHealth.Invoke();
    });
    // Hidden without waiting for the ad. With no reward the cooldown stamp stays unchanged.
    SetOfferShown(false);
}

void HealthView::OnHealthViewClick() {
    engine::GameObject* bar = _healthBar.Get();
    engine::Transform* where = bar ? bar->transform() : transform();
    OnDescriptionClick.Invoke(where->position(), engine::Localization::Current().Get(DescriptionKey));
    StartRoutine(KVQLibrary::PopScale(where, AnimationTime, true));
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    SoundSystem::TryToClick();
}

void HealthView::Show() {
    if (engine::GameObject* bar = _healthBar.Get()) bar->SetActive(true);
}

void HealthView::Hide() {
    if (engine::GameObject* bar = _healthBar.Get()) bar->SetActive(false);
}

bool HealthView::IsShown() const {
    engine::GameObject* bar = _healthBar.Get();
    return bar && bar->activeSelf();
}

float HealthView::CurrentHealth() {
    PlayerManager* player = PlayerManager::Instance();
    HealthController* health = player ? player->Health() : nullptr;
    // Without a player the bar reads as full, not empty.
    return health ? health->GetNormalizedHealth() : 1.0f;
}

void HealthView::OnLoadSave(SaveData&) { UpdateView(CurrentHealth()); }

void HealthView::OnUpdateTutorialState(const TutorialStateSetting& setting) {
    if (engine::GameObject* bar = _healthBar.Get()) bar->SetActive(setting.UI._isHealthbarEnabled);
    // Runs even when the step hides the bar, so its fill is current once shown.
    UpdateView(CurrentHealth());
}

// The health bar is back after the tutorial whichever step hid it last.
void HealthView::OnFinishTutorial() {
    Show();
    UpdateView(CurrentHealth());
}

void HealthView::Start() {
    // A save loaded before the first frame may have shown the offer already: hiding its touches
    // then would leave a badge on screen that no tap reaches until the health changes.
    if (_isRefillOfferShowed) return;
    if (engine::CanvasGroup* button = _refillHealthButton.Get()) {
        // Alpha alone would leave an invisible button that still takes taps.
        button->SetAlpha(0.0f);
        button->SetBlocksRaycasts(false);
        button->SetInteractable(false);
    }
}

void HealthView::OnEnable() { Bind(true); }
void HealthView::OnDisable() { Bind(false); }

void HealthView::Bind(bool on) {
    BindEvent(on, HealthController::OnChange, this, ENGINE_METHOD(HealthView::UpdateView));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(HealthView::OnLoadSave));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(HealthView::Hide));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(HealthView::Hide));
    BindEvent(on, TutorialUI::OnUpdateTutorialState, this, ENGINE_METHOD(HealthView::OnUpdateTutorialState));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(HealthView::OnFinishTutorial));
}
