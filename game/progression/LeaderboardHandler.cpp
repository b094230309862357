/*
 * Keeps the best survival score in the save data and sends it to the leaderboard until a report
 * succeeds. Clock, load and focus events lead to UpdateBestScore, which raises the stored score
 * and marks it pending; TrySyncLeaderboardScore sends it, and OnReported clears the mark or sets
 * up a retry. The pending mark lives in the save data, while the in-progress flag, the hold time
 * and the sign-in count last only for this run. Saves are gathered behind a short delay.
 */
#include "game/progression/LeaderboardHandler.h"

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "game/progression/AchievementsHandler.h"
#include "game/progression/GamesServiceSettings.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"

namespace {

// These names are the keys by which a timer is started, looked up and cancelled, so each use has
// to share the same constant.
constexpr const char* kFlushName = "FlushScheduledSave";
constexpr const char* kSyncName = "TrySyncLeaderboardScore";

SaveData* Tree() {
    SaveSystem* saves = SaveSystem::Instance();
    return saves ? saves->Data() : nullptr;
}

}  // namespace

std::int64_t LeaderboardHandler::SurvivalScore(int day, int hour, int minute) {
    // Day 3 at 14:30 is 870 minutes, about 0.604 of a day; 3.604 times 10, rounded down, scores
    // 36.
    const float days = static_cast<float>(minute + hour * TimeSystem::MinutesInHour) / 1440.0f + static_cast<float>(day);
    return static_cast<std::int64_t>(std::floor(days * 10.0f));
}

const std::string& LeaderboardHandler::LeaderboardId() const {
    return _leaderboardId ? *_leaderboardId : GamesServiceSettings::Content().LeaderboardId;
}

void LeaderboardHandler::AfterInit() {
    SingletonBehaviourDontDestroy<LeaderboardHandler>::AfterInit();
    UpdateBestScore();
}

void LeaderboardHandler::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewHour, this, &LeaderboardHandler::OnNewHour);
    BindEvent(on, TimeSystem::OnNewDay, this, &LeaderboardHandler::OnNewDay);
    BindEvent(on, SaveSystem::OnPlayerStateLoaded, this, &LeaderboardHandler::OnPlayerStateLoaded);
    BindEvent(on, AchievementsHandler::OnGpgsAuthenticated, this, &LeaderboardHandler::OnGpgsAuthenticated);
}

void LeaderboardHandler::OnEnable() { Bind(true); }

void LeaderboardHandler::OnDisable() {
    Bind(false);
    // Writes now instead of leaving a delayed save to a disabled component.
    FlushScheduledSave();
}

void LeaderboardHandler::OnApplicationFocus(bool focused) {
    if (focused) {
        UpdateBestScore();
        TrySyncLeaderboardScore();
    } else {
        FlushScheduledSave();
    }
}

void LeaderboardHandler::OnApplicationPause(bool paused) {
    if (paused) FlushScheduledSave();
}

void LeaderboardHandler::OnNewHour(int) { UpdateBestScore(); }
void LeaderboardHandler::OnNewDay(int) { UpdateBestScore(); }

void LeaderboardHandler::OnPlayerStateLoaded() {
    UpdateBestScore();
    TrySyncLeaderboardScore();
}

void LeaderboardHandler::UpdateBestScore() {
    SaveData* data = Tree();
    TimeSystem* clock = TimeSystem::Instance();
    if (!data || !clock || clock->IsDestroyed()) return;
    const std::int64_t score = SurvivalScore(clock->ActiveDay(), clock->ActiveHour(), clock->ActiveMinute());
    // An equal score stops here too, so the hourly calls cause a save and a report only when the
    // best really rises.
    if (score <= data->BestSurvivalLeaderboardScore) return;
    data->BestSurvivalLeaderboardScore = score;
    data->IsLeaderboardScorePending = true;
    ScheduleSave();
    TrySyncLeaderboardScore();
}

void LeaderboardHandler::TrySyncLeaderboardScore() {
    if (_isSyncInProgress) return;
    if (engine::Time::realtimeSinceStartup() < _nextSyncAttemptTime) return;
    engine::IGamesService& games = engine::Services::Games();
    if (!games.IsSignedIn()) return;
    SaveData* data = Tree();
    if (!data || !data->IsLeaderboardScorePending || data->BestSurvivalLeaderboardScore <= 0) return;
    // Raised before the call: if the answer came back at once, raising it afterwards would leave
    // it set and block later reports.
    _isSyncInProgress = true;
    const std::int64_t score = data->BestSurvivalLeaderboardScore;
    const int generation = _authenticationGeneration;
    // The answer may come after this object is gone; the reference lets the callback notice that
    // and drop it.
    engine::Ref<LeaderboardHandler> self(this);
    games.ReportLeaderboardScore(LeaderboardId(), score, [self, score, generation](bool ok) {
        if (LeaderboardHandler* handler = self.Get(); handler && !handler->IsDestroyed())
            handler->OnReported(score, generation, ok);
    });
}

void LeaderboardHandler::OnReported(std::int64_t score, int generation, bool ok) {
    // Lowered before anything else, or the sync calls below would return at their first check.
    _isSyncInProgress = false;
    SaveData* data = Tree();
    if (!data) return;
    if (ok) {
        // A better score reached meanwhile, or a sign-in since, still has to go out.
        if (data->BestSurvivalLeaderboardScore == score && generation == _authenticationGeneration)
            data->IsLeaderboardScorePending = false;
        ScheduleSave();
        // If 36 was confirmed while the best rose to 37, the mark is still set and this sends 37.
        // Otherwise the call ends at the pending check.
        TrySyncLeaderboardScore();
        return;
    }
    data->IsLeaderboardScorePending = true;
    ScheduleSave();
    _nextSyncAttemptTime = engine::Time::realtimeSinceStartup() + SyncRetryDelay;
    // One retry timer is enough; a second failure while it waits only moves the hold time, which
    // RetrySync reads again.
    if (!IsInvoking(kSyncName)) Invoke(kSyncName, SyncRetryDelay, [this] { RetrySync(); });
}

void LeaderboardHandler::RetrySync() {
    // The callback runs on scaled time, the hold on real time (see the achievements' retry).
    const double wait = _nextSyncAttemptTime - engine::Time::realtimeSinceStartup();
    // At double game speed the 15 seconds end after 7.5 real ones, so the timer is set again for
    // the remaining 7.5.
    if (wait > 0.0) {
        Invoke(kSyncName, static_cast<float>(wait), [this] { RetrySync(); });
        return;
    }
    TrySyncLeaderboardScore();
}

void LeaderboardHandler::OnGpgsAuthenticated() {
    // Counted even without a score, so an answer to a report sent before this sign-in cannot clear
    // the mark set below.
    ++_authenticationGeneration;
    SaveData* data = Tree();
    if (!data || data->BestSurvivalLeaderboardScore <= 0) return;
    data->IsLeaderboardScorePending = true;
    ScheduleSave();
    TrySyncLeaderboardScore();
}

void LeaderboardHandler::ScheduleSave() {
    // The first request starts the delay and later ones join it, without pushing the write back.
    if (_isSaveScheduled) return;
    _isSaveScheduled = true;
    Invoke(kFlushName, SaveDelay, [this] { FlushScheduledSave(); });
}

void LeaderboardHandler::FlushScheduledSave() {
    _isSaveScheduled = false;
    // An early flush also removes the waiting timer, which would otherwise write a second time.
    CancelInvoke(kFlushName);
    if (SaveSystem* saves = SaveSystem::Instance(); saves && !saves->IsDestroyed()) saves->SaveMetaData(false);
}
