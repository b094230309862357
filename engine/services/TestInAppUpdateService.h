/*
 * Plays the app-update service from fields a test sets beforehand: a call is counted, then its
 * callback goes to DeliverCallback with `info` or `immediateResult`, so a changed field applies to
 * the calls made after it.
 */
#pragma once
#include "engine/services/IInAppUpdateService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

class TestInAppUpdateService : public IInAppUpdateService {
public:
    void RequestUpdateInfo(std::function<void(const AppUpdateInfo&)> onDone) override {
        ++infoRequests;
        DeliverCallback(delivery, std::move(onDone), info);
    }
    void StartImmediateUpdate(std::function<void(bool ok)> onDone) override {
        ++immediateUpdates;
        DeliverCallback(delivery, std::move(onDone), immediateResult);
    }

    Delivery delivery = Delivery::NextDrain;
    AppUpdateInfo info{true, false, false, 0, ""};
    bool immediateResult = true;
    int infoRequests = 0;
    int immediateUpdates = 0;
};

}  // namespace engine
