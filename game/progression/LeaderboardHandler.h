#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/shell/SingletonBehaviourDontDestroy.h"

// Reports the best survival score to the games service's leaderboard. Lives on the persistent
// "Systems" object that start-up creates.
//
// The score is the longest game time reached in any slot, in tenths of a game day. The best one and
// whether the service has confirmed it are kept in the save's global part, so a score reached
// offline goes out at the first signed-in moment of a later run. One report is on its way at a
// time; a failure holds the next one for 15 real seconds; every sign-in reports the best again.
class LeaderboardHandler : public SingletonBehaviourDontDestroy<LeaderboardHandler> {
public:
    static constexpr float SyncRetryDelay = 15.0f;
    static constexpr float SaveDelay = 0.5f;

    // One point per 144 game minutes, 10 a game day; worked out in single precision, as the
    // service has always been sent it.
    static std::int64_t SurvivalScore(int day, int hour, int minute);

    // The running slot's score against the best (nothing without a save tree or a game clock).
    void UpdateBestScore();
    void TrySyncLeaderboardScore();
    void FlushScheduledSave();
    void OnGpgsAuthenticated();
    void OnNewHour(int hour);
    void OnNewDay(int day);
    void OnPlayerStateLoaded();

    // The content's leaderboard id unless set (tests).
    void SetLeaderboardId(std::string id) { _leaderboardId = std::move(id); }
    const std::string& LeaderboardId() const;

    bool IsSyncInProgress() const { return _isSyncInProgress; }
    bool IsSaveScheduled() const { return _isSaveScheduled; }
    int AuthenticationGeneration() const { return _authenticationGeneration; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

protected:
    void AfterInit() override;

private:
    void Bind(bool subscribe);
    void ScheduleSave();
    void OnReported(std::int64_t score, int generation, bool ok);
    void RetrySync();

    bool _isSyncInProgress = false;
    bool _isSaveScheduled = false;
    // Real seconds since start before which no report goes out.
    double _nextSyncAttemptTime = 0.0;
    // Sign-ins seen in this run: a success that belongs to an earlier one leaves the flag set.
    int _authenticationGeneration = 0;
    std::optional<std::string> _leaderboardId;
};
