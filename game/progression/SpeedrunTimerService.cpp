/*
 * Moves the active slot's speedrun record through its states as game events arrive, adds up its
 * time and signs it. A load parks an unfinished run under SceneLoading, the loaded player resumes
 * it, pause reasons stop and restart the clock, and the last quest ends it. New time enters the
 * record only when a segment closes, and only while State is still Running, so segments are closed
 * before the state changes. _activeSlotType enters both the signature and the floor keys, so it is
 * set before either is made.
 */
#include "game/progression/SpeedrunTimerService.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/crypto/Crypto.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/EnumTraits.h"
#include "game/construction/ConstructionShop.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/Shop.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/progression/SpeedrunIntegrityUtility.h"
#include "game/shell/EventBinding.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/ui/DifficultyWindow.h"
#include "game/ui/PauseUI.h"

namespace {

bool IsUnderWay(SpeedrunState state) { return state == SpeedrunState::Running || state == SpeedrunState::Paused; }

// The states whose record must carry a valid code. NotStarted has none yet and Invalidate clears
// it, so a load does not check those two.
bool IsSigned(SpeedrunState state) { return IsUnderWay(state) || state == SpeedrunState::Completed; }

SaveSlotData* ActiveSlot() {
    SaveSystem* saves = SaveSystem::Instance();
    return saves ? saves->SaveSlot() : nullptr;
}

}  // namespace

void SpeedrunTimerService::AfterInit() {
    SingletonBehaviourDontDestroy<SpeedrunTimerService>::AfterInit();
    _activeSlotType = SaveSlotTypes::Slot1;
    // A key that is already set is kept, and the file is not read then.
    if (!SpeedrunIntegrityUtility::HasKey() && engine::DataDirectory::IsSet()) {
        std::string error;
        if (!SpeedrunIntegrityUtility::LoadOrCreateKey(engine::DataDirectory::Get(), error))
            engine::Log::Warning("[SpeedrunTimerService] " + error + "; no run is timed or checked until the next start");
    }
    // Decided once here: a key set later in the session does not switch the service on.
    _enabled = SpeedrunIntegrityUtility::HasKey();
    if (!_enabled && !engine::DataDirectory::IsSet())
        engine::Log::Info("[SpeedrunTimerService] no data directory holds a speedrun key; no run is timed");
}

void SpeedrunTimerService::OnEnable() { Bind(true); }
void SpeedrunTimerService::OnDisable() { Bind(false); }

// One list serves both binding and unbinding, so the two cannot drift apart. Most reasons have a
// matching pair of events; SceneLoading is added by a transition's start and removed by
// OnPlayerStateLoaded.
void SpeedrunTimerService::Bind(bool on) {
    using S = SpeedrunTimerService;
    BindEvent(on, DifficultyWindow::OnSetDifficulty, this, ENGINE_METHOD(S::OnSetDifficulty));
    BindEvent(on, QuestSystem::OnCompleteAllQuests, this, ENGINE_METHOD(S::OnCompleteAllQuests));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(S::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(S::OnExitPause));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(S::OnOpenShop));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(S::OnCloseShop));
    BindEvent(on, ConstructionShop::OnOpenConstructionShop, this, ENGINE_METHOD(S::OnOpenConstructionShop));
    BindEvent(on, ConstructionShop::OnCloseConstructionShop, this, ENGINE_METHOD(S::OnCloseConstructionShop));
    BindEvent(on, AdsSystem::OnInterstitialDisplayStarted, this, ENGINE_METHOD(S::OnInterstitialStarted));
    BindEvent(on, AdsSystem::OnInterstitialDisplayFinished, this, ENGINE_METHOD(S::OnInterstitialFinished));
    BindEvent(on, SceneTransitor::OnTransitionStarted, this, ENGINE_METHOD(S::OnTransitionStarted));
    BindEvent(on, SaveSystem::OnPlayerStateLoaded, this, ENGINE_METHOD(S::OnPlayerStateLoaded));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(S::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(S::OnLoadSave));
}

template <class Step>
void SpeedrunTimerService::Guarded(const char* name, Step&& step) {
    if (!_enabled) return;
    SaveSlotData* slot = ActiveSlot();
    std::optional<SpeedrunPlayerData> before;
    // A copy of the record's values, not of the pointer, so that the step's changes can be undone.
    if (slot && slot->Speedrun) before = *slot->Speedrun;
    const bool hadSegment = _hasActiveSegment;
    const double segmentStart = _activeSegmentStartedAt;
    try {
        step();
    } catch (const engine::CryptoError& e) {
        if (before && slot->Speedrun) *slot->Speedrun = *before;
        _hasActiveSegment = hadSegment;
        _activeSegmentStartedAt = segmentStart;
        engine::Log::Error(std::string("[SpeedrunTimerService] ") + name + ": " + e.what() +
                           "; the run's record is left as it was");
    }
}

// ----- the record --------------------------------------------------------------------------------

SpeedrunPlayerData* SpeedrunTimerService::CurrentData() const {
    SaveSlotData* slot = ActiveSlot();
    return slot ? slot->Speedrun.get() : nullptr;
}

bool SpeedrunTimerService::TryGetCompletedResult(SpeedrunResult& result) const {
    result = {};
    const SpeedrunPlayerData* data = CurrentData();
    if (!data || data->State != SpeedrunState::Completed) return false;
    result.FinalMilliseconds = data->FinalMilliseconds;
    result.RunCode = data->FinalRunCode;
    return true;
}

// In seconds. Only differences between two readings are used, so the zero point does not matter,
// but changing the source while a segment is open would mix two clocks.
double SpeedrunTimerService::Now() const { return _realTime ? _realTime() : engine::Time::realtimeSinceStartup(); }

// Does nothing unless the run is Running and no pause reason is left, so callers set State and the
// reasons first.
void SpeedrunTimerService::StartActiveSegment() {
    SaveSlotData* slot = ActiveSlot();
    if (!slot || !slot->Speedrun || slot->Speedrun->State != SpeedrunState::Running || !_pauseReasons.empty()) return;
    // Shared ownership keeps this record alive if a load replaces the slot's, so the segment's
    // time still goes to the run it was measured for.
    _activeSegmentData = slot->Speedrun;
    _activeSegmentStartedAt = Now();
    _hasActiveSegment = true;
}

// Without an open segment this is a no-op, so callers need not check. If the record is no longer
// Running, the segment is dropped and its time is not added.
void SpeedrunTimerService::CloseActiveSegment() {
    if (!_hasActiveSegment) return;
    if (_activeSegmentData && _activeSegmentData->State == SpeedrunState::Running) {
        SpeedrunPlayerData& data = *_activeSegmentData;
        const double elapsed = std::max(0.0, Now() - _activeSegmentStartedAt);
        // The larger of record and floor is the base: 1.5 s on a record of 5000 ms with a floor of
        // 8000 gives 1500 + 8000 = 9500. The cast drops any fraction of a millisecond at each
        // close.
        data.AccumulatedMilliseconds =
            static_cast<std::int64_t>(elapsed * 1000.0) + std::max(data.AccumulatedMilliseconds, SessionFloor(data));
        SetSessionFloor(data);
    }
    _hasActiveSegment = false;
}

// The slot is part of the key, so the same run id in two slots keeps two separate floors.
std::string SpeedrunTimerService::FloorKey(const std::string& runId) const {
    return std::string(engine::EnumName(_activeSlotType)) + ":" + runId;
}

std::int64_t SpeedrunTimerService::SessionFloor(const SpeedrunPlayerData& data) const {
    if (data.RunId.empty()) return 0;
    const auto it = _sessionAccumulatedFloorByRun.find(FloorKey(data.RunId));
    return it == _sessionAccumulatedFloorByRun.end() ? 0 : it->second;
}

// Only ever raises the stored floor; a run without an entry starts from 0.
void SpeedrunTimerService::SetSessionFloor(const SpeedrunPlayerData& data) {
    if (data.RunId.empty()) return;
    std::int64_t& floor = _sessionAccumulatedFloorByRun[FloorKey(data.RunId)];
    floor = std::max(floor, data.AccumulatedMilliseconds);
}

// If 90000 ms were reached this session and a save holding 60000 is loaded, the record becomes
// 90000. The map lives in memory only, so after a restart the saved 60000 stands. The time is a
// signed field, so a run still going must be signed again afterwards.
void SpeedrunTimerService::ApplySessionFloor(SpeedrunPlayerData& data) {
    data.AccumulatedMilliseconds = std::max(data.AccumulatedMilliseconds, SessionFloor(data));
    SetSessionFloor(data);
}

// Must follow the last change to any signed field; otherwise the next check would take the
// service's own edit for a foreign one.
void SpeedrunTimerService::RefreshIntegrity(SpeedrunPlayerData& data) const {
    data.IntegrityCode = SpeedrunIntegrityUtility::CreateIntegrityCode(data, _activeSlotType);
}

bool SpeedrunTimerService::IsIntegrityValid(const SpeedrunPlayerData& data) const {
    return SpeedrunIntegrityUtility::IsIntegrityValid(&data, _activeSlotType);
}

void SpeedrunTimerService::Invalidate(SpeedrunPlayerData& data, SpeedrunInvalidReason reason) {
    // Closed while State may still be Running, so the time played up to now is kept in the record
    // and its floor.
    CloseActiveSegment();
    data.State = SpeedrunState::Invalid;
    data.InvalidReason = reason;
    data.FinalMilliseconds = 0;
    data.FinalRunCode.clear();
    // An Invalid record carries no code, and since TryStartRun accepts only NotStarted, this
    // record cannot be started again.
    data.IntegrityCode.clear();
}

void SpeedrunTimerService::SaveImmediately() const {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) return;
    // Without a PlayerManager only the metadata is saved.
    if (PlayerManager::Instance())
        saves->Save(false);
    else
        saves->SaveMetaData(false);
}

// ----- the run -----------------------------------------------------------------------------------

void SpeedrunTimerService::TryStartRun() {
    Guarded("start", [this] {
        SaveSystem* saves = SaveSystem::Instance();
        SaveData* save = saves ? saves->Data() : nullptr;
        SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
        if (!save || !slot || !slot->Speedrun || !slot->Quests || !slot->Difficulty) return;
        SpeedrunPlayerData& data = *slot->Speedrun;
        if (data.State != SpeedrunState::NotStarted) return;
        const DifficultyData& difficulty = *slot->Difficulty;
        // Free play marks the record Invalid at once, while the unmet conditions below leave it
        // NotStarted, so a later call can still start the run.
        if (difficulty.Playmode == Playmodes::Free) {
            Invalidate(data, SpeedrunInvalidReason::InvalidGameMode);
            SaveImmediately();
            return;
        }
        if (!difficulty.IsDifficultyChoosen || slot->Quests->IsQuestSystemCompleted ||
            slot->Quests->CurrentQuestNumber != 0)
            return;
        data.RunId = SpeedrunIntegrityUtility::CreateRunId();
        data.AccumulatedMilliseconds = 0;
        data.FinalMilliseconds = 0;
        data.DifficultyAtStart = difficulty.Difficulty;
        data.PlaymodeAtStart = difficulty.Playmode;
        data.StartGameVersion = engine::Services::Device().AppVersion();
        data.FinishGameVersion.clear();
        data.FinalQuestNumber = -1;
        data.ResultFormatVersion = SpeedrunPlayerData::CurrentResultFormatVersion;
        data.FinalRunCode.clear();
        data.State = SpeedrunState::Running;
        data.InvalidReason = SpeedrunInvalidReason::None;
        // Reasons left from before the run would keep StartActiveSegment from opening the first
        // segment.
        _pauseReasons.clear();
        // Set before the floor and the signature below, which are both made for this slot.
        _activeSlotType = save->ActiveSlotType;
        SetSessionFloor(data);
        StartActiveSegment();
        RefreshIntegrity(data);
        SaveImmediately();
    });
}

void SpeedrunTimerService::AddPauseReason(SpeedrunPauseReason reason) {
    Guarded("pause", [this, reason] {
        SpeedrunPlayerData* data = CurrentData();
        if (!data || !IsUnderWay(data->State)) return;
        // Reasons form a set, so a repeated one counts once. With a shop and an advert both
        // present, the first stops the clock and the second is only noted.
        const bool added = _pauseReasons.insert(reason).second;
        if (!added || data->State != SpeedrunState::Running) return;
        // Has to come before the change to Paused, or the segment's time would be lost.
        CloseActiveSegment();
        data->State = SpeedrunState::Paused;
        RefreshIntegrity(*data);
    });
}

void SpeedrunTimerService::RemovePauseReason(SpeedrunPauseReason reason) {
    Guarded("resume", [this, reason] {
        const bool removed = _pauseReasons.erase(reason) > 0;
        SpeedrunPlayerData* data = CurrentData();
        // The clock restarts only when the last reason goes: removing the advert while the shop is
        // still open changes nothing. Removing a reason that was never added is harmless.
        if (!removed || !_pauseReasons.empty() || !data || data->State != SpeedrunState::Paused) return;
        data->State = SpeedrunState::Running;
        RefreshIntegrity(*data);
        StartActiveSegment();
    });
}

void SpeedrunTimerService::HandleApplicationActivityChanged(bool isActive) {
    // Needed here because SaveImmediately below runs outside Guarded and would otherwise save even
    // with the service off.
    if (!_enabled) return;
    if (isActive) {
        RemovePauseReason(SpeedrunPauseReason::ApplicationInactive);
        return;
    }
    AddPauseReason(SpeedrunPauseReason::ApplicationInactive);
    // Saved after the pause, so the file holds the time up to the moment the player left, in case
    // the game is not resumed.
    SaveImmediately();
}

void SpeedrunTimerService::OnPrepareToSave() {
    Guarded("save", [this] {
        SpeedrunPlayerData* data = CurrentData();
        if (!data) return;
        if (data->State == SpeedrunState::Running) {
            // Closing and reopening banks the time so far without stopping the run; otherwise the
            // save would miss everything since the segment opened. A Paused run has already banked
            // its time.
            CloseActiveSegment();
            StartActiveSegment();
        }
        if (IsSigned(data->State)) RefreshIntegrity(*data);
    });
}

void SpeedrunTimerService::OnLoadSave(SaveData& save) {
    Guarded("load", [this, &save] {
        // Runs before _activeSlotType changes, so the outgoing run's time is filed under its own
        // slot's floor.
        CloseActiveSegment();
        _pauseReasons.clear();
        _hasActiveSegment = false;
        _activeSegmentData.reset();
        std::shared_ptr<SaveSlotData> slot = save.ActiveSlot();
        if (!slot) return;
        _activeSlotType = save.ActiveSlotType;
        if (!slot->Speedrun) slot->Speedrun = std::make_shared<SpeedrunPlayerData>();
        SpeedrunPlayerData& data = *slot->Speedrun;
        // Checked before the floor is applied, because raising the time would itself break the
        // saved code.
        if (IsSigned(data.State) && !IsIntegrityValid(data)) {
            engine::Log::Warning("[SpeedrunTimerService] " + std::string(engine::EnumName(_activeSlotType)) +
                                 ": the speedrun record fails its integrity check; the run no longer counts");
            Invalidate(data, SpeedrunInvalidReason::IntegrityCheckFailed);
            return;
        }
        ApplySessionFloor(data);
        // A saved Paused run is treated like a Running one, since the reasons that paused it were
        // cleared above; both end up waiting on SceneLoading alone.
        if (data.State == SpeedrunState::Paused) data.State = SpeedrunState::Running;
        if (data.State == SpeedrunState::Running) {
            // The reason set is empty after the clear: this pauses the run until the player stands
            // in the scene.
            _pauseReasons.insert(SpeedrunPauseReason::SceneLoading);
            data.State = SpeedrunState::Paused;
            RefreshIntegrity(data);
        }
    });
}

void SpeedrunTimerService::TryCompleteRun() {
    Guarded("completion", [this] {
        SaveSystem* saves = SaveSystem::Instance();
        SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
        if (!slot || !slot->Speedrun || !IsUnderWay(slot->Speedrun->State)) return;
        SpeedrunPlayerData& data = *slot->Speedrun;
        const Playmodes now = slot->Difficulty ? slot->Difficulty->Playmode : Playmodes::Story;
        // Both the mode at the start and the present one must be Story, so a switch during the run
        // ends it as Invalid.
        if (data.PlaymodeAtStart != Playmodes::Story || now != Playmodes::Story) {
            Invalidate(data, SpeedrunInvalidReason::InvalidGameMode);
            SaveImmediately();
            return;
        }
        // Checked before the segment is closed: closing changes the time, and the code is not
        // renewed until the end of this step.
        if (!IsIntegrityValid(data)) {
            Invalidate(data, SpeedrunInvalidReason::IntegrityCheckFailed);
            SaveImmediately();
            return;
        }
        QuestSystem* quests = QuestSystem::Instance();
        // Not finished yet: the run goes on untouched, and a later call can complete it.
        if (!slot->Quests || !slot->Quests->IsQuestSystemCompleted || !quests ||
            slot->Quests->CurrentQuestNumber < quests->AvailableQuestCount())
            return;
        // Adds the last stretch while the run is still Running; a Paused run has no open segment
        // and keeps its banked time.
        CloseActiveSegment();
        data.FinalMilliseconds = data.AccumulatedMilliseconds;
        data.FinalQuestNumber = slot->Quests->CurrentQuestNumber;
        data.FinishGameVersion = engine::Services::Device().AppVersion();
        data.ResultFormatVersion = SpeedrunPlayerData::CurrentResultFormatVersion;
        data.State = SpeedrunState::Completed;
        data.FinalRunCode = SpeedrunIntegrityUtility::CreateFinalRunCode(&data);
        // Comes last because the final time, the state and the run code are themselves signed.
        RefreshIntegrity(data);
        SaveImmediately();
    });
}
