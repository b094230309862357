#pragma once
#include <string>

namespace engine {

struct LocalNotification {
    std::string title;
    std::string text;
    double delayHours = 0.0;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

// Notifications the device shows later, while the game is not running.
class INotificationService {
public:
    virtual ~INotificationService() = default;

    // Makes the service ready to schedule (the device's notification channel). Services that need
    // nothing of it keep this default.
    virtual void Start() {}
    virtual void Schedule(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
};

}  // namespace engine
