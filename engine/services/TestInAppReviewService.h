/*
 * Answers review calls from preset results, with no store involved: both methods raise their
 * counter first, then hand the callback and the preset flag to DeliverCallback, with `delivery`
 * choosing how it is delivered.
 */
#pragma once
#include "engine/services/IInAppReviewService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

class TestInAppReviewService : public IInAppReviewService {
public:
    void RequestReview(std::function<void(bool ok)> onDone) override {
        ++requests;
        DeliverCallback(delivery, std::move(onDone), requestResult);
    }
    void LaunchReview(std::function<void(bool ok)> onDone) override {
        ++launches;
        DeliverCallback(delivery, std::move(onDone), launchResult);
    }

    Delivery delivery = Delivery::NextDrain;
    bool requestResult = true;
    bool launchResult = true;
    int requests = 0;
    int launches = 0;
};

}  // namespace engine
