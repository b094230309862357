#pragma once
#include <functional>
#include <string>

#include "engine/storage/EnumTraits.h"

namespace engine {

enum class SignInStatus { Success, Canceled, Failed };
ENGINE_ENUM_NAMES(SignInStatus, Success, Canceled, Failed)

// The platform's games service: player sign-in, achievements and leaderboards. Callbacks arrive on
// the main thread.
class IGamesService {
public:
    virtual ~IGamesService() = default;

    virtual void SignIn(std::function<void(SignInStatus)> onDone) = 0;
    virtual bool IsSignedIn() const = 0;
    // progress is a percentage; 100 unlocks.
    virtual void ReportAchievementProgress(const std::string& achievementId, double progress,
                                           std::function<void(bool ok)> onDone) = 0;
    virtual void ReportLeaderboardScore(const std::string& leaderboardId, long long score,
                                        std::function<void(bool ok)> onDone) = 0;
    // An empty id shows every leaderboard.
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

}  // namespace engine
