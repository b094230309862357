#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// The phases of a frame that engine systems (physics, animation, UI, rendering) hook into.
enum class FramePhase {
    FrameStart,   // after the main-thread queue was drained, before any game code
    EarlyUpdate,  // input dispatch, UI events
    FixedStep,    // once per fixed step, after FixedUpdate (the physics step)
    Update,       // after every Update, before routines
    Animation,    // after routines and timed callbacks, before LateUpdate
    PreRender,    // after LateUpdate (layout)
    Render,
    EndOfFrame,   // after deferred destruction
};

// Owns every GameObject (through shared_ptr), their lifecycle and the phase systems. The frame loop
// itself (engine/frame/FrameLoop.h) lives above the areas it drives and steps a World through the
// private phase steps below. Exactly one World is current at a time; the free functions below and
// GameObject::Create act on it.
class World {
public:
    static constexpr int PersistentScene = -1;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull();

    int frameCount() const;

    // Engine systems hook into phases; returns an id for RemoveSystem. Systems of a phase run in
    // the order they were added.
    int AddSystem(FramePhase phase, std::function<void()> fn);
    void RemoveSystem(int id);
    // Told how long each system took (in seconds) right after it ran, so a profile of the frame
    // can put physics, navigation, audio and the rest apart; empty (and free) in the game.
    using SystemTimer = std::function<void(int id, FramePhase phase, double seconds)>;
    void SetSystemTimer(SystemTimer timer) { systemTimer_ = std::move(timer); }

    // Objects created while a construction scope is open get Awake/OnEnable only when the
    // outermost scope closes, so every part of a prefab or scene exists before any Awake runs.
    void BeginConstruction();
    void EndConstruction();
    bool Constructing() const { return constructionDepth_ > 0; }

    void Destroy(Object* obj, float delay = 0.0f);
    void DestroyImmediate(Object* obj);
    void DontDestroyOnLoad(GameObject* obj);

    // Scenes: handle 0 is the default scene a World starts with.
    int CreateScene(std::string name);
    void SetActiveScene(int handle);
    int activeScene() const { return activeScene_; }
    std::string SceneName(int handle) const;
    std::vector<int> LoadedScenes() const;
    // Destroys (immediately, with OnDisable/OnDestroy) every object of the scene and forgets it.
    void UnloadScene(int handle);

    // Every live object in creation order.
    std::vector<GameObject*> AllObjects() const;
    std::vector<GameObject*> RootObjects(int scene) const;
    GameObject* FindByPath(std::string_view path, bool includeInactive = true) const;

    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_) {
            if (!o || o->pendingDestroy_) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        }
        return out;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_) {
            if (!o || o->pendingDestroy_) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            for (auto& c : o->components_)
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        }
        return nullptr;
    }

    // Application events, sent to every component on active objects.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    // Incremented on every hierarchy, activation or sibling change: layout caches compare it.
    unsigned hierarchyVersion() const { return hierarchyVersion_; }
    void MarkHierarchyChanged() { ++hierarchyVersion_; }
    size_t ObjectCount() const;
    // Unique per World for the process (a new World may reuse an old one's address).
    unsigned long long serial() const { return serial_; }

    // Runs at the end of every World's destructor, once its objects are gone: for process-wide
    // state that closes over a world's objects (tweens) and must not outlive it.
    static void AddWorldEndHook(std::function<void()> fn);

    // Slots: one side object per type that an engine module keeps for this World (its physics
    // simulation, navigation, animators, render scene, UI event system). Found by type, made by
    // its module on first use, and ended by the module (ReleaseSlot) or with the World once its
    // objects are gone, the newest first.
    template <class T>
    T* FindSlot() const {
        const SlotEntry* e = FindSlotEntry(SlotKey<T>());
        return e ? static_cast<T*>(e->value.get()) : nullptr;
    }
    // The slot shared, for holders that may outlive the World (a component whose memory is kept).
    template <class T>
    std::shared_ptr<T> SharedSlot() const {
        const SlotEntry* e = FindSlotEntry(SlotKey<T>());
        return e ? std::static_pointer_cast<T>(e->value) : nullptr;
    }
    // The slot, made by `make()` (a std::shared_ptr<T>) when the World has none yet.
    template <class T, class Make>
    T& Slot(Make&& make) {
        if (T* found = FindSlot<T>()) return *found;
        std::shared_ptr<T> made = make();
        T& ref = *made;
        slots_.push_back({SlotKey<T>(), std::move(made)});
        return ref;
    }
    // Ends the slot now (it may be the caller: nothing of it may run after this returns).
    template <class T>
    void ReleaseSlot() {
        ReleaseSlot(SlotKey<T>());
    }

private:
    // One address per slot type for the whole program (a function's static in an inline template).
    template <class T>
    static const void* SlotKey() {
        static const char key = 0;
        return &key;
    }
    struct SlotEntry {
        const void* key;
        std::shared_ptr<void> value;
    };
    const SlotEntry* FindSlotEntry(const void* key) const;
    void ReleaseSlot(const void* key);
    void EndSlots();

    friend class GameObject;
    friend class Transform;
    friend class Behaviour;
    friend class FrameLoop;
    friend class Component;

    GameObject* NewObject(std::string name);
    void Register(Component* c);
    void RegisterUpdate(Component* c) { updates_.push_back(c); }
    void OnComponentAttached(Component* c);
    void Activate(GameObject* go);  // after activeInHierarchy became true
    void Deactivate(GameObject* go);
    void RefreshActive(GameObject* go, bool parentActive);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void DestroyNow(GameObject* go);
    // Whether go is the object a running destroy was called on (not a child swept along).
    bool IsDestroyRoot(const GameObject* go) const;
    void DestroyComponentNow(Component* c);
    // The phase steps the frame loop calls.
    void ProcessDestroyQueue();
    void RunPendingStarts();
    void RunSystems(FramePhase phase);
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    // Compacts the object lists and frees the graveyard, after deferred destruction.
    void EndFrameCleanup();
    template <class F> static void ForEachUpdatable(const std::vector<Component*>& list, F&& f);
    void Compact();

    std::vector<std::shared_ptr<GameObject>> objects_;
    std::vector<std::shared_ptr<Object>> graveyard_;  // kept until the end of the frame
    // The components called in each per-frame hook: only those whose class declares it.
    std::vector<Component*> updates_, lateUpdates_, fixedUpdates_;
    std::vector<Component*> pendingStart_;
    struct Pending {
        std::weak_ptr<Object> obj;
        double due;
    };
    std::vector<Pending> destroyQueue_;
    std::vector<GameObject*> constructed_;
    std::vector<GameObject*> destroyRoots_;  // destroys in progress, innermost last
    int constructionDepth_ = 0;
    struct SceneRecord {
        int handle;
        std::string name;
    };
    std::vector<SceneRecord> scenes_;
    int activeScene_ = 0;
    int nextScene_ = 1;
    struct System {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };
    std::vector<System> systems_;
    int nextSystem_ = 1;
    SystemTimer systemTimer_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    double fixedAccumulator_ = 0;
    unsigned hierarchyVersion_ = 0;
    bool holes_ = false;
    bool shuttingDown_ = false;
    unsigned long long serial_;
    std::vector<SlotEntry> slots_;
};

inline void Destroy(Object* obj, float delay = 0.0f) { World::Current().Destroy(obj, delay); }
inline void DestroyImmediate(Object* obj) { World::Current().DestroyImmediate(obj); }
inline void DontDestroyOnLoad(GameObject* obj) { World::Current().DontDestroyOnLoad(obj); }
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return World::Current().FindObjectsOfType<T>(includeInactive);
}
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return World::Current().FindObjectOfType<T>(includeInactive);
}

}  // namespace engine
