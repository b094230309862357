// The story quest chain over a fake scene: how a quest starts, what advances it, how it completes
// and what a load may bring in.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/text/Localization.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CollectableObjectData.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/CraftWindow.h"
#include "game/minigames/BuildableObject.h"
#include "game/minigames/DestroyableDamageTaker.h"
#include "game/minigames/MineFuse.h"
#include "game/minigames/MineStorageDoor.h"
#include "game/minigames/SafeMiniGame.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestCollectableAvailability.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/GameController.h"
#include "game/ui/TransitionObject.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using Kind = QuestActionTypes;

// A gameplay scene of SCENE_03_1 past the tutorial with a player carrying the test's inventory, and
// a record of what the quest system announces.
class QuestSystemTest : public kvtest::InventoryManagerTest {
protected:
    // Every handler below appends one short text to `log`, so a test checks which events came and
    // also their order by comparing a single joined string. The events are static while the
    // handlers capture this fixture, which is why the destructor has to clear them.
    QuestSystemTest() {
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetScene(SceneNames::SCENE_03_1);
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        engine::GameObject::Create("Player")->AddComponent<PlayerManager>()->SetParts(parts);
        // The controller's start applies the (empty) save; the quests come after.
        Frame();
        saves->Tutorial()->IsTutorialCompleted = true;
        QuestSystem::OnNewQuest.Add([this](const Quest*, int n) { log.push_back("new " + std::to_string(n)); });
        QuestSystem::OnUpdateQuest.Add([this](int c, int t) {
            log.push_back("update " + std::to_string(c) + "/" + std::to_string(t));
        });
        QuestSystem::OnCompleteQuest.Add([this](const Quest*, int n) { log.push_back("complete " + std::to_string(n)); });
        QuestSystem::OnLeftLocation.Add([this](const Quest*) { log.push_back("left"); });
        QuestSystem::OnCompleteAllQuests.Add([this] { log.push_back("all"); });
        QuestSystem::OnCallThought.Add([this](const std::string& t) { log.push_back("thought " + t); });
        QuestSystem::OnQuestMarkersInitialized.Add([this](const std::vector<engine::Transform*>& targets) {
            log.push_back("markers " + std::to_string(targets.size()));
        });
        SaveSystem::OnSave.Add([this](bool) { log.push_back("saved"); });
        stone = Def<Consumable>("Stone", ItemFilterType::Other, true);
    }
    // The quest events outlive the fixture. A handler left behind would write into the `log` of a
    // destroyed object as soon as the next test announced a quest.
    ~QuestSystemTest() override {
        QuestSystem::OnNewQuest.Clear();
        QuestSystem::OnUpdateQuest.Clear();
        QuestSystem::OnCompleteQuest.Clear();
        QuestSystem::OnLeftLocation.Clear();
        QuestSystem::OnCompleteAllQuests.Clear();
        QuestSystem::OnCallThought.Clear();
        QuestSystem::OnQuestMarkersInitialized.Clear();
        QuestSystem::OnLoadQuestSystem.Clear();
        DestroyableDamageTaker::OnDestroyObject.Clear();
    }

    // Sets only the kind and the location; everything else keeps the defaults of Quest. With those
    // defaults a ShootTargets quest starts at 0/1, so one event is enough to finish it.
    static Quest Make(Kind kind, SceneNames scene = SceneNames::SCENE_03_1) {
        Quest quest;
        quest.Type = kind;
        quest.QuestScene = scene;
        return quest;
    }
    // The returned transform belongs to the created object. Copies of a Quest hold the same
    // pointer, so a test can look at its own copy to see what the system did to the point.
    engine::Transform* Point(engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Point");
        go->transform()->SetPosition(at);
        return go->transform();
    }
    // An exit counts as open or closed through its zone collider, so `open` goes into the
    // collider's enabled flag. It stands far from the origin, where the tests let the player step.
    TransitionObject* Exit(bool open) {
        engine::GameObject* go = engine::GameObject::Create("Exit");
        go->transform()->SetPosition({200, 0, 200});
        auto* zone = go->AddComponent<engine::BoxCollider>();
        zone->SetIsTrigger(true);
        auto* exit = go->AddComponent<TransitionObject>();
        exit->SetTarget(SceneNames::SCENE_04);
        exit->SetZoneCollider(zone);
        zone->SetEnabled(open);
        return exit;
    }
    // Separate from Start because the load tests need the system to exist before the save is
    // applied, and without a call to Initialize of their own.
    QuestSystem* MakeQuests() {
        quests = engine::GameObject::Create("QuestSystem")->AddComponent<QuestSystem>();
        return quests;
    }
    // The list set and its quest `number` started, as a load starts it.
    QuestSystem* Start(std::vector<Quest> list, int number = 0) {
        // A second Start in the same test reuses the system and rewrites only the quest number.
        // Whatever else the record holds is left for Initialize to deal with, and some tests plant
        // values there beforehand for that reason.
        if (!quests) MakeQuests();
        Data().CurrentQuestNumber = number;
        // The size is read before the list is moved from. Inside the call itself the order of
        // evaluating the arguments is not fixed, and a moved-from list could already report 0.
        const int count = static_cast<int>(list.size());
        quests->SetQuests(std::move(list), count);
        quests->Initialize();
        return quests;
    }
    QuestSystemPlayerData& Data() { return *QuestSystem::Data(); }
    // Joins the entries with a comma and a space in the order they were announced; an empty result
    // means nothing was announced since the last clear.
    std::string Log() const {
        std::string text;
        for (const auto& line : log) text += (text.empty() ? "" : ", ") + line;
        return text;
    }

    GameController* controller = nullptr;
    QuestSystem* quests = nullptr;
    Consumable* stone = nullptr;
    std::vector<std::string> log;
};

// ----- starting a quest --------------------------------------------------------------------------

TEST_F(QuestSystemTest, AQuestOfAnotherLocationOnlyAnnouncesThatItIsElsewhere) {
    TransitionObject* exit = Exit(true);
    Quest walk = Make(Kind::Walk, SceneNames::SCENE_04);
    walk.QuestPoints.Points = {Point({0, 0, 0})};
    walk.SubQuestMarkers = {walk.QuestPoints.Points[0]};
    // The exit starts open and is named as the one to disable, so finding it still open at the end
    // shows that a quest of another location does not touch its transitions.
    walk.DisabledTransition = exit;
    Quest later = Make(Kind::CollectQuestItems);
    auto* winch = engine::GameObject::Create("Winch")->AddComponent<Collectable>();
    later.QuestObjects.Items = {winch};
    Start({walk, later});
    EXPECT_EQ(Log(), "left");
    EXPECT_TRUE(winch->gameObject()->activeSelf()) << "a later quest's item is left alone";
    EXPECT_FALSE(quests->IsActive());
    EXPECT_EQ(quests->CurrentQuest(), nullptr);
    EXPECT_TRUE(exit->IsOpen());
    // The step lands exactly on the quest's point, so distance cannot be the reason the counter
    // stays at 0.
    FirstPersonCharacter::OnFootStep.Invoke({0, 0, 0});
    EXPECT_EQ(Data().CurrentQuestCounter, 0);
}

TEST_F(QuestSystemTest, ASpanningQuestOutsideItsLocationTakesTheSavedTotalOrItsCounter) {
    struct Case {
        Kind kind;
        int savedTotal;
        int counter;
        int expected;
    };
    // A saved total wins over the counter (5 over 3), the counter serves when nothing was saved (0
    // and 3 give 3), and with both at zero the total is 1. The Walk cases each have two points yet
    // none expects 2, so outside the location the points do not set the total.
    for (const Case& c : {Case{Kind::Walk, 0, 3, 3}, Case{Kind::Walk, 5, 3, 5}, Case{Kind::Walk, 0, 0, 1},
                          Case{Kind::CollectQuestItems, 0, 2, 2}}) {
        log.clear();
        Quest quest = Make(c.kind, SceneNames::SCENE_04);
        quest.IsCrossScene = true;
        quest.Counter = c.counter;
        quest.QuestPoints.Points = {Point({0, 0, 0}), Point({1, 0, 0})};
        // Planted before Start, which changes only the quest number, so Initialize finds this
        // total in the record.
        Data().CurrentQuestTotalCounter = c.savedTotal;
        Start({quest});
        EXPECT_EQ(Log(), "markers 0, new 0, update 0/" + std::to_string(c.expected)) << c.savedTotal << " " << c.counter;
        EXPECT_EQ(Data().CurrentQuestTotalCounter, c.savedTotal) << "not stored";
        // It advances only in its own location.
        FirstPersonCharacter::OnFootStep.Invoke({0, 0, 0});
        EXPECT_EQ(Data().CurrentQuestCounter, 0);
    }
}

TEST_F(QuestSystemTest, EachKindStartsWithItsTotal) {
    struct Case {
        Kind kind;
        int counter;
        int items;
        int total;
    };
    // ShootTargets and WarmingBonfire take their total from the counter, CollectResources from its
    // item list (4 items beat a counter of 1), while Build, Interact and Lockpicking stay at 1
    // whatever the counter says, as with 5, 7 and 3.
    for (const Case& c : {Case{Kind::ShootTargets, 3, 0, 3}, Case{Kind::WarmingBonfire, 2, 0, 2},
                          Case{Kind::EnterCode, 1, 0, 1}, Case{Kind::Build, 5, 0, 1},
                          Case{Kind::CollectResources, 1, 4, 4}, Case{Kind::Interact, 7, 0, 1},
                          Case{Kind::Lockpicking, 3, 0, 1}}) {
        Quest quest = Make(c.kind);
        quest.Counter = c.counter;
        // Null entries are enough here because the total follows the length of the list, not the
        // objects in it.
        for (int i = 0; i < c.items; ++i) quest.QuestObjects.Items.push_back(nullptr);
        // What the quest before left in the record must not decide.
        Data().CurrentQuestTotalCounter = 9;
        Start({quest});
        EXPECT_EQ(Data().CurrentQuestTotalCounter, c.total) << engine::EnumName(c.kind);
        EXPECT_TRUE(quests->IsActive());
    }
}

TEST_F(QuestSystemTest, AnArrivalQuestCompletesAtItsStartAndTheNextStartsLater) {
    // An EnterScene quest needs no event: Initialize already runs it from 0/1 to 1/1, completes it
    // and saves. The successor must not show up in this first log, since its start is delayed.
    Start({Make(Kind::EnterScene), Make(Kind::ShootTargets)});
    EXPECT_EQ(Log(), "markers 0, new 0, update 0/1, update 1/1, complete 0, saved");
    log.clear();
    // At 60 frames a second, 46 frames are 0.77 s and the four that follow make 0.83 s. The
    // successor has to start between those two moments, so changing the delay in the quest system
    // means changing these counts too.
    Frames(46);  // 0.77 s
    EXPECT_EQ(Log(), "");
    Frames(4);
    EXPECT_EQ(Log(), "markers 0, new 1, update 0/1");
    EXPECT_EQ(Data().CurrentQuestNumber, 1);
}

// ----- walking -----------------------------------------------------------------------------------

TEST_F(QuestSystemTest, PointsInRangeAtOneStepCountInOrderUntilTheQuestCompletes) {
    Quest walk = Make(Kind::Walk);
    // From a step at the origin the first two points are 1 and 2 units away and within reach,
    // while the third at 50 is not. One step therefore counts twice and leaves the quest at 2/3.
    walk.QuestPoints.Points = {Point({0, 0, 1}), Point({0, 0, 2}), Point({50, 0, 0})};
    Start({walk, Make(Kind::ShootTargets)});
    log.clear();
    FirstPersonCharacter::OnFootStep.Invoke({0, 0, 0});
    EXPECT_EQ(Log(), "update 1/3, update 2/3");
    // `walk` was copied into the list, but its points are pointers to the same transforms, so the
    // hiding is visible through the local copy.
    EXPECT_FALSE(walk.QuestPoints.Points[0]->gameObject()->activeSelf()) << "a reached point is hidden";

    // Two left of three, both in range: the first completes the quest, the second is not looked at.
    Data().CurrentQuestNumber = 0;
    Data().CurrentQuestCounter = 2;
    // The first step marked points 0 and 1 as finished. Unless those flags are cleared the points
    // would be passed over, and the step below could not find two open ones.
    Data().CurrentFinishedPoints.assign(16, false);
    quests->Initialize();
    log.clear();
    // Both near points are half a unit away. The log holds a single update, because the count
    // reaches 3/3 at the first point and the loop over the points ends there.
    FirstPersonCharacter::OnFootStep.Invoke({0, 0, 1.5f});
    EXPECT_EQ(Log(), "update 3/3, complete 0, saved");
}

TEST_F(QuestSystemTest, APointWithoutTheRequiredItemThinksAtEveryStepAndStaysUnreached) {
    // The quest carries only the key. The log must show the translated sentence, which proves that
    // the text was looked up before OnCallThought was raised.
    engine::Localization::Current().LoadFromText("Key\tEnglish\nThought_NeedWinch\tThe engine needs its winch.\n");
    Quest walk = Make(Kind::Walk);
    walk.QuestPoints.Points = {Point({0, 0, 0})};
    walk.ReqItemToFinish = stone;
    walk.ThoughtCodeOnNullItem = "Thought_NeedWinch";
    Start({walk});
    log.clear();
    FirstPersonCharacter::OnFootStep.Invoke({0, 0, 1});
    // The same step is repeated to show that the thought is not limited to one showing; each step
    // in range without the item raises it again and leaves the counter at 0.
    FirstPersonCharacter::OnFootStep.Invoke({0, 0, 1});
    EXPECT_EQ(Log(), "thought The engine needs its winch., thought The engine needs its winch.");
    EXPECT_EQ(Data().CurrentQuestCounter, 0);
    // Nothing but the inventory changes before the third step, so the completion that follows is
    // due to the item alone.
    inventory->Add(stone, 1, 100.0f);
    FirstPersonCharacter::OnFootStep.Invoke({0, 0, 1});
    EXPECT_EQ(Data().CurrentQuestNumber, 1);
}

TEST_F(QuestSystemTest, ThePointCountsOnlyInsideTheSquaredDistance) {
    for (float z : {3.0f, 2.99f}) {
        Quest walk = Make(Kind::Walk);
        // TargetDistance is compared with the squared distance, so 9 means a reach of 3 units. At
        // z = 3 the square is 9 and does not count, as the comparison is strict; at 2.99 it is
        // about 8.94 and does.
        walk.TargetDistance = 9.0f;
        walk.QuestPoints.Points = {Point({0, 0, 0})};
        Start({walk, Make(Kind::ShootTargets)});
        FirstPersonCharacter::OnFootStep.Invoke({0, 0, z});
        EXPECT_EQ(Data().CurrentQuestNumber, z < 3.0f ? 1 : 0) << z;
    }
}

// ----- completing --------------------------------------------------------------------------------

TEST_F(QuestSystemTest, TheLastQuestEndsTheStoryBeforeItsCompletionAndSaves) {
    // Starting at number 1 makes the second entry the current quest and also the last one, so its
    // completion has no successor to schedule.
    Start({Make(Kind::ShootTargets), Make(Kind::EnterCode)}, 1);
    log.clear();
    SafeMiniGame::OnCompleteMiniGame.Invoke(Kind::EnterCode);
    EXPECT_EQ(Log(), "update 1/1, all, complete 1, saved");
    // The finished story is stored as a number equal to the length of the list, here 2, one past
    // the last valid index, together with the completed flag.
    EXPECT_EQ(Data().CurrentQuestNumber, 2);
    EXPECT_TRUE(Data().IsQuestSystemCompleted);
}

TEST_F(QuestSystemTest, ASuccessorElsewhereOpensItsExitAtOnceAndAsksForNoAdvert) {
    TransitionObject* exit = Exit(false);
    Quest next = Make(Kind::EnterScene, SceneNames::SCENE_04);
    next.EnabledTransition = exit;
    // The exit belongs to the successor, not to the quest being completed. Since the successor
    // lies in another location, completing the Build quest is the moment at which its exit has to
    // open.
    Start({Make(Kind::Build), next});
    BuildableObject::OnBuildComplete.Invoke();
    EXPECT_TRUE(exit->IsOpen());
    // IsInvoking looks up delayed calls by name, so these strings must match the method names that
    // the quest system schedules. Were one renamed there, the two negative checks would keep
    // passing and only the positive ones below would fail.
    EXPECT_FALSE(quests->IsInvoking("OnCompleteQuestAd"));
    EXPECT_FALSE(quests->IsInvoking("Initialize"));

    // A successor here: the advert and the start are on their way instead.
    Start({Make(Kind::Build), Make(Kind::Build)});
    BuildableObject::OnBuildComplete.Invoke();
    EXPECT_TRUE(quests->IsInvoking("OnCompleteQuestAd"));
    EXPECT_TRUE(quests->IsInvoking("Initialize"));
}

TEST_F(QuestSystemTest, RemoveItemsAreTakenAtEveryCheckOfTheQuest) {
    inventory->Add(stone, 5, 100.0f);
    Quest shoot = Make(Kind::ShootTargets);
    shoot.Counter = 3;
    shoot.QuestRemoveItems.Items = {stone};
    // Counts runs parallel to Items, so this asks for one stone each time the items are taken.
    shoot.QuestRemoveItems.Counts = {1};
    Start({shoot, Make(Kind::Build)});
    // Each destroyed target is one check of the quest and takes one stone: 5 - 3 = 2 remain. If
    // the stones were taken only at completion, 4 would be left.
    for (int i = 0; i < 3; ++i) DestroyableDamageTaker::OnDestroyObject.Invoke();
    EXPECT_EQ(inventory->GetItemCount(stone), 2);
    EXPECT_EQ(Data().CurrentQuestNumber, 1);
}

TEST_F(QuestSystemTest, ACraftQuestHandsOverItsItemOnlyWhenTheInventoryHasNone) {
    Weapon* knife = MakeWeapon("Knife", WeaponTypes::Knife);
    Tool* torch = MakeTool("Torch", ToolTypes::Axe);
    struct Case {
        const Item* item;
        bool heldAfterCraft;
        int expected;
    };
    // Each case must end with exactly one item. If it is already held when the craft event comes,
    // the quest adds no second one; if it is not, the quest supplies it.
    for (const Case& c : {Case{torch, true, 1}, Case{knife, false, 1}, Case{knife, true, 1}}) {
        while (inventory->GetItemCount(c.item) > 0) inventory->Remove(c.item, 1, false);
        Quest craft = Make(Kind::CraftItem);
        craft.ItemToCraft = c.item;
        Start({craft, Make(Kind::Build)});
        // Added after the quest has started and before the event, as if the crafted item had
        // reached the inventory by itself.
        if (c.heldAfterCraft) inventory->Add(c.item, 1, 100.0f);
        CraftWindow::OnCraftItem.Invoke(c.item, 1);
        EXPECT_EQ(inventory->GetItemCount(c.item), c.expected) << c.item->name << " held " << c.heldAfterCraft;
        EXPECT_EQ(Data().CurrentQuestNumber, 1);
    }
}

TEST_F(QuestSystemTest, FusesRestoredDestroyedOpenTheDoorAtTheStartAndCompleteAFrameLater) {
    Quest fuses = Make(Kind::DestroyFuses);
    for (int i = 0; i < 3; ++i) {
        auto* fuse = engine::GameObject::Create("Fuse")->AddComponent<MineFuse>();
        // The fuses are put into the destroyed state directly and no later event reports them, so
        // the quest can only learn of them by looking at its targets when it starts.
        fuse->SetDestroyedState(true);
        fuses.FuseTargets.push_back(fuse);
    }
    auto* door = engine::GameObject::Create("Door")->AddComponent<MineStorageDoor>();
    fuses.TargetStorageDoor = door;
    Start({fuses, Make(Kind::Build)});
    EXPECT_TRUE(door->IsOpened());
    // Start opens the door within the same call but leaves the quest current. Completion needs the
    // frames that follow, so code that runs right after the start still sees quest 0.
    EXPECT_EQ(Data().CurrentQuestNumber, 0);
    Frames(2);
    EXPECT_EQ(Data().CurrentQuestNumber, 1);
}

// ----- loads -------------------------------------------------------------------------------------

// A saved slot in SCENE_03_1 at `number`, loaded as a scene start loads it.
class QuestLoadTest : public QuestSystemTest {
protected:
    // Each call builds a new SaveData, so a second save in the same test carries nothing over from
    // the first. `edit` receives the quest record of the active slot just before it is written to
    // the file.
    void WriteSave(const std::function<void(QuestSystemPlayerData&)>& edit) {
        SaveData data;
        data.EnsureInitialized();
        // The flag set in the fixture's constructor exists only in memory, so the file has to
        // bring its own.
        data.ActiveSlot()->Tutorial->IsTutorialCompleted = true;
        edit(*data.ActiveSlot()->Quests);
        dir.Write(SaveSystem::FileName, SaveDataToJson(data).Dump(2));
    }
    // The frame after the load lets work that the load put off run before the test looks at the
    // record.
    void Load() {
        saves->OnLoadScene();
        Frame();
    }
};

TEST_F(QuestLoadTest, RopesTheWinchRestoresDuringTheLoadDoNotCountTwice) {
    // Listeners of OnLoadSave are tried in both orders, because the ropes may be restored before
    // or after the quest system has read its record.
    for (bool winchFirst : {true, false}) {
        WriteSave([](QuestSystemPlayerData& q) {
            q.CurrentQuestCounter = 2;
            q.CurrentQuestTotalCounter = 3;
        });
        auto restoreRopes = [](SaveData&) {
            // The record already counts two ropes of three, and restoring them raises the same
            // event as a shot. Counted again they would pass the total of 3 and complete the quest
            // during the load.
            DestroyableDamageTaker::OnDestroyObject.Invoke();
            DestroyableDamageTaker::OnDestroyObject.Invoke();
        };
        SaveSystem::OnLoadSave.Clear();
        // The previous round's system must be gone and the static instance cleared before
        // MakeQuests creates another. Resetting the pointer avoids keeping the address of a
        // destroyed object.
        if (quests) engine::DestroyImmediate(quests->gameObject());
        QuestSystem::ClearInstance();
        quests = nullptr;
        if (winchFirst) SaveSystem::OnLoadSave.Add(restoreRopes);
        Quest shoot = Make(Kind::ShootTargets);
        shoot.Counter = 3;
        MakeQuests()->SetQuests({shoot, Make(Kind::Build)}, 2);
        if (!winchFirst) SaveSystem::OnLoadSave.Add(restoreRopes);
        Load();
        EXPECT_EQ(Data().CurrentQuestCounter, 2) << (winchFirst ? "winch first" : "quests first");
        // A shot after the load is a real one: 2 + 1 reaches 3 and moves the chain to quest 1, so
        // the events are ignored only for as long as the load lasts.
        DestroyableDamageTaker::OnDestroyObject.Invoke();
        EXPECT_EQ(Data().CurrentQuestNumber, 1) << (winchFirst ? "winch first" : "quests first");
    }
}

TEST_F(QuestLoadTest, ARopeShotWhileTheRestoreFinishesCounts) {
    WriteSave([](QuestSystemPlayerData& q) {
        q.CurrentQuestCounter = 2;
        q.CurrentQuestTotalCounter = 3;
    });
    Quest shoot = Make(Kind::ShootTargets);
    shoot.Counter = 3;
    MakeQuests()->SetQuests({shoot, Make(Kind::Build)}, 2);
    // The registered operation is not finished anywhere in this test, so the save system is still
    // restoring after Load returns.
    SaveSystem::OnLoadSave.Add([this](SaveData&) { saves->RegisterLoadRestoreOperation("Clock"); });
    Load();
    // Without this condition the test would only repeat the ordinary shot after a load. The point
    // is that ropes count again once the save is applied, even while IsRestoringLoadedSave is
    // still true.
    ASSERT_TRUE(saves->IsRestoringLoadedSave());
    DestroyableDamageTaker::OnDestroyObject.Invoke();
    EXPECT_EQ(Data().CurrentQuestNumber, 1);
}

TEST_F(QuestLoadTest, AHostileRecordIsHeldToWhatTheChainCanUse) {
    engine::LogCapture capture;
    WriteSave([](QuestSystemPlayerData& q) {
        q.CurrentQuestNumber = -4;
        q.CurrentQuestCounter = -3;
        // Three flags are too few and twenty points too many; both lists have to come out with 16
        // entries. Flags already set survive the resize, and the added ones are false.
        q.CurrentFinishedPoints = {true, false, true};
        q.CurrentQuestPoints = std::vector<int>(20, 2);
    });
    Quest walk = Make(Kind::Walk);
    for (int i = 0; i < 4; ++i) walk.QuestPoints.Points.push_back(Point({100.0f + i, 0, 0}));
    Quest shoot = Make(Kind::ShootTargets);
    shoot.Counter = 3;
    MakeQuests()->SetQuests({walk, shoot, Make(Kind::Build)}, 3);
    Load();
    EXPECT_EQ(Data().CurrentQuestNumber, 0);
    EXPECT_EQ(Data().CurrentFinishedPoints.size(), 16u);
    EXPECT_TRUE(Data().CurrentFinishedPoints[0]);
    EXPECT_TRUE(Data().CurrentFinishedPoints[2]);
    EXPECT_FALSE(Data().CurrentFinishedPoints[3]);
    EXPECT_EQ(Data().CurrentQuestPoints.size(), 16u);
    // The negative counter is raised to 0 and stays there, although two of the kept flags say that
    // points were reached.
    EXPECT_EQ(Data().CurrentQuestCounter, 0);
    EXPECT_TRUE(capture.Contains("CurrentQuestNumber -4"));
    EXPECT_TRUE(capture.Contains("CurrentFinishedPoints held 3 entries"));
    EXPECT_TRUE(capture.Contains("CurrentQuestPoints held 20 entries"));
    // The message names quest 0, so the number -4 was corrected before the counter was judged. The
    // order matters, as the total to compare with depends on the current quest.
    EXPECT_TRUE(capture.Contains("-3 of quest 0 (Walk)"));

    // A counter past the total is held at it, where the quest is done.
    WriteSave([](QuestSystemPlayerData& q) {
        q.CurrentQuestNumber = 1;
        q.CurrentQuestCounter = 9;
    });
    Load();
    EXPECT_TRUE(capture.Contains("9 of quest 1 (ShootTargets)"));
    // The counter 9 is held at 3, which already is the total of the ShootTargets quest, so the
    // load itself completes it and the number goes from 1 to 2.
    EXPECT_EQ(Data().CurrentQuestNumber, 2);
}

TEST_F(QuestLoadTest, FreePlayEndsTheStoryQuietlyAndTheNextLoadAnnouncesIt) {
    WriteSave([](QuestSystemPlayerData&) {});
    MakeQuests()->SetQuests({Make(Kind::Build), Make(Kind::Build)}, 2);
    Load();
    log.clear();
    // Switching to free play moves the record to the end of the list and stops the current quest
    // without raising an event. The announcement is left to the next Initialize.
    quests->OnSetPlaymode(Playmodes::Free);
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Data().CurrentQuestNumber, 2);
    EXPECT_TRUE(Data().IsQuestSystemCompleted);
    EXPECT_FALSE(quests->IsActive());
    quests->Initialize();
    EXPECT_EQ(Log(), "all");

    // A free-play slot saved before the story existed still held quest 0.
    WriteSave([](QuestSystemPlayerData&) {});
    Load();
    // The mode is written straight into the difficulty data and OnSetPlaymode is not called, so it
    // falls to Initialize to notice free play and move quest 0 to the end.
    saves->Difficulty()->Playmode = Playmodes::Free;
    log.clear();
    quests->Initialize();
    EXPECT_EQ(Log(), "all");
    EXPECT_EQ(Data().CurrentQuestNumber, 2);
}

TEST_F(QuestLoadTest, AStoryThatCouldNotBeReadLeavesTheSlotsQuestsAsSaved) {
    WriteSave([](QuestSystemPlayerData& q) {
        q.CurrentQuestNumber = 12;
        q.CurrentQuestCounter = 1;
    });
    // The second argument is the number of quests the story should have, and here it differs from
    // the empty list. The saved number 12 is kept instead of being cut down to a list of length 0.
    MakeQuests()->SetQuests({}, 23);
    Load();
    quests->OnSetPlaymode(Playmodes::Free);
    // Called directly with no quest to complete. Neither this nor the change of mode may touch the
    // record, and the log, not cleared since before the load, must not even hold a save.
    quests->OnQuestComplete();
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Data().CurrentQuestNumber, 12);
    EXPECT_EQ(Data().CurrentQuestCounter, 1);
    EXPECT_FALSE(Data().IsQuestSystemCompleted);
}

// ----- the pick-ups of a quest -------------------------------------------------------------------

TEST_F(QuestSystemTest, APickUpShowsAroundItsQuestByItsFlags) {
    struct Case {
        int current;
        bool hideBefore;
        bool hideAfter;
        bool shown;
    };
    MakeQuests();
    auto* go = engine::GameObject::Create("Winch");
    auto* collectable = go->AddComponent<Collectable>();
    engine::GameObject* model = engine::GameObject::Create("Model");
    model->transform()->SetParent(go->transform());
    // The collectable shows and hides this child, so the checks below read the model's active
    // state and not that of the object carrying the components.
    collectable->SetModel(model);
    auto* availability = go->AddComponent<QuestCollectableAvailability>();
    Frame();
    // The pick-up belongs to quest 4. At 3 only hideBefore matters, at 5 only hideAfter, and at 4
    // it shows even with both set; so 3 with hideBefore off is shown although hideAfter is on.
    for (const Case& c : {Case{3, true, true, false}, Case{4, true, true, true}, Case{5, true, true, false},
                          Case{3, false, true, true}, Case{5, true, false, true}, Case{5, false, false, true}}) {
        availability->SetTarget(4, c.hideBefore, c.hideAfter);
        Data().CurrentQuestNumber = c.current;
        // From the opposite of what is expected, so the refresh itself decides.
        if (c.shown)
            collectable->Deactivate();
        else
            collectable->Activate();
        availability->RefreshAvailability();
        EXPECT_EQ(model->activeSelf(), c.shown) << c.current << " " << c.hideBefore << c.hideAfter;
    }
    collectable->Data()->Collect(2);
    // At quest 4 the second case above showed the model, so only the collected state can be
    // keeping it hidden now.
    Data().CurrentQuestNumber = 4;
    availability->RefreshAvailability();
    EXPECT_FALSE(model->activeSelf()) << "collected stays hidden";
}

}  // namespace
