#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"

class SaveData;

// One reminder: the localisation keys of its title and text, and how many hours after the game
// left the screen it shows.
struct NotificationData {
    std::string LocalCodeHeader;
    std::string LocalCodeDescription;
    int Hours = 0;

    template <class A>
    void Serialize(A& a) {
        a("LocalCodeHeader", LocalCodeHeader);
        a("LocalCodeDescription", LocalCodeDescription);
        a("Hours", Hours);
    }
};

// The reminders' list (content/settings/Notifications.json).
struct NotificationsSettings {
    std::vector<NotificationData> Notifications;

    template <class A>
    void Serialize(A& a) {
        a("Notifications", Notifications);
    }
};

// The local reminders of a gameplay scene. Once the tutorial is over, every reminder of the list is
// handed to the device's notification service when the game leaves the screen, and all are
// cancelled when it comes back; a load past the tutorial schedules them at once too, so a game
// closed without losing focus first still reminds. Nothing is saved: the schedule lives in the
// service.
class Notification : public engine::Behaviour {
public:
    static constexpr const char* SmallIcon = "kelvaro";
    static constexpr const char* LargeIcon = "survival";

    void SetData(std::vector<NotificationData> data) { _data = std::move(data); }
    const std::vector<NotificationData>& Data() const { return _data; }
    bool IsInitialized() const { return _isInitialized; }

    void OnLoadSave(SaveData& data);
    void OnFinishTutorial();

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Bind(bool subscribe);
    void ScheduleAll();

    std::vector<NotificationData> _data;
    // The service was started in this scene (a load past the tutorial, or its end).
    bool _isInitialized = false;
};
