/*
 * Reuses prefab instances by parking them under an inactive root object, one for each scene that
 * needs it. Take unparks a matching idle instance or makes a new one, and Return parks it again;
 * Prewarm fills the root ahead of time. A PooledObject marker on each instance records its prefab
 * and whether it is idle, so there is no separate table to keep in step with the scene.
 */
#include "engine/scene/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"

namespace engine {
namespace {
// Marks the per-scene root that holds idle instances.
class ObjectPoolRoot : public Component {
protected:
    bool ReceivesFrameCalls() const override { return false; }
};

GameObject* RootFor(World& world, int scene, bool create) {
    for (GameObject* go : world.RootObjects(scene))
        if (go->GetComponent<ObjectPoolRoot>()) return go;
    if (!create) return nullptr;
    // Create is given no scene, so the wanted scene is made active around the call and the former
    // one restored. The persistent scene is not made active; its root is moved there with
    // DontDestroyOnLoad instead.
    const int active = world.activeScene();
    if (scene != World::PersistentScene) world.SetActiveScene(scene);
    GameObject* root = GameObject::Create("ObjectPool", world);
    world.SetActiveScene(active);
    root->SetActive(false);
    root->AddComponent<ObjectPoolRoot>();
    if (scene == World::PersistentScene) world.DontDestroyOnLoad(root);
    return root;
}

GameObject* FindIdle(GameObject* root, std::string_view prefab) {
    for (Transform* child : root->transform()->children()) {
        auto* marker = child->gameObject()->GetComponent<PooledObject>();
        if (marker && marker->idle() && marker->prefab() == prefab) return child->gameObject();
    }
    return nullptr;
}

bool Known(std::string_view prefab) {
    if (!prefab.empty() && PrefabRegistry::Has(prefab)) return true;
    Log::Warning("[ObjectPool] unknown prefab: " + std::string(prefab));
    return false;
}
}  // namespace

GameObject* ObjectPool::Take(std::string_view prefab, Vector3 position, Quaternion rotation, Transform* parent) {
    if (!Known(prefab)) return nullptr;
    World& world = World::Current();
    // The pool used is that of the parent's scene, or of the active scene without a parent.
    const int scene = parent ? parent->gameObject()->sceneHandle() : world.activeScene();
    GameObject* root = RootFor(world, scene, true);
    GameObject* go = FindIdle(root, prefab);
    if (!go) {
        go = Instantiate(prefab, root->transform());
        if (!go) return nullptr;
        go->AddComponent<PooledObject>()->prefab_ = std::string(prefab);
    }
    auto* marker = go->GetComponent<PooledObject>();
    // Switched off before it leaves the inactive root, so that it does not come alive at its old
    // pose. The pose is set after the parent, which would otherwise shift it, and activation comes
    // last.
    go->SetActive(false);
    go->transform()->SetParent(parent, false);
    go->transform()->SetPositionAndRotation(position, rotation);
    marker->idle_ = false;
    go->SetActive(true);
    return go;
}

void ObjectPool::Return(GameObject* instance) {
    if (!instance || instance->IsDestroyed()) return;
    auto* marker = instance->GetComponent<PooledObject>();
    // Without a marker there is no record of the prefab, so the instance could not be matched by a
    // later Take.
    if (!marker) {
        Log::Warning("[ObjectPool] " + instance->name + " was not taken from a pool: destroyed instead");
        Destroy(instance);
        return;
    }
    // A second Return of the same instance does nothing.
    if (marker->idle_) return;
    marker->idle_ = true;
    World& world = instance->world();
    // Parks it in the scene it is in now, which need not be the one it was taken from.
    GameObject* root = RootFor(world, instance->sceneHandle(), true);
    instance->SetActive(false);
    instance->transform()->SetParent(root->transform(), false);
}

void ObjectPool::Prewarm(std::string_view prefab, int count) {
    if (count <= 0) return;
    if (!Known(prefab)) return;
    World& world = World::Current();
    GameObject* root = RootFor(world, world.activeScene(), true);
    // Tops up rather than adds: a count of 5 with 2 already idle makes 3 more. A failed
    // Instantiate ends the loop and keeps those already made.
    for (int idle = IdleCount(prefab); idle < count; ++idle) {
        GameObject* go = Instantiate(prefab, root->transform());
        if (!go) return;
        go->SetActive(false);
        go->AddComponent<PooledObject>()->prefab_ = std::string(prefab);
    }
}

int ObjectPool::IdleCount(std::string_view prefab) {
    World& world = World::Current();
    // Asking for a count does not create a root. Idle instances in scenes other than the active
    // one are not counted.
    GameObject* root = RootFor(world, world.activeScene(), false);
    if (!root) return 0;
    int n = 0;
    for (Transform* child : root->transform()->children()) {
        auto* marker = child->gameObject()->GetComponent<PooledObject>();
        if (marker && marker->idle() && marker->prefab() == prefab) ++n;
    }
    return n;
}

}  // namespace engine
