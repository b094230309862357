#pragma once
#include "engine/core/Color.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;
struct UiDrawCommand;
class UiDrawBuilder;

// Something a canvas draws: a colour, whether it takes pointer hits, and a tint that Selectable
// transitions and cross-fades change without touching the colour the game set.
class Graphic : public UIBehaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v);

    // The multiplier a Selectable's colour transition and CrossFade* apply.
    Color tintColor() const { return tint_; }
    void SetTintColor(Color c);
    // Fades the tint (rgb, alpha or both) over duration seconds; 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // colour x tint x canvas-group alpha: what the renderer draws.
    Color EffectiveColor() const;
    // Drawn at all: active, enabled, and not faded out by its groups.
    bool IsVisible() const;

    // Adds this graphic's draw commands (geometry in screen pixels) to a canvas's list.
    virtual void Populate(UiDrawBuilder& builder) const = 0;

    // Steps a cross-fade. The World calls it only for graphics that have faded: of the hundreds
    // a screen holds, a frame passes over the few that ever fade rather than all of them.
    void Update() override;
    using UpdatesOnDemand = Graphic;

protected:
    Graphic() = default;

private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();
    Color fadeFrom_ = Color::white();
    Color fadeTo_ = Color::white();
    float fadeDuration_ = 0;
    float fadeElapsed_ = 0;
    bool fadeUnscaled_ = true;
    bool fading_ = false;
};

}  // namespace engine
