#pragma once
#include "engine/core/Event.h"
#include "game/shell/windows/Window.h"

// The game-over screen. Reviving for money pays from the slot's wallet first.
class GameOverUI : public Window {
public:
    static inline engine::Event<int> OnRemoveMoney;
    // The player was revived (for money or an advert).
    static inline engine::Event<> OnRevive;
};
