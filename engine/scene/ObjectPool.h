#pragma once
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// Reuses instances of registered prefabs (loot, arrows, fish, UI rows, blood drops).
//
// Idle instances wait, inactive, under an inactive root object "ObjectPool" of their scene, so
// they die with the scene like everything else in it and are never found by active-object
// queries. A new instance is built under that root, so its Awake waits for its first take; a take
// puts the instance at its pose and parent first and activates it last, so `Awake` (the first
// time only) and `OnEnable` (every time) see it where it belongs. Returning deactivates it
// (`OnDisable`) and parks it again. The pool works on the current World.
class ObjectPool {
public:
    // An instance of the prefab at the world pose, under `parent` (or at the root of the active
    // scene). Unknown prefabs are logged and give nullptr.
    static GameObject* Take(std::string_view prefab, Vector3 position, Quaternion rotation,
                            Transform* parent = nullptr);
    // Parks an instance for reuse. An object that came from no pool is destroyed with a warning;
    // returning an idle or destroyed one does nothing.
    static void Return(GameObject* instance);
    // Builds instances until `count` are idle in the active scene's pool (none of them awake yet).
    static void Prewarm(std::string_view prefab, int count);
    // Idle instances of the prefab in the active scene's pool.
    static int IdleCount(std::string_view prefab);
};

// Marks an instance with the prefab it was built from. Internal to the pool.
class PooledObject : public Component {
public:
    const std::string& prefab() const { return prefab_; }
    bool idle() const { return idle_; }

protected:
    bool ReceivesFrameCalls() const override { return false; }

private:
    friend class ObjectPool;
    std::string prefab_;
    bool idle_ = true;
};

}  // namespace engine
