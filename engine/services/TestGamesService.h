/*
 * Stands in for a games platform: requests are recorded at the call, and the scripted answer goes
 * out through the chosen delivery. Answers are copied at the call too, so a test may change
 * signInStatus or reportResult for the next request while earlier ones are still queued.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/IGamesService.h"
#include "engine/services/ServiceDelivery.h"

namespace engine {

// A scripted games service that records reports and answers as told.
class TestGamesService : public IGamesService {
public:
    struct AchievementReport {
        std::string id;
        double progress = 0;
    };
    struct ScoreReport {
        std::string leaderboardId;
        long long score = 0;
    };

    void SignIn(std::function<void(SignInStatus)> onDone) override {
        ++signInCalls;
        SignInStatus status = signInStatus;
        Deliver(delivery, [this, status, onDone = std::move(onDone), alive = lifetime_.Watch()] {
            if (alive.expired()) return;
            // Updated before onDone, so the callback can rely on IsSignedIn(). A later sign-in
            // that does not succeed sets it back to false.
            signedIn = status == SignInStatus::Success;
            if (onDone) onDone(status);
        });
    }
    bool IsSignedIn() const override { return signedIn; }
    void ReportAchievementProgress(const std::string& achievementId, double progress,
                                   std::function<void(bool ok)> onDone) override {
        // Recorded whatever the sign-in state or reportResult, so a test also sees reports that
        // are answered with a failure.
        achievements.push_back({achievementId, progress});
        DeliverCallback(delivery, std::move(onDone), reportResult);
    }
    void ReportLeaderboardScore(const std::string& leaderboardId, long long score,
                                std::function<void(bool ok)> onDone) override {
        scores.push_back({leaderboardId, score});
        DeliverCallback(delivery, std::move(onDone), reportResult);
    }
    void ShowLeaderboard(const std::string& leaderboardId) override {
        leaderboardsShown.push_back(leaderboardId);
    }

    Delivery delivery = Delivery::NextDrain;
    SignInStatus signInStatus = SignInStatus::Success;
    bool reportResult = true;

    bool signedIn = false;
    int signInCalls = 0;
    std::vector<AchievementReport> achievements;
    std::vector<ScoreReport> scores;
    std::vector<std::string> leaderboardsShown;

private:
    Lifetime lifetime_;
};

}  // namespace engine
