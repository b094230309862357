/*
 * Measures the active scene once, then answers whether a position is close enough to it.
 * OfActiveScene collects the enabled terrains or, failing those, one box around the scene's
 * renderers, and Contains tests against whichever was found. The terrains are kept as raw
 * pointers, so a result must not be used after they are destroyed.
 */
#include "game/shell/scenes/LocationBounds.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

LocationBounds LocationBounds::OfActiveScene() {
    LocationBounds bounds;
    for (engine::TerrainCollider* terrain : engine::FindObjectsOfType<engine::TerrainCollider>())
        if (terrain->isActiveAndEnabled()) bounds._terrains.push_back(terrain);
    if (!bounds._terrains.empty()) return bounds;
    const int scene = engine::SceneManager::GetActiveScene().handle;
    for (engine::Renderer* renderer : engine::FindObjectsOfType<engine::Renderer>()) {
        if (renderer->gameObject()->sceneHandle() != scene) continue;
        const engine::Bounds box = renderer->bounds();
        const engine::Vector3 low = box.center - box.extents, high = box.center + box.extents;
        // An infinite or NaN corner would spoil the merged box for the whole scene.
        if (!engine::Finite(low) || !engine::Finite(high)) continue;
        if (!bounds._hasBox) {
            bounds._min = low;
            bounds._max = high;
            bounds._hasBox = true;
            continue;
        }
        bounds._min = {std::min(bounds._min.x, low.x), std::min(bounds._min.y, low.y), std::min(bounds._min.z, low.z)};
        bounds._max = {std::max(bounds._max.x, high.x), std::max(bounds._max.y, high.y), std::max(bounds._max.z, high.z)};
    }
    return bounds;
}

bool LocationBounds::Contains(engine::Vector3 position) const {
    if (!engine::Finite(position)) return false;
    for (engine::TerrainCollider* terrain : _terrains) {
        const engine::Vector3 local = terrain->transform()->InverseTransformPoint(position);
        if (local.x < 0 || local.z < 0 || local.x > terrain->sizeX() || local.z > terrain->sizeZ()) continue;
        // The height is sampled in terrain space and turned back into world space: an unrotated,
        // unscaled terrain at y = 50 with a sample of 20 has its ground at 70, so y from -930 to
        // 1070 passes.
        const float ground =
            terrain->transform()->TransformPoint({local.x, terrain->SampleHeight(local.x, local.z), local.z}).y;
        // The first terrain whose area holds the position decides alone.
        return std::fabs(position.y - ground) <= MaxHeightFromGround;
    }
    if (!_terrains.empty()) return false;
    if (!_hasBox) return true;
    const float m = MaxHeightFromGround;
    return position.x >= _min.x - m && position.x <= _max.x + m && position.y >= _min.y - m &&
           position.y <= _max.y + m && position.z >= _min.z - m && position.z <= _max.z + m;
}
