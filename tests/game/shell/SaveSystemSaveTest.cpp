#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/Initializer.h"
#include "game/shell/save/SaveRecords.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using engine::Vector3;

class SaveSystemSaveTest : public kvtest::SaveSystemTest {};

TEST_F(SaveSystemSaveTest, GameplaySaveCollectsStateStoresThePlayerAndStampsTheSlot) {
    SaveSystem* saves = StartSaveSystem();
    Player player = MakePlayer({1.5f, 2, -3}, 80.0f);
    player.controller->transform()->SetRotation(engine::Quaternion::Euler(0, 30, 0));

    std::vector<std::string> order;
    auto prepare = SaveSystem::OnPrepareToSave.Add([&] {
        order.push_back("prepare");
        saves->SaveSlot()->ViewedNotes = 4;  // a feature copying its state
    });
    bool shown = false;
    auto saved = SaveSystem::OnSave.Add([&](bool showMessage) {
        order.push_back("saved");
        shown = showMessage;
    });

    const engine::DateTime before = engine::DateTime::Now();
    saves->Save(true);
    EXPECT_EQ(order, (std::vector<std::string>{"prepare", "saved"}));
    EXPECT_TRUE(shown);

    SaveData file = FileData();
    EXPECT_EQ(file.SaveVersion, SaveData::CurrentVersion);
    const SaveSlotData& slot = *file.GetSlot(SaveSlotTypes::Slot1);
    EXPECT_TRUE(slot.HasSave);
    EXPECT_GE(slot.LastSaveDate.Ticks() + engine::DateTime::kTicksPerSecond, before.Ticks());
    EXPECT_EQ(slot.ViewedNotes, 4);
    EXPECT_EQ(slot.Location->Position.Position, Vector3(1.5f, 2, -3));
    EXPECT_NEAR(slot.Location->Position.CharacterRotation.eulerAngles().y, 30.0f, 0.01f);
    EXPECT_FLOAT_EQ(slot.Health->Health, 80.0f);

    // A meta save writes the tree as it stands: nothing collected, no player stored.
    order.clear();
    player.manager->transform()->SetPosition({9, 9, 9});
    saves->SaveMetaData(false);
    EXPECT_EQ(order, (std::vector<std::string>{"saved"}));
    EXPECT_EQ(FileData().GetSlot(SaveSlotTypes::Slot1)->Location->Position.Position, Vector3(1.5f, 2, -3));

    SaveSystem::OnPrepareToSave.Remove(prepare);
    SaveSystem::OnSave.Remove(saved);
}

// In a Test build a developer switches saving off with the sound; the pause menu's save always
// writes, and a Release build ignores the sound.
TEST_F(SaveSystemSaveTest, TestBuildWithSoundOffSkipsGameplaySavesButNotThePauseMenu) {
    struct Case {
        const char* build;
        bool sound;
        bool fromPause;
        bool writes;
    };
    const Case cases[] = {
        {"Test", false, false, false},
        {"Test", false, true, true},
        {"Test", true, false, true},
        {"Release", false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.build) + (c.sound ? " sound on" : " sound off") +
                     (c.fromPause ? " pause" : " save"));
        SingletonInstances::ClearAll();
        std::filesystem::remove(dir / SaveSystem::FileName);
        engine::Instantiate("Initializer", nullptr, engine::Json::Object({{"buildType", c.build}}));
        ASSERT_NE(Initializer::Instance(), nullptr);
        SaveSystem* saves = StartSaveSystem();
        MakePlayer({1, 1, 1});
        saves->Data()->Settings->Sound = c.sound;

        int prepared = 0;
        auto token = SaveSystem::OnPrepareToSave.Add([&] { ++prepared; });
        if (c.fromPause)
            saves->SaveFromPause();
        else
            saves->Save(true);
        SaveSystem::OnPrepareToSave.Remove(token);
        EXPECT_EQ(HasFile(), c.writes);
        EXPECT_EQ(prepared, c.writes ? 1 : 0);
    }
}

// Closing the window or leaving it saves as the pause menu does, but only from a running location
// with the save system idle.
TEST_F(SaveSystemSaveTest, QuittingOrLosingFocusSavesARunningLocation) {
    enum class Leave { FocusLost, Quit };
    struct Case {
        const char* what;
        Leave leave;
        bool restoring;  // a restore step still open
        bool inMenu;     // the main menu instead of a location
        bool writes;
    };
    const Case cases[] = {
        {"focus lost", Leave::FocusLost, false, false, true},
        {"quit", Leave::Quit, false, false, true},
        {"quit while restoring", Leave::Quit, true, false, false},
        {"focus lost while restoring", Leave::FocusLost, true, false, false},
        {"quit from the menu", Leave::Quit, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SingletonInstances::ClearAll();
        std::filesystem::remove(dir / SaveSystem::FileName);
        SaveSystem* saves = StartSaveSystem();
        auto restore = SaveSystem::OnLoadSave.Add([&](SaveData&) {
            if (c.restoring) saves->RegisterLoadRestoreOperation("Clock");
        });
        ASSERT_TRUE(engine::SceneManager::LoadScene("SCENE_01"));
        Player player = MakePlayer({3, 0, 3});
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        Frames(2);
        SaveSystem::OnLoadSave.Remove(restore);
        EXPECT_EQ(saves->IsRestoringLoadedSave(), c.restoring);
        if (c.inMenu) {
            ASSERT_TRUE(engine::SceneManager::LoadScene("Main_Menu"));
        } else {
            player.manager->transform()->SetPosition({7, 0, 7});
        }

        world->SendApplicationFocus(true);
        EXPECT_FALSE(HasFile());
        if (c.leave == Leave::FocusLost)
            world->SendApplicationFocus(false);
        else
            world->SendApplicationQuit();
        ASSERT_EQ(HasFile(), c.writes);
        if (c.writes) {
            EXPECT_EQ(FileData().GetSlot(SaveSlotTypes::Slot1)->Location->Position.Position, Vector3(7, 0, 7));
            EXPECT_TRUE(FileData().GetSlot(SaveSlotTypes::Slot1)->HasSave);
        }
    }
}

TEST_F(SaveSystemSaveTest, SavesThatCannotCollectTheGameWriteNothing) {
    SaveSystem* saves = StartSaveSystem();
    {
        engine::LogCapture log;
        saves->Save(true);
        saves->SaveFromPause();
        EXPECT_EQ(log.Count("SaveSystem.Save was called without PlayerManager. Use SaveMetaData from Main Menu."), 2);
        EXPECT_FALSE(HasFile());
    }

    // A listener that fails to copy its state: writing the others would mix two moments.
    MakePlayer({1, 1, 1});
    auto token = SaveSystem::OnPrepareToSave.Add([] { throw std::runtime_error("inventory broke"); },
                                                 "InventoryManager::OnPrepareToSave");
    {
        engine::LogCapture log;
        saves->Save(true);
        EXPECT_TRUE(log.Contains("InventoryManager.OnPrepareToSave"));
        EXPECT_FALSE(HasFile());
    }
    SaveSystem::OnPrepareToSave.Remove(token);

    saves->SetSaveDisabled(true);
    saves->Save(true);
    saves->SaveFromPause();
    saves->SaveMetaData(true);
    EXPECT_FALSE(HasFile());
    // The internal write is not a save request: the switch does not reach it.
    saves->WriteToDisk(false);
    EXPECT_TRUE(HasFile());
}

// Clearing the played slot hands over to the most recently saved other slot; on equal dates the
// earlier slot wins; with no other game the cleared slot stays active.
TEST_F(SaveSystemSaveTest, ClearSlotFallsBackToTheLatestSavedSlot) {
    const engine::DateTime noon(2026, 3, 1, 12, 0, 0);
    struct Case {
        const char* what;
        std::vector<std::pair<SaveSlotTypes, engine::DateTime>> saved;
        SaveSlotTypes expected;
    };
    const Case cases[] = {
        {"equal dates", {{SaveSlotTypes::Slot4, noon}, {SaveSlotTypes::Slot2, noon}}, SaveSlotTypes::Slot2},
        {"later date", {{SaveSlotTypes::Slot2, noon}, {SaveSlotTypes::Slot4, noon.AddSeconds(1)}}, SaveSlotTypes::Slot4},
        {"no other game", {}, SaveSlotTypes::Slot1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SingletonInstances::ClearAll();
        std::filesystem::remove(dir / SaveSystem::FileName);
        SaveSystem* saves = StartSaveSystem();
        SaveSlotData* played = saves->GetSlot(SaveSlotTypes::Slot1);
        played->MarkAsSaved(noon.AddDays(1));
        played->Time = 5000;
        for (const auto& [type, date] : c.saved) saves->GetSlot(type)->MarkAsSaved(date);
        saves->GetSlot(SaveSlotTypes::Slot3)->Time = 777;  // a slot without a game is never chosen
        saves->GetSlot(SaveSlotTypes::Slot3)->LastSaveDate = noon.AddDays(2);

        int announced = -1;
        auto token = PlayerMoneySaveData::OnChangeMoney.Add([&](int total) { announced = total; });
        saves->ClearSlot(SaveSlotTypes::Slot1, true);
        PlayerMoneySaveData::OnChangeMoney.Remove(token);

        EXPECT_EQ(saves->Data()->ActiveSlotType, c.expected);
        EXPECT_EQ(announced, saves->GetCurrentMoneyTotal());
        EXPECT_FALSE(saves->GetSlot(SaveSlotTypes::Slot1)->HasSave);
        EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot1)->Time, SaveSlotData::InitialTimeOffsetMinutes);
        EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot3)->Time, 777);
        EXPECT_EQ(FileData().ActiveSlotType, c.expected);
    }
}

// A reset leaves even a failed load: the file goes, a fresh tree takes its place and writes are
// allowed again.
TEST_F(SaveSystemSaveTest, ClearSaveStartsOverFromAnyState) {
    SaveSystem* saves = StartSaveSystem();
    saves->SaveMetaData(false);
    ASSERT_TRUE(HasFile());
    saves->SaveSlot()->Time = 999;
    saves->Data()->Settings->AutoPickup = false;
    saves->BeginLoadedSaveRestore();
    saves->MarkLoadFailed("test", "");

    saves->ClearSave();
    EXPECT_FALSE(HasFile());
    EXPECT_FALSE(saves->HasFailedLoad());
    EXPECT_FALSE(saves->IsRestoringLoadedSave());
    EXPECT_EQ(saves->SaveSlot()->Time, SaveSlotData::InitialTimeOffsetMinutes);
    EXPECT_TRUE(saves->Data()->Settings->AutoPickup);
    saves->SetActiveSlot(SaveSlotTypes::Slot3, true);
    EXPECT_EQ(FileData().ActiveSlotType, SaveSlotTypes::Slot3);
}

// A copy of the service placed in a later scene goes away and leaves the first in charge of the
// total; disabling clears the hook only while it is still the system's own.
TEST_F(SaveSystemSaveTest, ASecondSaveSystemLeavesTheFirstInCharge) {
    SaveSystem* first = StartSaveSystem();
    first->SaveSlot()->Money->MoneyFromContainers = 12;
    engine::Ref<engine::GameObject> copy(StartSaveSystem()->gameObject());
    Frame();
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_EQ(SaveSystem::Instance(), first);
    ASSERT_TRUE(PlayerMoneySaveData::OnRequestTotalMoney);
    EXPECT_EQ(PlayerMoneySaveData::OnRequestTotalMoney(), 12);

    first->SetEnabled(false);
    EXPECT_FALSE(PlayerMoneySaveData::OnRequestTotalMoney);
    first->SetEnabled(true);
    PlayerMoneySaveData::OnRequestTotalMoney = [] { return 5; };
    first->SetEnabled(false);
    ASSERT_TRUE(PlayerMoneySaveData::OnRequestTotalMoney);
    EXPECT_EQ(PlayerMoneySaveData::OnRequestTotalMoney(), 5);
    PlayerMoneySaveData::OnRequestTotalMoney = nullptr;
}

}  // namespace
