#pragma once
#include "engine/core/Event.h"
#include "game/minigames/MiniGame.h"
#include "game/progression/Quest.h"

// The cable game: cut cables joined in a cabinet. So far only its report of a solved game,
// which the story hears.
class ConnectCablesMiniGame : public MiniGame {
public:
    // Solved, with the quest kind it solves (ConnectCabels).
    static inline engine::Event<QuestActionTypes> OnCompleteMiniGame;
};
