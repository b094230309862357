#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };

enum class BannerPosition { TopCenter, BottomCenter };

// What a banner was created with: providers take the look once and then only show or hide it.
struct BannerRequest {
    std::string adUnit;
    BannerPosition position = BannerPosition::TopCenter;
    Color background = Color::white();
    float width = 320.0f;
    std::map<std::string, std::string> extras;  // provider-specific switches ("adaptive_banner")
};

// Full-screen and banner advertising. Results and events arrive on the main thread. Providers
// differ in the order they report a rewarded ad's end: the reward may come before or after the
// hide, and some report it twice, so callers must cope with every order.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual void Initialize(std::function<void(bool ok)> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    // Privacy answers are given before the first ad is asked for.
    virtual void SetUserConsent(bool consent, bool doNotSell) = 0;

    // Fetches an ad of the format; AdLoaded or AdLoadFailed answers.
    virtual void Load(AdFormat format) = 0;

    virtual bool IsRewardedReady() const = 0;
    // onReward runs when the provider reports the reward earned.
    virtual void ShowRewarded(const std::string& placement, std::function<void()> onReward) = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual void CreateBanner(const BannerRequest& banner) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    Event<AdFormat> AdLoaded;
    Event<AdFormat, std::string> AdLoadFailed;
    // An ad of the format went on or off the screen, or could not be shown (with the reason).
    Event<AdFormat> AdShown;
    Event<AdFormat> AdHidden;
    Event<AdFormat, std::string> AdFailed;
};

}  // namespace engine
