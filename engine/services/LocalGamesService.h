#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/services/IGamesService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

class Json;

// How the desktop's stand-in games service answers (content/settings/LocalGamesSettings.json, or
// "local-games-settings.json" in the data directory, which replaces it for that data directory).
struct LocalGamesSettings {
    engine::SignInStatus SignInStatus = engine::SignInStatus::Success;
    // The first this many reports of a run (achievements and scores together) answer failure.
    int FailReports = 0;
    // Every answer comes this long after its call, on the real-time clock.
    float AnswerDelaySeconds = 0.5f;

    template <class A>
    void Serialize(A& a) {
        a("SignInStatus", SignInStatus);
        a("FailReports", FailReports);
        a("AnswerDelaySeconds", AnswerDelaySeconds);
    }
};

// The desktop has no games service: this stand-in answers as its settings say and records every
// sign-in, achievement report and score report, with its answer, as one JSON line of
// "games-service.jsonl" in the data directory:
//   {"type":"signIn","status":"Success","ok":true,"sinceStart":5.5,"time":"2026-12-29T10:00:05.500Z"}
//   {"type":"achievement","id":"kelvaro_survive_1_day","progress":100.0,"ok":false,"sinceStart":..,"time":..}
//   {"type":"score","leaderboard":"kelvaro_longest_survival","score":74,"ok":true,"sinceStart":..,"time":..}
// ("sinceStart": Time::realtimeSinceStartup at the answer).
// Lines are flushed one by one. Answers come through the main-thread queue once the answer delay
// has passed on Time::realtimeSinceStartup (a headless run steps it exactly), never inside the
// call. Nothing leaves the machine.
class LocalGamesService : public IGamesService {
public:
    static constexpr const char* FileName = "games-service.jsonl";
    static constexpr const char* SettingsFileName = "local-games-settings.json";

    // The content's settings, replaced by the data directory's file when there is one.
    explicit LocalGamesService(std::filesystem::path dataDir);
    LocalGamesService(std::filesystem::path dataDir, LocalGamesSettings settings);

    void SignIn(std::function<void(SignInStatus)> onDone) override;
    bool IsSignedIn() const override { return signedIn_; }
    void ReportAchievementProgress(const std::string& achievementId, double progress,
                                   std::function<void(bool ok)> onDone) override;
    void ReportLeaderboardScore(const std::string& leaderboardId, long long score,
                                std::function<void(bool ok)> onDone) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;

    const LocalGamesSettings& settings() const { return settings_; }
    const std::filesystem::path& FilePath() const { return path_; }
    int ReportCount() const { return reports_; }

    // The data directory's file read over `settings`; false (with the reason) when it is there but
    // cannot be used, leaving `settings` as it was. True, unchanged, when there is none.
    static bool ReadDataDirectorySettings(const std::filesystem::path& dataDir, LocalGamesSettings& settings,
                                          std::string& why);

private:
    void Settle();
    // Calls `answer` on the main thread once the answer delay is over.
    void AnswerLater(std::function<void()> answer);
    void Record(Json line);

    std::filesystem::path path_;
    LocalGamesSettings settings_;
    std::ofstream out_;
    bool openFailed_ = false;
    bool signedIn_ = false;
    int reports_ = 0;
    Lifetime lifetime_;
};

}  // namespace engine
