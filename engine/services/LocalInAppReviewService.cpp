#include "engine/services/LocalInAppReviewService.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

void LocalInAppReviewService::RequestReview(std::function<void(bool ok)> onDone) {
    Log::Info("[LocalInAppReviewService] in-app review is not available");
    DeliverCallback(Delivery::NextDrain, std::move(onDone), false);
}

void LocalInAppReviewService::LaunchReview(std::function<void(bool ok)> onDone) {
    DeliverCallback(Delivery::NextDrain, std::move(onDone), false);
}

}  // namespace engine
