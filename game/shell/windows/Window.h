#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class CanvasGroup;
}

// Fades a group to `alpha` over `seconds` of unscaled time, so the fade runs while the game is
// stopped; the tween belongs to the group and dies with it.
void FadeCanvasGroupUnscaled(engine::CanvasGroup* group, float alpha, float seconds);

// Base of the game's screens: fades a screen in and out and switches its input on and off. There
// is no window stack; a hidden window stays active as a transparent group that ignores touches.
class Window : public engine::Behaviour {
public:
    // Both finish a fade still running on the group, fade over 0.2 s of unscaled time (so they
    // work while the game is stopped), switch input at once and settle the final state 0.2 s of
    // game time later. A call cancels the previous call's pending final state.
    virtual void Show();
    virtual void Hide();

    // Finds the group on the window's own object when none was set.
    bool TryGetCanvasGroup();
    void SetCanvasGroup(engine::CanvasGroup* group);

protected:
    Window() = default;

    engine::Ref<engine::CanvasGroup> _canvasGroup;

private:
    void FadeTo(float alpha, bool interactive);

    // Without cancelling it, a Show's final step would run after a Hide that came within 0.2 s
    // and leave the hidden window touchable.
    engine::RoutineHandle _pendingFinalState;
};
