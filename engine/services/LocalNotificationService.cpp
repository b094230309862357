#include "engine/services/LocalNotificationService.h"

#include "engine/core/Log.h"

namespace engine {

void LocalNotificationService::Schedule(const LocalNotification& notification) {
    Log::Info("[LocalNotificationService] not shown on this platform: \"" + notification.title +
              "\" in " + std::to_string(notification.delayHours) + " h");
}

void LocalNotificationService::CancelAll() {}

}  // namespace engine
