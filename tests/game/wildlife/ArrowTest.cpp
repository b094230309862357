/*
 * Flies pooled arrows through real physics steps and checks where they stop, whom they hurt and
 * what they leave behind. The fixture subscribes to two static Arrow events and copies the
 * reported positions into vectors, so a test shoots, lets the arrow fly and then reads those
 * vectors and the arrow's own state. Targets are plain boxes that a test turns into a wall, a
 * floor, a trunk or a dog by adding components. The last two tests cover how a ShotInteraction
 * reacts to a hit, one of them without an arrow.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimationPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefabs/RenderPrefabs.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/dog/DogHittableCollider.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/OutlineCollectableHandler.h"
#include "game/inventory/PhysicalCollectable.h"
#include "game/inventory/Weapon.h"
#include "game/player/PlayerManager.h"
#include "game/player/Surface.h"
#include "game/shell/Hittable.h"
#include "game/shell/SingletonInstances.h"
#include "game/wildlife/Arrow.h"
#include "game/wildlife/CombatPrefabs.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/ShotInteraction.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/TemperatureZone.h"
#include "support/TestWorld.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Keeps a copy of the values of each hit, so a test can check them after the HitData is gone.
// Whether the hit came from an arrow is read from its dynamic type.
class Target : public Hittable {
public:
    void Hit(HitData& hit) override {
        Hittable::Hit(hit);
        // The pointer form of the cast yields null for a plain HitData instead of throwing, so
        // both kinds of hit can be recorded.
        const auto* arrow = dynamic_cast<const ProjectileShotHitData*>(&hit);
        received.push_back({arrow != nullptr, hit.HitPosition, hit.Damage});
    }
    struct Received {
        bool byArrow;
        Vector3 at;
        float damage;
    };
    std::vector<Received> received;
};

// Pooled arrows shot from the origin along +z at 45 m/s, from a bow of 40 damage.
class ArrowTest : public kvtest::WorldTest {
protected:
    // A prefab is registered only if its name is not there yet, so building the fixture again for
    // the next test does not register it twice.
    ArrowTest() {
        if (!engine::PrefabRegistry::Has("Model")) engine::RegisterAnimationPrefabs();
        if (!engine::PrefabRegistry::Has("Primitive")) engine::RegisterRenderPrefabs();
        if (!engine::PrefabRegistry::Has("Arrow")) RegisterCombatPrefabs();
        bow.name = "Bow";
        bow.WeaponType = WeaponTypes::Bow;
        bow.Damage = 40.0f;
        Arrow::OnSpawnCollectableArrow.Add([this](engine::Transform* t) { pickUps.push_back(t->position()); });
        Arrow::OnHit.Add([this](Vector3 at) { stops.push_back(at); });
    }
    // The event handlers capture this fixture and the events are static, so they must be cleared
    // before the vectors they write to are destroyed. The world is dropped in the body, while bow
    // is still alive, because members are destroyed after it.
    ~ArrowTest() override {
        Arrow::OnSpawnCollectableArrow.Clear();
        Arrow::OnHit.Clear();
        world.reset();
        SingletonInstances::ClearAll();
    }

    // The arrow gets the address of the fixture's bow, not a bow of its own. The default target
    // lies level with the start, so any drop seen in a test comes from the flight and not from the
    // aim.
    Arrow* Shoot(Vector3 target = {0, 0, 100}) {
        GameObject* go = engine::ObjectPool::Take("Arrow", {0, 0, 0}, engine::Quaternion::identity());
        Arrow* arrow = go->GetComponent<Arrow>();
        arrow->StartFlying(target, &bow, nullptr);
        return arrow;
    }
    // The position is the centre and the size is the full extent: a box at z 8 with depth 1 has
    // its near face at 7.5.
    GameObject* Box(const char* name, Vector3 at, Vector3 size, bool trigger = false) {
        auto* go = GameObject::Create(name, *world);
        go->transform()->SetPosition(at);
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }
    // Physics steps at 50 Hz until the arrow stops or `seconds` pass.
    void Fly(Arrow* arrow, float seconds) {
        // One second gives at most 50 steps. The loop also ends when the time runs out, so tests
        // check IsFlying afterwards to tell a stop from a timeout.
        for (int i = 0; i < static_cast<int>(seconds * 50) && arrow->IsFlying(); ++i) Frame(0.02f);
    }

    Weapon bow;
    std::vector<Vector3> pickUps;
    std::vector<Vector3> stops;
};

TEST_F(ArrowTest, FliesThroughThePlayerZonesAndPickUpsButStopsOnWhatIsSolid) {
    struct Case {
        const char* carried;
        bool trigger;
        std::function<void(GameObject*)> add;
        bool stops;
    };
    // The box stays the same from row to row; only the added component and the trigger flag
    // change. The two Surface rows differ in the trigger flag alone, which shows that the marker
    // by itself does not decide.
    const std::vector<Case> cases = {
        {"nothing", false, [](GameObject*) {}, true},
        {"PlayerManager", false, [](GameObject* go) { go->AddComponent<PlayerManager>(); }, false},
        {"OutlineCollectableHandler", true, [](GameObject* go) { go->AddComponent<OutlineCollectableHandler>(); }, false},
        {"BonfireWarmZone", true, [](GameObject* go) { go->AddComponent<BonfireWarmZone>(); }, false},
        {"TemperatureZone", true, [](GameObject* go) { go->AddComponent<TemperatureZone>(); }, false},
        {"Collectable", false, [](GameObject* go) { go->AddComponent<Collectable>(); }, false},
        {"PhysicalCollectable", false, [](GameObject* go) { go->AddComponent<PhysicalCollectable>(); }, false},
        {"Surface on a trigger", true, [](GameObject* go) { go->AddComponent<Surface>(); }, false},
        // The hut's floor and steps carry surface markers and must stop arrows.
        {"Surface on a floor", false, [](GameObject* go) { go->AddComponent<Surface>(); }, true},
    };
    for (const Case& c : cases) {
        GameObject* go = Box(c.carried, {0, 0, 5}, {1, 1, 1}, c.trigger);
        c.add(go);
        // Stops is asked directly, so no arrow is flown and a failure points at the rule itself
        // rather than at the flight.
        EXPECT_EQ(Arrow::Stops(*go, go->GetComponent<engine::Collider>()), c.stops) << c.carried;
        engine::DestroyImmediate(go);
    }
}

// At 45 m/s a step of 0.02 s covers 0.9 m. Without drop, step 11 ends at z 9.9 and step 12 at
// 10.8, so no step ends inside the wall, and checking end positions alone would miss it.
TEST_F(ArrowTest, AThinWallIsCaughtAtFullSpeedAndTheArrowBecomesAPickUpAtIt) {
    // 2 cm thick, where one step covers 90 cm.
    Box("Wall", {0, 0, 10}, {4, 4, 0.02f});
    Arrow* arrow = Shoot();
    Fly(arrow, 1.0f);
    ASSERT_FALSE(arrow->IsFlying());
    // The arrow must rest on the near side, within about one step of the wall.
    EXPECT_LT(arrow->transform()->position().z, 10.0f);
    EXPECT_GT(arrow->transform()->position().z, 9.0f);
    ASSERT_EQ(stops.size(), 1u);
    // The near face is at 10 - 0.01 = 9.99, half the thickness before the centre.
    EXPECT_NEAR(stops[0].z, 9.99f, 0.01f);
    ASSERT_EQ(pickUps.size(), 1u);
    // The flying model is hidden once the pick-up takes its place, or two arrows would be seen.
    EXPECT_FALSE(arrow->ActiveModel()->activeSelf());
}

TEST_F(ArrowTest, AnArrowShotIntoAMarkedFloorBecomesAPickUpOnIt) {
    // The centre at y -1 and the height of 0.5 put the top at -0.75, which is also the height the
    // arrow is aimed at.
    GameObject* floor = Box("Floor", {0, -1, 0}, {20, 0.5f, 40});
    floor->AddComponent<Surface>();
    Arrow* arrow = Shoot({0, -0.75f, 6});
    Fly(arrow, 1.0f);
    ASSERT_FALSE(arrow->IsFlying());
    ASSERT_EQ(pickUps.size(), 1u);
    EXPECT_NEAR(stops[0].y, -0.75f, 0.02f);
}

TEST_F(ArrowTest, AHitTakesTheBowsRawDamageAtTheContactAndShowsTheBrokenArrow) {
    GameObject* trunk = Box("Trunk", {0, 0, 8}, {1, 3, 1});
    Target* target = trunk->AddComponent<Target>();
    Arrow* arrow = Shoot();
    Fly(arrow, 1.0f);
    ASSERT_EQ(target->received.size(), 1u);
    EXPECT_TRUE(target->received[0].byArrow);
    EXPECT_FLOAT_EQ(target->received[0].damage, 40.0f);
    // The near face, not the trunk's centre.
    EXPECT_NEAR(target->received[0].at.z, 7.5f, 0.01f);
    EXPECT_TRUE(arrow->BrokenModel()->activeSelf());
    EXPECT_TRUE(pickUps.empty());
    // Counted after the hit, while the broken arrow is still on show, so its later return must
    // raise the count by exactly one.
    const int idle = engine::ObjectPool::IdleCount("Arrow");
    // The despawn time is turned into frames at 60 per second, with five more as a margin.
    Frames(static_cast<int>(arrow->GetTuning().despawnTime * 60) + 5);
    EXPECT_EQ(engine::ObjectPool::IdleCount("Arrow"), idle + 1);
}

// The zone is solid to the arrow, so a stop is reported, yet its OnHit stays silent and no pick-up
// is left.
TEST_F(ArrowTest, TheDogsHitZoneStopsAnArrowButTakesNoHit) {
    GameObject* dog = Box("Dog", {0, 0, 6}, {1, 1, 1});
    int hits = 0;
    dog->AddComponent<DogHittableCollider>()->OnHit.Add([&hits](HitData&) { ++hits; });
    Arrow* arrow = Shoot();
    Fly(arrow, 1.0f);
    EXPECT_FALSE(arrow->IsFlying());
    EXPECT_EQ(hits, 0);
    EXPECT_EQ(stops.size(), 1u);
    EXPECT_TRUE(pickUps.empty());
}

TEST_F(ArrowTest, AFlightThatMeetsNothingEndsQuietlyAfterItsLongestTime) {
    Arrow* arrow = Shoot();
    // Counted after the arrow was taken out, so the same arrow coming back makes it idle + 1.
    const int idle = engine::ObjectPool::IdleCount("Arrow");
    // The extra 0.2 s is ten more steps, so the arrow's own time limit ends the flight before the
    // loop does.
    Fly(arrow, arrow->GetTuning().maxFlyingTime + 0.2f);
    EXPECT_FALSE(arrow->IsFlying());
    EXPECT_EQ(engine::ObjectPool::IdleCount("Arrow"), idle + 1);
    EXPECT_TRUE(stops.empty());
    EXPECT_TRUE(pickUps.empty());
}

TEST_F(ArrowTest, TheNoseDipsAsItFlies) {
    Arrow* arrow = Shoot();
    Fly(arrow, 0.5f);
    EXPECT_LT(arrow->transform()->forward().y, -0.01f);
    EXPECT_LT(arrow->transform()->position().y, 0.0f);
}

TEST_F(ArrowTest, APhysicTargetIsThrownAwayFromTheHitAndUpwards) {
    GameObject* can = Box("Can", {0, 0, 5}, {0.1f, 0.15f, 0.1f});
    auto* body = can->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetMass(0.3f);
    auto* target = can->AddComponent<ShotInteraction>();
    target->SetReaction(ShotReactionTypes::Physic, 3.0f, body);
    // The contact is on the can's near face, 5 - 0.05 = 4.95, so away from the hit means towards
    // +z.
    HitData hit(nullptr, {0, 0, 4.95f}, 10.0f);
    target->Hit(hit);
    // The body starts kinematic and without gravity. The hit has to undo both, or the can would
    // neither be thrown nor fall.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    Frame(0.02f);
    EXPECT_GT(body->velocity().z, 1.0f);
    EXPECT_GT(body->velocity().y, 1.0f);
    EXPECT_GT(can->transform()->position().z, 5.0f);
}

TEST_F(ArrowTest, ADestroyTargetHitByAnArrowGoesWithTheArrow) {
    // The bottle reaches 0.15 below the line of flight, which leaves room for the arrow's dip on
    // the way.
    GameObject* bottle = Box("Bottle", {0, 0, 6}, {0.1f, 0.3f, 0.1f});
    bottle->AddComponent<ShotInteraction>()->SetReaction(ShotReactionTypes::Destroy, 0.0f, nullptr);
    Arrow* arrow = Shoot();
    Fly(arrow, 1.0f);
    EXPECT_FALSE(bottle->activeSelf());
    EXPECT_FALSE(arrow->gameObject()->activeInHierarchy());
    EXPECT_TRUE(pickUps.empty());
}

}  // namespace
