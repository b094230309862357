#pragma once
#include "engine/core/Event.h"
#include "engine/storage/EnumTraits.h"

enum class MiniGameTypes {
    Battery = 0,
    Cabel = 1,
    Lockpick = 2,
    Safe = 3,
    Fishing = 4,
};
ENGINE_ENUM_NAMES(MiniGameTypes, Battery, Cabel, Lockpick, Safe, Fishing)

// A mini-game session (battery, cable, lock, safe, fishing). So far only the two announcements
// the rest of the game listens to.
class MiniGame {
public:
    static inline engine::Event<MiniGameTypes> OnStartMiniGame;
    static inline engine::Event<MiniGameTypes> OnFinishMiniGame;
};
