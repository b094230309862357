#pragma once
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A part of a GameObject. The lifecycle hooks are called by the World: Awake inside
// AddComponent/Instantiate (or at the first activation of an inactive object), OnEnable when it
// becomes active and enabled, Start once before its first Update, OnDisable/OnDestroy on the way
// out. Components that are not Behaviours are always enabled.
class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    // Defined here against a dependent GameObject, so that a file calling them without the
    // GameObject header fails to compile in every build instead of failing to link in some.
    template <class T, class G = GameObject> T* GetComponent() const {
        return static_cast<const G*>(gameObject_)->template GetComponent<T>();
    }
    template <class T, class G = GameObject>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return static_cast<const G*>(gameObject_)->template GetComponentInChildren<T>(includeInactive);
    }
    template <class T, class G = GameObject>
    T* GetComponentInParent(bool includeInactive = false) const {
        return static_cast<const G*>(gameObject_)->template GetComponentInParent<T>(includeInactive);
    }
    template <class T, class G = GameObject> std::vector<T*> GetComponents() const {
        return static_cast<const G*>(gameObject_)->template GetComponents<T>();
    }
    template <class T, class G = GameObject>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return static_cast<const G*>(gameObject_)->template GetComponentsInChildren<T>(includeInactive);
    }

    // Whether the lifecycle currently counts this component as enabled (OnEnable ran, OnDisable
    // not yet): the component is enabled and its object is active in the hierarchy.
    bool isActiveAndEnabled() const { return enabledState_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

protected:
    Component();
    // Behaviour overrides this with its enabled flag.
    virtual bool EnabledFlag() const { return true; }
    // Called by the World right after OnDisable ran (Behaviour ends its routines there).
    virtual void AfterDisable() {}
    // Transform opts out of the per-frame lists.
    virtual bool ReceivesFrameCalls() const { return true; }

    // The per-frame hooks a class declares for itself, read from its type when it is added: the
    // World calls a component's Update, LateUpdate and FixedUpdate only when its class (or a base
    // between it and Component) declares them, so the thousands of parts that do nothing in a
    // frame cost nothing there.
    enum FrameHooks : unsigned char { kUpdateHook = 1, kLateUpdateHook = 2, kFixedUpdateHook = 4 };
    template <class T>
    static constexpr unsigned char FrameHooksOf() {
        // `&T::Update` names Component's own when no class below declares one. When it cannot be
        // named from here (declared protected or private, overloaded, ambiguous), some class
        // declared it: the component is called, as it always was.
        bool update = true, late = true, fixed = true;
        if constexpr (requires { &T::Update; }) update = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        // A class that names itself as `UpdatesOnDemand` is called only once it asked for
        // updates (RequestUpdates), unless a class below it declares an Update of its own.
        if constexpr (requires { typename T::UpdatesOnDemand; &T::Update; })
            if (std::is_same_v<decltype(&T::Update), void (T::UpdatesOnDemand::*)()>) update = false;
        if constexpr (requires { &T::LateUpdate; })
            late = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        if constexpr (requires { &T::FixedUpdate; })
            fixed = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
        return static_cast<unsigned char>((update ? kUpdateHook : 0) | (late ? kLateUpdateHook : 0) |
                                          (fixed ? kFixedUpdateHook : 0));
    }

    // Joins the World's Update list from the next Update pass on, for a component whose class
    // updates on demand (it stays there; a second request does nothing).
    void RequestUpdates();

private:
    friend class World;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    bool awakened_ = false;
    bool enabledState_ = false;
    bool started_ = false;
    bool pendingStart_ = false;
    bool pendingDestroy_ = false;
    bool destroyHookRun_ = false;  // OnDestroy runs at most once, however destroys nest
    unsigned char frameHooks_ = kUpdateHook | kLateUpdateHook | kFixedUpdateHook;
};

}  // namespace engine
