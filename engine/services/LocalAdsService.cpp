#include "engine/services/LocalAdsService.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/time/Time.h"

namespace engine {

LocalAdsService::LocalAdsService() { LoadSettings(settings_, "LocalAdsSettings"); }

void LocalAdsService::Initialize(std::function<void(bool ok)> onInitialized) {
    Deliver(Delivery::NextDrain, [this, onInitialized = std::move(onInitialized), alive = lifetime_.Watch()] {
        if (alive.expired()) return;
        initialized_ = true;
        Log::Info("[LocalAdsService] local ad provider ready");
        if (onInitialized) onInitialized(true);
    });
}

void LocalAdsService::Fail(AdFormat format, const std::string& placement, const std::string& reason) {
    Log::Info("[LocalAdsService] no ad shown for \"" + placement + "\": " + reason);
    Deliver(Delivery::NextDrain, [this, format, reason, alive = lifetime_.Watch()] {
        if (!alive.expired()) AdFailed.Invoke(format, reason);
    });
}

void LocalAdsService::Show(AdFormat format, const std::string& placement, std::function<void()> onReward) {
    if (!initialized_) return Fail(format, placement, "not initialised");
    if (showing_) return Fail(format, placement, "another ad is on the screen");
    if (!settings_.Fill) return Fail(format, placement, "no fill");
    if (settings_.FailToShow) return Fail(format, placement, "display failed");
    showing_ = true;
    Deliver(Delivery::NextDrain, [this, format, placement, onReward = std::move(onReward), alive = lifetime_.Watch()]() mutable {
        if (alive.expired()) return;
        if (overlay) overlay(true, "Advertisement: " + placement);
        AdShown.Invoke(format);
        WaitThenHide(Time::realtimeSinceStartup() + settings_.DurationSeconds, format, placement, std::move(onReward));
    });
}

void LocalAdsService::WaitThenHide(double until, AdFormat format, std::string placement, std::function<void()> onReward) {
    // Re-posting waits one frame a time, on the real clock: ads must run while the game is paused.
    Deliver(Delivery::NextDrain, [this, until, format, placement = std::move(placement), onReward = std::move(onReward),
                                  alive = lifetime_.Watch()]() mutable {
        if (alive.expired()) return;
        if (Time::realtimeSinceStartup() + 1e-6 < until) {
            WaitThenHide(until, format, std::move(placement), std::move(onReward));
            return;
        }
        showing_ = false;
        if (overlay) overlay(false, {});
        AdHidden.Invoke(format);
        if (format == AdFormat::Rewarded && settings_.GrantReward && onReward) onReward();
    });
}

void LocalAdsService::ShowRewarded(const std::string& placement, std::function<void()> onReward) {
    Show(AdFormat::Rewarded, placement, std::move(onReward));
}

void LocalAdsService::ShowInterstitial(const std::string& placement) { Show(AdFormat::Interstitial, placement, {}); }

void LocalAdsService::ShowBanner() { Log::Info("[LocalAdsService] banners are not drawn on the desktop"); }

void LocalAdsService::HideBanner() {}

}  // namespace engine
