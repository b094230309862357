/*
 * Each shadow setter stores its value, then marks the visuals dirty, even when the value is
 * unchanged.
 */
#include "engine/ui/TextEffects.h"

namespace engine {

void Shadow::SetEffectColor(Color c) {
    effectColor_ = c;
    SetVisualDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
    effectDistance_ = d;
    SetVisualDirty();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    SetVisualDirty();
}

}  // namespace engine
