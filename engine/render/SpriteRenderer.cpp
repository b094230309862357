/*
 * Bounds a sprite by a box with no depth, carried through its object's transform.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    Bounds local({0, 0, 0}, {size_.x, size_.y, 0});
    return local.Transformed(LocalToWorldMatrix(*transform()));
}

}  // namespace engine
