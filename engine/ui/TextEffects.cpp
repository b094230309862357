#include "engine/ui/TextEffects.h"

namespace engine {

void Shadow::SetEffectColor(Color c) {
    effectColor_ = c;
    SetDirty();
}

void Shadow::SetEffectDistance(Vector2 d) {
    effectDistance_ = d;
    SetDirty();
}

void Shadow::SetUseGraphicAlpha(bool v) {
    useGraphicAlpha_ = v;
    SetDirty();
}

}  // namespace engine
