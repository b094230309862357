/*
 * Checks how a scene's animals are made from spawn rules and save records, brought back after
 * death and written to the slot again. The fixture builds save system, clock, game controller and
 * spawner in a temporary data directory, lets the scene start once and sets the clock to hour 100.
 * A test then puts records straight into the slot and has the spawner load them, or moves the
 * clock and ends a skip. An animal's identity joins the pieces: it is fixed by scene, species and
 * number, and records are matched to animals by it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/TempDir.h"
#include "game/shell/GlobalFunctions.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AISpawnSystem.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/AnimalsSaveData.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "support/TestWorld.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The animals take the points in order, so wolf 30101, the second, belongs at (20, 0, 10). The
// respawn time is given for the Normal difficulty alone.
SpawnRule Rule(const char* species, int count, int respawnHours) {
    SpawnRule rule;
    rule.Config = AnimalConfig::Find(species);
    rule.InitialCount = count;
    rule.RespawnData = {{Difficulties::Normal, respawnHours}};
    rule.SpawnPoints = {{10, 0, 10}, {20, 0, 10}, {30, 0, 10}};
    return rule;
}

AnimalSaveData Record(int id, float health, int deathHour = 0, AITypes type = AITypes::Wolf) {
    AnimalSaveData record;
    record.Type = type;
    record.ID = id;
    record.Health = health;
    record.DeathHour = deathHour;
    // Not one of the rule's spawn points, so a position tells whether an animal came from its
    // record or from its rule.
    record.Pos = LightVector3(5, 0, 6);
    record.Rot = LightVector3(0, 90, 0);
    return record;
}

class AnimalSpawnTest : public kvtest::WorldTest {
protected:
    // Three wolves of SCENE_04 (identities 30100 to 30102) that come back 6 hours after their death.
    AnimalSpawnTest() {
        engine::DataDirectory::Set(dir.path());
        // Points the store at the temporary directory before the save system is made, so a test's
        // saves stay out of any real data.
        engine::SaveStore::SetCurrent(std::make_unique<engine::SaveStore>(dir.path()));
        if (!engine::PrefabRegistry::Has("Wolf")) RegisterWildlifePrefabs();
        saves = engine::GameObject::Create("SaveSystem", *world)->AddComponent<SaveSystem>();
        clock = engine::GameObject::Create("TimeSystem", *world)->AddComponent<TimeSystem>();
        // The spawner's records and identities depend on the scene, so it is named before the
        // spawner is made.
        engine::GameObject::Create("GameController", *world)->AddComponent<GameController>()->SetScene(SceneNames::SCENE_04);
        parent = engine::GameObject::Create("Animals", *world);
        spawner = engine::GameObject::Create("AISpawnSystem", *world)->AddComponent<AISpawnSystem>();
        spawner->SetParent(parent->transform());
        spawner->SetSpawnRules({Rule("Wolf", 3, 6)});
        // The scene's own start applies the slot (the clock takes its time, the spawner its
        // first wolves); each test then applies the records it sets.
        Frames(60);
        // The death hours in the tests count from here: a wolf that died at 95 has been dead for 5
        // hours, one that died at 94 for 6.
        SetHour(100);
    }
    ~AnimalSpawnTest() override {
        // Taken down in the body, while the temporary directory, a member, still exists.
        world.reset();
        SingletonInstances::ClearAll();
    }

    // The clock is set in minutes, so hour 100 is passed as 100 times the minutes of an hour.
    void SetHour(int hour) { clock->SetTime(hour * TimeSystem::MinutesInHour); }
    // A reference into the live slot: what a test assigns here is what the next load reads, and
    // what the spawner writes can be read back at once.
    AnimalSceneSaveData& Scene() { return saves->SaveSlot()->Animals->GetSceneData(SceneNames::SCENE_04); }
    // The save applied, and the spawner's half second of game time gone by.
    void Load() {
        spawner->OnLoadSave(*saves->Data());
        Frames(40);
    }
    void SleepHours(int hours) {
        // The clock jumps in one step and the spawner hears only that the skip has ended, so the
        // respawn check has to work from the hours themselves. With 0 hours the check runs at the
        // present time.
        SetHour(clock->HoursSinceStart() + hours);
        spawner->OnFinishSkipping();
        Frames(1);
    }
    AIController* Animal(int id) const { return spawner->GetAnimal(id); }

    kvtest::TempDir dir;
    SaveSystem* saves = nullptr;
    TimeSystem* clock = nullptr;
    engine::GameObject* parent = nullptr;
    AISpawnSystem* spawner = nullptr;
};

// Each species has a block of a hundred numbers within its scene: wolves have 30100 to 30199 and
// deer begin at 30200. A rule may not run over into the next block, nor use one that an earlier
// rule of the species has taken.
TEST_F(AnimalSpawnTest, IdentitiesAreSceneSpeciesAndNumberAndCollidingRulesSpawnNothingTwice) {
    EXPECT_EQ(GlobalFunctions::GetSpawnID(SceneNames::SCENE_04, static_cast<int>(AITypes::Wolf), 2), 30102);

    engine::LogCapture logs;
    // 101 wolves would give the 101st the first deer's identity; a second wolf rule repeats the
    // first one's; a rule without species makes nothing.
    SpawnRule crowd = Rule("Wolf", 101, 6);
    SpawnRule second = Rule("Wolf", 2, 6);
    SpawnRule deer = Rule("Deer", 1, 6);
    SpawnRule none = Rule("Wolf", 1, 6);
    none.Config = nullptr;
    const auto plan = AISpawnSystem::PlanIdentities(SceneNames::SCENE_04, {crowd, second, deer, none});
    ASSERT_EQ(plan.size(), 4u);
    // The count of 101 is cut to the hundred that fit, the last being 30199; the rule as such is
    // still used.
    EXPECT_EQ(plan[0].size(), 100u);
    EXPECT_EQ(plan[0].back(), 30199);
    // The whole rule is dropped, not merged with the first one. It keeps its place in the plan
    // with an empty list, so the plan has one entry for each rule.
    EXPECT_TRUE(plan[1].empty());
    EXPECT_EQ(plan[2], std::vector<int>{30200});
    EXPECT_TRUE(plan[3].empty());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "SCENE_04 rule 0 (Wolf): InitialCount 101"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "SCENE_04 rule 1 (Wolf): another rule of the species"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "SCENE_04 rule 3 (no species)"));

    // Loaded, the second rule adds no wolves beside the first rule's.
    spawner->SetSpawnRules({Rule("Wolf", 3, 6), second});
    Load();
    EXPECT_EQ(spawner->AnimalIDs(), (std::vector<int>{30100, 30101, 30102}));
}

TEST_F(AnimalSpawnTest, EachRecordBringsItsAnimalBackAliveDeadOrRespawned) {
    struct Case {
        const char* what;
        std::vector<AnimalSaveData> records;
        // For the wolf 30101.
        bool active;
        bool alive;
        float health;
        engine::Vector3 position;
    };
    AnimalSaveData noPlace = Record(30101, 40.0f);
    // Place and rotation are optional in a record. Without them the wolf stands on its spawn point
    // but keeps its saved health of 40.
    noPlace.Pos.reset();
    noPlace.Rot.reset();
    const engine::Vector3 saved{5, 0, 6};
    const engine::Vector3 spawnPoint{20, 0, 10};
    const std::vector<Case> cases = {
        {"first visit", {}, true, true, 100.0f, spawnPoint},
        {"alive and wounded", {Record(30101, 40.0f)}, true, true, 40.0f, saved},
        {"dead 5 h ago, back after 6", {Record(30101, 0.0f, 95)}, false, false, 0.0f, saved},
        {"dead 6 h ago", {Record(30101, 0.0f, 94)}, true, true, 100.0f, saved},
        {"without a place", {noPlace}, true, true, 40.0f, spawnPoint},
        {"of another species", {Record(30101, 40.0f, 0, AITypes::Deer)}, true, true, 100.0f, spawnPoint},
        {"health not a number", {Record(30101, kNaN)}, true, true, 100.0f, spawnPoint},
    };
    // The cases share one world, so each load must also replace the animals of the case before. An
    // animal that has waited long enough comes back where its record lies, not on its spawn point,
    // while a record of the wrong species or with unusable health is passed over as if there were
    // none.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene().Animals = c.records;
        Load();
        ASSERT_EQ(spawner->AnimalIDs(), (std::vector<int>{30100, 30101, 30102}));
        AIController* wolf = Animal(30101);
        ASSERT_NE(wolf, nullptr);
        // The name carries the identity, and the animal hangs below the parent given to the
        // spawner.
        EXPECT_EQ(wolf->gameObject()->name, "Wolf #30101");
        EXPECT_EQ(wolf->transform()->parent(), parent->transform());
        EXPECT_EQ(wolf->gameObject()->activeSelf(), c.active);
        EXPECT_EQ(wolf->IsAlive(), c.alive);
        EXPECT_FLOAT_EQ(wolf->GetAbsoluteHealth(), c.health);
        EXPECT_EQ(wolf->transform()->position(), c.position);
        // The others had no record: new wolves at full health.
        EXPECT_TRUE(Animal(30100)->IsAlive());
        EXPECT_FLOAT_EQ(Animal(30102)->GetAbsoluteHealth(), 100.0f);
    }
}

// Dead for 10 hours with a respawn time of 6, so the load brings the wolf back. Its record must
// change along with it, without waiting for the next save; the two wolves that had no record are
// not added here.
TEST_F(AnimalSpawnTest, ARespawnOnLoadWritesTheLivingAnimalIntoTheSlotAtOnce) {
    Scene().Animals = {Record(30101, 0.0f, 90)};
    Load();
    ASSERT_EQ(Scene().Animals.size(), 1u);
    EXPECT_FLOAT_EQ(Scene().Animals[0].Health, 100.0f);
    EXPECT_EQ(Scene().Animals[0].ID, 30101);
}

TEST_F(AnimalSpawnTest, ADeadAnimalComesBackAtTheEndOfASkipOnceItsHoursHavePassed) {
    // Died at 95, so it is due at 101. At hour 100 the first skip leaves it lying, and the second,
    // to 102, replaces it.
    Scene().Animals = {Record(30101, 0.0f, 95)};
    Load();
    AIController* corpse = Animal(30101);
    ASSERT_FALSE(corpse->gameObject()->activeSelf());
    // The corpse's memory goes with it: after the respawn only the handle may be asked.
    const engine::Ref<AIController> corpseHandle = corpse;

    SleepHours(0);
    EXPECT_EQ(Animal(30101), corpse) << "an hour short of its respawn";
    SleepHours(2);
    AIController* fresh = Animal(30101);
    ASSERT_NE(fresh, nullptr);
    // The respawn makes a new object instead of reviving the old one, so a pointer kept from
    // before is no longer valid; only its value is compared here.
    EXPECT_NE(fresh, corpse);
    EXPECT_FALSE(corpseHandle.IsAlive());
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
    EXPECT_TRUE(fresh->IsAlive());
    EXPECT_FLOAT_EQ(fresh->GetAbsoluteHealth(), 100.0f);
    EXPECT_EQ(fresh->ID(), 30101);
    EXPECT_EQ(fresh->gameObject()->name, "Wolf #30101");
    // The record in the slot is brought up to date together with the animal, as on a load.
    EXPECT_FLOAT_EQ(Scene().Animals[0].Health, 100.0f);
}

// Its record still says alive, so the skip has nothing to bring back; the corpse stays.
TEST_F(AnimalSpawnTest, AnAnimalKilledSinceTheLastSaveIsNotRespawnedByTheNextSkip) {
    Scene().Animals = {Record(30101, 40.0f)};
    Load();
    AIController* wolf = Animal(30101);
    wolf->Health()->GetHealth().DecreaseHealth(1000.0f);
    ASSERT_FALSE(wolf->IsAlive());
    // Ten hours are more than the six of the rule, so the time is not what holds the wolf back:
    // the skip goes by the slot's record, which still gives it 40 health.
    SleepHours(10);
    EXPECT_EQ(Animal(30101), wolf);
    EXPECT_FALSE(wolf->IsAlive());
}

TEST_F(AnimalSpawnTest, ASaveWritesEveryAnimalOfTheScenesRulesTheDeadIncluded) {
    engine::LogCapture logs;
    // A record of a fourth wolf no rule makes any more, and a second record of the first.
    Scene().Animals = {Record(30101, 40.0f), Record(30103, 50.0f), Record(30101, 60.0f)};
    Load();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "animal ID 30103: no rule"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "animal ID 30101: a second record"));
    // Moved on before the kill, so the saved death hour can be told from the hour the test began
    // with.
    SetHour(120);
    Animal(30102)->Health()->GetHealth().DecreaseHealth(1000.0f);

    spawner->OnPrepareSave();
    EXPECT_TRUE(Scene().IsInitialized);
    ASSERT_EQ(Scene().Animals.size(), 3u);
    std::vector<int> ids;
    for (const AnimalSaveData& record : Scene().Animals) ids.push_back(record.ID);
    // The list is written anew from the rules, in the order of the identities: the wolf without a
    // rule and the second record are gone, and the two wolves that had no record now have one.
    EXPECT_EQ(ids, (std::vector<int>{30100, 30101, 30102}));
    EXPECT_FLOAT_EQ(Scene().Animals[1].Health, 40.0f);
    EXPECT_LE(Scene().Animals[2].Health, 0.0f);
    EXPECT_EQ(Scene().Animals[2].DeathHour, 120);
    EXPECT_EQ(Scene().Animals[2].Type, AITypes::Wolf);
}

TEST_F(AnimalSpawnTest, EveryLocationHasItsAnimalRecordAndAMissingOneIsMadeOnAsk) {
    AnimalsSaveData animals;
    for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1, SceneNames::SCENE_04,
                             SceneNames::SCENE_05, SceneNames::SCENE_06, SceneNames::SCENE_07, SceneNames::SCENE_08})
        EXPECT_TRUE(animals.Animals.count(scene)) << engine::EnumName(scene);
    EXPECT_FALSE(animals.Animals.count(SceneNames::Transition));
    // Asking for an absent scene inserts its record and returns a reference to the stored one, so
    // the flag set through it is found again in the map.
    animals.GetSceneData(SceneNames::Transition).IsInitialized = true;
    EXPECT_TRUE(animals.Animals.at(SceneNames::Transition).IsInitialized);
}

}  // namespace
