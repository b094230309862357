#pragma once
#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

enum class AdFormat { Interstitial, Rewarded, Banner };

// Full-screen and banner advertising. Results and events arrive on the main thread; a reward may
// arrive after the ad has already been reported hidden.
class IAdsService {
public:
    virtual ~IAdsService() = default;

    virtual void Initialize(std::function<void(bool ok)> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;

    virtual bool IsRewardedReady() const = 0;
    // onReward runs only when the player earned the reward.
    virtual void ShowRewarded(const std::string& placement, std::function<void()> onReward) = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual void ShowInterstitial(const std::string& placement) = 0;

    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;

    // An ad of the format went on or off the screen, or could not be shown (with the reason).
    Event<AdFormat> AdShown;
    Event<AdFormat> AdHidden;
    Event<AdFormat, std::string> AdFailed;
};

}  // namespace engine
