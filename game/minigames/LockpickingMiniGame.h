#pragma once
#include "engine/core/Event.h"
#include "game/minigames/MiniGame.h"
#include "game/progression/Quest.h"

// The lock picking game: a padlock picked with the knife. So far only its report of a solved game,
// which the story hears.
class LockpickingMiniGame : public MiniGame {
public:
    // Solved, with the quest kind it solves (Lockpicking).
    static inline engine::Event<QuestActionTypes> OnCompleteMiniGame;
};
