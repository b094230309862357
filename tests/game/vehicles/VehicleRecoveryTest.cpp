/*
 * Runs recovery, the parking lock and the saved pose of machines standing on real ground with a
 * real player. Tests build a machine with Machine() and reach its parts through the
 * VehicleDriverMode it returns. Saving goes from OnPrepareToSave into the slot's single
 * VehicleRuntime record, and OnLoadSave or OnLoadScene brings it back to a machine whose id and
 * scene match. Several events used here are static, so their listeners must be cleared between
 * tests. Delays are counted in frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Screen.h"
#include "game/player/PlayerPrefabs.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/scenes/GameController.h"
#include "game/vehicles/VehicleParkingLock.h"
#include "game/vehicles/VehiclePersistence.h"
#include "game/vehicles/VehicleRecoveryService.h"
#include "support/TestVehicle.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using engine::Vector3;

// SCENE_01 on flat ground (a terrain at height 0 over 0..100 m, a box for the player's feet) with
// the player, and an unlocked slot.
class VehicleRecoveryTest : public kvtest::SaveSystemTest {
protected:
    VehicleRecoveryTest() {
        engine::Screen::SetSize(1280, 720);
        engine::Input::Reset();
        // The registry is shared by the whole process, so the prefabs are registered by the first
        // test that finds them absent.
        if (!engine::PrefabRegistry::Has("Player")) RegisterPlayerPrefabs();
        saves = StartSaveSystem();
        engine::SceneManager::LoadScene("SCENE_01");
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetScene(SceneNames::SCENE_01);
        auto* ground = engine::GameObject::Create("Ground");
        // The box is 1 m high with its centre at -0.5, which puts its top at height 0, level with
        // the terrain. Centred on 50, it covers the same 0 to 100 m.
        ground->transform()->SetPosition({50, -0.5f, 50});
        ground->AddComponent<engine::BoxCollider>()->SetSize({100, 1, 100});
        engine::GameObject::Create("Terrain")->AddComponent<engine::TerrainCollider>()->SetHeights(
            std::vector<float>(4, 0.0f), 2, 2, 100, 100);
        player = engine::Instantiate("Player", Vector3{40, 0, 40});
        saves->Tutorial()->IsTutorialCompleted = true;
        saves->SaveSlot()->VehicleUnlock->VehicleUnlocked = true;
        Frames(2);
    }
    // The events are static and their listeners capture locals of the test that added them. Left
    // in place, they would be called in a later test with references to dead variables.
    ~VehicleRecoveryTest() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        VehicleRecoveryService::OnVehicleRecoveryFailed.Clear();
        VehicleRecoveryService::OnVehicleRecovered.Clear();
        VehicleDriverMode::OnVehicleControlEnabledByPlayer.Clear();
        VehicleDriverMode::OnVehicleControlEnabled.Clear();
    }

    // A machine at `at` with its body, recovery service, parking lock and saved pose.
    VehicleDriverMode* Machine(const std::string& id, Vector3 at, float transition = 0) {
        // Construction stays open while the root gets its place and its components, so the pose
        // and the body are there when it closes.
        world->BeginConstruction();
        VehicleDriverMode* mode = kvtest::MakeTestVehicle(*world, id, transition, [&](engine::GameObject* root) {
            root->transform()->SetPosition(at);
            root->AddComponent<engine::BoxCollider>()->SetSize({1, 1, 2});
            auto* body = root->AddComponent<engine::Rigidbody>();
            root->AddComponent<VehicleRecoveryService>()->SetParts(root->transform(), body, nullptr);
            root->AddComponent<VehicleParkingLock>();
            root->AddComponent<VehiclePersistence>();
        });
        world->EndConstruction();
        return mode;
    }
    static VehicleRecoveryService* Recovery(VehicleDriverMode* mode) { return mode->RecoveryService(); }
    // Asks the recovery service for the body, so the tests look at the same one that a recovery
    // acts on.
    static engine::Rigidbody* Body(VehicleDriverMode* mode) { return mode->RecoveryService()->RuntimeRigidbody(); }
    static Vector3 At(VehicleDriverMode* mode) { return mode->Vehicle()->transform()->position(); }
    engine::Transform* PointAt(const std::string& name, Vector3 at) {
        engine::Transform* t = engine::GameObject::Create(name)->transform();
        t->SetPosition(at);
        return t;
    }

    SaveSystem* saves = nullptr;
    GameController* controller = nullptr;
    engine::GameObject* player = nullptr;
};

// ----- recovery --------------------------------------------------------------------------------

TEST_F(VehicleRecoveryTest, TheNearestPointWinsAndTheFirstOfTwoEqualOnes) {
    VehicleDriverMode* car = Machine("Car", {50, 0, 50});
    engine::Transform* far = PointAt("Far", {80, 0, 50});
    engine::Transform* east = PointAt("East", {60, 0, 50});
    engine::Transform* west = PointAt("West", {40, 0, 50});
    // West is the one point with a turn of its own, so the rotation check at the end proves that a
    // recovery copies the point's rotation and not just its place.
    west->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    // East and West are both 10 m away and Far is 30 m, so the order in the list settles the tie.
    // The empty entry between them has to be passed over without ending the search.
    Recovery(car)->SetStuckRecoveryPoints({far, nullptr, east, west});
    EXPECT_EQ(Recovery(car)->ClosestStuckRecoveryPoint(), east);
    Recovery(car)->SetStuckRecoveryPoints({far, west, east});
    ASSERT_TRUE(Recovery(car)->TryRecoverToNearestStuckPoint());
    EXPECT_LT((At(car) - Vector3(40, 2.5f, 50)).magnitude(), 1e-4f) << "2.5 m above the earlier point";
    EXPECT_LT(engine::Quaternion::Angle(car->Vehicle()->transform()->rotation(), west->rotation()), 0.01f);
}

TEST_F(VehicleRecoveryTest, AParkedMachineKeepsItsHandbrakeAndADrivenOneIsFreeAStepLater) {
    // Parked goes first, and its recovery moves it away to the base, so the place at 50, 50 is
    // free for the driven machine.
    for (bool driven : {false, true}) {
        SCOPED_TRACE(driven ? "driven" : "parked");
        VehicleDriverMode* car = Machine(driven ? "Driven" : "Parked", {50, 0, 50});
        Recovery(car)->SetBasePoint(PointAt("Base", {30, 0, 30}));
        if (driven) {
            ASSERT_TRUE(car->TryEnterVehicle());
        }
        // A kinematic body is not moved by physics, so a recovery has to make it dynamic again, or
        // the machine would hang where it was put.
        Body(car)->SetIsKinematic(true);
        // The press is recorded on the parked machine too, although nobody drives it, which lets
        // the check below tell the two cases apart.
        car->InputBridge()->SetThrottlePressed(true);
        ASSERT_TRUE(Recovery(car)->TryRecoverToBase());
        EXPECT_FALSE(Body(car)->isKinematic());
        EXPECT_TRUE(car->InputBridge()->IsSystemHandbrakeApplied()) << "held through the teleport";
        EXPECT_EQ(car->InputBridge()->IsThrottlePressed(), !driven) << "a driven machine's pedals are let go";
        // The handbrake is on in both cases straight after the teleport. A few frames later it is
        // released for the driven machine, while the parked one keeps it.
        Frames(3);
        EXPECT_EQ(car->InputBridge()->IsSystemHandbrakeApplied(), !driven);
        if (driven) {
            ASSERT_TRUE(car->TryExitVehicle());
        }
    }
}

TEST_F(VehicleRecoveryTest, EachMissingPieceFailsWithItsReasonAndMovesNothing) {
    std::vector<VehicleRecoveryFailReason> seen;
    VehicleRecoveryService::OnVehicleRecoveryFailed.Add(
        [&](VehicleRecoveryService&, VehicleRecoveryFailReason reason) { seen.push_back(reason); });
    int recovered = 0;
    VehicleRecoveryService::OnVehicleRecovered.Add([&](VehicleRecoveryService&) { ++recovered; });

    VehicleDriverMode* car = Machine("Car", {50, 0, 50});
    VehicleRecoveryService* recovery = Recovery(car);
    // A new machine has neither stuck points nor a base, so the two calls fail for different
    // reasons.
    EXPECT_FALSE(recovery->TryRecoverToNearestStuckPoint());
    EXPECT_FALSE(recovery->TryRecoverToBase());
    recovery->SetStuckRecoveryPoints({nullptr});
    EXPECT_FALSE(recovery->TryRecoverToNearestStuckPoint()) << "an unset entry is no point";

    // This service has a base point but was never given its parts, so the call gets past the point
    // and fails on the missing transform.
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<VehicleRecoveryService>();
    bare->SetBasePoint(PointAt("Base", {30, 0, 30}));
    EXPECT_FALSE(bare->TryRecoverToBase());
    // Here the transform is set and the body is null, which leads to the last of the reasons.
    auto* bodiless = engine::GameObject::Create("Bodiless")->AddComponent<VehicleRecoveryService>();
    bodiless->SetParts(bodiless->transform(), nullptr, nullptr);
    bodiless->SetBasePoint(PointAt("Base2", {30, 0, 30}));
    EXPECT_FALSE(bodiless->TryRecoverToBase());

    // Five calls, five reasons, in the order of the calls: a failure is reported once, and with
    // the first piece found missing.
    EXPECT_EQ(seen, (std::vector<VehicleRecoveryFailReason>{
                        VehicleRecoveryFailReason::MissingStuckRecoveryPoint, VehicleRecoveryFailReason::MissingBasePoint,
                        VehicleRecoveryFailReason::MissingStuckRecoveryPoint, VehicleRecoveryFailReason::MissingRuntimeTransform,
                        VehicleRecoveryFailReason::MissingRigidbody}));
    EXPECT_EQ(recovered, 0);
    // The machine still stands where it was built and the bodiless object at the origin, so a
    // failed call does not leave a half-done move behind.
    EXPECT_EQ(At(car), Vector3(50, 0, 50));
    EXPECT_EQ(bodiless->transform()->position(), Vector3(0, 0, 0));
}

TEST_F(VehicleRecoveryTest, TheStuckRule) {
    VehicleDriverMode* car = Machine("Car", {50, 0, 50});
    engine::Transform* machine = car->Vehicle()->transform();
    struct Case {
        const char* name;
        Vector3 at, euler;
        bool valid;
    };
    // Rows come in pairs around a limit: 64 degrees of tilt passes and 66 does not, 5 m of height
    // passes and 7 does not. The tilt limit holds for pitch and roll, in either direction. The
    // last row stands outside the 100 m square, where there is no ground to find.
    const Case cases[] = {
        {"all well", {50, 0, 50}, {0, 120, 0}, true},
        {"upside down", {50, 0.5f, 50}, {0, 0, 180}, false},
        {"on its side", {50, 0.5f, 50}, {0, 0, 90}, false},
        {"66 degrees of pitch", {50, 0, 50}, {66, 0, 0}, false},
        {"64 degrees of pitch, nose down", {50, 0, 50}, {-64, 0, 0}, true},
        {"66 degrees of roll", {50, 0, 50}, {0, 0, -66}, false},
        {"7 m above the ground", {50, 7, 50}, {0, 0, 0}, false},
        {"5 m above the ground", {50, 5, 50}, {0, 0, 0}, true},
        {"nothing below within 20 m", {150, 0, 150}, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        machine->SetPosition(c.at);
        machine->SetRotation(engine::Quaternion::Euler(c.euler));
        Frames(1);
        // The frame lets the physics take in the new pose, but it may also let the machine fall or
        // tip a little. The pose is set again so that the rule is asked about exactly the row's
        // values.
        machine->SetPosition(c.at);
        machine->SetRotation(engine::Quaternion::Euler(c.euler));
        EXPECT_EQ(Recovery(car)->IsCurrentPoseValid(), c.valid);
    }
}

// ----- parking ---------------------------------------------------------------------------------

TEST_F(VehicleRecoveryTest, AParkedMachineLocksAfterItsDelayUnlessTheDriverIsBack) {
    VehicleDriverMode* car = Machine("Car", {50, 0, 50});
    auto* lock = car->Vehicle()->gameObject()->GetComponent<VehicleParkingLock>();
    ASSERT_TRUE(car->TryEnterVehicle());
    ASSERT_TRUE(car->TryExitVehicle());
    // 0.3 s is short of the 0.75 s delay, so the lock is still waiting when the driver returns.
    // Getting in must cancel it, or it would close during the 2 s that follow.
    Frames(18);  // 0.3 s
    EXPECT_FALSE(lock->IsParkingLocked());
    ASSERT_TRUE(car->TryEnterVehicle());
    Frames(120);
    EXPECT_FALSE(lock->IsParkingLocked()) << "back in within 0.75 s";
    EXPECT_FALSE(Body(car)->isKinematic());

    ASSERT_TRUE(car->TryExitVehicle());
    // Now the delay runs out undisturbed. A locked machine has a kinematic body and its system
    // handbrake on.
    Frames(48);  // 0.8 s
    EXPECT_TRUE(lock->IsParkingLocked());
    EXPECT_TRUE(Body(car)->isKinematic());
    EXPECT_TRUE(car->InputBridge()->IsSystemHandbrakeApplied());
    ASSERT_TRUE(car->TryEnterVehicle());
    // Read straight after entering, without a frame: the lock opens inside the call, so the driver
    // never sits in a frozen machine.
    EXPECT_FALSE(lock->IsParkingLocked());
    EXPECT_FALSE(Body(car)->isKinematic());

    // A lock that comes due with the driver at the wheel holds nothing.
    VehicleDriverMode::OnVehicleExitStarted.Invoke(*car);
    // The exit event was raised by hand and the driver never left, so a lock is counting down at
    // an occupied machine. After 1 s it must have been dropped, not put off, hence the check that
    // none is pending.
    Frames(60);
    EXPECT_FALSE(lock->IsParkingLocked());
    EXPECT_FALSE(lock->IsLockPending());

    // A recovery frees a locked machine.
    ASSERT_TRUE(car->TryExitVehicle());
    Frames(60);
    ASSERT_TRUE(lock->IsParkingLocked());
    Recovery(car)->SetBasePoint(PointAt("Base", {30, 0, 30}));
    // Recovery has to release the lock and not merely move the transform, as the body would
    // otherwise stay kinematic at the base.
    ASSERT_TRUE(Recovery(car)->TryRecoverToBase());
    EXPECT_FALSE(lock->IsParkingLocked());
}

// ----- the saved pose --------------------------------------------------------------------------

TEST_F(VehicleRecoveryTest, ASavedPoseComesBackOnlyToItsOwnMachineAndScene) {
    // Half a metre up is half the height of the 1 m box, so the machine stands on the ground and a
    // frame of gravity leaves it within the 0.05 m allowed below.
    VehicleDriverMode* car = Machine("Car", {50, 0.5f, 50});
    // Moved after it was built, so the record must hold the live pose and not the one the scene
    // gave it.
    car->Vehicle()->transform()->SetPosition({60, 0.5f, 55});
    car->Vehicle()->transform()->SetRotation(engine::Quaternion::Euler(0, 270, 0));
    SaveSystem::OnPrepareToSave.Invoke();
    // Copied by value, because the slot's own record is replaced for each row of the table.
    const VehicleRuntimeSaveData saved = *saves->SaveSlot()->VehicleRuntime;
    ASSERT_TRUE(saved.HasSavedState);
    EXPECT_EQ(saved.VehicleId, "Car");
    EXPECT_EQ(saved.Scene, SceneNames::SCENE_01);
    EXPECT_EQ(*saved.Position, LightVector3(60, 0.5f, 55));
    EXPECT_NEAR(saved.EulerAngles->y, 270, 0.01f);
    EXPECT_TRUE(saved.IsHandbrakeApplied);
    EXPECT_FALSE(saved.WasDriving);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything; the NaN reaches them
        // as the second argument instead.
        void (*damage)(VehicleRuntimeSaveData&, float);
        bool restored;
    };
    // The first row loads the record untouched. It shows that the record is good, so a refusal in
    // a later row is due to the one field that row changes.
    const Case cases[] = {
        {"as saved", [](VehicleRuntimeSaveData&, float) {}, true},
        {"not saved", [](VehicleRuntimeSaveData& r, float) { r.HasSavedState = false; }, false},
        {"another scene", [](VehicleRuntimeSaveData& r, float) { r.Scene = SceneNames::SCENE_02; }, false},
        {"another machine", [](VehicleRuntimeSaveData& r, float) { r.VehicleId = "Truck"; }, false},
        {"a NaN place", [](VehicleRuntimeSaveData& r, float n) { r.Position->y = n; }, false},
        {"an infinite turn", [](VehicleRuntimeSaveData& r, float) { r.EulerAngles->x = INFINITY; }, false},
        {"no turn", [](VehicleRuntimeSaveData& r, float) { r.EulerAngles.reset(); }, false},
        {"under the ground", [](VehicleRuntimeSaveData& r, float) { r.Position->y = -3; }, false},
        {"beside the location", [](VehicleRuntimeSaveData& r, float) { r.Position = LightVector3(400, 0.5f, 55); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the start before each load, about 11 m from the saved place, so a pose restored
        // by one row cannot pass for a result of the next.
        car->Vehicle()->transform()->SetPosition({50, 0.5f, 50});
        car->Vehicle()->transform()->SetRotation(engine::Quaternion::identity());
        auto record = std::make_shared<VehicleRuntimeSaveData>(saved);
        c.damage(*record, nan);
        saves->SaveSlot()->VehicleRuntime = record;
        // The load is announced through the event alone; nothing is read from disk, so the record
        // just put into the slot is the one the machine sees.
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
        Frames(1);
        const bool moved = (At(car) - Vector3(60, 0.5f, 55)).magnitude() < 0.05f;
        EXPECT_EQ(moved, c.restored) << At(car).x << " " << At(car).y << " " << At(car).z;
        // Missing the saved place is not enough: a refused record must leave the machine where it
        // was, without a partial move.
        if (!c.restored) {
            EXPECT_LT((At(car) - Vector3(50, 0.5f, 50)).magnitude(), 0.05f);
        }
    }
}

TEST_F(VehicleRecoveryTest, ASaveAtTheWheelSeatsThePlayerAgainAFrameAfterTheLoad) {
    // With a transition of 0.5 s the machine passes through Entering before Driving. The 40
    // frames, about 0.67 s, outlast it.
    VehicleDriverMode* car = Machine("Car", {50, 0.5f, 50}, 0.5f);
    ASSERT_TRUE(car->TryEnterVehicle());
    Frames(40);
    ASSERT_EQ(car->State(), VehicleDrivingState::Driving);
    SaveSystem::OnPrepareToSave.Invoke();
    ASSERT_TRUE(saves->SaveSlot()->VehicleRuntime->WasDriving);
    // The opposite of a parked machine's record, which has the handbrake on and WasDriving false.
    EXPECT_FALSE(saves->SaveSlot()->VehicleRuntime->IsHandbrakeApplied);
    // Held here and put back later, so that nothing the exit or the new machine does to the slot
    // can replace the record made at the wheel.
    const auto record = saves->SaveSlot()->VehicleRuntime;

    // The scene again, as a load finds it: the player on foot, the machine where the scene put it.
    ASSERT_TRUE(car->TryExitVehicle());
    Frames(40);
    // The old machine goes before the new one is made, so a single machine answers to the id
    // "Car".
    engine::DestroyImmediate(car->Vehicle()->gameObject());
    Frames(1);
    // Built at 45, 45 and not at the saved 50, 50, so a restored pose can be told from the place
    // the scene gives.
    VehicleDriverMode* again = Machine("Car", {45, 0.5f, 45}, 0.5f);
    saves->SaveSlot()->VehicleRuntime = record;
    std::vector<std::string> events;
    VehicleDriverMode::OnVehicleControlEnabled.Add([&](VehicleDriverMode&) { events.push_back("control"); });
    VehicleDriverMode::OnVehicleControlEnabledByPlayer.Add([&](VehicleDriverMode&) { events.push_back("by player"); });
    int written = 0;
    SaveSystem::OnSave.Add([&](bool) { ++written; });

    saves->WriteToDisk(false);
    // Forgets whatever the write above counted, so the zero expected below speaks for the refused
    // Save alone.
    written = 0;
    saves->OnLoadScene();
    // Checked before any frame has run. The pose is restored within OnLoadScene, while seating the
    // player is put off, and until then the load counts as unfinished.
    EXPECT_LT((At(again) - Vector3(50, 0.5f, 50)).magnitude(), 0.05f) << "the pose at once";
    EXPECT_EQ(again->State(), VehicleDrivingState::Outside) << "the seat waits for the frame's end";
    EXPECT_TRUE(saves->IsRestoringLoadedSave()) << "the load stays open";
    // A save at this moment would catch a machine in its place with its driver still on foot, and
    // the seat would be lost from the record.
    saves->Save(false);
    EXPECT_EQ(written, 0) << "no gameplay save while the machine is put back";

    Frames(1);
    EXPECT_FALSE(saves->IsRestoringLoadedSave());
    // The restored driver goes through the normal transition: already a child of the seat, but
    // Entering first and Driving after the 0.5 s.
    EXPECT_EQ(again->State(), VehicleDrivingState::Entering);
    EXPECT_EQ(player->transform()->parent(), again->SeatPoint());
    Frames(40);
    EXPECT_EQ(again->State(), VehicleDrivingState::Driving);
    // Control is announced exactly once, and the event for an entry by the player stays silent, so
    // its listeners do not take a load for a player getting in.
    EXPECT_EQ(events, std::vector<std::string>{"control"}) << "a restore is not the player's entry";
}

// The slot has room for one vehicle record, so the save in the second scene overwrites that of the
// first, whatever the machine's id.
TEST_F(VehicleRecoveryTest, WithMachinesInTwoScenesOnlyTheOneSavedLastComesBack) {
    VehicleDriverMode* quarry = Machine("QuarrySled", {50, 0.5f, 50});
    quarry->Vehicle()->transform()->SetPosition({55, 0.5f, 50});
    SaveSystem::OnPrepareToSave.Invoke();
    // Destroyed before the next save is prepared, so this machine takes no part in it and the
    // record is left to the other one.
    engine::DestroyImmediate(quarry->Vehicle()->gameObject());

    // This changes the scene the controller reports and loads nothing, so the ground and the
    // player stay as they are.
    controller->SetScene(SceneNames::SCENE_02);
    VehicleDriverMode* gorge = Machine("GorgeSled", {20, 0.5f, 20});
    gorge->Vehicle()->transform()->SetPosition({25, 0.5f, 20});
    SaveSystem::OnPrepareToSave.Invoke();
    engine::DestroyImmediate(gorge->Vehicle()->gameObject());
    Frames(1);

    controller->SetScene(SceneNames::SCENE_01);
    VehicleDriverMode* quarryAgain = Machine("QuarrySled", {50, 0.5f, 50});
    // The record now names GorgeSled in SCENE_02, so this machine stays at 50 and does not go to
    // the 55 it was saved at.
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    Frames(1);
    EXPECT_LT((At(quarryAgain) - Vector3(50, 0.5f, 50)).magnitude(), 0.05f) << "its record was replaced";
    engine::DestroyImmediate(quarryAgain->Vehicle()->gameObject());

    controller->SetScene(SceneNames::SCENE_02);
    VehicleDriverMode* gorgeAgain = Machine("GorgeSled", {20, 0.5f, 20});
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    Frames(1);
    // The record survived the load that did not match it: a machine that refuses a record leaves
    // it in the slot for its owner.
    EXPECT_LT((At(gorgeAgain) - Vector3(25, 0.5f, 20)).magnitude(), 0.05f);
}

}  // namespace
