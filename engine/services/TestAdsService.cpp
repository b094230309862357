/*
 * Plays the part of an ad provider by recording loads and shows at once and sending the scripted
 * answer through Deliver. Scripted results are read when the request is made, so changing them
 * before the queue drains does not affect answers under way. Each queued answer holds a weak watch
 * on the service and does nothing once it is destroyed.
 */
#include "engine/services/TestAdsService.h"

namespace engine {

void TestAdsService::Initialize(std::function<void(bool ok)> onInitialized) {
    bool ok = initializeResult;
    Deliver(delivery, [this, ok, onInitialized = std::move(onInitialized),
                       alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        // Set before the callback runs, so the callback already sees the new IsInitialized().
        initialized = ok;
        if (onInitialized) onInitialized(ok);
    });
}

void TestAdsService::SetUserConsent(bool given, bool noSale) {
    consent = given;
    doNotSell = noSale;
}

void TestAdsService::Load(AdFormat format) {
    loads.push_back(format);
    std::string failure;
    // One reason is used up per call, in call order: with one reason queued, the first of two
    // loads fails and the second succeeds.
    if (!loadFailures.empty()) {
        failure = loadFailures.front();
        loadFailures.erase(loadFailures.begin());
    }
    Deliver(delivery, [this, format, failure, alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        if (failure.empty()) {
            AdLoaded.Invoke(format);
        } else {
            AdLoadFailed.Invoke(format, failure);
        }
    });
}

void TestAdsService::Play(AdFormat format, Outcome outcome, std::function<void()> onReward) {
    bool ready = format == AdFormat::Rewarded ? rewardedReady : interstitialReady;
    bool reverse = hiddenBeforeReward;
    Deliver(delivery, [this, format, outcome, ready, reverse, onReward = std::move(onReward),
                       alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        // Readiness wins over the outcome: an ad that was not ready reports "not ready" even when
        // Failed is scripted. Neither case sends shown, hidden or a reward.
        if (!ready || outcome == Outcome::Failed) {
            AdFailed.Invoke(format, ready ? "failed to show" : "not ready");
            return;
        }
        AdShown.Invoke(format);
        // Doubled with a callback gives shown, reward, reward, hidden, or shown, hidden, reward,
        // reward when reverse is set. Interstitials pass no callback, so they count 0 rewards
        // whatever the outcome.
        const int rewards = !onReward ? 0 : outcome == Outcome::Completed ? 1 : outcome == Outcome::Doubled ? 2 : 0;
        if (reverse) AdHidden.Invoke(format);
        for (int i = 0; i < rewards; ++i) onReward();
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
    // The flag changes at the call, while AdShown waits for the drain under NextDrain.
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
