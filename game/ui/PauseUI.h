#pragma once
#include "engine/core/Event.h"
#include "game/shell/Window.h"

// The pause menu. The whole scene pauses while it is open.
class PauseUI : public Window {
public:
    static inline engine::Event<> OnEnterPause;
    static inline engine::Event<> OnExitPause;
    // The sound or music switch of the menu changed.
    static inline engine::Event<> OnChangeSound;
};
