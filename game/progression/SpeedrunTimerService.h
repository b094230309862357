#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "game/progression/SpeedrunPlayerData.h"
#include "game/progression/SpeedrunTimeFormatter.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"
#include "game/shell/save/SaveSlotTypes.h"
#include "game/shell/scenes/SceneNames.h"

class SaveData;

// A finished speedrun: its time and the code that proves it.
struct SpeedrunResult {
    std::int64_t FinalMilliseconds = 0;
    std::string RunCode;
};

// What stops the clock; it runs only while none is present.
enum class SpeedrunPauseReason {
    PauseUI = 0,
    MainShop = 1,
    ConstructionShop = 2,
    InterstitialAd = 3,
    ApplicationInactive = 4,
    SceneLoading = 5,
};

// Times every Story game in real time, from the difficulty's accept to the last quest, and keeps
// the slot's record signed (SpeedrunIntegrityUtility). Lives on the persistent "Systems" object
// that start-up creates.
//
// The clock is a chain of segments: one is open while the run is Running with no pause reason, and
// its real time is added to the record when it closes (a pause, a save, the end). Within one
// session a reload of an older save of the same run never lowers its time (the session floor).
// Without the installation's key (SpeedrunIntegrityUtility) the service does nothing at all that
// session, so every record stays as it was loaded.
class SpeedrunTimerService : public SingletonBehaviourDontDestroy<SpeedrunTimerService> {
public:
    // The finished run of the active slot; false (and an empty result) otherwise.
    bool TryGetCompletedResult(SpeedrunResult& result) const;
    // The active slot's record; nullptr without a save system or slot.
    SpeedrunPlayerData* CurrentData() const;
    // False when the key could not be had at start: nothing is timed this session.
    bool IsEnabled() const { return _enabled; }
    bool IsPaused(SpeedrunPauseReason reason) const { return _pauseReasons.count(reason) > 0; }
    bool HasActiveSegment() const { return _hasActiveSegment; }

    // Tests: the real time in seconds since start (the engine's by default).
    void SetRealTimeSource(std::function<double()> source) { _realTime = std::move(source); }

    void TryStartRun();
    void TryCompleteRun();
    void AddPauseReason(SpeedrunPauseReason reason);
    void RemovePauseReason(SpeedrunPauseReason reason);
    void HandleApplicationActivityChanged(bool isActive);
    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    void OnPlayerStateLoaded() { RemovePauseReason(SpeedrunPauseReason::SceneLoading); }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override { HandleApplicationActivityChanged(!paused); }
    void OnApplicationFocus(bool focused) override { HandleApplicationActivityChanged(focused); }

protected:
    void AfterInit() override;

private:
    void Bind(bool on);
    double Now() const;
    void StartActiveSegment();
    void CloseActiveSegment();
    std::string FloorKey(const std::string& runId) const;
    std::int64_t SessionFloor(const SpeedrunPlayerData& data) const;
    void SetSessionFloor(const SpeedrunPlayerData& data);
    void ApplySessionFloor(SpeedrunPlayerData& data);
    void RefreshIntegrity(SpeedrunPlayerData& data) const;
    bool IsIntegrityValid(const SpeedrunPlayerData& data) const;
    void Invalidate(SpeedrunPlayerData& data, SpeedrunInvalidReason reason);
    void SaveImmediately() const;
    // Runs one step; a failure of the crypto library puts the record back as it was before the
    // step, with one log line, instead of failing the save or load that called it.
    template <class Step>
    void Guarded(const char* name, Step&& step);

    void OnSetDifficulty() { TryStartRun(); }
    void OnCompleteAllQuests() { TryCompleteRun(); }
    void OnEnterPause() { AddPauseReason(SpeedrunPauseReason::PauseUI); }
    void OnExitPause() { RemovePauseReason(SpeedrunPauseReason::PauseUI); }
    void OnOpenShop() { AddPauseReason(SpeedrunPauseReason::MainShop); }
    void OnCloseShop() { RemovePauseReason(SpeedrunPauseReason::MainShop); }
    void OnOpenConstructionShop() { AddPauseReason(SpeedrunPauseReason::ConstructionShop); }
    void OnCloseConstructionShop() { RemovePauseReason(SpeedrunPauseReason::ConstructionShop); }
    void OnInterstitialStarted() { AddPauseReason(SpeedrunPauseReason::InterstitialAd); }
    void OnInterstitialFinished() { RemovePauseReason(SpeedrunPauseReason::InterstitialAd); }
    void OnTransitionStarted(SceneNames) { AddPauseReason(SpeedrunPauseReason::SceneLoading); }

    bool _enabled = false;
    std::set<SpeedrunPauseReason> _pauseReasons;
    std::map<std::string, std::int64_t> _sessionAccumulatedFloorByRun;
    double _activeSegmentStartedAt = 0;
    std::shared_ptr<SpeedrunPlayerData> _activeSegmentData;
    bool _hasActiveSegment = false;
    SaveSlotTypes _activeSlotType = SaveSlotTypes::Slot1;
    std::function<double()> _realTime;
};
