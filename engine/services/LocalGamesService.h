#pragma once
#include "engine/services/IGamesService.h"

namespace engine {

// No games service in this build: sign-in fails and reports are refused (next drain).
class LocalGamesService : public IGamesService {
public:
    void SignIn(std::function<void(SignInStatus)> onDone) override;
    bool IsSignedIn() const override { return false; }
    void ReportAchievementProgress(const std::string& achievementId, double progress,
                                   std::function<void(bool ok)> onDone) override;
    void ReportLeaderboardScore(const std::string& leaderboardId, long long score,
                                std::function<void(bool ok)> onDone) override;
    void ShowLeaderboard(const std::string& leaderboardId) override;
};

}  // namespace engine
