#pragma once
#include <functional>
#include <string>

#include "engine/services/IAdsService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

// How the desktop's stand-in ad provider behaves (content/settings/LocalAdsSettings.json).
struct LocalAdsSettings {
    bool Fill = true;               // an ad is ready once initialised
    bool GrantReward = true;        // a rewarded ad that ran to its end gives the reward
    bool FailToShow = false;        // a show request fails although an ad is ready
    float DurationSeconds = 3.0f;   // how long an ad stays on the screen, in real seconds

    template <class A>
    void Serialize(A& a) {
        a("Fill", Fill);
        a("GrantReward", GrantReward);
        a("FailToShow", FailToShow);
        a("DurationSeconds", DurationSeconds);
    }
};

// The desktop's ad provider: a labelled full-screen stand-in that stays up for a few real
// seconds (the overlay hook draws it) and answers as its settings say. Every answer comes through
// the main-thread queue, never inside the call, as a real provider's would.
class LocalAdsService : public IAdsService {
public:
    LocalAdsService();
    explicit LocalAdsService(LocalAdsSettings settings) : settings_(settings) {}

    void Initialize(std::function<void(bool ok)> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    bool IsRewardedReady() const override { return Ready(); }
    void ShowRewarded(const std::string& placement, std::function<void()> onReward) override;
    bool IsInterstitialReady() const override { return Ready(); }
    void ShowInterstitial(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;

    const LocalAdsSettings& settings() const { return settings_; }
    void SetSettings(const LocalAdsSettings& s) { settings_ = s; }
    bool showing() const { return showing_; }
    // Called with true and a label when an ad covers the screen, false when it goes; the front
    // end draws the overlay.
    static inline std::function<void(bool shown, const std::string& label)> overlay;

private:
    bool Ready() const { return initialized_ && settings_.Fill && !showing_; }
    void Fail(AdFormat format, const std::string& placement, const std::string& reason);
    void Show(AdFormat format, const std::string& placement, std::function<void()> onReward);
    void WaitThenHide(double until, AdFormat format, std::string placement, std::function<void()> onReward);

    LocalAdsSettings settings_;
    bool initialized_ = false;
    bool showing_ = false;
    Lifetime lifetime_;
};

}  // namespace engine
