#include "engine/services/LocalInAppUpdateService.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

void LocalInAppUpdateService::RequestUpdateInfo(std::function<void(const AppUpdateInfo&)> onDone) {
    AppUpdateInfo info;
    info.error = "in-app update is not available";
    DeliverCallback(Delivery::NextDrain, std::move(onDone), info);
}

void LocalInAppUpdateService::StartImmediateUpdate(std::function<void(bool ok)> onDone) {
    Log::Info("[LocalInAppUpdateService] in-app update is not available");
    DeliverCallback(Delivery::NextDrain, std::move(onDone), false);
}

}  // namespace engine
