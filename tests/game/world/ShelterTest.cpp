/*
 * Follows shelters through wear, breakdown, saving and loading in a world with a real clock. Tests
 * place shelters or put records in the save slot, start the clock from the slot's time, skip game
 * hours and compare condition, shown model and saved records. Condition is a share from 0 to 1 on
 * a live shelter but points from 0 to 100 in a record and in the wear table. The last test leaves
 * wear aside and checks how a shelter finds nearby fires.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "WorldTest.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/Shelter.h"
#include "game/world/ShelterBonfiresHandler.h"
#include "game/world/SheltersHandler.h"
#include "game/world/SheltersSaveData.h"
#include "game/world/SleepHandler.h"

using engine::GameObject;

namespace kvtest {
namespace {

// SCENE_01 at 10:00 of day 0 on Normal, with the shelters' handler and a wear table of 1 point an
// hour, 3 while slept in.
class ShelterTest : public SurvivalWorldTest {
protected:
    ShelterTest() {
        saves = GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        // The slot's time is in minutes: 600 / 60 is 10:00.
        saves->SaveSlot()->Time = 600;
        saves->Difficulty()->Difficulty = Difficulties::Normal;
        GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_01);
        clock = GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        handler = GameObject::Create("Shelters")->AddComponent<SheltersHandler>();
        // A row holds the difficulty, the points lost per hour, and the points lost per hour while
        // slept in.
        table->ConditionLoss = {{Difficulties::Normal, 1.0f, 3.0f}};
    }

    // The shelter is given the fixture's table, so a test that needs other rates changes the table
    // before placing one. The name passed here is the one the log line about a missing row uses.
    Shelter* Place(engine::Vector3 at) {
        GameObject* go = engine::Instantiate("Shelter", at, nullptr);
        auto* shelter = go->GetComponent<Shelter>();
        shelter->SetSettings(table, "TestShelter");
        return shelter;
    }
    // The clock takes the slot's saved time as a load does (its hour event included).
    void StartClock() {
        clock->OnLoadSave(*saves->Data());
        Frames(20);
    }
    // Steps frames until the clock leaves skip mode. The cap of 2000 frames makes a skip that
    // never ends fail the test's checks instead of hanging the run.
    void Skip(int minutes) {
        clock->SkipTime(minutes);
        for (int i = 0; i < 2000 && clock->IsSkipMode(); ++i) Frame();
    }
    // Returns a reference into the slot, so a test can fill the list before a load as well as read
    // it after a save. It is tied to SCENE_01.
    SheltersSaveData::Records& Saved() { return saves->SaveSlot()->Shelters->GetShelters(SceneNames::SCENE_01); }

    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
    SheltersHandler* handler = nullptr;
    std::shared_ptr<ShelterSettingsSO> table = std::make_shared<ShelterSettingsSO>();
};

TEST_F(ShelterTest, WearIsChargedPerGameHourAtTheSleptInRateOnlyForTheShelterSleptIn) {
    Shelter* slept = Place({5, 0, 5});
    Shelter* beside = Place({-5, 0, 5});
    StartClock();
    // Names the shelter slept in before the time is skipped, so that all eight hours are charged
    // to it at the higher rate.
    SleepHandler::OnStartSleep.Invoke(slept, 480);
    Skip(480);
    SleepHandler::OnFinishSleep.Invoke();
    // Eight hours at 3 points leave 76 of 100, so 0.76; the shelter beside it loses 8 and stands
    // at 0.92.
    EXPECT_FLOAT_EQ(slept->Condition(), (100.0f - 8 * 3.0f) / 100.0f);
    EXPECT_FLOAT_EQ(beside->Condition(), (100.0f - 8 * 1.0f) / 100.0f);
}

TEST_F(ShelterTest, AShelterAtExactlyZeroBreaksDownLeavesItsWreckAndIsNotSavedAgain) {
    // Fifty points an hour bring the condition to 0.5 after the first hour and to exactly 0 after
    // the second, which must already count as broken.
    table->ConditionLoss = {{Difficulties::Normal, 50.0f, 50.0f}};
    Shelter* shelter = Place({5, 0, 5});
    // Looked up while the shelter is whole: breaking down detaches the wreck from its parent, and
    // this path would no longer lead to it.
    GameObject* wreck = shelter->transform()->Find("BedPlace/Wreck")->gameObject();
    StartClock();
    Skip(60);
    EXPECT_FALSE(shelter->IsBroken());
    EXPECT_EQ(shelter->ShownModel(), 1) << "half worn, the second of three";
    Skip(60);
    EXPECT_TRUE(shelter->IsBroken());
    EXPECT_EQ(shelter->ShownModel(), -1);
    EXPECT_TRUE(wreck->activeSelf());
    EXPECT_EQ(wreck->transform()->parent(), nullptr) << "the wreck stands where the shelter stood";
    EXPECT_FALSE(shelter->transform()->Find("BedPlace/Boughs")->gameObject()->GetComponent<engine::Collider>()->enabled());
    EXPECT_TRUE(handler->Shelters().empty());
    SaveSystem::OnPrepareToSave.Invoke();
    EXPECT_TRUE(Saved().empty());
}

TEST_F(ShelterTest, AShelterSavedBeforeAnyHourPassesKeepsFullConditionAndItsPose) {
    Place({4, 0.5f, -3})->transform()->SetEulerAngles({0, 90, 0});
    StartClock();
    SaveSystem::OnPrepareToSave.Invoke();
    ASSERT_EQ(Saved().size(), 1u);
    // The record holds points, so an unworn shelter is 100 here and 1.0 from Condition().
    EXPECT_FLOAT_EQ(Saved()[0]->Condition, 100.0f);
    EXPECT_EQ(Saved()[0]->Pos, LightVector3(4, 0.5f, -3));
    EXPECT_NEAR(Saved()[0]->Rot.y, 90.0f, 0.01f);
    EXPECT_TRUE(Saved()[0]->HasLocalAngleY);
}

TEST_F(ShelterTest, TheModelIsChosenByTheWornShareOfItsModels) {
    struct Case {
        float condition;
        int models;
        int shown;
    };
    // The index is the worn share times the number of models, rounded down: 0.67 of 3 gives 0.33 *
    // 3 = 0.99, so 0, and 0.2 gives 2.4, so 2. At condition 0 the product is 3, one past the end,
    // and is held at 2. With no models the answer is -1.
    for (const Case& c : {Case{0.5f, 2, 1}, Case{1.0f, 3, 0}, Case{0.67f, 3, 0}, Case{0.5f, 3, 1}, Case{0.2f, 3, 2},
                          Case{0.0f, 3, 2}, Case{0.3f, 0, -1}})
        EXPECT_EQ(Shelter::ModelIndex(c.condition, c.models), c.shown) << c.condition << " of " << c.models;
}

// The clock raises the saved hour when it applies a loaded time; that hour was worn before the save.
TEST_F(ShelterTest, LoadingTwiceCostsNoWearAndTheLoadedShelterShowsItsCondition) {
    auto record = std::make_shared<ShelterSaveData>();
    record->Pos = LightVector3(3, 0, 3);
    record->Condition = 40.0f;
    // The records have to be in the slot before the handler loads, since OnLoadSave builds its
    // shelters from them.
    Saved() = {record};
    handler->OnLoadSave(*saves->Data());
    StartClock();
    StartClock();
    ASSERT_EQ(handler->Shelters().size(), 1u);
    EXPECT_FLOAT_EQ(handler->Shelters()[0]->Condition(), 0.4f);
    // Worn by 0.6 with three models: 0.6 * 3 = 1.8, so the second model.
    EXPECT_EQ(handler->Shelters()[0]->ShownModel(), 1);
    Skip(60);
    EXPECT_FLOAT_EQ(handler->Shelters()[0]->Condition(), 0.39f) << "a real hour still wears";
}

TEST_F(ShelterTest, LoadSkipsBrokenOriginAndUnreadableRecordsAndHoldsTheConditionInRange) {
    auto at = [](float x, float condition) {
        auto r = std::make_shared<ShelterSaveData>();
        r->Pos = LightVector3(x, 0, 2);
        r->Condition = condition;
        return r;
    };
    auto origin = at(0, 80);
    origin->Pos = LightVector3::zero();
    auto nanPose = at(1, 80);
    nanPose->Pos.y = std::numeric_limits<float>::quiet_NaN();
    // Two of the six survive: 250 is held to 100 and 60 is kept. Zero condition, a pose at the
    // origin, a NaN in the position and a NaN condition each drop their record. The log counts
    // records from 0, so the NaN pose is shelter 2.
    Saved() = {at(2, 0), origin, nanPose, at(3, 250), at(4, std::numeric_limits<float>::quiet_NaN()), at(5, 60)};
    engine::LogCapture log;
    handler->OnLoadSave(*saves->Data());
    ASSERT_EQ(handler->Shelters().size(), 2u);
    EXPECT_FLOAT_EQ(handler->Shelters()[0]->Condition(), 1.0f);
    EXPECT_FLOAT_EQ(handler->Shelters()[1]->Condition(), 0.6f);
    EXPECT_TRUE(log.Contains("shelter 2: Pos is not a number"));
    EXPECT_TRUE(log.Contains("Condition 250"));
    EXPECT_TRUE(log.Contains("Condition nan"));
}

TEST_F(ShelterTest, ATableWithoutTheSlotsDifficultyMeansNoWearWithOneLogLine) {
    // The slot is on Normal, so a table with only a Hard row has no rate for it.
    table->ConditionLoss = {{Difficulties::Hard, 5.0f, 5.0f}};
    Shelter* shelter = Place({5, 0, 5});
    StartClock();
    engine::LogCapture log;
    // Three hours pass, so a message written at each charge would be counted three times.
    Skip(180);
    EXPECT_FLOAT_EQ(shelter->Condition(), 1.0f);
    EXPECT_EQ(log.Count("TestShelter has no row for Normal"), 1);
}

TEST_F(ShelterTest, AScenePastTheFirstFiveSavesItsSheltersInAListMadeOnItsFirstSave) {
    GameController::Instance()->SetScene(SceneNames::SCENE_07);
    Place({5, 0, 5});
    SaveSystem::OnPrepareToSave.Invoke();
    // Asks for the scene's own list, because Saved() looks at SCENE_01.
    EXPECT_EQ(saves->SaveSlot()->Shelters->GetShelters(SceneNames::SCENE_07).size(), 1u);
}

// Trigger volumes never meet in the physics: the shelter's warmth box finds the warm zones it
// overlaps by asking, and keeps the fires once found.
TEST_F(ShelterTest, TheWarmthBoxAnswersTheMostBurnTimeOfTheFiresWhoseZonesReachIt) {
    Shelter* shelter = Place({0, 0, 0});
    auto* warmth = shelter->transform()->Find("BedPlace/Warmth")->gameObject()->GetComponent<ShelterBonfiresHandler>();
    ASSERT_NE(warmth, nullptr);
    EXPECT_FALSE(warmth->IsReadyToUse());
    MakeFire({3, 0, 0}, 20, 30);
    GameObject* near = MakeFire({0, 0, -3}, 20, 90);
    // Burns longest, but at 40 m its zone does not reach the box. The answer of 90 also shows that
    // the two fires in reach, 30 and 90, are not added up to 120.
    MakeFire({40, 0, 0}, 20, 300);
    Frame();
    EXPECT_FLOAT_EQ(warmth->GetMaxWarmTime(), 90.0f);
    EXPECT_TRUE(warmth->IsReadyToUse());
    // Once found, a fire is remembered wherever its zone goes.
    near->transform()->SetPosition({0, 0, -60});
    EXPECT_FLOAT_EQ(warmth->GetMaxWarmTime(), 90.0f);
}

}  // namespace
}  // namespace kvtest
