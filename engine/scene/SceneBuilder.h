#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Vector3.h"
#include "engine/scene/PrefabRegistry.h"

namespace engine {

class GameObject;
class PrefabContext;
class Transform;
class World;

Vector3 JsonToVector3(const Json& j, Vector3 def);
Color JsonToColor(const Json& j, Color def);

// Builds scene-file objects through the prefab registry and resolves their path references
// once everything exists. Internal to the scene module.
class SceneBuilder {
public:
    explicit SceneBuilder(World& world) : world_(world) {}
    void Attach(PrefabContext& ctx);
    // Builds one object entry (and its children) under parent; false when the entry is broken.
    bool BuildObject(const Json& entry, Transform* parent, const std::string& sceneName);
    void ResolvePending();

private:
    World& world_;
    std::vector<PendingReference> pending_;
    std::string sceneName_;  // the scene the last entry was built for, named in missing references
};

}  // namespace engine
