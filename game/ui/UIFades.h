#pragma once
#include "engine/core/Color.h"
#include "engine/time/Tween.h"

namespace engine {
class CanvasGroup;
class Graphic;
}  // namespace engine

// The HUD's fades as tweens keyed by what they fade, so a new fade of the same thing can kill the
// running one (engine::Tween::Kill(target)).

// The graphic's colour to `to` over `duration` of scaled time.
engine::TweenHandle FadeGraphic(engine::Graphic* graphic, engine::Color to, float duration);
// The group's alpha to `to` over `duration` of unscaled time, so it also runs while the game is
// paused; the running fade of the group is killed first, so the newest fade wins.
void FadeGroup(engine::CanvasGroup* group, float to, float duration);
// An offer button: shown, it takes touches and fades in; hidden, it drops them at once and fades
// out (unscaled time).
void FadeGroupTouches(engine::CanvasGroup* group, bool shown, float duration);
