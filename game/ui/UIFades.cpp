/*
 * Starts the fades of single graphics and whole canvas groups. The two group functions share one
 * path that stops the old fade before starting the next, while a graphic's fade leaves that to its
 * caller.
 */
#include "game/ui/UIFades.h"

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "game/shell/windows/Window.h"

engine::TweenHandle FadeGraphic(engine::Graphic* graphic, engine::Color to, float duration) {
    // The tween outlives this call, so its callbacks hold a Ref and check it at each use instead
    // of keeping the raw pointer.
    engine::Ref<engine::Graphic> ref = graphic;
    engine::TweenHandle tween = engine::Tween::To([ref] { return ref.Get() ? ref.Get()->color() : engine::Color{}; },
                                                  [ref](engine::Color c) {
                                                      if (engine::Graphic* g = ref.Get()) g->SetColor(c);
                                                  },
                                                  to, duration);
    // The target is the key by which Tween::Kill finds this fade.
    tween->SetEase(engine::Ease::Linear).SetTarget(graphic).SetLink(graphic);
    return tween;
}

void FadeGroup(engine::CanvasGroup* group, float to, float duration) {
    // Two running fades would both write the alpha and pull it in different directions.
    engine::Tween::Kill(group);
    FadeCanvasGroupUnscaled(group, to, duration);
}

void FadeGroupTouches(engine::CanvasGroup* group, bool shown, float duration) {
    // Touches switch at once rather than with the alpha, so a button that is fading out can no
    // longer be pressed. The group is used unchecked and must not be null.
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
    FadeGroup(group, shown ? 1.0f : 0.0f, duration);
}
