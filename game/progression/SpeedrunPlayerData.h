#pragma once
#include <cstdint>
#include <string>

#include "engine/storage/EnumTraits.h"
#include "game/shell/difficulty/Difficulties.h"

enum class SpeedrunState {
    NotStarted = 0,
    Running = 1,
    Paused = 2,
    Completed = 3,
    Invalid = 4,
};
ENGINE_ENUM_NAMES(SpeedrunState, NotStarted, Running, Paused, Completed, Invalid)

// Why a run no longer counts.
enum class SpeedrunInvalidReason {
    None = 0,
    LegacySave = 1,
    InvalidGameMode = 2,
    IntegrityCheckFailed = 3,
};
ENGINE_ENUM_NAMES(SpeedrunInvalidReason, None, LegacySave, InvalidGameMode, IntegrityCheckFailed)

// The slot's speedrun: its state, its time and, once finished, the code that proves it. Every field
// enters the integrity code, so a record edited in the file fails its check at the next load.
class SpeedrunPlayerData {
public:
    static constexpr int CurrentResultFormatVersion = 2;

    SpeedrunState State = SpeedrunState::NotStarted;
    SpeedrunInvalidReason InvalidReason = SpeedrunInvalidReason::None;
    std::string RunId;
    std::int64_t AccumulatedMilliseconds = 0;
    std::int64_t FinalMilliseconds = 0;
    Difficulties DifficultyAtStart = Difficulties::Normal;
    Playmodes PlaymodeAtStart = Playmodes::Story;
    std::string StartGameVersion;
    std::string FinishGameVersion;
    int FinalQuestNumber = -1;
    int ResultFormatVersion = CurrentResultFormatVersion;
    std::string IntegrityCode;
    std::string FinalRunCode;

    template <class A>
    void Serialize(A& a) {
        a("State", State);
        a("InvalidReason", InvalidReason);
        a("RunId", RunId);
        a("AccumulatedMilliseconds", AccumulatedMilliseconds);
        a("FinalMilliseconds", FinalMilliseconds);
        a("DifficultyAtStart", DifficultyAtStart);
        a("PlaymodeAtStart", PlaymodeAtStart);
        a("StartGameVersion", StartGameVersion);
        a("FinishGameVersion", FinishGameVersion);
        a("FinalQuestNumber", FinalQuestNumber);
        a("ResultFormatVersion", ResultFormatVersion);
        a("IntegrityCode", IntegrityCode);
        a("FinalRunCode", FinalRunCode);
    }
};
