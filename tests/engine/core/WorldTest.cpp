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
    auto* after = GameObject::Create("After")->AddComponent<Counter>();
    LogCapture log;
    EXPECT_NO_THROW(Frames(2));
    EXPECT_EQ(after->updates, 2);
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
    EXPECT_EQ(World::CurrentOrNull(), world.get());
    GameObject::Create("StillWorks");
    EXPECT_NE(world->FindByPath("StillWorks"), nullptr);
}

}  // namespace
