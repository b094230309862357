#pragma once
#include "engine/services/IAdsService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

// This build has no ad provider: nothing is ever ready, and a show request fails (next drain).
class LocalAdsService : public IAdsService {
public:
    void Initialize(std::function<void(bool ok)> onInitialized) override;
    bool IsInitialized() const override { return false; }
    bool IsRewardedReady() const override { return false; }
    void ShowRewarded(const std::string& placement, std::function<void()> onReward) override;
    bool IsInterstitialReady() const override { return false; }
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override {}

private:
    void Fail(AdFormat format, const std::string& placement);

    Lifetime lifetime_;
};

}  // namespace engine
