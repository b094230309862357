/*
 * Owns the game objects and runs the life of their components: awake, enable, start, the per-frame
 * hooks, disable and destroy. A new component is registered in the lists of the hooks it has,
 * enabled if its object is active, and queued for Start, without which the update loops skip it.
 * Destruction marks objects and components, moves their ownership to a graveyard and leaves holes
 * in the lists. EndFrameCleanup then compacts the lists and lets go of the memory, in that order,
 * because the lists hold raw pointers. Hooks may create, destroy or re-parent at nearly every
 * step, so many loops run over copies and check flags again after each call.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {
World* g_current = nullptr;
unsigned long long g_nextWorldSerial = 1;
// Every live World in the order made. The current one is the newest still alive, so a World may
// end in any order without leaving the current pointer on a dead one.
std::vector<World*>& LiveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}

// Being local to the function, the list is built on first use, so static set-up code can add a
// hook whatever the initialization order.
std::vector<std::function<void()>>& WorldEndHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Calls one hook and turns whatever it throws into a log line, so one failing component does not
// stop the loop that called it. The component must still be in memory afterwards, since its type
// name is read for the message.
template <class F>
void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("[") + DemangleTypeName(typeid(*c).name()) + "] exception in " + hook +
                   ": " + e.what());
    } catch (...) {
        // Anything thrown (not only std::exception) stays inside the hook that threw it.
        Log::Error(std::string("[") + DemangleTypeName(typeid(*c).name()) + "] exception in " + hook +
                   ": unknown exception");
    }
}

// Where the latest destroy found its object in a world's list: only where the next search
// starts, so one shared by every world is right for all of them.
size_t& DestroySearchFrom() {
    static size_t from = 0;
    return from;
}

}  // namespace

// The newest World becomes the current one, and scene 0 exists from the start.
World::World() : serial_(g_nextWorldSerial++) {
    LiveWorlds().push_back(this);
    g_current = this;
    scenes_.push_back({0, "Default"});
}

World::~World() {
    shuttingDown_ = true;
    // Works on a copy because DestroyNow empties entries of objects_ and hooks may add some. Only
    // roots are named here: each takes its subtree along.
    for (auto& o : std::vector<std::shared_ptr<GameObject>>(objects_)) {
        if (o && !o->destroyed_ && !o->transform_->parent()) DestroyNow(o.get());
    }
    routines_.Clear();
    invokes_.Clear();
    updates_.clear();
    lateUpdates_.clear();
    fixedUpdates_.clear();
    pendingStart_.clear();
    objects_.clear();
    graveyard_.clear();
    // Slots outlast the objects, so an OnDestroy or a component's destructor can still reach them.
    EndSlots();
    for (auto& hook : WorldEndHooks()) hook();
    auto& live = LiveWorlds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (g_current == this) g_current = live.empty() ? nullptr : live.back();
}

void World::AddWorldEndHook(std::function<void()> fn) { WorldEndHooks().push_back(std::move(fn)); }

// Keys are compared by address, so the same pointer must be used to store and to look up.
const World::SlotEntry* World::FindSlotEntry(const void* key) const {
    for (const SlotEntry& e : slots_)
        if (e.key == key) return &e;
    return nullptr;
}

void World::ReleaseSlot(const void* key) {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
        if (it->key != key) continue;
        // Out of the list before it ends, so that its destructor finds it gone.
        std::shared_ptr<void> keep = std::move(it->value);
        slots_.erase(it);
        return;  // `keep` ends the slot here
    }
}

// Ends the slots from last to first. The list is read afresh on each round and the entry removed
// before its value is released, so a destructor may itself release or add slots.
void World::EndSlots() {
    while (!slots_.empty()) {
        std::shared_ptr<void> keep = std::move(slots_.back().value);
        slots_.pop_back();
        keep.reset();
    }
}

// The fallback's constructor makes it current, so later calls return it directly until a newer
// World is made.
World& World::Current() {
    if (!g_current) {
        // Code that runs outside any World (static set-up) gets one that lives for the process.
        static World* fallback = new World();
        return *fallback;
    }
    return *g_current;
}

World* World::CurrentOrNull() { return g_current; }

GameObject* World::NewObject(std::string name) {
    auto go = std::shared_ptr<GameObject>(new GameObject(*this, std::move(name)));
    go->scene_ = activeScene_;
    auto t = std::make_shared<Transform>();
    t->gameObject_ = go.get();
    go->transform_ = t.get();
    go->components_.push_back(t);
    // Set by hand because no hooks are to run for the plain Transform: EnableComponent then finds
    // it awake and enabled and does nothing.
    t->awakened_ = true;
    t->enabledState_ = true;
    go->activeInHierarchy_ = true;
    objects_.push_back(go);
    // Objects made during construction are remembered, and their components wake when the
    // outermost EndConstruction runs.
    if (Constructing()) constructed_.push_back(go.get());
    MarkHierarchyChanged();
    return go.get();
}

// Registration depends only on which hooks the component has; whether it is active is checked at
// each call in ForEachUpdatable, so enabling and disabling leave these lists alone.
void World::Register(Component* c) {
    if (!c->ReceivesFrameCalls()) return;
    if (c->frameHooks_ & Component::kUpdateHook) updates_.push_back(c);
    if (c->frameHooks_ & Component::kLateUpdateHook) lateUpdates_.push_back(c);
    if (c->frameHooks_ & Component::kFixedUpdateHook) fixedUpdates_.push_back(c);
}

void World::OnComponentAttached(Component* c) {
    Register(c);
    GameObject* go = c->gameObject_;
    if (!go->activeInHierarchy_) return;
    if (Constructing()) {
        // Each object is listed once, however many components it gains during construction.
        if (std::find(constructed_.begin(), constructed_.end(), go) == constructed_.end())
            constructed_.push_back(go);
        return;
    }
    EnableComponent(c);
}

// Awake runs once, even for a component whose own flag is off; OnEnable needs the object active
// and the flag on. Start is only queued here, for RunPendingStarts.
void World::EnableComponent(Component* c) {
    GameObject* go = c->gameObject_;
    if (c->destroyed_ || c->pendingDestroy_) return;
    if (!c->awakened_) {
        // Set before the call, so an Awake that leads back here does not run a second time.
        c->awakened_ = true;
        Guarded(c, "Awake", [&] { c->Awake(); });
    }
    // Checked after Awake because Awake may have deactivated the object, disabled the component or
    // destroyed either.
    if (!go->activeInHierarchy_ || !c->EnabledFlag() || c->enabledState_ || c->destroyed_ ||
        c->pendingDestroy_)
        return;
    c->enabledState_ = true;
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    // pendingStart_ keeps a component that is switched off and on again before its Start from
    // being queued twice.
    if (!c->started_ && !c->pendingStart_ && c->ReceivesFrameCalls()) {
        c->pendingStart_ = true;
        pendingStart_.push_back(c);
    }
}

// Does nothing unless the component is enabled, so every OnDisable answers an earlier enable. The
// flag drops first, which stops a nested call from repeating the hook.
void World::DisableComponent(Component* c) {
    if (!c->enabledState_) return;
    c->enabledState_ = false;
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
    c->AfterDisable();
}

void World::Activate(GameObject* go) {
    if (Constructing()) {
        if (std::find(constructed_.begin(), constructed_.end(), go) == constructed_.end())
            constructed_.push_back(go);
        return;
    }
    // The copy holds shared pointers, so components stay in memory and the loop stays valid if a
    // hook adds or removes some.
    auto comps = go->components_;
    for (auto& c : comps) {
        if (!go->activeInHierarchy_) break;  // an Awake or OnEnable deactivated it again
        EnableComponent(c.get());
    }
}

void World::Deactivate(GameObject* go) {
    auto comps = go->components_;
    for (auto& c : comps) DisableComponent(c.get());
}

// Recomputes the active flag of a whole subtree and runs hooks only where it changed. An object is
// active when its parent is, its own switch is on and it is not being destroyed; a root is given
// true for its parent.
void World::RefreshActive(GameObject* go, bool parentActive) {
    bool now = parentActive && go->activeSelf_ && !go->pendingDestroy_;
    if (now != go->activeInHierarchy_) {
        go->activeInHierarchy_ = now;
        if (now) {
            Activate(go);
        } else {
            Deactivate(go);
        }
    }
    // Copied after the hooks, which may have re-parented children. The flag is read again for each
    // child for the same reason.
    auto children = go->transform_->children_;
    for (Transform* child : children) RefreshActive(child->gameObject(), go->activeInHierarchy_);
}

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
    // An end without a begin is ignored. With two begins, the first end goes from 2 to 1 and
    // returns; the second reaches 0 and wakes what was built.
    if (constructionDepth_ == 0) return;
    if (--constructionDepth_ > 0) return;
    // Taken out before any hook runs, so a construction begun inside an Awake collects into an
    // empty list of its own.
    auto built = std::move(constructed_);
    constructed_.clear();
    for (GameObject* go : built) {
        // Skips what was destroyed or switched off since it was built; a later activation wakes
        // the latter.
        if (go->destroyed_ || !go->activeInHierarchy_) continue;
        Activate(go);
    }
}

// Only queues: the object lives until ProcessDestroyQueue finds it due. The weak pointer does not
// keep it alive meanwhile, and a negative delay counts as 0.
void World::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyed_) return;
    destroyQueue_.push_back({obj->weak_from_this(), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void World::DestroyImmediate(Object* obj) {
    if (!obj || obj->destroyed_) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyNow(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponentNow(c);
    }
}

// The roots are the objects on which a DestroyNow now running was called. There can be several,
// since a hook may destroy something else.
bool World::IsDestroyRoot(const GameObject* go) const {
    return std::find(destroyRoots_.begin(), destroyRoots_.end(), go) != destroyRoots_.end();
}

// Works in stages over the whole subtree: mark it as pending, disable it, run OnDestroy, unlink
// the root, freeze the poses, then mark it destroyed and bury it. The pending flag makes a second
// call on the same object return at once.
void World::DestroyNow(GameObject* go) {
    if (go->destroyed_ || go->pendingDestroy_) return;
    auto keep = go->shared_from_this();
    destroyRoots_.push_back(go);
    // Collect the subtree first: OnDisable/OnDestroy handlers may re-parent things.
    std::vector<GameObject*> subtree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        subtree.push_back(g);
        auto& ch = g->transform_->children_;
        // Children are pushed in reverse so the first is popped first: a root R with children A
        // and B is listed as R, A, B, parents before children.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    // The whole subtree is dying before any hook runs, so a hook can neither parent something
    // under it nor miss that a child it moves out is being rescued (Transform::SetParent). An
    // object that is no longer pending below was moved out and survives; one already destroyed
    // was finished by a destroy nested inside a hook.
    for (GameObject* g : subtree) g->pendingDestroy_ = true;
    auto doomed = [](GameObject* g) { return g->pendingDestroy_ && !g->destroyed_; };
    // The whole subtree is disabled before the first OnDestroy, so no OnDestroy runs while a
    // doomed neighbour is still enabled.
    for (GameObject* g : subtree) {
        if (doomed(g) && g->activeInHierarchy_) {
            g->activeInHierarchy_ = false;
            Deactivate(g);
        }
    }
    for (GameObject* g : subtree) {
        if (!doomed(g)) continue;
        auto comps = g->components_;
        for (auto& c : comps) {
            if (c->destroyed_ || c->destroyHookRun_) continue;
            // Both flags are set before the hook, so a destroy nested inside it passes over this
            // component.
            c->pendingDestroy_ = true;
            c->destroyHookRun_ = true;
            if (c->awakened_ && c->ReceivesFrameCalls())
                Guarded(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
            // Done even when OnDestroy was not called, so no routine or delayed call remains for a
            // dead component.
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                b->StopAllRoutines();
                b->CancelInvoke();
            }
        }
    }
    if (doomed(go)) {
        if (Transform* p = go->transform_->parent_) {
            auto& s = p->children_;
            s.erase(std::remove(s.begin(), s.end(), go->transform_), s.end());
            p->OnChildrenChanged();
        }
    }
    // Gathered again because the hooks may have moved objects out or finished some in a nested
    // destroy.
    std::vector<GameObject*> dying;
    for (GameObject* g : subtree)
        if (doomed(g)) dying.push_back(g);
    // A destroyed object stays safe to query for as long as someone keeps its memory (a stale
    // registration): its transform is detached, holding the world pose it had.
    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Every pose is read before the first link is cut, so each comes through an unchanged chain: a
    // child at local x 2 under a plain parent at x 5 is kept at 7.
    std::vector<Pose> poses;
    poses.reserve(dying.size());
    for (GameObject* g : dying) {
        Transform* t = g->transform_;
        poses.push_back({t->position(), t->rotation(), t->lossyScale()});
    }
    for (size_t i = 0; i < dying.size(); ++i) {
        Transform* t = dying[i]->transform_;
        t->parent_ = nullptr;
        t->children_.clear();
        t->localPosition_ = poses[i].position;
        t->localRotation_ = poses[i].rotation;
        t->localScale_ = poses[i].scale;
        // A new stamp, since caches compare stamps and the chain above is gone.
        t->poseStamp_ = Transform::NextPoseStamp();
    }
    for (GameObject* g : dying) {
        // The graveyard now shares ownership, so the raw pointers still in the update lists stay
        // valid until EndFrameCleanup.
        g->destroyed_ = true;
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            graveyard_.push_back(c);
        }
        // Objects mostly die in the order they were made (a world's end, a subtree, a pool
        // emptied): the search starts where the last one was found, so the end of a location with
        // tens of thousands of objects is not one search of the whole list per object.
        const size_t count = objects_.size();
        size_t& from = DestroySearchFrom();
        // The start may come from a longer list. The search wraps round: with 5 entries and a
        // start of 3 it looks at 3, 4, 0, 1, 2.
        if (from >= count) from = 0;
        for (size_t k = 0; k < count; ++k) {
            const size_t at = (from + k) % count;
            auto& o = objects_[at];
            if (o.get() == g) {
                graveyard_.push_back(o);
                // Leaves a null entry instead of erasing, so nothing behind it has to shift;
                // Compact removes the holes later.
                o.reset();
                holes_ = true;
                from = at;
                break;
            }
        }
    }
    destroyRoots_.erase(std::find(destroyRoots_.begin(), destroyRoots_.end(), go));
    MarkHierarchyChanged();
}

// Takes one component off a living object: OnDisable, OnDestroy if it was ever awake, then
// routines and delayed calls. The object itself stays.
void World::DestroyComponentNow(Component* c) {
    if (c->destroyed_ || c->pendingDestroy_) return;
    GameObject* go = c->gameObject_;
    if (c == go->transform_) {
        Log::Warning("[World] a Transform cannot be destroyed on its own: " + go->name);
        return;
    }
    // The component's list entry is erased below and a hook may destroy the whole object, so this
    // reference keeps it alive to the end.
    auto keep = c->shared_from_this();
    DisableComponent(c);
    c->pendingDestroy_ = true;
    if (c->destroyed_) return;  // its OnDisable destroyed the object, and the component with it
    if (c->awakened_ && !c->destroyHookRun_) {
        c->destroyHookRun_ = true;
        Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    }
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        b->StopAllRoutines();
        b->CancelInvoke();
    }
    c->destroyed_ = true;
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            graveyard_.push_back(*it);
            list.erase(it);
            break;
        }
    }
    holes_ = true;
}

void World::ProcessDestroyQueue() {
    if (destroyQueue_.empty()) return;
    // The small margin lets rounding in the clock pass: a destroy asked for at 2.0 with delay 0.5
    // is due at 2.5 and taken even if the clock reads 2.4999995.
    const double now = Time::timeAsDouble() + 1e-6;
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (auto& p : destroyQueue_) (p.due <= now ? due : later).push_back(p);
    // Replaced before anything is destroyed, so a Destroy called from a hook joins the new queue
    // and waits for the next call.
    destroyQueue_ = std::move(later);
    for (auto& p : due) {
        if (auto obj = p.obj.lock()) DestroyImmediate(obj.get());
    }
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj || obj->destroyed_) return;
    if (obj->transform_->parent()) {
        Log::Warning("[World] DontDestroyOnLoad only works for root objects: " + obj->name);
        return;
    }
    // With this handle the object no longer matches the scene it came from, so UnloadScene passes
    // over it.
    obj->scene_ = PersistentScene;
    obj->persistentRoot_ = true;
}

int World::CreateScene(std::string name) {
    // Handles come from a rising counter, so that of an unloaded scene is not given out again.
    int h = nextScene_++;
    scenes_.push_back({h, std::move(name)});
    return h;
}

void World::SetActiveScene(int handle) { activeScene_ = handle; }

std::string World::SceneName(int handle) const {
    if (handle == PersistentScene) return "DontDestroyOnLoad";
    for (auto& s : scenes_)
        if (s.handle == handle) return s.name;
    return {};
}

std::vector<int> World::LoadedScenes() const {
    std::vector<int> out;
    for (auto& s : scenes_) out.push_back(s.handle);
    return out;
}

void World::UnloadScene(int handle) {
    // An OnDestroy that creates an object while its scene unloads gives it the dying scene's
    // handle: it goes with the scene, in further passes, instead of outliving every later load.
    constexpr int kMaxPasses = 16;
    for (int pass = 0;; ++pass) {
        std::vector<std::shared_ptr<GameObject>> roots;
        // Objects already pending are left out: DestroyNow would return at once for them, and they
        // would turn up again on every pass.
        for (auto& o : objects_)
            if (o && !o->destroyed_ && !o->pendingDestroy_ && !o->transform_->parent() && o->scene_ == handle)
                roots.push_back(o);
        if (roots.empty()) break;
        if (pass == kMaxPasses) {
            Log::Error("[World] objects keep being created while scene " + SceneName(handle) +
                       " unloads; " + std::to_string(roots.size()) + " left behind");
            break;
        }
        for (auto& o : roots) DestroyNow(o.get());
    }
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(),
                                 [&](const SceneRecord& s) { return s.handle == handle; }),
                  scenes_.end());
}

std::vector<GameObject*> World::AllObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyed_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> World::RootObjects(int scene) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyed_ && !o->transform_->parent() && o->scene_ == scene) out.push_back(o.get());
    return out;
}

// One leading slash is dropped, then the first name picks a root and the rest goes to
// Transform::Find: "/HUD/Map" looks for Map under HUD. If a root of that name lacks the path, or
// its match is inactive and those are unwanted, the next root of the same name is tried.
GameObject* World::FindByPath(std::string_view path, bool includeInactive) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& o : objects_) {
        if (!o || o->destroyed_ || o->transform_->parent() || o->name != rootName) continue;
        Transform* t = o->transform_;
        if (slash != std::string_view::npos) t = t->Find(path.substr(slash + 1));
        if (!t) continue;
        if (!includeInactive && !t->gameObject()->activeInHierarchy()) continue;
        return t->gameObject();
    }
    return nullptr;
}

size_t World::ObjectCount() const {
    size_t n = 0;
    for (auto& o : objects_)
        if (o && !o->destroyed_) ++n;
    return n;
}

int World::AddSystem(FramePhase phase, std::function<void()> fn) {
    int id = nextSystem_++;
    systems_.push_back({id, phase, std::move(fn)});
    return id;
}

void World::RemoveSystem(int id) {
    systems_.erase(std::remove_if(systems_.begin(), systems_.end(), [&](const System& s) { return s.id == id; }),
                   systems_.end());
}

void World::RunSystems(FramePhase phase) {
    if (systems_.empty()) return;
    // Runs from a copy, so a system may add or remove systems. One removed during the pass still
    // runs in it, and one added waits for the next.
    auto copy = systems_;
    for (auto& s : copy) {
        if (s.phase != phase) continue;
        // Without a timer installed the clock is not read.
        if (!systemTimer_) {
            s.fn();
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        s.fn();
        systemTimer_(s.id, phase, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

void World::RunPendingStarts() {
    // Repeats until the queue is empty, so a component enabled by another's Start gets its own
    // Start in the same call.
    while (!pendingStart_.empty()) {
        auto batch = std::move(pendingStart_);
        pendingStart_.clear();
        for (Component* c : batch) {
            c->pendingStart_ = false;
            // One disabled before its turn is dropped with its pending flag cleared, so enabling
            // it again queues it anew.
            if (c->destroyed_ || c->started_ || !c->enabledState_) continue;
            c->started_ = true;
            Guarded(c, "Start", [&] { c->Start(); });
        }
    }
}

template <class F>
void World::ForEachUpdatable(const std::vector<Component*>& list, F&& f) {
    // By index: a hook may add components, which join the end of the list.
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // A component added by a hook during the loop is reached too, but skipped as long as its
        // Start has not run.
        if (!c || c->destroyed_ || !c->enabledState_ || !c->started_) continue;
        f(c);
    }
}

// Drops the null objects and the destroyed components while keeping the order of the rest, so
// hooks go on running in the order of registration. Without holes there is nothing to do.
void World::Compact() {
    if (!holes_) return;
    holes_ = false;
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    for (auto* list : {&updates_, &lateUpdates_, &fixedUpdates_})
        list->erase(std::remove_if(list->begin(), list->end(), [](Component* c) { return c->destroyed_; }), list->end());
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->destroyed_; }),
                        pendingStart_.end());
}

void World::RunFixedUpdate() {
    ForEachUpdatable(fixedUpdates_, [](Component* c) { Guarded(c, "FixedUpdate", [&] { c->FixedUpdate(); }); });
}

void World::RunUpdate() {
    ForEachUpdatable(updates_, [](Component* c) { Guarded(c, "Update", [&] { c->Update(); }); });
}

void World::RunLateUpdate() {
    ForEachUpdatable(lateUpdates_, [](Component* c) { Guarded(c, "LateUpdate", [&] { c->LateUpdate(); }); });
}

void World::EndFrameCleanup() {
    // Must come first: the lists and the start queue hold raw pointers to components whose last
    // owner may be the graveyard.
    Compact();
    graveyard_.clear();
}

int World::frameCount() const { return Time::frameCount(); }

namespace {
template <class F>
void ForActive(const std::vector<std::shared_ptr<GameObject>>& objects, F&& f) {
    // The copied shared pointers keep objects in memory while hooks destroy others. Activity is
    // tested just before each call, so what an earlier hook switched off is skipped, and objects
    // made meanwhile are not visited.
    auto copy = objects;
    for (auto& o : copy) {
        if (!o || o->IsDestroyed() || !o->activeInHierarchy()) continue;
        auto comps = o->components();
        for (auto& c : comps)
            if (c->isActiveAndEnabled()) f(c.get());
    }
}
}  // namespace

void World::SendApplicationPause(bool paused) {
    ForActive(objects_, [&](Component* c) { Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); }); });
}

void World::SendApplicationFocus(bool focused) {
    ForActive(objects_, [&](Component* c) { Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); }); });
}

void World::SendApplicationQuit() {
    ForActive(objects_, [&](Component* c) { Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); });
}

}  // namespace engine
