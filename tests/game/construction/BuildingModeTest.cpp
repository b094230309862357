/*
 * Runs a BuildingHandler frame by frame in a test world and checks the ghost it shows, the
 * conditions that make it ready to build, and the ways its mode ends. The handler asks the fixture
 * for a view through a callback, so a test moves the aim by assigning view and then stepping
 * frames. Enter and exit events come back as two counters. Touches are not left to physics: the
 * tests call the ghost's trigger methods, or its counting rule, directly. A finished placement
 * goes from enabling through approval to the build, and each step relies on the one before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/construction/BuildingBlockerZone.h"
#include "game/construction/BuildingControlView.h"
#include "game/construction/BuildingDummy.h"
#include "game/construction/BuildingHandler.h"
#include "game/construction/ConstructionPrefabs.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventoryView.h"
#include "game/monetisation/Shop.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/TemperatureZone.h"
#include "game/world/WorldPrefabs.h"
#include "support/TestWorld.h"

using engine::GameObject;
using engine::Vector3;

namespace kvtest {
namespace {

class BuildingModeTest : public WorldTest {
protected:
    BuildingModeTest() {
        // The registry is reached through static calls and may still be filled from an earlier
        // test, so each group is registered only while its marker prefab is absent.
        if (!engine::PrefabRegistry::Has("Bonfire")) RegisterWorldPrefabs();
        if (!engine::PrefabRegistry::Has("CraftedContainer")) RegisterInventoryPrefabs();
        if (!engine::PrefabRegistry::Has("BonfireGhost")) RegisterConstructionPrefabs();
        handler = GameObject::Create("Builder")->AddComponent<BuildingHandler>();
        // The lambda reads view when it is called, so a later assignment in a test reaches the
        // handler without setting the source again.
        handler->SetViewSource([this] { return view; });
        handler->OnEnterBuildingMode.Subscribe(this, ENGINE_METHOD(BuildingModeTest::Entered));
        handler->OnExitBuildingMode.Subscribe(this, ENGINE_METHOD(BuildingModeTest::Left));
    }
    ~BuildingModeTest() override {
        // The events are static and outlive this object, so both subscriptions must go, with the
        // same pairs that were added. They go before the world is torn down, so that nothing
        // raised on the way reaches the counters. The singletons are cleared once the world is
        // gone.
        BuildingHandler::OnEnterBuildingMode.Unsubscribe(this, ENGINE_METHOD(BuildingModeTest::Entered));
        BuildingHandler::OnExitBuildingMode.Unsubscribe(this, ENGINE_METHOD(BuildingModeTest::Left));
        world.reset();
        SingletonInstances::ClearAll();
    }
    void Entered() { ++entries; }
    void Left() { ++exits; }

    // Looked up afresh on each call, because the ghost changes with every placement; null while
    // there is none.
    BuildingDummy* Dummy() const {
        GameObject* ghost = handler->CurrentDummy();
        return ghost ? ghost->GetComponent<BuildingDummy>() : nullptr;
    }
    // Static, so that the captureless lambda in the last test can call it.
    static engine::Collider* Solid(const std::string& name) {
        return GameObject::Create(name)->AddComponent<engine::BoxCollider>();
    }

    BuildingHandler* handler = nullptr;
    // In order: the aimed point, the ground normal there and the player's place, where a new ghost
    // appears.
    BuildingHandler::View view{{2, 0, 3}, {0, 1, 0}, {0, 0, 0}};
    int entries = 0;
    int exits = 0;
};

TEST_F(BuildingModeTest, TheGhostFollowsHalfwayEachFrameAndTiltsWithTheGroundNormal) {
    handler->EnableBuildingMode(BuildingTypes::Bonfire);
    ASSERT_NE(Dummy(), nullptr);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(handler->CurrentDummy()->transform()->position(), Vector3(0, 0, 0)) << "appears at the player";
    Frame();
    // One frame covers half of the way from (0, 0, 0) to the aimed (2, 0, 3), which gives x = 1
    // and z = 1.5.
    EXPECT_NEAR(handler->CurrentDummy()->transform()->position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(handler->CurrentDummy()->transform()->position().z, 1.5f, 1e-4f);
    struct Case {
        Vector3 normal;
        float readBack;
        bool correct;
    };
    // The tilt is the normal's component times 90 degrees: 0.3 gives 27, 0.35 gives 31.5 and 0.4
    // gives 36. Negative tilts read back from the other end of the circle, so -27 shows as 333 and
    // -36 as 324. 31.5 is still accepted and 36 is not, whichever the sign. Unlike the position,
    // the tilt is there after a single frame.
    for (const Case c : {Case{{0, 1, 0}, 0, true}, Case{{0.3f, 0.95f, 0}, 27, true}, Case{{0.4f, 0.92f, 0}, 36, false},
                         Case{{-0.3f, 0.95f, 0}, 333, true}, Case{{0, 0.95f, 0.35f}, 31.5f, true},
                         Case{{0, 0.9f, -0.4f}, 324, false}}) {
        view.normal = c.normal;
        Frame();
        const Vector3 angles = handler->CurrentDummy()->transform()->eulerAngles();
        // The normal's x tilts about the x angle and its z about the z angle, so the case's
        // non-zero component picks which one is read.
        EXPECT_NEAR(c.normal.z != 0 ? angles.z : angles.x, c.readBack, 0.05f) << c.normal.x << " " << c.normal.z;
        EXPECT_EQ(Dummy()->AngleCondition(), c.correct) << c.normal.x << " " << c.normal.z;
        EXPECT_EQ(handler->IsReadyToBuild(), c.correct);
    }
}

TEST_F(BuildingModeTest, HoldingRotateAsksEightDegreesAFrameAndThePivotEasesAFifthOfTheWay) {
    handler->EnableBuildingMode(BuildingTypes::Shelter);
    BuildingControlView::OnStartRotate.Invoke();
    Frame();
    EXPECT_FLOAT_EQ(handler->CurrentAngleY(), 8.0f);
    // A fifth of the 8 degrees asked for is 1.6.
    EXPECT_NEAR(handler->RotationDummy()->localEulerAngles().y, 1.6f, 1e-3f);
    Frames(44);
    EXPECT_FLOAT_EQ(handler->CurrentAngleY(), 360.0f) << "45 frames ask for a whole turn";
    BuildingControlView::OnStopRotate.Invoke();
    // The pivot is left behind by the turn and goes on the shortest way: 360 is where it started.
    const float before = handler->RotationDummy()->localEulerAngles().y;
    Frame();
    const float after = handler->RotationDummy()->localEulerAngles().y;
    // std::remainder folds a difference into -180 to 180, which is the short way round. With 8
    // degrees added and a fifth of the gap closed each frame, the pivot settles about 32 degrees
    // behind, so before is near 328 and the next frame should add about 6.4.
    const float remaining = std::remainder(360.0f - before, 360.0f);
    EXPECT_NEAR(std::remainder(after - before, 360.0f), remaining * 0.2f, 1e-2f);
    // The asked angle is kept for the next placement.
    handler->OnCancel();
    handler->EnableBuildingMode(BuildingTypes::Bonfire);
    EXPECT_FLOAT_EQ(handler->CurrentAngleY(), 360.0f);
}

TEST_F(BuildingModeTest, WalkingAwayCancelsOnlyAfterTheGraceTimeAndBeyondThirteenPointFourMetres) {
    struct Case {
        float distance;
        float wait;
        bool active;
    };
    for (const Case c : {Case{14, 3.5f, true}, Case{14, 4.2f, false}, Case{13, 4.2f, true}}) {
        // The last case left the aim metres away, so each one starts again from the origin.
        view = {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}};
        handler->EnableBuildingMode(BuildingTypes::Bonfire);
        Frames(2);
        view.position = {c.distance, 0, 0};
        // Seconds become frames at 60 a second: 3.5 s is 210 frames. The two waits lie on either
        // side of the grace time, and 13 m stays inside the limit however long it lasts.
        Frames(static_cast<int>(c.wait * 60.0f));
        EXPECT_EQ(handler->IsBuildingModeActive(), c.active) << c.distance << " m after " << c.wait << " s";
        // In the second case the mode has already ended, so this call also meets an inactive
        // handler.
        handler->OnCancel();
    }
}

TEST_F(BuildingModeTest, TheInventoryTheShopAPauseAndTheCancelButtonLeaveTheModeBeforeTheApproval) {
    const std::vector<std::pair<const char*, std::function<void()>>> leaves{
        {"inventory", [] { InventoryView::OnOpenInventory.Invoke(); }},
        {"shop", [] { Shop::OnOpenShop.Invoke(); }},
        {"pause", [this] { handler->Pause(); }},
        {"cancel", [] { BuildingControlView::OnCancel.Invoke(); }},
    };
    for (const auto& [what, leave] : leaves) {
        handler->EnableBuildingMode(BuildingTypes::SmallContainer);
        GameObject* ghost = handler->CurrentDummy();
        ASSERT_NE(ghost, nullptr);
        // Held, so that the ghost can still be asked whether it was destroyed once the frame's
        // clean-up has let it go.
        const auto held = ghost->shared_from_this();
        // The counter adds up over the four ways out, so each is compared with the value just
        // before it; exactly one more also rules out a second exit event.
        const int before = exits;
        leave();
        Frame();
        EXPECT_FALSE(handler->IsBuildingModeActive()) << what;
        EXPECT_EQ(exits, before + 1) << what;
        EXPECT_TRUE(ghost->IsDestroyed()) << what;
    }
}

TEST_F(BuildingModeTest, AfterTheApprovalNothingCancelsAndTheThingStandsAtTheApprovedPose) {
    // A normal with x = 0.2 tilts the ghost by 18 degrees, enough to be seen in the result and
    // still within what is accepted.
    view = {{5, 0, 5}, {0.2f, 0.98f, 0}, {4, 0, 4}};
    handler->EnableBuildingMode(BuildingTypes::Bonfire);
    BuildingControlView::OnStartRotate.Invoke();
    Frames(30);
    BuildingControlView::OnStopRotate.Invoke();
    ASSERT_TRUE(handler->IsReadyToBuild());
    // After 30 frames 240 degrees are asked for, but the pivot is still about 32 behind. The pose
    // to keep is therefore what the pivot and ghost show now, not the asked angle.
    const Vector3 approvedAt = handler->RotationDummy()->position();
    const Vector3 approvedAngles = handler->CurrentDummy()->transform()->eulerAngles();
    const float approvedYaw = handler->RotationDummy()->localEulerAngles().y;
    handler->OnApproved();
    EXPECT_FALSE(handler->IsReadyToBuild()) << "a second press builds nothing more";
    // The craft's skip: the view wanders onto a steep slope far away, the menus open, time passes.
    view = {{40, 3, 40}, {0.7f, 0.7f, 0}, {60, 0, 60}};
    InventoryView::OnOpenInventory.Invoke();
    Shop::OnOpenShop.Invoke();
    handler->Pause();
    BuildingControlView::OnCancel.Invoke();
    // Five seconds pass the grace time, with the aim far beyond the cancelling distance.
    Frames(300);
    ASSERT_TRUE(handler->IsBuildingModeActive());
    EXPECT_EQ(handler->RotationDummy()->position(), approvedAt) << "the ghost stays where it was approved";
    // The ghost itself may go; the approved pose does not.
    engine::DestroyImmediate(handler->CurrentDummy());
    Frame();
    handler->OnBuild();
    EXPECT_FALSE(handler->IsBuildingModeActive());
    GameObject* built = handler->LastBuilt();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->name, "Bonfire");
    EXPECT_LT((built->transform()->position() - approvedAt).magnitude(), 1e-4f);
    EXPECT_LT((built->transform()->eulerAngles() - approvedAngles).magnitude(), 1e-2f);
    // The root carries the ghost's angles, while the turn goes to its first child.
    EXPECT_NEAR(built->transform()->GetChild(0)->localEulerAngles().y, approvedYaw, 1e-2f);
}

TEST_F(BuildingModeTest, AMissingTemplateOrGhostRefusesTheModeWithALogLine) {
    engine::LogCapture log;
    // Both lists are indexed by building type. Shelter has a ghost but no template name;
    // SmallContainer has a template but a ghost name that is not registered. Each half of a pair
    // can thus refuse the mode alone.
    handler->SetTemplates({"Bonfire", "", "CraftedContainer", "CraftedContainerLarge"},
                          {"BonfireGhost", "ShelterGhost", "NoSuchGhost", "LargeContainerGhost"});
    handler->EnableBuildingMode(BuildingTypes::Shelter);
    handler->EnableBuildingMode(BuildingTypes::SmallContainer);
    std::vector<std::string> warnings;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level == engine::LogLevel::Warning) warnings.push_back(entry.message);
    EXPECT_FALSE(handler->IsBuildingModeActive());
    EXPECT_EQ(entries, 0);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("Shelter"), std::string::npos);
    EXPECT_NE(warnings[1].find("NoSuchGhost"), std::string::npos);
}

TEST_F(BuildingModeTest, TheGroundAndOneObstacleAreToleratedAThirdColliderIsNot) {
    handler->EnableBuildingMode(BuildingTypes::Bonfire);
    BuildingDummy* dummy = Dummy();
    engine::Collider* ground = Solid("Ground");
    engine::Collider* rock = Solid("Rock");
    engine::Collider* pine = Solid("Pine");
    // Ground and rock make two touches, the most allowed, and the repeated rock adds none. Pine
    // makes three; when the rock leaves, ground and pine are two again.
    dummy->OnTriggerEnter(*ground);
    dummy->OnTriggerEnter(*rock);
    dummy->OnTriggerEnter(*rock);
    EXPECT_TRUE(dummy->Condition()) << "the same rock counts once";
    dummy->OnTriggerEnter(*pine);
    EXPECT_FALSE(dummy->Condition());
    EXPECT_FALSE(handler->IsReadyToBuild());
    dummy->OnTriggerExit(*rock);
    EXPECT_TRUE(dummy->Condition());
    // Destroying the object sends no exit call here, so the count itself has to drop colliders
    // that are gone.
    engine::DestroyImmediate(pine->gameObject());
    EXPECT_EQ(dummy->TouchedCount(), 1) << "a destroyed collider no longer counts";
}

TEST_F(BuildingModeTest, ThePlayerWarmthAndAllowingBlockerZonesNeverCount) {
    handler->EnableBuildingMode(BuildingTypes::Bonfire);
    BuildingDummy* dummy = Dummy();
    ASSERT_EQ(dummy->BuildingTemplate(), "Bonfire");
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<PlayerManager>();
    GameObject* capsule = GameObject::Create("Capsule");
    // The collider sits on a child while PlayerManager is on the parent, so the player must be
    // recognised through the hierarchy.
    capsule->transform()->SetParent(player->transform(), false);
    auto* body = capsule->AddComponent<engine::CapsuleCollider>();
    engine::Collider* warm = Solid("Warm");
    warm->gameObject()->AddComponent<BonfireWarmZone>();
    engine::Collider* cold = Solid("Cold");
    cold->gameObject()->AddComponent<TemperatureZone>();
    auto zone = [](std::vector<BlockedDummy> entries) {
        engine::Collider* box = Solid("Blocker");
        box->gameObject()->AddComponent<BuildingBlockerZone>()->SetRestrictions(std::move(entries));
        return box;
    };
    EXPECT_FALSE(dummy->Counts(*body));
    EXPECT_FALSE(dummy->Counts(*warm));
    EXPECT_FALSE(dummy->Counts(*cold));
    // A zone is ignored only if one entry both names this ghost's template and allows it; an empty
    // list, a refusal or another name leaves it an obstacle.
    EXPECT_FALSE(dummy->Counts(*zone({{"Bonfire", true}})));
    EXPECT_TRUE(dummy->Counts(*zone({})));
    EXPECT_TRUE(dummy->Counts(*zone({{"Bonfire", false}}))) << "an entry that does not allow it never matches";
    EXPECT_TRUE(dummy->Counts(*zone({{"Shelter", true}}))) << "only this very thing";
}

}  // namespace
}  // namespace kvtest
