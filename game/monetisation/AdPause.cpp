/*
 * Keeps one full-screen overlay either shown or hidden, with `_isActive` as the switch. The ads
 * system's event opens it and starts the fade; a click on Continue asks for the ad and ends in
 * Hide, which undoes what opening set. The parts come in through SetParts, and a part that is
 * missing is skipped.
 */
#include "game/monetisation/AdPause.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/monetisation/AdsSystem.h"
#include "game/shell/EventBinding.h"

void AdPause::SetParts(const Parts& parts) {
    // The old button has to lose its listener before `_continueButton` changes; afterwards Bind
    // could reach only the new one.
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _canvas = parts.canvas;
    _raycaster = parts.raycaster;
    _group = parts.group;
    _header = parts.header;
    _desc = parts.desc;
    _continueText = parts.continueText;
    _continueButton = parts.continueButton;
    if (bound) Bind(true);
    Hide();
}

void AdPause::Start() {
    if (engine::Text* t = _header.Get()) t->SetText(engine::Localized("AdPause_Header"));
    if (engine::Text* t = _desc.Get()) t->SetText(engine::Localized("AdPause_Desc"));
    if (engine::Text* t = _continueText.Get()) t->SetText(engine::Localized("Pause_Continue"));
}

void AdPause::OnEnable() { Bind(true); }

void AdPause::OnDisable() { Bind(false); }

void AdPause::Bind(bool on) {
    BindEvent(on, AdsSystem::OnNeedToShowAdPause, this, ENGINE_METHOD(AdPause::TryToShowAdPause));
    if (engine::Button* button = _continueButton.Get())
        BindEvent(on, button->onClick, this, ENGINE_METHOD(AdPause::OnContinueClick));
}

void AdPause::TryToShowAdPause() {
    if (_isActive) return;
    _isActive = true;
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(true);
    if (engine::Image* receiver = _raycaster.Get()) receiver->SetRaycastTarget(true);
    if (engine::CanvasGroup* group = _group.Get()) {
        // Touches are accepted while alpha is still 0, so Continue already works during the fade.
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
    StopRoutine(_fade);
    _fade = StartRoutine(FadeIn());
}

// On game time, as the menu under it is shown.
engine::Routine AdPause::FadeIn() {
    float elapsed = 0.0f;
    while (elapsed < FadeTime) {
        co_await engine::NextFrame{};
        elapsed += engine::Time::deltaTime();
        // With frames of 0.4 s alpha goes 0.4, 0.8, then 1: the cap takes off the overshoot of the
        // last frame.
        if (engine::CanvasGroup* group = _group.Get()) group->SetAlpha(std::min(1.0f, elapsed / FadeTime));
    }
}

void AdPause::OnContinueClick() {
    if (!_isActive) return;
    // A refused request pays nothing, yet the overlay closes either way. Hide clears `_isActive`,
    // so a second click cannot pay again.
    if (AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::AdPause, InterstitialDelay))
        OnAddInterstitialMoney.Invoke(InterstitialMoney);
    Hide();
}

void AdPause::Hide() {
    _isActive = false;
    StopRoutine(_fade);
    _fade = {};
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetEnabled(false);
    if (engine::Image* receiver = _raycaster.Get()) receiver->SetRaycastTarget(false);
    if (engine::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}
