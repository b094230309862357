/*
 * Tests how a World treats failing hooks, how the current World is chosen as Worlds come and go,
 * and how long its typed slots live. The fixture supplies one World, and several tests make more
 * beside it. The slot tests use destructors that write to flags in the test, which shows when the
 * slot's object really ended.
 */
#include <memory>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class Thrower : public Behaviour {
public:
    int what = 0;  // 0: an int, 1: a std::exception
    void Update() override {
        // An int carries no message and is not a std::exception, so the log can only call it
        // unknown.
        if (what == 0) throw 42;
        throw std::runtime_error("broken");
    }
};

class Counter : public Behaviour {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

using WorldTest = kvtest::WorldTest;

TEST_F(WorldTest, AnythingThrownFromAHookIsLoggedAndTheFrameGoesOn) {
    GameObject::Create("Int")->AddComponent<Thrower>()->what = 0;
    GameObject::Create("Std")->AddComponent<Thrower>()->what = 1;
    // Created after both throwers, so its count shows that their exceptions do not cut the frame
    // short.
    auto* after = GameObject::Create("After")->AddComponent<Counter>();
    LogCapture log;
    EXPECT_NO_THROW(Frames(2));
    EXPECT_EQ(after->updates, 2);
    // One thrower over two frames gives two lines, so a behaviour that throws is still updated in
    // the next frame.
    EXPECT_EQ(log.Count("exception in Update: unknown exception"), 2);
    EXPECT_EQ(log.Count("exception in Update: broken"), 2);
}

TEST_F(WorldTest, WorldsEndingInAnyOrderNeverLeaveTheCurrentOneDangling) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    EXPECT_EQ(World::CurrentOrNull(), b.get());
    a.reset();  // not last-in-first-out
    EXPECT_EQ(World::CurrentOrNull(), b.get());
    b.reset();
    // The World that was current before b is already gone, so the choice must fall back past it to
    // the fixture's.
    EXPECT_EQ(World::CurrentOrNull(), world.get());
    GameObject::Create("StillWorks");
    EXPECT_NE(world->FindByPath("StillWorks"), nullptr);
}

// A module's side object: records whether the World's objects were gone when it ended.
struct SideObject {
    World* world;
    bool* endedAfterObjects;
    // The destructor asks the World for its object count, so slots must end while the World can
    // still answer.
    ~SideObject() {
        if (endedAfterObjects) *endedAfterObjects = world->ObjectCount() == 0;
    }
};

TEST_F(WorldTest, ASlotIsMadeOnceFoundByTypeAndEndsWithItsWorldAfterTheObjects) {
    auto other = std::make_unique<World>();
    bool endedAfterObjects = false;
    int made = 0;
    auto make = [&] {
        ++made;
        return std::shared_ptr<SideObject>(new SideObject{other.get(), &endedAfterObjects});
    };
    SideObject& slot = other->Slot<SideObject>(make);
    // The second call finds the existing slot and does not run the factory.
    EXPECT_EQ(&other->Slot<SideObject>(make), &slot);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(other->FindSlot<SideObject>(), &slot);
    EXPECT_EQ(world->FindSlot<SideObject>(), nullptr);  // another World's is not this one's
    // Without an object in this World the count would be zero from the start and the order would
    // prove nothing.
    GameObject::Create("Object", *other);
    // Ended here by hand: the flag is declared after this World and would otherwise go out of
    // scope before the destructor writes to it.
    other.reset();
    EXPECT_TRUE(endedAfterObjects);
}

TEST_F(WorldTest, AReleasedSlotIsGoneFromItsWorldAndTheNextUseMakesAFreshOne) {
    bool ended = false;
    int made = 0;
    struct Flag {
        bool* ended;
        ~Flag() { *ended = true; }
    };
    auto make = [&] {
        ++made;
        return std::shared_ptr<Flag>(new Flag{&ended});
    };
    world->Slot<Flag>(make);
    // This second owner keeps the object alive once the World lets go of it.
    std::shared_ptr<Flag> held = world->SharedSlot<Flag>();
    world->ReleaseSlot<Flag>();
    EXPECT_EQ(world->FindSlot<Flag>(), nullptr);
    EXPECT_FALSE(ended);  // a holder that may outlive the World keeps it
    held.reset();
    EXPECT_TRUE(ended);
    world->Slot<Flag>(make);
    EXPECT_EQ(made, 2);
    world->ReleaseSlot<Flag>();  // before `ended` goes out of scope
}

}  // namespace
