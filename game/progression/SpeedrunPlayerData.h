#pragma once
#include "engine/storage/EnumTraits.h"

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

// The slot's speedrun timer and run code.
class SpeedrunPlayerData {
public:
    SpeedrunState State = SpeedrunState::NotStarted;
    SpeedrunInvalidReason InvalidReason = SpeedrunInvalidReason::None;

    template <class A>
    void Serialize(A& a) {
        a("State", State);
        a("InvalidReason", InvalidReason);
    }
};
