// Changing the hierarchy from inside the hooks of a subtree being destroyed, and what is left of a
// destroyed object for code that still holds it. Memory faults here show under the asan preset.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Runs whatever a test gives it from its hooks and counts them.
class Hooks : public Behaviour {
public:
    // Both callbacks may stay empty. The counters go up before the callback runs, so a callback
    // that destroys its own object still leaves a correct count.
    std::function<void()> onDisable;
    std::function<void()> onDestroy;
    int disables = 0;
    int destroys = 0;
    int enables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override {
        ++disables;
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        ++destroys;
        if (onDestroy) onDestroy();
    }
};

class DestroyHierarchyTest : public kvtest::WorldTest {
protected:
    // The local position is set after the parent, so it is always measured in the parent's space;
    // without a parent it is the world position.
    static GameObject* Make(const std::string& name, GameObject* parent = nullptr, Vector3 local = {}) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(local);
        return go;
    }
};

TEST_F(DestroyHierarchyTest, ChildMovedOutInOnDestroySurvivesWithItsWorldPose) {
    auto* live = Make("Live", nullptr, {100, 0, 0});
    auto* dying = Make("Dying", nullptr, {1, 2, 3});
    auto* child = Make("Child", dying, {0, 1, 0});
    auto* childHooks = child->AddComponent<Hooks>();
    auto* hooks = dying->AddComponent<Hooks>();
    // SetParent without its second argument keeps the world pose: the child stays at (1, 3, 3),
    // although its new parent is at (100, 0, 0).
    hooks->onDestroy = [&] { child->transform()->SetParent(live->transform()); };
    // Asked first after the destruction, so a child that was not saved fails the test before its
    // raw pointer is used.
    Ref<GameObject> childRef(child);

    DestroyImmediate(dying);
    Frame();  // frees the graveyard

    ASSERT_TRUE(childRef.IsAlive());
    ASSERT_EQ(live->transform()->childCount(), 1);
    EXPECT_EQ(live->transform()->GetChild(0), child->transform());
    EXPECT_EQ(child->transform()->position(), Vector3(1, 3, 3));
    EXPECT_EQ(child->transform()->Path(), "Live/Child");
    EXPECT_TRUE(child->activeInHierarchy());
    // It went through OnDisable with its old parent and is enabled again, but never destroyed.
    EXPECT_EQ(childHooks->destroys, 0);
    // Once when the component was added, and once more on arriving under the active parent.
    EXPECT_EQ(childHooks->enables, 2);
}

TEST_F(DestroyHierarchyTest, ChildMovedToTheRootInOnDisableSurvives) {
    auto* dying = Make("Dying");
    auto* child = Make("Child", dying, {0, 5, 0});
    // The same rescue one hook earlier and with no new parent: leaving the subtree is enough to
    // survive.
    dying->AddComponent<Hooks>()->onDisable = [&] { child->transform()->SetParent(nullptr); };
    Ref<GameObject> childRef(child);
    DestroyImmediate(dying);
    Frame();
    ASSERT_TRUE(childRef.IsAlive());
    EXPECT_EQ(child->transform()->parent(), nullptr);
    EXPECT_EQ(child->transform()->position(), Vector3(0, 5, 0));
}

TEST_F(DestroyHierarchyTest, DyingObjectCannotBecomeAParent) {
    auto* dying = Make("Dying", nullptr, {7, 0, 0});
    auto* below = Make("Below", dying);
    GameObject* made = nullptr;
    GameObject* moved = Make("Moved", nullptr, {0, 0, 2});
    // Two attempts to attach something to the dying subtree: a new object directly under its root,
    // and an existing one under a child of it. Both must be refused, since an accepted object
    // would go down with the subtree.
    dying->AddComponent<Hooks>()->onDisable = [&] {
        made = Make("MadeInOnDisable");
        made->transform()->SetParent(dying->transform());
        moved->transform()->SetParent(below->transform());
    };
    // Has to exist before the destruction, because the refusals are logged during it.
    LogCapture log;
    DestroyImmediate(dying);
    Frame();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), nullptr);
    EXPECT_EQ(made->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(moved->transform()->parent(), nullptr);
    // A refused move leaves the object as it was, at the root and in its old place.
    EXPECT_EQ(moved->transform()->position(), Vector3(0, 0, 2));
    EXPECT_EQ(log.Count("which is being destroyed"), 2);
}

TEST_F(DestroyHierarchyTest, ChildWhoseOnDestroyRanCannotBeMovedOut) {
    auto* live = Make("Live");
    auto* dying = Make("Dying");
    auto* first = Make("First", dying);
    auto* second = Make("Second", dying);
    // Gives First a component whose OnDestroy has run by the time Second tries to move it.
    first->AddComponent<Hooks>();
    // Second's OnDestroy runs after First's: First is past rescue by then.
    second->AddComponent<Hooks>()->onDestroy = [&] { first->transform()->SetParent(live->transform()); };
    Ref<GameObject> firstRef(first);
    DestroyImmediate(dying);
    Frame();
    EXPECT_FALSE(firstRef.IsAlive());
    EXPECT_EQ(live->transform()->childCount(), 0);
}

TEST_F(DestroyHierarchyTest, DestroyedChildKeptAliveByARegistrationIsDetachedAndSafeToQuery) {
    auto* root = Make("Root", nullptr, {10, 0, 0});
    auto* child = Make("Child", root, {0, 0, 1});
    // What a stale singleton registration keeps: the component and its object.
    auto* comp = child->AddComponent<Hooks>();
    // The two shared pointers keep the memory after the graveyard is freed, so the queries below
    // read a destroyed object and not freed memory.
    std::shared_ptr<Component> held = std::static_pointer_cast<Component>(comp->shared_from_this());
    std::shared_ptr<Object> heldObject = child->shared_from_this();
    DestroyImmediate(root);
    Frame();
    EXPECT_TRUE(held->IsDestroyed());
    Transform* t = held->transform();
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_EQ(t->Path(), "Child");
    // Detaching keeps the world pose, 10 from the root plus the child's own 1 in z, though the
    // root is gone.
    EXPECT_EQ(t->position(), Vector3(10, 0, 1));
    EXPECT_EQ(t->root(), t);
    // A destroyed object no longer reports the scene it lived in.
    EXPECT_EQ(held->gameObject()->sceneHandle(), 0);
    t->SetParent(Make("Other")->transform());  // refused, not attached to a live object
    EXPECT_EQ(t->parent(), nullptr);
}

TEST_F(DestroyHierarchyTest, OnDestroyRunsOnceWhenAChildsOnDisableDestroysItsRoot) {
    auto* root = Make("Root");
    auto* child = Make("Child", root);
    auto* rootHooks = root->AddComponent<Hooks>();
    auto* childHooks = child->AddComponent<Hooks>();
    // Re-entrant: the child is already being destroyed when its root's destruction reaches it
    // again through the hierarchy. Each hook must still run only once.
    childHooks->onDisable = [&] { DestroyImmediate(root); };
    DestroyImmediate(child);
    EXPECT_EQ(childHooks->destroys, 1);
    EXPECT_EQ(childHooks->disables, 1);
    EXPECT_EQ(rootHooks->destroys, 1);
    // Checked before the next frame, which frees the graveyard and with it the memory behind these
    // raw pointers.
    EXPECT_TRUE(root->IsDestroyed());
    Frame();
}

TEST_F(DestroyHierarchyTest, ComponentDestroyedOnItsOwnIsNotDestroyedAgainWithItsObject) {
    auto* go = Make("Thing");
    auto* hooks = go->AddComponent<Hooks>();
    // The reverse nesting: the component's own destruction is under way when its object is
    // destroyed from inside it, and the object must not run the component's OnDestroy again.
    hooks->onDisable = [&] { DestroyImmediate(go); };
    DestroyImmediate(hooks);
    EXPECT_EQ(hooks->destroys, 1);
    EXPECT_TRUE(go->IsDestroyed());
}

TEST_F(DestroyHierarchyTest, ObjectMadeInOnDestroyDuringAnUnloadGoesWithTheScene) {
    int level = world->CreateScene("Level");
    world->SetActiveScene(level);
    Ref<GameObject> straggler;
    Make("LevelThing")->AddComponent<Hooks>()->onDestroy = [&] {
        // Made while the unloading scene is still the active one, so it takes that scene's handle.
        auto* s = Make("Straggler");
        // Makes another object while the straggler itself is being destroyed, so one extra sweep
        // over the scene would not be enough: the unload has to go on until nothing is left.
        s->AddComponent<Hooks>()->onDestroy = [] { Make("SecondGeneration"); };
        straggler = s;
    };
    world->UnloadScene(level);
    // Shows that the callback ran at all; a reference that was never assigned would pass the next
    // check for the wrong reason.
    ASSERT_TRUE(straggler.Address() != nullptr);
    EXPECT_FALSE(straggler.IsAlive());
    EXPECT_EQ(world->FindByPath("SecondGeneration"), nullptr);
    EXPECT_TRUE(world->RootObjects(level).empty());
}

}  // namespace
