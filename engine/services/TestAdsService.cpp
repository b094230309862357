#include "engine/services/TestAdsService.h"

namespace engine {

void TestAdsService::Initialize(std::function<void(bool ok)> onInitialized) {
    bool ok = initializeResult;
    Deliver(delivery, [this, ok, onInitialized = std::move(onInitialized),
                       alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        initialized = ok;
        if (onInitialized) onInitialized(ok);
    });
}

void TestAdsService::Play(AdFormat format, Outcome outcome, std::function<void()> onReward) {
    bool ready = format == AdFormat::Rewarded ? rewardedReady : interstitialReady;
    bool reverse = hiddenBeforeReward;
    Deliver(delivery, [this, format, outcome, ready, reverse, onReward = std::move(onReward),
                       alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        if (!ready || outcome == Outcome::Failed) {
            AdFailed.Invoke(format, ready ? "failed to show" : "not ready");
            return;
        }
        AdShown.Invoke(format);
        bool reward = outcome == Outcome::Completed && onReward;
        if (reverse) AdHidden.Invoke(format);
        if (reward) onReward();
        if (!reverse) AdHidden.Invoke(format);
    });
}

void TestAdsService::ShowRewarded(const std::string& placement, std::function<void()> onReward) {
    rewardedShows.push_back(placement);
    Play(AdFormat::Rewarded, rewardedOutcome, std::move(onReward));
}

void TestAdsService::ShowInterstitial(const std::string& placement) {
    interstitialShows.push_back(placement);
    Play(AdFormat::Interstitial, interstitialOutcome, nullptr);
}

void TestAdsService::ShowBanner() {
    ++bannerShows;
    bannerVisible = true;
    Deliver(delivery, [this, alive = lifetime_.Watch()] {
        if (!alive.expired()) AdShown.Invoke(AdFormat::Banner);
    });
}

void TestAdsService::HideBanner() {
    ++bannerHides;
    bannerVisible = false;
    Deliver(delivery, [this, alive = lifetime_.Watch()] {
        if (!alive.expired()) AdHidden.Invoke(AdFormat::Banner);
    });
}

}  // namespace engine
