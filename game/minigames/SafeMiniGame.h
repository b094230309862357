#pragma once
#include "engine/core/Event.h"
#include "game/minigames/MiniGame.h"
#include "game/progression/Quest.h"

// The code safe: a safe opened with a code found elsewhere. So far only its report of a solved game,
// which the story hears.
class SafeMiniGame : public MiniGame {
public:
    // Solved, with the quest kind it solves (EnterCode).
    static inline engine::Event<QuestActionTypes> OnCompleteMiniGame;
};
