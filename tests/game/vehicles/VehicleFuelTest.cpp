/*
 * Checks how a sled's tank burns fuel, is saved and loaded, and is filled from a canister or a
 * rewarded advertisement. The fixture builds a locked sled and stands in for its travel: a test
 * moves a separate transform and ticks the fuel service, which turns the distance into fuel and
 * blocks the pedals through the input bridge when the tank is empty. A refill goes through the
 * tank's interactable, which draws on the inventory or the ads, fills the service and asks for a
 * save. Thoughts, quest reports, saves and run-dry events are gathered in the fixture's lists and
 * counter, so a test can also show that nothing was raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/TestAdsService.h"
#include "engine/storage/Serial.h"
#include "game/inventory/QuestItem.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/scenes/GameController.h"
#include "game/vehicles/VehicleEnterInteractable.h"
#include "game/vehicles/VehicleFuelService.h"
#include "game/vehicles/VehicleRecoveryService.h"
#include "game/vehicles/VehicleRefuelInteractable.h"
#include "support/TestVehicle.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

// Pedals into a machine that stands wherever the test says: the bridge sees its speed only.
class StillDrive : public IVehicleDriveInputs {
public:
    void SetSteer(float) override {}
    void SetThrottle(float) override {}
    void SetBrake(float) override {}
    void SetHandbrake(float) override {}
    // The speed stays 0, so what the tests burn comes from the tracker's movement and not from the
    // machine's speed.
    float ForwardSpeed() const override { return 0; }
};

// A location with the player's inventory and a sled: its body (locked until unlocked), a recovery
// service, and a tank of 100 whose travel is the "Body" transform the test moves by hand.
class VehicleFuelTest : public kvtest::InventoryManagerTest {
protected:
    VehicleFuelTest() {
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        engine::GameObject::Create("Player")->AddComponent<PlayerManager>()->SetParts(parts);
        engine::GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_01);
        canister = Def<QuestItem>("FuelCanister", ItemFilterType::Other, true, 6.0f);

        // The body, recovery service and tank go in through the builder callback while
        // construction is open, not after the vehicle is made. The sled is then locked from the
        // start with no second Awake by hand. The callback also sets the fixture's pointers, which
        // the lines after EndConstruction use.
        world->BeginConstruction();
        mode = kvtest::MakeTestVehicle(*world, "Sled", 0, [this](engine::GameObject* root) {
            root->AddComponent<engine::BoxCollider>();
            body = root->AddComponent<engine::Rigidbody>();
            recovery = root->AddComponent<VehicleRecoveryService>();
            recovery->SetParts(root->transform(), body, nullptr);
            auto* tankObject = engine::GameObject::Create("Tank", *world);
            tankObject->transform()->SetParent(root->transform(), false);
            fuel = tankObject->AddComponent<VehicleFuelService>();
            tank = tankObject->AddComponent<VehicleRefuelInteractable>();
            tank->SetRequiredItem(canister, true);
            tag = engine::GameObject::Create("EmptyTag", *world);
            tag->transform()->SetParent(tankObject->transform(), false);
            // The first list holds what the first fill hides; the second is left empty.
            tank->SetObjects({tag}, {});
        });
        world->EndConstruction();
        bridge = mode->InputBridge();
        bridge->SetDriveInputs(&drive);
        // An object of its own, not a child of the sled, so a test can move it without moving the
        // vehicle.
        tracker = engine::GameObject::Create("Body")->transform();
        fuel->SetMovementTracker(tracker);
        enter = mode->Vehicle()->gameObject()->AddComponent<VehicleEnterInteractable>();
        enter->SetDriverMode(mode);
        enter->SetRequiredRefuelInteractable(tank);
        Frames(1);
        // After the scene's start, which read the save tree again.
        CompleteTutorial();

        // Hooked after the first frame and the tutorial step, so that nothing raised by those
        // lands in lists which tests expect to be empty.
        InteractionHandler::OnCallThought.Add([this](const std::string& text) { thoughts.push_back(text); });
        QuestInteractionEvents::OnCompleted.Add([this](QuestInteractionActionType action, InteractionTypes, Interactable*,
                                                       const Item*) { reports.push_back(action); });
        SaveSystem::OnSave.Add([this](bool message) { saved.push_back(message); });
        fuel->OnFuelEnded.Add([this] { ++ended; });
    }
    // These events are static and their tokens were not kept, so the lists are cleared whole. Some
    // tests add hooks that capture their own local variables; those must be gone before the next
    // test raises the event.
    ~VehicleFuelTest() override {
        InteractionHandler::OnCallThought.Clear();
        QuestInteractionEvents::OnCompleted.Clear();
        VehicleRefuelInteractable::OnVehicleUnlocked.Clear();
        AdsSystem::OnShowRewarded.Clear();
        AdsSystem::OnRewardedEarned.Clear();
        AdsSystem::OnRewardClosed.Clear();
        AdsSystem::OnRewardShowFailed.Clear();
    }

    // Writes the flag straight into the slot, so unlike a first fill it raises no report and no
    // save.
    void Unlock() { saves->SaveSlot()->VehicleUnlock->VehicleUnlocked = true; }
    // At the wheel with the throttle held (or not).
    void Drive(bool throttle) {
        ASSERT_TRUE(mode->TryRestoreDrivingState());
        ASSERT_EQ(mode->State(), VehicleDrivingState::Driving);
        bridge->SetThrottlePressed(throttle);
        bridge->Tick(1.0f);
    }
    // One call is one measured step: the service compares the tracker with where it stood at the
    // tick before.
    void MoveTo(engine::Vector3 at) {
        tracker->SetPosition(at);
        fuel->Tick();
    }
    // Fills up first, so the result does not depend on the level before. At a rate of 1 a metre is
    // one unit: Drain(30) burns 70 of 100. The rate stays at 1 afterwards.
    void Drain(float left) {
        fuel->SetBaseConsumptionPerMeter(1);
        fuel->ResetToFull();
        fuel->ConsumeByDistance(fuel->MaxFuel() - left);
    }

    QuestItem* canister = nullptr;
    VehicleDriverMode* mode = nullptr;
    VehicleInputBridge* bridge = nullptr;
    engine::Rigidbody* body = nullptr;
    VehicleRecoveryService* recovery = nullptr;
    VehicleFuelService* fuel = nullptr;
    VehicleRefuelInteractable* tank = nullptr;
    VehicleEnterInteractable* enter = nullptr;
    engine::GameObject* tag = nullptr;
    engine::Transform* tracker = nullptr;
    StillDrive drive;
    std::vector<std::string> thoughts;
    std::vector<QuestInteractionActionType> reports;
    // One entry for each save asked for, holding the flag that came with it.
    std::vector<bool> saved;
    int ended = 0;
};

// ----- burning ---------------------------------------------------------------------------------

TEST_F(VehicleFuelTest, FuelBurnsForDrivenGroundOnly) {
    struct Case {
        const char* name;
        float rate;
        bool atTheWheel;
        bool throttle;
        std::vector<engine::Vector3> path;  // from (0, 0, 0), one point a frame
        float left;
    };
    // Height is left out of the distance. The slope covers 3 and then 4 on the ground, so 7 burns
    // and 93 is left; its second step is longer than 5 in space but still counts. After the free
    // jump to 5.01 measuring goes on from there, so the step to 6 burns 0.99. The point (3, 0, 4)
    // is exactly 5 away and burns 10 at a rate of 2.
    const Case cases[] = {
        {"a rate of 0 never burns", 0, true, true, {{3, 0, 0}, {6, 0, 0}}, 100},
        {"a slope burns for the ground covered", 1, true, true, {{3, 4, 0}, {3, 8, 4}}, 93},
        {"a jump of more than 5 m in a frame is free", 1, true, true, {{0, 0, 5.01f}, {0, 0, 6}}, 99.01f},
        {"5 m in a frame still burns", 2, true, true, {{3, 0, 4}}, 90},
        {"rolling without the pedals is free", 1, true, false, {{3, 0, 0}, {6, 0, 0}}, 100},
        {"nobody at the wheel", 1, false, true, {{3, 0, 0}}, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before may have left the driver seated. Getting out first makes the move back
        // to the origin free, however far away the last path ended.
        if (mode->State() != VehicleDrivingState::Outside) {
            ASSERT_TRUE(mode->TryExitVehicle());
        }
        fuel->SetBaseConsumptionPerMeter(c.rate);
        fuel->ResetToFull();
        MoveTo({0, 0, 0});
        if (c.atTheWheel) Drive(c.throttle);
        for (engine::Vector3 at : c.path) MoveTo(at);
        EXPECT_NEAR(fuel->CurrentFuel(), c.left, 1e-4f);
    }
}

TEST_F(VehicleFuelTest, ARecoveryTeleportOfItsOwnCostsNothing) {
    fuel->SetBaseConsumptionPerMeter(1);
    Drive(true);
    MoveTo({0, 0, 0});
    // Only 4 m, below the distance at which a jump is free anyway, so it is the recovery event
    // that must keep this step from burning. It has to be raised before the tick that would
    // measure the move.
    tracker->SetPosition({4, 0, 0});
    VehicleRecoveryService::OnVehicleRecovered.Invoke(*recovery);
    fuel->Tick();
    EXPECT_FLOAT_EQ(fuel->CurrentFuel(), 100);

    auto* other = engine::GameObject::Create("OtherRecovery")->AddComponent<VehicleRecoveryService>();
    // Going back the same 4 m burns 4 and leaves 96. This also shows that measuring started again
    // at (4, 0, 0) after the sled's own recovery.
    tracker->SetPosition({0, 0, 0});
    VehicleRecoveryService::OnVehicleRecoveryStarted.Invoke(*other);
    fuel->Tick();
    EXPECT_FLOAT_EQ(fuel->CurrentFuel(), 96) << "another machine's recovery is no reason to stop measuring";
}

TEST_F(VehicleFuelTest, TheStepThatOverdrawsEmptiesOnceAndARefillDrivesAgainAtOnce) {
    fuel->SetBaseConsumptionPerMeter(10);
    MoveTo({0, 0, 0});
    Drive(true);
    // Each step of 4 m costs 40 at a rate of 10, so two of them take 100 down to 20.
    MoveTo({4, 0, 0});
    MoveTo({8, 0, 0});
    EXPECT_FLOAT_EQ(fuel->CurrentFuel(), 20);
    EXPECT_FALSE(bridge->IsDriveInputBlockedByFuel());
    // False means that the tank could not cover the distance, but what was left is burned all the
    // same. The run-dry event and the pedal block come within this call, before any tick.
    EXPECT_FALSE(fuel->ConsumeByDistance(4)) << "40 asked of 20";
    EXPECT_EQ(fuel->CurrentFuel(), 0);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(bridge->IsDriveInputBlockedByFuel());
    // The driver mode reaches the same service, although that sits on the child object Tank and
    // not on the vehicle's root.
    EXPECT_FALSE(mode->FuelService()->CanDrive());
    MoveTo({12, 0, 0});
    EXPECT_EQ(ended, 1) << "an empty tank ends once";
    fuel->Refill(5);
    EXPECT_FALSE(bridge->IsDriveInputBlockedByFuel()) << "in the same frame";
    // The amount is in fuel, not metres: at a rate of 10 the 5 units would last half a metre.
    // Asking for exactly what is left is allowed.
    EXPECT_TRUE(fuel->CanConsume(5));
    EXPECT_FALSE(fuel->CanConsume(5.5f));
}

TEST_F(VehicleFuelTest, TheTankIsSavedAndLoadedWithItsSize) {
    fuel->SetBaseConsumptionPerMeter(1);
    fuel->ConsumeByDistance(40);
    // The service writes its record on this event, so the slot is read only afterwards. The loop
    // below puts other records in its place, so the reference must not be used past that point.
    SaveSystem::OnPrepareToSave.Invoke();
    const VehicleFuelSaveData& written = *saves->SaveSlot()->VehicleFuel;
    EXPECT_TRUE(written.HasSavedFuel);
    EXPECT_FLOAT_EQ(written.CurrentFuel, 60);
    EXPECT_FLOAT_EQ(written.MaxFuel, 100);

    struct Case {
        const char* name;
        const char* record;  // JSON of the slot's VehicleFuel, or "" for none
        float level, max;
    };
    // The saved size is applied before the level is held to it, otherwise 150 of 200 would be cut
    // to 100. A size of 0 is ignored and the level kept. One value that is no number drops the
    // whole record: the size of 80 beside "lots" is not taken over either.
    const Case cases[] = {
        {"no record: a full tank", "", 100, 100},
        {"not saved: a full tank", R"({"HasSavedFuel": false, "CurrentFuel": 10, "MaxFuel": 100})", 100, 100},
        {"as saved", R"({"HasSavedFuel": true, "CurrentFuel": 25.5, "MaxFuel": 100})", 25.5f, 100},
        {"a saved size of 0 keeps the tank's own", R"({"HasSavedFuel": true, "CurrentFuel": 30, "MaxFuel": 0})", 30, 100},
        {"a bigger saved tank", R"({"HasSavedFuel": true, "CurrentFuel": 150, "MaxFuel": 200})", 150, 200},
        {"below empty is held at empty", R"({"HasSavedFuel": true, "CurrentFuel": -5, "MaxFuel": 100})", 0, 100},
        {"above full is held at full", R"({"HasSavedFuel": true, "CurrentFuel": 500, "MaxFuel": 100})", 100, 100},
        {"a level that is no number", R"({"HasSavedFuel": true, "CurrentFuel": "lots", "MaxFuel": 80})", 100, 100},
        {"a size that is no number", R"({"HasSavedFuel": true, "CurrentFuel": 20, "MaxFuel": null})", 100, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the size that an earlier case loaded, then burns some fuel so the tank is not
        // full. A case that expects 100 can then pass only through the load.
        fuel->SetMaxFuel(100);
        fuel->ConsumeByDistance(7);
        std::shared_ptr<VehicleFuelSaveData> record;
        if (*c.record) {
            record = std::make_shared<VehicleFuelSaveData>();
            engine::JsonReader reader;
            reader.Read(engine::Json::Parse(c.record), *record);
        }
        saves->SaveSlot()->VehicleFuel = record;
        std::vector<float> heard;
        // Added after the burning above and removed right after the load, so it hears the load
        // alone. It writes to a local list, so it must not outlive this pass.
        const auto token = fuel->OnFuelNormalizedChanged.Add([&](float f) { heard.push_back(f); });
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
        fuel->OnFuelNormalizedChanged.Remove(token);
        EXPECT_FLOAT_EQ(fuel->CurrentFuel(), c.level);
        EXPECT_FLOAT_EQ(fuel->MaxFuel(), c.max);
        EXPECT_EQ(heard.size(), 1u) << "the gauge hears of every load";
        // Only the load that ends at 0 blocks the pedals, and the next case shows that a later
        // load lifts the block again.
        EXPECT_EQ(bridge->IsDriveInputBlockedByFuel(), c.level == 0);
    }
    EXPECT_EQ(ended, 0) << "a load is no run dry";
}

// ----- the tank --------------------------------------------------------------------------------

TEST_F(VehicleFuelTest, ALockedTankWithoutACanisterOnlySaysSo) {
    EXPECT_TRUE(mode->IsLockedUntilVehicleUnlock());
    // The tank is full at 100, yet it offers a refuel, because a locked vehicle needs its first
    // canister whatever the level is.
    EXPECT_EQ(tank->InteractionType(), InteractionTypes::Refuel);
    tank->Interact();
    EXPECT_EQ(thoughts, std::vector<std::string>{"Thought_RefuelNeedItem"});
    EXPECT_FALSE(VehicleRefuelInteractable::IsVehicleUnlocked());
    EXPECT_FALSE(tank->IsCompleted());
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(saved.empty());

    thoughts.clear();
    EXPECT_FALSE(enter->TryEnterVehicle());
    EXPECT_EQ(thoughts, std::vector<std::string>{"Thought_NeedToRefuelSnowmobileToDrive"});
    EXPECT_EQ(mode->State(), VehicleDrivingState::Outside);
}

TEST_F(VehicleFuelTest, TheFirstFillUnlocksFillsReportsAndSaves) {
    // Brought down to 30 so that the fill to 100 can be seen; a new tank is already full.
    Drain(30);
    ASSERT_TRUE(inventory->TryToAdd(canister, 2));
    std::vector<VehicleFuelService*> unlocked;
    VehicleRefuelInteractable::OnVehicleUnlocked.Add([&](VehicleFuelService& f) { unlocked.push_back(&f); });
    // No frame is stepped after this, so taking the canister, the unlock, the fill, the report and
    // the save all happen within the one call. One of the two canisters is used.
    tank->Interact();
    EXPECT_TRUE(VehicleRefuelInteractable::IsVehicleUnlocked());
    EXPECT_TRUE(tank->IsCompleted());
    EXPECT_FALSE(tag->activeSelf()) << "the EMPTY tag comes off";
    EXPECT_EQ(unlocked, std::vector<VehicleFuelService*>{fuel});
    EXPECT_FALSE(mode->IsLockedUntilVehicleUnlock());
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(fuel->CurrentFuel(), 100);
    EXPECT_EQ(reports, std::vector<QuestInteractionActionType>{QuestInteractionActionType::Refuel});
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_EQ(inventory->GetItemCount(canister), 1);
    EXPECT_EQ(tank->InteractionType(), InteractionTypes::Empty) << "nothing to fill";

    // The same interactable that refuses a locked sled lets the driver in now.
    EXPECT_TRUE(enter->TryEnterVehicle());
    EXPECT_EQ(mode->State(), VehicleDrivingState::Driving);
}

TEST_F(VehicleFuelTest, AnUnlockedTankTakesACanisterOnlyWhenItIsNotFull) {
    Unlock();
    ASSERT_TRUE(inventory->TryToAdd(canister, 2));
    tank->Interact();
    EXPECT_EQ(inventory->GetItemCount(canister), 2) << "a full tank takes nothing";
    EXPECT_TRUE(saved.empty());

    Drain(10);
    EXPECT_EQ(tank->InteractionType(), InteractionTypes::Refuel);
    EXPECT_FALSE(tank->IsRewardedRefuelAvailable()) << "the canister comes first";
    tank->Interact();
    EXPECT_EQ(inventory->GetItemCount(canister), 1);
    EXPECT_FLOAT_EQ(fuel->CurrentFuel(), 100);
    EXPECT_EQ(saved, std::vector<bool>{true});
    EXPECT_TRUE(reports.empty()) << "only the first fill is a story step";

    // An inventory that keeps the canister it was asked for fills nothing.
    Drain(10);
    // Gives the canister back while it is being taken, so the count does not fall. The tank must
    // then neither fill nor save: the level stays at 10 and the one save is from the fill before.
    // Looking only at negative counts keeps the add made here from setting off another.
    const auto token = InventoryManager::OnExchangeResource.Add([&](const Item* item, int count) {
        if (item == canister && count < 0) inventory->TryToAdd(canister, -count);
    });
    tank->Interact();
    InventoryManager::OnExchangeResource.Remove(token);
    EXPECT_FLOAT_EQ(fuel->CurrentFuel(), 10);
    EXPECT_EQ(saved.size(), 1u);
}

TEST_F(VehicleFuelTest, WithoutACanisterOnlyARewardedAdvertisementFills) {
    Unlock();
    Drain(10);
    EXPECT_TRUE(tank->IsRewardedRefuelAvailable());
    tank->Interact();
    EXPECT_FLOAT_EQ(fuel->CurrentFuel(), 10) << "no ads system, no advertisement";

    doubles.ads->delivery = engine::Delivery::Synchronous;
    auto* ads = engine::GameObject::Create("AdsSystem")->AddComponent<AdsSystem>();
    double now = 1000;
    // The clock stands still except where the loop moves it on by 1000, so the time between two
    // shows does not depend on how fast the test runs.
    ads->SetClock([&] { return now; });
    Frames(3);
    ASSERT_TRUE(AdsSystem::IsReadyToShowRewarded());
    std::vector<std::string> shows;
    AdsSystem::OnShowRewarded.Add([&](RewardedPlacementTypes type) { shows.push_back(std::string(engine::EnumName(type))); });
    // The skipped show must come first: it leaves the tank at 10 and saves nothing, so the second
    // has something to fill. After a completed one the tank is full and no advertisement is on
    // offer.
    for (auto outcome : {engine::TestAdsService::Outcome::Skipped, engine::TestAdsService::Outcome::Completed}) {
        const bool rewards = outcome == engine::TestAdsService::Outcome::Completed;
        SCOPED_TRACE(rewards ? "watched" : "closed early");
        doubles.ads->rewardedOutcome = outcome;
        tank->Interact();
        Frames(30);
        EXPECT_FLOAT_EQ(fuel->CurrentFuel(), rewards ? 100 : 10);
        EXPECT_EQ(saved.size(), rewards ? 1u : 0u);
        now += 1000;
    }
    EXPECT_EQ(shows, (std::vector<std::string>{"VehicleRefuel", "VehicleRefuel"}));
    EXPECT_FALSE(tank->IsRewardedRefuelAvailable()) << "full";
}

TEST_F(VehicleFuelTest, ATankWithoutItsPartsOffersNothing) {
    // It gets no required item, objects or fuel service. Even though the vehicle is still locked,
    // which makes a complete tank offer a refuel, this one stays Empty.
    auto* lone = engine::GameObject::Create("LoneTank")->AddComponent<VehicleRefuelInteractable>();
    Frames(1);
    EXPECT_EQ(lone->InteractionType(), InteractionTypes::Empty);
    // The player does hold a canister, so the checks below show that a tank without its parts
    // takes nothing, and neither unlocks nor saves.
    ASSERT_TRUE(inventory->TryToAdd(canister, 1));
    lone->Interact();
    EXPECT_FALSE(VehicleRefuelInteractable::IsVehicleUnlocked());
    EXPECT_EQ(inventory->GetItemCount(canister), 1);
    EXPECT_TRUE(saved.empty());
}

}  // namespace
