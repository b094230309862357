/*
 * Slides a HUD panel between its laid-out place and a spot below the screen, with _isOfferShowed
 * turning away a repeated show or hide; Start has to run first, since it works out both ends of
 * the slide.
 */
#include "game/monetisation/RemoveAdsInGameOffer.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Text.h"
#include "game/shell/routines/KVQLibrary.h"

void RemoveAdsInGameOffer::SetOfferText(engine::Text* text) { _offerText = text; }

void RemoveAdsInGameOffer::Start() {
    // The shown place has to be read before the panel is moved. On a screen 1000 high the hidden
    // place is 0.3 * 1000 = 300 lower.
    _showPos = transform()->localPosition();
    _hidePos = _showPos - engine::Vector3(0.0f, HiddenDrop * static_cast<float>(engine::Screen::height()), 0.0f);
    transform()->SetLocalPosition(_hidePos);
}

void RemoveAdsInGameOffer::ShowOffer() {
    if (_isOfferShowed) return;
    _isOfferShowed = true;
    StartRoutine(KVQLibrary::LocalSmoothMovement(engine::Ref<engine::Transform>(transform()), _showPos, AnimationTime));
    // Not restarted by a later ShowOffer: the panel keeps its five seconds from the first.
    Invoke("HideOffer", ShowOfferTimer, [this] { HideOffer(); });
}

void RemoveAdsInGameOffer::HideOffer() {
    if (!_isOfferShowed) return;
    StartRoutine(KVQLibrary::LocalSmoothMovement(engine::Ref<engine::Transform>(transform()), _hidePos, AnimationTime));
    _isOfferShowed = false;
}

void RemoveAdsInGameOffer::RemoveAdsByRV() {
    OnAdsDisabledByRV.Invoke();
    HideOffer();
}
