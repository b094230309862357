#pragma once
#include <vector>

#include "engine/core/Vector3.h"

namespace engine {
class TerrainCollider;
}

// Where a saved thing of the running location may be: over or under one of its terrains, within
// MaxHeightFromGround of the ground there; in a location without terrain, within that distance of
// what the location's own objects cover. A place outside (a shelter written at 9e18 m, a fire 10,000
// km away) would stretch the navmesh build over nothing and stop every animal, or put a pick-up
// where no one can reach it; the player's saved place follows the same rule.
class LocationBounds {
public:
    static constexpr float MaxHeightFromGround = 1000.0f;

    // The bounds of the active scene as it stands now: taken once for a batch of records, since a
    // location without terrain is measured over all its renderers.
    static LocationBounds OfActiveScene();

    // Finite and inside. A location with nothing to measure holds everything finite.
    bool Contains(engine::Vector3 position) const;

private:
    std::vector<engine::TerrainCollider*> _terrains;
    bool _hasBox = false;
    engine::Vector3 _min, _max;
};
