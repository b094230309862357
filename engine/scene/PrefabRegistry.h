#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Json.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;
class World;

// A path reference waiting for the whole scene to exist. field names the value it came from
// ("spawnPoints of GameController"), so that a missing object is reported where it is written.
struct PendingReference {
    std::string path;
    std::function<void(GameObject*)> apply;
    std::string field;
};

// What a prefab factory gets: the instance's values from the scene file (an object, maybe empty),
// where to put the object, and a way to reach other objects of the scene once all are built.
class PrefabContext {
public:
    PrefabContext(World& world, std::string name, const Json& values, Transform* parent);

    World& world() const { return *world_; }
    const std::string& name() const { return name_; }
    const Json& values() const { return *values_; }
    Transform* parent() const { return parent_; }

    // Typed reads with defaults; a value of the wrong type is logged and the default used.
    bool Has(std::string_view key) const;
    float Float(std::string_view key, float def) const;
    int Int(std::string_view key, int def) const;
    bool Bool(std::string_view key, bool def) const;
    std::string String(std::string_view key, std::string def = {}) const;
    Vector3 Vec3(std::string_view key, Vector3 def) const;
    Color Colour(std::string_view key, Color def) const;
    const Json* Find(std::string_view key) const;

    // Calls back with the object at that path ("HUD/Buttons/Inventory", from the scene's roots)
    // after the whole scene or prefab is built and before any Awake; nullptr when missing (logged
    // once, naming the scene and field when given).
    void ResolvePath(std::string path, std::function<void(GameObject*)> apply, std::string field = {});

private:
    friend class SceneBuilder;
    World* world_;
    std::string name_;
    const Json* values_;
    Transform* parent_;
    std::vector<PendingReference>* pending_ = nullptr;
};

using PrefabFactory = std::function<GameObject*(PrefabContext&)>;
// Reads one key of any prefab's instance values onto the built object ("collider", "rigidbody").
using PrefabValueReader = std::function<void(GameObject*, const Json& value, PrefabContext&)>;

// Prefabs are C++ factories registered by name. Subsystems register theirs from an explicit
// function called at start-up (static registrars would be dropped by the static library).
class PrefabRegistry {
public:
    static void Register(std::string name, PrefabFactory factory);
    // After any prefab is built, each reader whose key its values hold runs, in registration order.
    static void AddValueReader(std::string key, PrefabValueReader reader);
    static bool Has(std::string_view name);
    // A prefab this build leaves out on purpose (developer tools in a player's build): a scene
    // entry placing it builds nothing, children included, and logs nothing. A registered factory
    // of the same name wins.
    static void LeaveOut(std::string name);
    static bool IsLeftOut(std::string_view name);
    static std::vector<std::string> Names();
    // Builds without a construction scope of its own; use Instantiate from game code.
    static GameObject* Build(std::string_view prefab, PrefabContext& ctx);
};

// Builds a prefab at run time: Awake of every part runs before this returns.
GameObject* Instantiate(std::string_view prefab, Transform* parent = nullptr, const Json& values = Json::Object(),
                        std::string name = {});
GameObject* Instantiate(std::string_view prefab, Vector3 position, Transform* parent = nullptr,
                        const Json& values = Json::Object());

}  // namespace engine
