#pragma once
#include <string>
#include <vector>

#include "engine/services/IAdsService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

// A scripted ad provider. Set readiness and the outcome of the next shows; the answers come on the
// next drain of the main-thread queue unless delivery is Synchronous.
class TestAdsService : public IAdsService {
public:
    enum class Outcome { Completed, Skipped, Failed };

    void Initialize(std::function<void(bool ok)> onInitialized) override;
    bool IsInitialized() const override { return initialized; }
    bool IsRewardedReady() const override { return rewardedReady; }
    void ShowRewarded(const std::string& placement, std::function<void()> onReward) override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    // Scripted answers.
    Delivery delivery = Delivery::NextDrain;
    bool initializeResult = true;
    bool rewardedReady = true;
    bool interstitialReady = true;
    Outcome rewardedOutcome = Outcome::Completed;  // Completed grants the reward
    Outcome interstitialOutcome = Outcome::Completed;
    // Some providers report the ad hidden before the reward; callers must not depend on the order.
    bool hiddenBeforeReward = false;

    // What was asked.
    bool initialized = false;
    bool bannerVisible = false;
    std::vector<std::string> rewardedShows;      // placements
    std::vector<std::string> interstitialShows;  // placements
    int bannerShows = 0;
    int bannerHides = 0;

private:
    void Play(AdFormat format, Outcome outcome, std::function<void()> onReward);

    Lifetime lifetime_;
};

}  // namespace engine
