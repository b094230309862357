#include "engine/services/LocalAdsService.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

void LocalAdsService::Initialize(std::function<void(bool ok)> onInitialized) {
    Log::Info("[LocalAdsService] no ad provider in this build");
    DeliverCallback(Delivery::NextDrain, std::move(onInitialized), false);
}

void LocalAdsService::Fail(AdFormat format, const std::string& placement) {
    Log::Info("[LocalAdsService] no ad available for \"" + placement + "\"");
    // The event fires from the queue, not inside the call, as a provider's would.
    Deliver(Delivery::NextDrain, [this, format, alive = lifetime_.Watch()] {
        if (!alive.expired()) AdFailed.Invoke(format, "not available");
    });
}

void LocalAdsService::ShowRewarded(const std::string& placement, std::function<void()>) {
    Fail(AdFormat::Rewarded, placement);
}

void LocalAdsService::ShowInterstitial(const std::string& placement) {
    Fail(AdFormat::Interstitial, placement);
}

void LocalAdsService::ShowBanner() { Fail(AdFormat::Banner, "banner"); }

}  // namespace engine
