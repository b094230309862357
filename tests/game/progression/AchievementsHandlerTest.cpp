// The achievements' rules on game events and on a load, and the report queue over the games
// service's test double.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/services/TestGamesService.h"
#include "engine/storage/Settings.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/Receipt.h"
#include "game/inventory/Weapon.h"
#include "game/minigames/FishingData.h"
#include "game/minigames/Note.h"
#include "game/player/HealthController.h"
#include "game/player/PlayerManager.h"
#include "game/progression/AchievementsHandler.h"
#include "game/progression/AchievementsSaveData.h"
#include "game/progression/GamesServiceSettings.h"
#include "game/progression/PlayerLevelData.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/HitData.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "game/world/BlizzardController.h"
#include "tests/game/shell/ShellTest.h"

namespace {

using Keys = std::vector<std::string>;
using H = AchievementsHandler;

// A save system over a fresh file and the scene's handler, every key with an identifier
// ("id:" + key), the games service answering on the next drain.
class AchievementsTest : public kvtest::ShellTest {
protected:
    AchievementsTest() {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        bonfire.name = "Bonfire";
        rifleItem.name = "Rifle";
        for (Consumable* record : {&vinyl[0], &vinyl[1], &vinyl[2]}) record->name = "VinylRecord";
        for (const char* key : H::AllKeys()) ids[key] = std::string("id:") + key;
        SaveSystem::OnSave.Add([this](bool) { ++writes; });
    }
    ~AchievementsTest() override {
        SaveSystem::OnSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        H::OnGpgsAuthenticated.Clear();
    }

    AchievementsHandler* Start() {
        auto* go = engine::GameObject::Create("AchievementsHandler");
        handler = go->AddComponent<AchievementsHandler>();
        handler->SetGpgsIds(ids);
        handler->SetItems(&bonfire, &rifleItem, &vinyl[0], &vinyl[1], &vinyl[2]);
        Frame();
        return handler;
    }
    // Real and scaled seconds pass in quarter-second frames.
    void Pass(float seconds) { Frames(static_cast<int>(seconds * 4.0f + 0.5f), 0.25f); }
    void SignedIn() {
        Pass(AchievementsHandler::SignInDelay + 0.5f);
        ASSERT_TRUE(doubles.games->signedIn);
    }

    AchievementsSaveData& Record() { return *saves->Data()->Achievements; }
    SaveSlotData& Slot() { return *saves->SaveSlot(); }
    const Keys& Unlocked() { return Record().UnlockedAchievementIds; }
    const Keys& Pending() { return Record().PendingGpgsAchievementIds; }
    Keys Reported() const {
        Keys out;
        for (const auto& r : doubles.games->achievements) out.push_back(r.id);
        return out;
    }
    void Load() { SaveSystem::OnLoadSave.Invoke(*saves->Data()); }

    SaveSystem* saves = nullptr;
    AchievementsHandler* handler = nullptr;
    std::map<std::string, std::string> ids;
    Consumable bonfire;
    Weapon rifleItem;
    Consumable vinyl[3];
    int writes = 0;
};

TEST_F(AchievementsTest, ALoadUnlocksWhatTheSlotAndTheCountersHaveReached) {
    struct Case {
        const char* what;
        std::function<void(SaveSlotData&, AchievementsSaveData&)> set;
        Keys unlocked;
    };
    const std::vector<Case> cases = {
        {"a new slot", [](SaveSlotData&, AchievementsSaveData&) {}, {}},
        {"day 7 with no day key",
         [](SaveSlotData& s, AchievementsSaveData&) { s.Time = 7 * 1440 + 600; },
         {H::Survive1Day, H::Survive5Days}},
        {"the tutorial done and day 50",
         [](SaveSlotData& s, AchievementsSaveData&) {
             s.Tutorial->IsTutorialCompleted = true;
             s.Time = 50 * 1440;
         },
         {H::StartOfSurvival, H::Survive1Day, H::Survive5Days, H::Survive10Days, H::Survive50Days}},
        {"the story done in free play",
         [](SaveSlotData& s, AchievementsSaveData&) {
             s.Quests->IsQuestSystemCompleted = true;
             s.Difficulty->Playmode = Playmodes::Free;
         },
         {}},
        {"the story done on hard",
         [](SaveSlotData& s, AchievementsSaveData&) {
             s.Quests->IsQuestSystemCompleted = true;
             s.Difficulty->Difficulty = Difficulties::Hard;
         },
         {H::CompleteTheStory, H::HardcoreMaster}},
        {"counters at and below their thresholds",
         [](SaveSlotData&, AchievementsSaveData& a) {
             a.ChoppedTrees = 100;
             a.HitBow = 99;
             a.BearKills = 10;
             a.CraftedMaxClothingMask = 7;
             a.FoundVinylRecordsMask = 7;
         },
         {H::Lumberjack, H::BearTamer, H::ArtConnoisseur}},
        {"the slot's fish",
         [](SaveSlotData& s, AchievementsSaveData& a) {
             a.CaughtFishTypes = {ConsumableTypes::Fish_1_Pike, ConsumableTypes::Fish_2_Zander};
             s.Fishing->CatchedFishCount = 3;
             s.Fishing->CatchedFishes = {ConsumableTypes::Fish_3_Bream, ConsumableTypes::Fish_4_Crucian,
                                         ConsumableTypes::Fish_5_Bass};
         },
         {H::FirstCatch, H::MasterAngler}},
        {"level 80 with the story done on easy",
         [](SaveSlotData& s, AchievementsSaveData&) {
             s.LevelData->Level = 80;
             s.Quests->IsQuestSystemCompleted = true;
             s.Difficulty->Difficulty = Difficulties::Easy;
         },
         {H::CompleteTheStory, H::Level80Survivalist, H::AdventureMaster}},
        {"level 79", [](SaveSlotData& s, AchievementsSaveData&) { s.LevelData->Level = 79; }, {}},
        {"fifteen notes among duplicates and blanks",
         [](SaveSlotData&, AchievementsSaveData& a) {
             for (int i = 0; i < 15; ++i) a.ReadNoteIds.push_back("note" + std::to_string(i));
             a.ReadNoteIds.insert(a.ReadNoteIds.begin(), {" ", "note3", ""});
         },
         {H::Bookworm}},
    };
    Start();
    for (const Case& c : cases) {
        saves->Data()->Achievements = std::make_shared<AchievementsSaveData>();
        *saves->SaveSlot() = SaveSlotData();
        c.set(Slot(), Record());
        Load();
        EXPECT_EQ(Unlocked(), c.unlocked) << c.what;
        EXPECT_EQ(Pending(), c.unlocked) << c.what;
    }
    EXPECT_EQ(Record().ReadNoteIds.size(), 15u) << "the last case's notes, normalised";
}

TEST_F(AchievementsTest, KeysAlreadyUnlockedOrUnknownStayAsTheyAre) {
    Start();
    Record().UnlockedAchievementIds = {"achievement.from_a_later_build", "", H::Survive1Day, H::Survive1Day};
    Record().PendingGpgsAchievementIds = {" ", H::Survive1Day, H::Survive1Day};
    Slot().Time = 2 * 1440;
    Load();
    Load();
    EXPECT_EQ(Unlocked(), (Keys{"achievement.from_a_later_build", H::Survive1Day}));
    EXPECT_EQ(Pending(), (Keys{H::Survive1Day})) << "blanks and repeats dropped, nothing queued again";
}

TEST_F(AchievementsTest, CountersAddOnePerEventAndUnlockAtTheirThreshold) {
    Start();
    for (int i = 0; i < 19; ++i) CraftWindow::OnCraftItem.Invoke(&bonfire, 5);
    EXPECT_EQ(Record().CraftBonfire, 19) << "a batch of five bonfires is one craft";
    EXPECT_TRUE(Unlocked().empty());
    CraftWindow::OnCraftItem.Invoke(&rifleItem, 1);
    CraftWindow::OnCraftItem.Invoke(&bonfire, 1);
    EXPECT_EQ(Unlocked(), (Keys{H::Firemaster}));
    CraftWindow::OnCraftItem.Invoke(&bonfire, 1);
    EXPECT_EQ(Record().CraftBonfire, 21) << "a counter keeps growing after its unlock";
    EXPECT_EQ(Unlocked(), (Keys{H::Firemaster}));

    Weapon knife, bow, shotgun;
    knife.WeaponType = WeaponTypes::Knife;
    bow.WeaponType = WeaponTypes::CompoundBow;
    shotgun.WeaponType = WeaponTypes::Shotgun;
    AIHealthHandler::OnPlayerWeaponDamageAccepted.Invoke(&knife);
    AIHealthHandler::OnPlayerWeaponDamageAccepted.Invoke(&bow);
    AIHealthHandler::OnPlayerWeaponDamageAccepted.Invoke(&shotgun);
    AIHealthHandler::OnPlayerWeaponDamageAccepted.Invoke(nullptr);
    EXPECT_EQ(Record().HitBow, 1);
    EXPECT_EQ(Record().HitRifle, 1);

    Collectable::OnCollectItem.Invoke(&vinyl[1], 1);
    Collectable::OnCollectItem.Invoke(&vinyl[1], 1);
    Collectable::OnCollectItem.Invoke(&bonfire, 1);
    EXPECT_EQ(Record().CollectResources, 3);
    EXPECT_EQ(Record().FoundVinylRecordsMask, 2);
    Collectable::OnCollectItem.Invoke(&vinyl[0], 1);
    Collectable::OnCollectItem.Invoke(&vinyl[2], 1);
    EXPECT_EQ(Unlocked(), (Keys{H::Firemaster, H::ArtConnoisseur}));
}

TEST_F(AchievementsTest, TheTailorNeedsALevelThreeGarmentForEachOfTheFourSlots) {
    Start();
    std::vector<Cloth> clothes(5);
    std::vector<Receipt> receipts(5);
    const ClothTypes types[] = {ClothTypes::Head, ClothTypes::Body, ClothTypes::Legs, ClothTypes::Shoes, ClothTypes::Legs};
    for (int i = 0; i < 5; ++i) {
        clothes[i].Type = types[i];
        clothes[i].Level = i == 3 ? 2 : 3;
        receipts[i].CraftedItem = &clothes[i];
    }
    for (int i = 0; i < 4; ++i) CraftWindow::OnCraftReceiptCompleted.Invoke(&receipts[i], 1);
    EXPECT_EQ(Record().CraftedMaxClothingMask, 7) << "level-2 shoes do not count";
    clothes[3].Level = 3;
    CraftWindow::OnCraftReceiptCompleted.Invoke(&receipts[3], 1);
    EXPECT_EQ(Unlocked(), (Keys{H::Tailor}));

    Receipt gun, stew;
    gun.CraftedItem = &rifleItem;
    stew.CountForCookingAchievement = true;
    CraftWindow::OnCraftReceiptCompleted.Invoke(&gun, 1);
    CraftWindow::OnCraftReceiptCompleted.Invoke(&stew, 4);
    EXPECT_EQ(Record().CraftFood, 1);
    EXPECT_EQ(Unlocked(), (Keys{H::Tailor, H::MasterGunsmith}));
}

TEST_F(AchievementsTest, OnlyWolvesAndBearsThePlayerKilledAreCounted) {
    if (!engine::PrefabRegistry::Has("Wolf")) RegisterWildlifePrefabs();
    Start();
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->AddComponent<PlayerManager>();
    auto kill = [](const char* species, engine::GameObject* attacker) {
        auto* animal = engine::Instantiate(species, engine::Vector3{0, 0, 0})->GetComponent<AIController>();
        animal->Create();
        ShotHitData shot(nullptr, attacker, {}, 100000.0f);
        animal->Health()->TryApplyDamage(&shot);
        ASSERT_FALSE(animal->Health()->IsAlive()) << species;
    };
    engine::GameObject* bear = engine::Instantiate("Bear", engine::Vector3{5, 0, 0});
    kill("Wolf", bear);
    EXPECT_EQ(Record().WolfKills, 0) << "a wolf another animal killed";
    kill("Wolf", player);
    kill("Bear", player);
    kill("Deer", player);
    EXPECT_EQ(Record().WolfKills, 1);
    EXPECT_EQ(Record().BearKills, 1);
}

TEST_F(AchievementsTest, ANoteCountsOnceByItsTrimmedId) {
    Start();
    Note::OnNoteOpened.Invoke("radio_log");
    Note::OnNoteOpened.Invoke("  radio_log\t");
    Note::OnNoteOpened.Invoke("   ");
    EXPECT_EQ(Record().ReadNoteIds, (Keys{"radio_log"}));
    for (int i = 1; i < 14; ++i) Note::OnNoteOpened.Invoke("note" + std::to_string(i));
    EXPECT_TRUE(Unlocked().empty());
    Note::OnNoteOpened.Invoke(" note14 ");
    EXPECT_EQ(Record().ReadNoteIds.size(), 15u);
    EXPECT_EQ(Unlocked(), (Keys{H::Bookworm}));
}

TEST_F(AchievementsTest, ADeathDuringABlizzardSpoilsThatBlizzardOnly) {
    Start();
    BlizzardController::OnBlizzardStarted.Invoke();
    HealthController::OnDie.Invoke(DamageType{});
    BlizzardController::OnBlizzardEnded.Invoke();
    EXPECT_TRUE(Unlocked().empty());
    EXPECT_FALSE(Record().IsBlizzardSurvivalInProgress);
    BlizzardController::OnBlizzardStarted.Invoke();
    EXPECT_TRUE(Record().IsBlizzardSurvivalInProgress);
    BlizzardController::OnBlizzardEnded.Invoke();
    EXPECT_EQ(Unlocked(), (Keys{H::Weatherwise}));
}

TEST_F(AchievementsTest, TheStoryCountsOnlyInStoryModeWithItsDifficulty) {
    Start();
    saves->Difficulty()->Playmode = Playmodes::Free;
    QuestSystem::OnCompleteAllQuests.Invoke();
    EXPECT_TRUE(Unlocked().empty());
    saves->Difficulty()->Playmode = Playmodes::Story;
    saves->Difficulty()->Difficulty = Difficulties::Easy;
    QuestSystem::OnCompleteAllQuests.Invoke();
    EXPECT_EQ(Unlocked(), (Keys{H::CompleteTheStory, H::AdventureMaster}));
    PlayerLevelSystem::OnUpdateLevel.Invoke(79);
    EXPECT_EQ(Unlocked().size(), 2u);
    PlayerLevelSystem::OnUpdateLevel.Invoke(80);
    EXPECT_EQ(Unlocked().back(), H::Level80Survivalist);
    TutorialUI::OnFinishTutorial.Invoke();
    TimeSystem::OnNewDay.Invoke(0);
    TimeSystem::OnNewDay.Invoke(5);
    EXPECT_EQ(Unlocked(), (Keys{H::CompleteTheStory, H::AdventureMaster, H::Level80Survivalist, H::StartOfSurvival,
                               H::Survive1Day, H::Survive5Days}));
}

TEST_F(AchievementsTest, SavesAreCoalescedHalfASecondAfterTheFirstRequestAndWrittenOnFocusLoss) {
    Start();
    writes = 0;
    for (int i = 0; i < 5; ++i) Collectable::OnCollectItem.Invoke(&bonfire, 1);
    Pass(0.25f);
    EXPECT_EQ(writes, 0);
    Pass(0.5f);
    EXPECT_EQ(writes, 1);
    Collectable::OnCollectItem.Invoke(&bonfire, 1);
    handler->OnApplicationFocus(false);
    EXPECT_EQ(writes, 2);
    Pass(1.0f);
    EXPECT_EQ(writes, 2) << "the flushed save is no longer waiting";
}

TEST_F(AchievementsTest, AFailedReportIsRetriedFifteenSecondsLaterAndASuccessEmptiesTheQueue) {
    Start();
    TutorialUI::OnFinishTutorial.Invoke();
    TimeSystem::OnNewDay.Invoke(1);
    EXPECT_TRUE(doubles.games->achievements.empty()) << "not signed in yet";
    int authenticated = 0;
    H::OnGpgsAuthenticated.Add([&] { ++authenticated; });
    doubles.games->reportResult = false;
    SignedIn();
    EXPECT_EQ(authenticated, 1);
    EXPECT_EQ(Reported(), (Keys{ids[H::StartOfSurvival]}));
    doubles.games->reportResult = true;
    Pass(14.0f);
    EXPECT_EQ(Reported().size(), 1u) << "held for 15 s";
    Pass(2.0f);
    EXPECT_EQ(Reported(), (Keys{ids[H::StartOfSurvival], ids[H::StartOfSurvival], ids[H::Survive1Day]}));
    EXPECT_TRUE(Pending().empty());
    for (const auto& r : doubles.games->achievements) EXPECT_EQ(r.progress, 100.0);

    TutorialUI::OnFinishTutorial.Invoke();
    Pass(1.0f);
    EXPECT_EQ(Reported().size(), 3u) << "a key reported once and unlocked again";
    EXPECT_TRUE(Pending().empty());
}

TEST_F(AchievementsTest, EverySignInReportsEveryUnlockedKeyAgain) {
    Start();
    TimeSystem::OnNewDay.Invoke(5);
    SignedIn();
    EXPECT_EQ(Reported(), (Keys{ids[H::Survive1Day], ids[H::Survive5Days]}));
    // The next scene's handler signs in again.
    handler->gameObject()->world().Destroy(handler->gameObject());
    AchievementsHandler::ClearInstance();
    Frame();
    Start();
    SignedIn();
    Pass(1.0f);
    EXPECT_EQ(doubles.games->signInCalls, 2);
    EXPECT_EQ(Reported(), (Keys{ids[H::Survive1Day], ids[H::Survive5Days], ids[H::Survive1Day], ids[H::Survive5Days]}));
    EXPECT_TRUE(Pending().empty());
    EXPECT_EQ(Unlocked(), (Keys{H::Survive1Day, H::Survive5Days}));
}

TEST_F(AchievementsTest, AKeyWithoutAnIdentifierHoldsTheQueueAndIsLoggedEveryFifteenSeconds) {
    ids.erase(H::Survive1Day);
    Start();
    engine::LogCapture log;
    SignedIn();
    TimeSystem::OnNewDay.Invoke(5);
    const std::string error = "[Achievements] Не найден GPGS ID для achievement.survive_1_day.";
    EXPECT_EQ(log.Count(error), 1);
    EXPECT_TRUE(Reported().empty()) << "the key after it waits too";
    Pass(15.25f);
    EXPECT_EQ(log.Count(error), 2);
    Pass(15.25f);
    EXPECT_EQ(log.Count(error), 3);
    EXPECT_EQ(Pending(), (Keys{H::Survive1Day, H::Survive5Days}));
}

TEST_F(AchievementsTest, NothingHappensWithoutASaveTree) {
    Start();
    saves->gameObject()->world().Destroy(saves->gameObject());
    SaveSystem::ClearInstance();
    Frame();
    TutorialUI::OnFinishTutorial.Invoke();
    CraftWindow::OnCraftItem.Invoke(&bonfire, 1);
    SignedIn();
    EXPECT_TRUE(Reported().empty());
}

TEST(AchievementsContentTest, EveryKeyHasAnIdentifierAndEveryLocationAHandlerWithItsItems) {
    const GamesServiceSettings& settings = GamesServiceSettings::Content();
    EXPECT_EQ(settings.LeaderboardId, "kelvaro_longest_survival");
    std::set<std::string> seen;
    for (const char* key : H::AllKeys()) {
        const std::optional<std::string> id = settings.AchievementId(key);
        ASSERT_TRUE(id) << key << " has no identifier: the queue would stop at it";
        EXPECT_TRUE(seen.insert(*id).second) << *id << " twice";
    }
    EXPECT_EQ(settings.Achievements.size(), H::AllKeys().size()) << "an identifier for no key";
    for (const char* scene : {"SCENE_01", "SCENE_02", "SCENE_03_1", "SCENE_04", "SCENE_05", "SCENE_06", "SCENE_07",
                              "SCENE_08"}) {
        std::string error;
        auto json = engine::LoadContentJson(std::string("scenes/") + scene + ".json", error);
        ASSERT_TRUE(json) << error;
        int handlers = 0, notifications = 0;
        for (const engine::Json& object : (*json)["objects"].Elements()) {
            const std::string prefab = object["prefab"].AsString();
            notifications += prefab == "Notification";
            if (prefab != "AchievementsHandler") continue;
            ++handlers;
            for (const char* value : {"bonfire", "rifle", "vinylRecord1", "vinylRecord2", "vinylRecord3"})
                EXPECT_TRUE(ItemsContent::Game().Find(object["values"][value].AsString())) << scene << " " << value;
        }
        EXPECT_EQ(handlers, 1) << scene;
        EXPECT_EQ(notifications, 1) << scene;
    }
}

}  // namespace
