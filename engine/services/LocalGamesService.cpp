#include "engine/services/LocalGamesService.h"

#include "engine/core/Log.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

void LocalGamesService::SignIn(std::function<void(SignInStatus)> onDone) {
    Log::Info("[LocalGamesService] no games service in this build");
    DeliverCallback(Delivery::NextDrain, std::move(onDone), SignInStatus::Failed);
}

void LocalGamesService::ReportAchievementProgress(const std::string& achievementId, double,
                                                  std::function<void(bool ok)> onDone) {
    Log::Info("[LocalGamesService] achievement \"" + achievementId + "\" not reported: not available");
    DeliverCallback(Delivery::NextDrain, std::move(onDone), false);
}

void LocalGamesService::ReportLeaderboardScore(const std::string& leaderboardId, long long,
                                               std::function<void(bool ok)> onDone) {
    Log::Info("[LocalGamesService] score for \"" + leaderboardId + "\" not reported: not available");
    DeliverCallback(Delivery::NextDrain, std::move(onDone), false);
}

void LocalGamesService::ShowLeaderboard(const std::string&) {
    Log::Info("[LocalGamesService] no leaderboard screen in this build");
}

}  // namespace engine
