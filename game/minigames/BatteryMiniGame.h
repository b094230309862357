#pragma once
#include "engine/core/Event.h"
#include "game/minigames/MiniGame.h"
#include "game/progression/Quest.h"

// The battery box: batteries placed into a powered device's slots. So far only its report of a solved game,
// which the story hears.
class BatteryMiniGame : public MiniGame {
public:
    // Solved, with the quest kind it solves (InsertItems).
    static inline engine::Event<QuestActionTypes> OnCompleteMiniGame;
};
