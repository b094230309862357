#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/INotificationService.h"

namespace engine {

// The desktop shows no notifications: this stand-in keeps the pending schedule as
// "notifications.json" in the data directory, a list of
//   {"title":..,"text":..,"delayHours":6,"smallIcon":"kelvaro","largeIcon":"survival",
//    "data":"Notification #0","due":"2026-12-29T16:00:00Z"}
// in scheduling order. The file is written whole (a temporary file renamed over it) on every
// schedule and cancel, so it always shows what a device would still show; an entry whose time has
// come is dropped at the next write, as the device would have shown it by then. A file left by an
// earlier run is the schedule it starts from. Nothing leaves the machine.
class LocalNotificationService : public INotificationService {
public:
    static constexpr const char* FileName = "notifications.json";

    struct Entry {
        LocalNotification notification;
        // Seconds since the epoch (UTC) when it shows.
        long long dueUnixSeconds = 0;
    };

    explicit LocalNotificationService(std::filesystem::path dataDir);

    void Start() override;
    void Schedule(const LocalNotification& notification) override;
    void CancelAll() override;

    bool started() const { return started_; }
    const std::vector<Entry>& pending() const { return pending_; }
    const std::filesystem::path& FilePath() const { return path_; }

private:
    void ReadFile();
    void WriteFile();
    void DropShown();

    std::filesystem::path path_;
    std::vector<Entry> pending_;
    bool started_ = false;
};

}  // namespace engine
