#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

// A drop shadow under the graphic on the same object: plain data the renderer reads from the
// draw list (a copy of the graphic offset by effectDistance, in effectColor).
class Shadow : public UIBehaviour {
public:
    Color effectColor() const { return effectColor_; }
    void SetEffectColor(Color c);
    // In canvas units; y up.
    Vector2 effectDistance() const { return effectDistance_; }
    void SetEffectDistance(Vector2 d);
    // The effect's alpha is multiplied by the graphic's.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool v);

private:
    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

// Four copies at (+-x, +-y) of effectDistance around the graphic. (Named apart from the render
// layer's Outline, the highlight rim around 3D objects.)
class UiOutline : public Shadow {};

}  // namespace engine
