/*
 * Checks what a player's body knows about the fires and workbenches whose triggers it has entered.
 * The fixture puts a CollisionHandler on a bare body, and most tests call its OnTriggerEnter and
 * OnTriggerExit by hand, then ask for its state. Workbench state and the craft distance answer at
 * once, while the fire status is refreshed once a second and needs frames to pass. The last test
 * leaves the calls to the physics and moves a capsule into a fire's trigger.
 */
#include <gtest/gtest.h>

#include "engine/character/CharacterMovement.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/OutOfLevelDefender.h"
#include "game/player/MobileController.h"
#include "game/player/CollisionHandler.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/Workbench.h"
#include "WorldTest.h"

using engine::GameObject;
using engine::Vector3;

namespace kvtest {
namespace {

class CollisionHandlerTest : public SurvivalWorldTest {
protected:
    CollisionHandlerTest() {
        body = GameObject::Create("Player", *world);
        sensor = body->AddComponent<CollisionHandler>();
        sensor->SetCraftDistance(4.0f);  // 2 m
    }
    // The level travels as a scene value into the prefab, so the bench reads it as it would from a
    // scene. It stands at the origin, like the body.
    GameObject* MakeWorkbench(int level) {
        return engine::Instantiate("Workbench", Vector3{}, nullptr, engine::Json::Object({{"level", level}}));
    }

    GameObject* body = nullptr;
    CollisionHandler* sensor = nullptr;
};

TEST_F(CollisionHandlerTest, AFireAtHandCountsWhileItBurnsAndStopsWithinASecondOfGoingOut) {
    GameObject* fire = MakeFire({1, 0, 0}, 20.0f, 90.0f);
    EXPECT_FALSE(sensor->Bonfire());
    EXPECT_EQ(sensor->BonfireLifeInMinutes(), 0.0f);

    sensor->OnTriggerEnter(ZoneOf(fire));
    EXPECT_FALSE(sensor->Bonfire()) << "the status is refreshed by the second, not on entry";
    // A second is 60 frames; the one extra makes sure the refresh has come round.
    Frames(61);
    EXPECT_TRUE(sensor->Bonfire());
    EXPECT_FLOAT_EQ(sensor->BonfireLifeInMinutes(), 90.0f);

    fire->GetComponent<Bonfire>()->SetHealth(0.0f);
    Frames(61);
    EXPECT_FALSE(sensor->Bonfire());
    EXPECT_EQ(sensor->BonfireLifeInMinutes(), 0.0f);

    // The fire is lit again without a new OnTriggerEnter. The sensor therefore has to keep the
    // zone of a fire that has gone out, or it would miss one relit under the player's hands.
    fire->GetComponent<Bonfire>()->SetHealth(30.0f);
    Frames(61);
    ASSERT_TRUE(sensor->Bonfire());
    sensor->OnTriggerExit(ZoneOf(fire));
    EXPECT_FALSE(sensor->Bonfire()) << "leaving the zone ends it at once";
}

TEST_F(CollisionHandlerTest, TheCraftDistanceIsASquaredLengthToAnyEnteredZone) {
    EXPECT_TRUE(sensor->DistanceToCraft()) << "no fire entered: nothing to be near";
    GameObject* far = MakeFire({3, 0, 0}, 20.0f);
    // 1.9 squared is 3.61, under the limit of 4, while the far fire's 9 is over it. One zone
    // within reach is enough, even with another one too far away.
    GameObject* near = MakeFire({-1.9f, 0, 0}, 20.0f);
    sensor->OnTriggerEnter(ZoneOf(far));
    EXPECT_FALSE(sensor->DistanceToCraft()) << "3 m is over the 2 m given as 4";
    sensor->OnTriggerEnter(ZoneOf(near));
    EXPECT_TRUE(sensor->DistanceToCraft());
    // Destroying the fire calls no OnTriggerExit here, so the sensor has to drop dead zones
    // itself. Once the far one is gone too, the list is empty and the answer is true again, as at
    // the start.
    engine::DestroyImmediate(near);
    EXPECT_FALSE(sensor->DistanceToCraft()) << "a destroyed zone is no longer at hand";
    engine::DestroyImmediate(far);
    EXPECT_TRUE(sensor->DistanceToCraft());
}

TEST_F(CollisionHandlerTest, LeavingAnyWorkbenchResetsTheLevelEvenInsideAnother) {
    GameObject* first = MakeWorkbench(2);
    GameObject* second = MakeWorkbench(3);
    EXPECT_FALSE(sensor->IsNearWorkBench());
    sensor->OnTriggerEnter(TriggerOf(first));
    EXPECT_TRUE(sensor->IsNearWorkBench());
    EXPECT_EQ(sensor->WorkbenchLevel(), 2);
    sensor->OnTriggerEnter(TriggerOf(second));
    EXPECT_EQ(sensor->WorkbenchLevel(), 3);
    // The sensor holds a single level, not one per bench: entering the second replaced 2 with 3,
    // and leaving the first clears it to 0 although the body is still inside the second.
    sensor->OnTriggerExit(TriggerOf(first));
    EXPECT_FALSE(sensor->IsNearWorkBench());
    EXPECT_EQ(sensor->WorkbenchLevel(), 0);
}

TEST_F(CollisionHandlerTest, AWorkbenchOpenedStaysAtHandUntilTheInventoryCloses) {
    GameObject* bench = MakeWorkbench(1);
    sensor->OnTriggerEnter(TriggerOf(bench));
    // Interact opens the crafting window, and from then on an exit is put off. It takes effect
    // when the inventory's close event comes, so the order of open, leave and close matters.
    bench->GetComponent<Workbench>()->Interact();
    sensor->OnTriggerExit(TriggerOf(bench));
    EXPECT_TRUE(sensor->IsNearWorkBench()) << "walked out while the crafting window is open";
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_FALSE(sensor->IsNearWorkBench());
}

TEST_F(CollisionHandlerTest, EveryEnteredTriggerIsAnnounced) {
    int heard = 0;
    // The event is static and the handler refers to a local variable, so it has to be removed
    // before the test returns; a later trigger would otherwise write to a dead variable.
    auto token = CollisionHandler::OnStaticCollisionEnter.Add([&](engine::Collider&) { ++heard; });
    sensor->OnTriggerEnter(TriggerOf(MakeWorkbench(1)));
    sensor->OnTriggerEnter(ZoneOf(MakeFire({0, 0, 0}, 20.0f)));
    CollisionHandler::OnStaticCollisionEnter.Remove(token);
    EXPECT_EQ(heard, 2);
}

TEST_F(CollisionHandlerTest, TheLevelsEdgeReturnsThePlayerToTheStartPoint) {
    auto* start = GameObject::Create("Start", *world);
    start->transform()->SetPosition({4, 1, -2});
    // The controller sits on the same body as the sensor and holds the start point that the edge
    // sends the player to.
    body->AddComponent<MobileController>()->SetStartPoint(start->transform());
    body->transform()->SetPosition({80, 0, 80});
    auto* edge = GameObject::Create("Edge", *world);
    edge->AddComponent<OutOfLevelDefender>();
    auto* wall = edge->AddComponent<engine::BoxCollider>();
    wall->SetIsTrigger(true);
    // A workbench comes first as a counter-check: an ordinary trigger must leave the body at (80,
    // 0, 80).
    sensor->OnTriggerEnter(TriggerOf(MakeWorkbench(1)));
    EXPECT_EQ(body->transform()->position(), (Vector3{80, 0, 80})) << "only the edge moves the player";
    sensor->OnTriggerEnter(*wall);
    EXPECT_EQ(body->transform()->position(), (Vector3{4, 1, -2}));
}

// The physics reaches the sensor: a walking capsule entering a fire's trigger finds the fire.
TEST_F(CollisionHandlerTest, AWalkingBodyFindsTheFireThroughItsTrigger) {
    auto* ground = GameObject::Create("Ground", *world);
    // A box 1 m high centred at -0.5 has its top at 0, the height at which the body is placed.
    ground->transform()->SetPosition({0, -0.5f, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
    body->transform()->SetPosition({-10, 0, 0});
    body->AddComponent<engine::CharacterMovement>()->SetCapsuleSize(0.35f, 1.8f);
    MakeFire({0, 0, 0}, 20.0f);
    Frames(70);
    EXPECT_FALSE(sensor->Bonfire());
    // 1.5 m is inside the fire's trigger and within the craft distance, as 2.25 is under 4.
    // Bonfire() is the real evidence below, because DistanceToCraft() is also true when no fire
    // was entered.
    body->transform()->SetPosition({-1.5f, 0, 0});
    Frames(70);
    EXPECT_TRUE(sensor->Bonfire());
    EXPECT_TRUE(sensor->DistanceToCraft());
}

}  // namespace
}  // namespace kvtest
