#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Text;
}

// A panel that slides up from below the screen offering to switch adverts off for one rewarded
// advert, stays for a few seconds and slides away. Nothing in the game opens it yet, and its reward
// only raises OnAdsDisabledByRV, which nothing hears.
class RemoveAdsInGameOffer : public engine::Behaviour {
public:
    static constexpr float AnimationTime = 1.0f;
    static constexpr float ShowOfferTimer = 5.0f;
    // How far below its shown place it waits, in screen heights.
    static constexpr float HiddenDrop = 0.3f;

    static inline engine::Event<> OnAdsDisabledByRV;

    void SetOfferText(engine::Text* text);

    void ShowOffer();
    void HideOffer();
    void RemoveAdsByRV();
    // Hooks for controls and animations; they do nothing.
    void OnRemoveAdsRVClick() {}
    void OnShowIntersitial() {}

    bool IsShown() const { return _isOfferShowed; }
    engine::Vector3 ShowPosition() const { return _showPos; }
    engine::Vector3 HidePosition() const { return _hidePos; }

    void Start() override;

private:
    engine::Ref<engine::Text> _offerText;
    engine::Vector3 _showPos;
    engine::Vector3 _hidePos;
    bool _isOfferShowed = false;
};
