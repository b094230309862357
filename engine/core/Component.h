#pragma once
#include <string>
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
};

}  // namespace engine
