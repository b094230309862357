#pragma once
#include "engine/core/Event.h"
#include "game/shell/windows/Window.h"

// The pause menu. The whole scene pauses while it is open.
class PauseUI : public Window {
public:
    static inline engine::Event<> OnEnterPause;
    static inline engine::Event<> OnExitPause;
    // The sound or music switch of the menu changed.
    static inline engine::Event<> OnChangeSound;
    // The joystick-mode button: true for the dynamic stick.
    static inline engine::Event<bool> OnChangeJoystick;
    // The stuck action was confirmed and no driven vehicle could be recovered instead.
    static inline engine::Event<> OnStuckedTeleport;
    // The menu was left by its continue or shop button; the sensitivity slider may have moved.
    static inline engine::Event<> OnChangeSensitivity;
    // The automatic pick-up switch, with its new state.
    static inline engine::Event<bool> OnChangeAutopickup;
    // The cursor switch, with its new state.
    static inline engine::Event<bool> OnChangeCursor;
};
