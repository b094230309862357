#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/shell/SingletonInstances.h"

// Base of every service component: the first instance created becomes Instance and runs
// AfterInit; a later one destroys its own object and does nothing else. Instance never creates or
// searches.
//
// The duplicate test is a plain reference test. An instance whose object was destroyed with its
// scene is forgotten right after the scene unloads (so the next scene's instance registers), unless
// T declares `static constexpr bool KeepsRegistrationAfterItsScene = true`; one destroyed otherwise
// still counts until ClearInstance, which is why the known per-scene services are also forgotten
// before every scene change. The registration keeps the component and its
// object in memory, so a stale Instance is safe to compare and to ask IsDestroyed().
//
// Awake is the registration and cannot be overridden; a service does its own start-up in
// AfterInit.
template <class T>
class SingletonBehaviour : public engine::Behaviour {
public:
    // The registered instance, or nullptr.
    static T* Instance() { return dynamic_cast<T*>(_instance.get()); }

    // Forgets the registered instance; its object is not destroyed.
    static void ClearInstance() {
        _instance.reset();
        _instanceObject.reset();
    }

    void Awake() final {
        if (Instance()) {
            // Destruction waits for the end of the frame; disabled, the duplicate never reaches
            // OnEnable, Start or Update (where a service subscribes to events) in the meantime.
            SetEnabled(false);
            gameObject()->world().Destroy(gameObject());
            return;
        }
        _instance = std::static_pointer_cast<SingletonBehaviour<T>>(shared_from_this());
        _instanceObject = gameObject()->shared_from_this();
        SingletonInstances::Track(&SingletonBehaviour<T>::ClearInstance,
                                  &SingletonBehaviour<T>::ReleaseIfDestroyed);
        AfterInit();
    }

protected:
    SingletonBehaviour() = default;

    // The service's own start-up, once, right after it registered.
    virtual void AfterInit() {}

private:
    static void ReleaseIfDestroyed() {
        if constexpr (requires { requires T::KeepsRegistrationAfterItsScene; }) return;
        if (_instance && _instance->IsDestroyed()) ClearInstance();
    }

    static inline std::shared_ptr<SingletonBehaviour<T>> _instance;
    // Keeps the object alive with its registered component, so gameObject() of a stale instance
    // never dangles.
    static inline std::shared_ptr<engine::Object> _instanceObject;
};
