#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

class Transform;
class World;

// A scene object: name, tag, layer, active flag, one Transform (always the first component) and
// its other components. The World owns it; everyone else holds Ref<GameObject> or raw pointers
// valid for the frame.
class GameObject : public Object {
public:
    // Creates an empty, active object at the root of the active scene of the current World.
    static GameObject* Create(std::string name = "GameObject");
    static GameObject* Create(std::string name, World& world);

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";

    Transform* transform() const { return transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // The scene the object belongs to (its root's scene).
    int sceneHandle() const;
    World& world() const { return *world_; }

    // Adds a component. Awake runs before this returns when the object is active (outside a
    // construction scope such as Instantiate or a scene load); OnEnable follows. Adding a kind of
    // Transform (a RectTransform) replaces the object's Transform, keeping pose and hierarchy.
    template <class T, class... A>
    T* AddComponent(A&&... args);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent(bool includeInactive = false) const;
    template <class T> T* GetOrAddComponent() {
        if (T* c = GetComponent<T>()) return c;
        return AddComponent<T>();
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    explicit GameObject(World& world, std::string name);
    void AttachComponent(std::shared_ptr<Component> c, unsigned char frameHooks);
    void ReplaceTransform(std::shared_ptr<Transform> t);

    World* world_;
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    int layer_ = 0;
    int scene_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool pendingDestroy_ = false;
    bool persistentRoot_ = false;
};

}  // namespace engine

#include "engine/core/GameObject.inl"
