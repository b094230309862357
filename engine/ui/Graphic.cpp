/*
 * Keeps a graphic's colour and tint, marks it for redraw when they change, and steps fades of the
 * tint. CrossFadeColor stores the end points, then Update moves the tint until the time is up.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    SetVisualDirty();
}

void Graphic::SetRaycastTarget(bool v) {
    if (v == raycastTarget_) return;
    raycastTarget_ = v;
    SetVisualDirty();
}

void Graphic::SetTintColor(Color c) {
    // Cleared before the comparison, so setting even the current tint stops a running fade.
    fading_ = false;
    if (c == tint_) return;
    tint_ = c;
    SetVisualDirty();
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    // Channels not selected keep their current tint.
    Color to = tint_;
    if (useRGB) {
        to.r = target.r;
        to.g = target.g;
        to.b = target.b;
    }
    if (useAlpha) to.a = target.a;
    if (duration <= 0 || !isActiveAndEnabled()) {
        SetTintColor(to);
        return;
    }
    // Starting from the current tint lets a new fade take over midway without a jump.
    fadeFrom_ = tint_;
    fadeTo_ = to;
    fadeDuration_ = duration;
    fadeElapsed_ = 0;
    fadeUnscaled_ = ignoreTimeScale;
    fading_ = true;
    RequestUpdates();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(Color(0, 0, 0, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::Update() {
    if (!fading_) return;
    fadeElapsed_ += fadeUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    float t = fadeDuration_ > 0 ? fadeElapsed_ / fadeDuration_ : 1.0f;
    tint_ = Color::Lerp(fadeFrom_, fadeTo_, t);
    SetVisualDirty();
    if (t >= 1.0f) fading_ = false;
}

Color Graphic::EffectiveColor() const {
    Color c = color_ * tint_;
    // The group contributes only alpha; colour and tint multiply per channel.
    c.a *= CanvasGroup::Resolve(gameObject()).alpha;
    return c;
}

bool Graphic::IsVisible() const { return isActiveAndEnabled() && EffectiveColor().a > 0.0f; }

}  // namespace engine
