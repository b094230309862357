#pragma once
#include "engine/services/INotificationService.h"

namespace engine {

// The desktop shows no notifications: requests are logged and dropped.
class LocalNotificationService : public INotificationService {
public:
    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;
};

}  // namespace engine
