/*
 * Pins down when and in what order lifecycle hooks run, as components are added, enabled, updated
 * and destroyed. The recording components append "tag.Hook" to one global list, and each test
 * takes and empties that list between steps, so every comparison covers only the calls made since
 * the last one. Further tests cover object lookups, references to destroyed objects and scene
 * unloading.
 */
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Shared by all the tests here, so the fixture empties it before each one.
std::vector<std::string> g_calls;

class Recorder : public Behaviour {
public:
    // Can only be changed once AddComponent has returned. Unless a construction scope or an
    // inactive object delays them, Awake and OnEnable are by then already recorded under "r".
    std::string tagName = "r";
    void Awake() override { g_calls.push_back(tagName + ".Awake"); }
    void OnEnable() override { g_calls.push_back(tagName + ".OnEnable"); }
    void Start() override { g_calls.push_back(tagName + ".Start"); }
    void Update() override { g_calls.push_back(tagName + ".Update"); }
    void LateUpdate() override { g_calls.push_back(tagName + ".LateUpdate"); }
    void OnDisable() override { g_calls.push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(tagName + ".OnDestroy"); }
};

// Finds its sibling in Awake, which only works when Awake waits for the whole prefab.
class NeedsSibling : public Behaviour {
public:
    Recorder* found = nullptr;
    void Awake() override { found = GetComponent<Recorder>(); }
};

// The per-frame hooks are called only on classes that declare them; however a class declares one
// (privately, or through a base between it and Component), it is still called.
class OnlyLate : public Behaviour {
public:
    void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};
// Both overrides are private, so code that looks for the hooks by naming them from outside the
// class would miss them.
class PrivateHooks : public Behaviour {
    void Update() override { g_calls.push_back("private.Update"); }
    void FixedUpdate() override { g_calls.push_back("private.FixedUpdate"); }
};
// Declares no hook itself; its hooks come from Recorder, which stands between it and Behaviour.
class InheritsHooks : public Recorder {};
class NoHooks : public Behaviour {};
// Called only once it asked; a class below it with an Update of its own is called from the start.
class OnDemand : public Behaviour {
public:
    using UpdatesOnDemand = OnDemand;
    void Update() override { g_calls.push_back("demand.Update"); }
    void Ask() { RequestUpdates(); }
};
// The inherited UpdatesOnDemand still names OnDemand and not this class, so its own Update runs
// without a request.
class OwnUpdateBelowOnDemand : public OnDemand {
public:
    void Update() override { g_calls.push_back("own.Update"); }
};

class LifecycleTest : public kvtest::WorldTest {
protected:
    void SetUp() override { g_calls.clear(); }
    // Returns a copy and empties the list, so calling it for no result discards what setup has
    // recorded.
    static std::vector<std::string> Take() {
        auto c = g_calls;
        g_calls.clear();
        return c;
    }
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    EXPECT_TRUE(r->isActiveAndEnabled());
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Start", "r.Update", "r.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, FrameHooksReachEveryClassThatDeclaresThem) {
    auto* go = GameObject::Create("A");
    go->AddComponent<NoHooks>();
    go->AddComponent<OnlyLate>();
    go->AddComponent<PrivateHooks>();
    go->AddComponent<InheritsHooks>()->tagName = "inherited";
    // Drops the calls made while adding the components, recorded before the tag was changed.
    Take();
    Frame(0.021f);  // one fixed step
    // Start comes before the first fixed step, the fixed step before Update, and LateUpdate only
    // after every Update. Within one phase the calls follow the order in which the components were
    // added.
    EXPECT_EQ(Take(), (std::vector<std::string>{"inherited.Start", "private.FixedUpdate", "private.Update",
                                                "inherited.Update", "late.LateUpdate", "inherited.LateUpdate"}));
}

TEST_F(LifecycleTest, AnOnDemandClassIsUpdatedFromItsRequestOnOnce) {
    auto* go = GameObject::Create("A");
    auto* demand = go->AddComponent<OnDemand>();
    go->AddComponent<OwnUpdateBelowOnDemand>();
    Frame();
    // OnDemand was added too but has not asked yet, so it stays silent.
    EXPECT_EQ(Take(), (std::vector<std::string>{"own.Update"}));
    demand->Ask();
    demand->Ask();
    Frame();
    // Two requests give one call a frame. The component runs last, although it was added first,
    // because it joined the updates only when it asked.
    EXPECT_EQ(Take(), (std::vector<std::string>{"own.Update", "demand.Update"}));
}

TEST_F(LifecycleTest, ConstructionScopeDefersAwakeUntilEveryComponentExists) {
    world->BeginConstruction();
    auto* go = GameObject::Create("Prefab");
    // Added before the Recorder it looks for: an Awake run inside AddComponent would find nothing.
    // EndConstruction runs the delayed Awakes once both exist.
    auto* n = go->AddComponent<NeedsSibling>();
    go->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    world->EndConstruction();
    EXPECT_NE(n->found, nullptr);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivationAndParentDeactivationDisablesChildren) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    // Deactivated before the component is added, so Awake has to wait as well, not just OnEnable.
    parent->SetActive(false);
    auto* r = child->AddComponent<Recorder>();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // A parent's state does not change the child's own flag, which is why activating the parent
    // alone brings the child back.
    EXPECT_TRUE(child->activeSelf());

    parent->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    // Only OnDisable follows; Awake is not repeated on a later activation.
    parent->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable"}));
    EXPECT_FALSE(r->isActiveAndEnabled());
    Frame();
    EXPECT_TRUE(Take().empty()) << "no Update while inactive";
}

TEST_F(LifecycleTest, DisabledBeforeStartStartsOnlyOnceEnabled) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // Awake and OnEnable have already run inside AddComponent, but Start is still due. It waits
    // through the disabled frame and runs in the first enabled one.
    r->SetEnabled(false);
    Take();
    Frame();
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsAtEndOfFrameDisableThenDestroyAndRefsGoEmpty) {
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    Ref<Recorder> ref(r);
    Ref<GameObject> goRef(go);
    Frame();
    Take();
    Destroy(go);
    EXPECT_TRUE(ref.IsAlive()) << "deferred to the end of the frame";
    Frame();
    // An object marked for destruction still gets its whole frame; OnDisable and OnDestroy follow
    // after LateUpdate.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref.IsAlive());
    // The raw pointers dangle from here on, while a Ref reads as null, so only the Refs are used.
    EXPECT_EQ(goRef.Get(), nullptr);
    EXPECT_TRUE(ref == nullptr);
}

TEST_F(LifecycleTest, DestroyImmediateDestroysChildrenAndKeptMemoryStillReadsDestroyed) {
    auto* parent = GameObject::Create("P");
    auto* child = GameObject::Create("C");
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    // A singleton registration keeps the memory; the object must still read as destroyed.
    std::shared_ptr<Object> kept = r->shared_from_this();
    Ref<Recorder> ref(r);
    Take();
    DestroyImmediate(parent);
    // Only the child has a Recorder, so these calls show that destroying the parent reached it,
    // and without waiting for a frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
    Frame();
    EXPECT_TRUE(kept->IsDestroyed());
    EXPECT_FALSE(ref.IsAlive());
    // The world counts living objects: memory kept by the shared pointer does not count.
    EXPECT_EQ(world->ObjectCount(), 0u);
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndFindObjectsOfTypeFollowsCreationOrder) {
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    auto* ra = a->AddComponent<Recorder>();
    auto* rb = b->AddComponent<Recorder>();
    EXPECT_NE(a->GetInstanceID(), b->GetInstanceID());
    EXPECT_NE(ra->GetInstanceID(), rb->GetInstanceID());
    // Both ids and results are per component, and the order is the order of creation, so callers
    // may rely on a stable sequence.
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{ra, rb}));
    b->SetActive(false);
    // Components on inactive objects are left out unless the argument asks for them.
    EXPECT_EQ(FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{ra}));
    EXPECT_EQ(FindObjectsOfType<Recorder>(true), (std::vector<Recorder*>{ra, rb}));
}

TEST_F(LifecycleTest, ComponentLookupsOnChildrenAndParents) {
    auto* root = GameObject::Create("Root");
    auto* mid = GameObject::Create("Mid");
    auto* leaf = GameObject::Create("Leaf");
    mid->transform()->SetParent(root->transform());
    leaf->transform()->SetParent(mid->transform());
    auto* r = leaf->AddComponent<Recorder>();
    auto* top = root->AddComponent<NeedsSibling>();
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), r);
    EXPECT_EQ(leaf->GetComponentInParent<NeedsSibling>(), top);
    mid->SetActive(false);
    // Deactivating the middle object hides the leaf below it as well, since activity is judged
    // through the whole chain of parents.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), r);
    // Unlike the component lookup, the path lookup still finds an object that is inactive.
    EXPECT_EQ(world->FindByPath("Root/Mid/Leaf"), leaf);
    EXPECT_EQ(leaf->transform()->Path(), "Root/Mid/Leaf");
}

TEST_F(LifecycleTest, UnloadingASceneSparesPersistentObjects) {
    int scene = world->CreateScene("Level");
    world->SetActiveScene(scene);
    auto* level = GameObject::Create("LevelThing");
    auto* keep = GameObject::Create("Systems");
    // Moves the object out of the level scene, so it must be called before the unload; afterwards
    // the object reports the persistent scene's handle.
    DontDestroyOnLoad(keep);
    Ref<GameObject> levelRef(level), keepRef(keep);
    world->UnloadScene(scene);
    EXPECT_FALSE(levelRef.IsAlive());
    EXPECT_TRUE(keepRef.IsAlive());
    EXPECT_EQ(keep->sceneHandle(), World::PersistentScene);
}

}  // namespace
