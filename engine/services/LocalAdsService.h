#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/IAdsService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

// How the desktop's stand-in ad provider behaves (content/settings/LocalAdsSettings.json).
struct LocalAdsSettings {
    bool Fill = true;               // an ad is ready once initialised
    bool GrantReward = true;        // a rewarded ad that ran to its end gives the reward
    bool FailToShow = false;        // a show request fails although an ad is ready
    float DurationSeconds = 3.0f;   // how long an ad stays on the screen, in real seconds
    int LoadFailures = 0;           // the first this many loads fail
    // "RewardFirst": a rewarded ad's reward, then a drain later its hide; "HiddenFirst": the hide
    // and the reward in one drain, hide first.
    std::string RewardOrder = "RewardFirst";
    bool BannerFill = true;         // a banner is there to show

    template <class A>
    void Serialize(A& a) {
        a("Fill", Fill);
        a("GrantReward", GrantReward);
        a("FailToShow", FailToShow);
        a("DurationSeconds", DurationSeconds);
        a("LoadFailures", LoadFailures);
        a("RewardOrder", RewardOrder);
        a("BannerFill", BannerFill);
    }
};

// How a shown ad ends: watched to its end, closed early (rewarded only), not displayed, or
// watched with the reward reported twice (rewarded only).
enum class LocalAdOutcome { Complete, Skip, Fail, Double };

// A script's `ads FORMAT OUTCOME`: the outcome of the format's next show, or its fill from now on.
struct LocalAdsScript {
    AdFormat format = AdFormat::Rewarded;
    std::optional<LocalAdOutcome> outcome;
    std::optional<bool> fill;
};

// The desktop's ad provider: a labelled full-screen stand-in that stays up for a few real
// seconds (the overlay hook draws it) and a banner strip (the banner hook draws it), answering as
// its settings and a script say. Every answer comes through the main-thread queue, never inside
// the call, as a real provider's would.
class LocalAdsService : public IAdsService {
public:
    LocalAdsService();
    explicit LocalAdsService(LocalAdsSettings settings) : settings_(std::move(settings)) { Settle(); }

    void Initialize(std::function<void(bool ok)> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetUserConsent(bool consent, bool doNotSell) override;
    void Load(AdFormat format) override;
    bool IsRewardedReady() const override { return Ready(AdFormat::Rewarded); }
    void ShowRewarded(const std::string& placement, std::function<void()> onReward) override;
    bool IsInterstitialReady() const override { return Ready(AdFormat::Interstitial); }
    void ShowInterstitial(const std::string& placement) override;
    void CreateBanner(const BannerRequest& banner) override { banner_ = banner; }
    void ShowBanner() override;
    void HideBanner() override;

    // Reads `ads FORMAT OUTCOME`'s words; false with the reason when they ask for nothing it does.
    static bool ParseScript(const std::vector<std::string>& words, LocalAdsScript& out, std::string& why);
    void ApplyScript(const LocalAdsScript& script);

    const LocalAdsSettings& settings() const { return settings_; }
    void SetSettings(const LocalAdsSettings& s) {
        settings_ = s;
        Settle();
    }
    bool showing() const { return showing_; }
    bool bannerShown() const { return bannerShown_; }
    std::optional<bool> consent() const { return consent_; }
    std::optional<bool> doNotSell() const { return doNotSell_; }
    // Called with true and a label when an ad covers the screen, false when it goes; the front
    // end draws the overlay.
    static inline std::function<void(bool shown, const std::string& label)> overlay;
    // Called with true and the created banner when it is shown, false when it is hidden; the
    // front end draws the strip.
    static inline std::function<void(bool shown, const BannerRequest& banner)> bannerOverlay;

private:
    static size_t Index(AdFormat f) { return static_cast<size_t>(f); }
    void Settle();
    bool Filled(AdFormat format) const;
    bool Ready(AdFormat format) const;
    LocalAdOutcome NextOutcome(AdFormat format);
    void Fail(AdFormat format, const std::string& placement, const std::string& reason);
    void Show(AdFormat format, const std::string& placement, std::function<void()> onReward);
    void WaitThenEnd(double until, AdFormat format, LocalAdOutcome outcome, std::function<void()> onReward);
    void Hide(AdFormat format);

    LocalAdsSettings settings_;
    bool initialized_ = false;
    bool showing_ = false;
    bool rewardFirst_ = true;
    int failedLoads_ = 0;
    std::array<bool, 3> emptied_{};  // the format's last load failed: nothing to show until one succeeds
    std::array<std::optional<bool>, 3> fill_{};
    std::array<std::optional<LocalAdOutcome>, 3> next_{};
    std::optional<BannerRequest> banner_;
    bool bannerShown_ = false;
    std::optional<bool> consent_;
    std::optional<bool> doNotSell_;
    Lifetime lifetime_;
};

}  // namespace engine
