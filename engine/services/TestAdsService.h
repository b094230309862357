#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/services/IAdsService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

// A scripted ad provider. Set readiness, load answers and the outcome of the next shows; the
// answers come on the next drain of the main-thread queue unless delivery is Synchronous.
class TestAdsService : public IAdsService {
public:
    // Completed grants the reward once, Doubled twice (a provider that repeats its report).
    enum class Outcome { Completed, Skipped, Failed, Doubled };

    void Initialize(std::function<void(bool ok)> onInitialized) override;
    bool IsInitialized() const override { return initialized; }
    void SetUserConsent(bool consent, bool doNotSell) override;
    void Load(AdFormat format) override;
    bool IsRewardedReady() const override { return rewardedReady; }
    void ShowRewarded(const std::string& placement, std::function<void()> onReward) override;
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override;
    void CreateBanner(const BannerRequest& request) override { banner = request; }
    void ShowBanner() override;
    void HideBanner() override;

    // Scripted answers.
    Delivery delivery = Delivery::NextDrain;
    bool initializeResult = true;
    bool rewardedReady = true;
    bool interstitialReady = true;
    // The next loads fail with this reason, one each, before the rest succeed.
    std::vector<std::string> loadFailures;
    Outcome rewardedOutcome = Outcome::Completed;
    Outcome interstitialOutcome = Outcome::Completed;
    // Some providers report the ad hidden before the reward; callers must not depend on the order.
    bool hiddenBeforeReward = false;

    // What was asked.
    bool initialized = false;
    std::optional<bool> consent;
    std::optional<bool> doNotSell;
    std::vector<AdFormat> loads;
    std::optional<BannerRequest> banner;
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
