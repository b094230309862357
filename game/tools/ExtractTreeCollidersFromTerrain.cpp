/*
 * Rebuilds the collider objects of a terrain from its tree lists. Extract deletes what an earlier
 * run marked, then goes through the trees template by template and marks each new object, which is
 * how the next run finds it. A tree whose index matches no template gets nothing.
 */
#include "game/tools/ExtractTreeCollidersFromTerrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/scene/PrefabRegistry.h"

void ExtractTreeCollidersFromTerrain::RemoveEarlierColliders() {
    const std::vector<ExtractedTreeCollider*> earlier = GetComponentsInChildren<ExtractedTreeCollider>(true);
    // Walks a list gathered beforehand, so destroying objects does not disturb the loop.
    for (ExtractedTreeCollider* mark : earlier) gameObject()->world().DestroyImmediate(mark->gameObject());
}

int ExtractTreeCollidersFromTerrain::Extract() {
    // Comes before the removal, so a run with no trees keeps the colliders made earlier.
    if (_instances.empty()) {
        engine::Log::Warning("[ExtractTreeCollidersFromTerrain] " + gameObject()->name +
                             " has no trees; no collider made or removed");
        return 0;
    }
    engine::Log::Info("ExtractTreeCollidersFromTerrain::Extract");
    RemoveEarlierColliders();
    engine::Log::Info("Tree prototypes count: " + std::to_string(_prototypes.size()));
    engine::Transform* terrain = transform();
    const engine::Vector3 origin = terrain->position();
    int made = 0;
    for (size_t p = 0; p < _prototypes.size(); ++p) {
        std::vector<const TreeInstance*> trees;
        for (const TreeInstance& tree : _instances)
            if (tree.prototypeIndex == static_cast<int>(p)) trees.push_back(&tree);
        engine::Log::Info("Tree prototypes[" + std::to_string(p) + "] instance count: " + std::to_string(trees.size()));
        engine::GameObject* prefab = _prototypes[p].prefab;
        // Non-null only when the template exists, so the check on `obstacle` below also guards the
        // later uses of `prefab`.
        const engine::NavMeshObstacle* obstacle = prefab ? prefab->GetComponent<engine::NavMeshObstacle>() : nullptr;
        for (size_t j = 0; j < trees.size(); ++j) {
            if (!obstacle) {
                engine::Log::Warning("Tree with prototype[" + std::to_string(p) + "] instance[" + std::to_string(j) +
                                     "] did not have a NavMeshObstacle component, skipping!");
                continue;
            }
            // A shape other than a box uses its radius on all three axes: 0.5 becomes a scale of
            // 0.9, 3.5, 0.9 once the extras are added.
            const engine::Vector3 size = obstacle->shape() == engine::NavMeshObstacleShape::Box
                                             ? obstacle->size()
                                             : engine::Vector3(obstacle->radius(), obstacle->radius(), obstacle->radius());
            // Turns terrain fractions into a world position: x 0.5 on a terrain 200 wide with its
            // origin at 10 gives 110. The terrain's rotation and scale play no part.
            const engine::Vector3 at = engine::Vector3::Scale(trees[j]->position, _terrainSize) + origin;
            engine::GameObject* collider =
                engine::Instantiate(_treeCapsulePrefab, terrain, _treeCapsuleValues, prefab->name + std::to_string(j));
            // A template that could not be built is left out of the returned count.
            if (!collider) continue;
            collider->AddComponent<ExtractedTreeCollider>();
            // The layer is the tree template's own or the terrain's, by the preserve setting.
            collider->SetLayer(_preserveTreePrototypeLayers ? prefab->layer() : gameObject()->layer());
            collider->transform()->SetLocalScale(
                engine::Vector3(size.x + ExtraWidth, size.y + ExtraHeight, size.z + ExtraWidth));
            collider->transform()->SetPosition(at);
            ++made;
        }
    }
    return made;
}
