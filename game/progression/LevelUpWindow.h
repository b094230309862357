#pragma once
#include "engine/core/Event.h"
#include "game/shell/windows/Window.h"

// The level-up screen. Its money reward goes to the slot's wallet.
class LevelUpWindow : public Window {
public:
    static inline engine::Event<int> AddPlayerLevelRewardWindow;
    // The window finished opening, and hid again.
    static inline engine::Event<> OnShowLevelWindow;
    static inline engine::Event<> OnCloseWindow;
};
