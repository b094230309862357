/*
 * Records notifications in memory, where a test can read them back in call order; the cancel
 * counter survives the clearing, so a cancel followed by new schedules still shows.
 */
#pragma once
#include <vector>

#include "engine/services/INotificationService.h"

namespace engine {

// Keeps the scheduled notifications; CancelAll empties them.
class TestNotificationService : public INotificationService {
public:
    void Schedule(const LocalNotification& notification) override {
        scheduled.push_back(notification);
    }
    void CancelAll() override {
        ++cancelAllCalls;
        scheduled.clear();
    }

    std::vector<LocalNotification> scheduled;
    int cancelAllCalls = 0;
};

}  // namespace engine
