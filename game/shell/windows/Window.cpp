/*
 * Fades a screen's canvas group and switches its input. Show and Hide find the group, finish a
 * running tween and pass the target state to FadeTo, which starts the fade on unscaled time and
 * schedules a routine that sets the same values once more.
 */
#include "game/shell/windows/Window.h"

#include "engine/core/GameObject.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"

using engine::CanvasGroup;
using engine::Ref;

void Window::SetCanvasGroup(CanvasGroup* group) { _canvasGroup = group; }

bool Window::TryGetCanvasGroup() {
    if (_canvasGroup) return true;
    if (auto* group = GetComponent<CanvasGroup>()) _canvasGroup = group;
    return _canvasGroup.IsAlive();
}

void Window::Show() {
    if (!TryGetCanvasGroup()) return;
    // A fade-out still running jumps to its end first, then the fade-in starts from nothing.
    engine::Tween::Complete(_canvasGroup.Get());
    // This must follow Complete, which would otherwise overwrite the zero with the old tween's end
    // value.
    _canvasGroup->SetAlpha(0.0f);
    FadeTo(1.0f, true);
}

void Window::Hide() {
    if (!TryGetCanvasGroup()) return;
    engine::Tween::Complete(_canvasGroup.Get());
    FadeTo(0.0f, false);
}

void FadeCanvasGroupUnscaled(CanvasGroup* group, float alpha, float seconds) {
    Ref<CanvasGroup> target = group;
    engine::Tween::To([target] { return target ? target->alpha() : 0.0f; },
                      [target](float a) {
                          if (target) target->SetAlpha(a);
                      },
                      alpha, seconds)
        ->SetUpdate(true)
        .SetTarget(group)
        .SetLink(group);
}

// Callers must have passed TryGetCanvasGroup first, because the group is used here without a null
// check.
void Window::FadeTo(float alpha, bool interactive) {
    CanvasGroup* group = _canvasGroup.Get();
    Ref<CanvasGroup> target = group;
    FadeCanvasGroupUnscaled(group, alpha, GlobalConstants::DELAY_02);
    group->SetInteractable(interactive);
    group->SetBlocksRaycasts(interactive);

    // The old final step is dropped before the check for an active window, so it cannot undo this
    // call even when no new one is scheduled.
    StopRoutine(_pendingFinalState);
    _pendingFinalState = {};
    // An inactive window cannot run routines; its fade still lands on the same values.
    if (!isActiveAndEnabled()) return;
    _pendingFinalState = StartRoutine(KVQLibrary::DelayedCall(
        [target, alpha, interactive] {
            // The group may be destroyed during the delay.
            if (!target) return;
            target->SetAlpha(alpha);
            target->SetInteractable(interactive);
            target->SetBlocksRaycasts(interactive);
        },
        GlobalConstants::DELAY_02));
}
