#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

// Marks a collider made by ExtractTreeCollidersFromTerrain, so that a second run replaces exactly
// those and never the terrain's own children (its drawn tiles).
class ExtractedTreeCollider : public engine::Behaviour {};

// Sits on a terrain and gives each of its painted trees a collider: painted trees are drawn in
// bulk and have no objects of their own, so without this the player walks through them. Each
// collider is sized from the navigation obstacle of its tree's template (the trunk agents walk
// round), widened a little and raised so the trunk blocks at any height the player can reach.
class ExtractTreeCollidersFromTerrain : public engine::Behaviour {
public:
    // Added to the obstacle's size: a trunk a little wider than agents need, and tall enough.
    static constexpr float ExtraWidth = 0.4f;
    static constexpr float ExtraHeight = 3.0f;

    struct TreePrototype {
        engine::GameObject* prefab = nullptr;  // the tree's template object
    };
    struct TreeInstance {
        engine::Vector3 position;  // 0 to 1 across the terrain on each axis
        int prototypeIndex = 0;
    };

    void SetTrees(std::vector<TreePrototype> prototypes, std::vector<TreeInstance> instances) {
        _prototypes = std::move(prototypes);
        _instances = std::move(instances);
    }
    // The terrain's extent in metres: x and z across, y the height a 1 reaches.
    void SetTerrainSize(engine::Vector3 size) { _terrainSize = size; }
    void SetPreserveTreePrototypeLayers(bool keep) { _preserveTreePrototypeLayers = keep; }
    // The collider template: a prefab and its values, built once per tree.
    void SetTreeCapsule(std::string prefab, engine::Json values) {
        _treeCapsulePrefab = std::move(prefab);
        _treeCapsuleValues = std::move(values);
    }

    // The number of colliders made.
    int Extract();

private:
    void RemoveEarlierColliders();

    std::vector<TreePrototype> _prototypes;
    std::vector<TreeInstance> _instances;
    engine::Vector3 _terrainSize{1, 1, 1};
    bool _preserveTreePrototypeLayers = false;
    std::string _treeCapsulePrefab = "Empty";
    engine::Json _treeCapsuleValues = engine::Json::Object();
};
