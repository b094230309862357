#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/core/Log.h"
#include "game/inventory/InventorySaveData.h"
#include "game/inventory/Slot.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveRepair.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using kvtest::TempDir;

class SaveSystemReadTest : public kvtest::SaveSystemTest {
protected:
    // Names in the data directory other than the save itself.
    std::vector<std::string> KeptAside(const std::string& label = "unreadable") const {
        std::vector<std::string> kept;
        for (const auto& name : dir.Names())
            if (name.rfind(std::string(SaveSystem::FileName) + "." + label + "-", 0) == 0) kept.push_back(name);
        return kept;
    }
};

TEST_F(SaveSystemReadTest, MissingFileGivesAFreshCurrentTreeAndWritesNothing) {
    SaveSystem* saves = StartSaveSystem();
    SaveData* data = saves->Data();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->SaveVersion, SaveData::CurrentVersion);
    EXPECT_EQ(data->ActiveSlotType, SaveSlotTypes::Slot1);
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
        SaveSlotData* slot = saves->GetSlot(type);
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->HasSave);
        EXPECT_EQ(slot->Time, SaveSlotData::InitialTimeOffsetMinutes);
    }
    EXPECT_FALSE(saves->IsRestoringLoadedSave());
    EXPECT_FALSE(saves->HasFailedLoad());
    Frames(3);
    EXPECT_TRUE(dir.Names().empty());
}

// Old files, each showing one migration step; the file on disk stays as it was until a write.
TEST_F(SaveSystemReadTest, OldVersionsAreMigratedInMemoryOnly) {
    struct Case {
        const char* fixture;
        std::function<void(SaveData&)> check;
    };
    const Case cases[] = {
        {"save-v0.json",
         [](SaveData& d) {
             // Version 0 had no flag: the active slot is a game, the others are left alone.
             EXPECT_TRUE(d.GetSlot(SaveSlotTypes::Slot2)->HasSave);
             EXPECT_FALSE(d.GetSlot(SaveSlotTypes::Slot1)->HasSave);
             // Its per-slot options become the file's options.
             EXPECT_FALSE(d.Settings->Sound);
             EXPECT_EQ(d.Settings->FPS, 30);
             EXPECT_EQ(d.GetSlot(SaveSlotTypes::Slot2)->Settings, nullptr);
         }},
        {"save-v1.json",
         [](SaveData& d) {
             PlayerMoneySaveData& slot = *d.GetSlot(SaveSlotTypes::Slot1)->Money;
             EXPECT_EQ(slot.MoneyFromContainers, 32);
             EXPECT_EQ(slot.MoneyFromTasks, 5);
             EXPECT_EQ(slot.MoneyFromLevelUp, 7);
             EXPECT_EQ(d.Money->MoneyFromContainers, 0);
             EXPECT_EQ(d.Money->MoneyFromTasks, 0);
             EXPECT_EQ(d.Money->MoneyFromLevelUp, 0);
             EXPECT_EQ(d.Money->MoneyFromRV, 15);
             EXPECT_EQ(d.Money->MoneyFromInApp, 4);
         }},
        {"save-v2.json",
         [](SaveData& d) {
             // An untouched active slot stays empty; only version 0 and 1 moved money.
             EXPECT_FALSE(d.GetSlot(SaveSlotTypes::Slot1)->HasSave);
             EXPECT_EQ(d.Money->MoneyFromContainers, 9);
             // Without options in the active slot, the first slot in order that has them wins.
             EXPECT_FALSE(d.Settings->Sound);
             EXPECT_FALSE(d.Settings->Music);
             EXPECT_EQ(d.Settings->FPS, 30);
             for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>())
                 EXPECT_EQ(d.GetSlot(type)->Settings, nullptr) << engine::EnumName(type);
         }},
        {"save-v4.json",
         [](SaveData& d) {
             SpeedrunPlayerData& saved = *d.GetSlot(SaveSlotTypes::Slot1)->Speedrun;
             EXPECT_EQ(saved.State, SpeedrunState::Invalid);
             EXPECT_EQ(saved.InvalidReason, SpeedrunInvalidReason::LegacySave);
             EXPECT_EQ(d.GetSlot(SaveSlotTypes::Slot2)->Speedrun->State, SpeedrunState::Running);
             EXPECT_EQ(d.GetSlot(SaveSlotTypes::Slot3)->Speedrun->State, SpeedrunState::NotStarted);
             EXPECT_EQ(d.GetSlot(SaveSlotTypes::Slot3)->Speedrun->InvalidReason, SpeedrunInvalidReason::None);
             // The file has options of its own: a per-slot leftover does not replace them.
             EXPECT_TRUE(d.Settings->Sound);
         }},
        {"save-v5-no-settings.json",
         [](SaveData& d) {
             EXPECT_FALSE(d.Settings->Sound);
             EXPECT_FALSE(d.Settings->Vibrate);
             EXPECT_EQ(d.GetSlot(SaveSlotTypes::Slot1)->Settings, nullptr);
             // A current file's runs are not touched.
             EXPECT_EQ(d.GetSlot(SaveSlotTypes::Slot1)->Speedrun->State, SpeedrunState::NotStarted);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        SingletonInstances::ClearAll();
        PutFixture(c.fixture);
        const std::string before = FileText();

        SaveSystem* saves = StartSaveSystem();
        ASSERT_NE(saves->Data(), nullptr);
        EXPECT_EQ(saves->Data()->SaveVersion, SaveData::CurrentVersion);
        c.check(*saves->Data());
        EXPECT_FALSE(saves->HasFailedLoad());
        EXPECT_EQ(FileText(), before);
        EXPECT_TRUE(KeptAside().empty());

        saves->SaveMetaData(false);
        EXPECT_EQ(FileJson().At("SaveVersion").AsInt(), SaveData::CurrentVersion);
    }
}

TEST_F(SaveSystemReadTest, SlotLooksUsedByAnyTraceOfPlay) {
    EXPECT_FALSE(SaveSystem::IsLegacySlotLikelyUsed(nullptr));
    EXPECT_FALSE(SaveSystem::IsLegacySlotLikelyUsed(std::make_shared<SaveSlotData>().get()));

    const std::vector<std::pair<const char*, std::function<void(SaveSlotData&)>>> traces = {
        {"scene", [](SaveSlotData& s) { s.Location->CurrentScene = SceneNames::SCENE_02; }},
        {"position", [](SaveSlotData& s) { s.Location->Position.Position = {0.0f, 0.0001f, 0.0f}; }},
        {"time", [](SaveSlotData& s) { s.Time = 601; }},
        {"tutorial step", [](SaveSlotData& s) { s.Tutorial->CurrentTutorialNumber = 1; }},
        {"tutorial done", [](SaveSlotData& s) { s.Tutorial->IsTutorialCompleted = true; }},
        {"context tutorial", [](SaveSlotData& s) { s.Tutorial->IsContextTutorialPassed = true; }},
        {"shop tutorial", [](SaveSlotData& s) { s.Tutorial->IsShopTutorialPassed = true; }},
        {"cutscene", [](SaveSlotData& s) { s.Tutorial->IsCutscenePassed = true; }},
        {"skills tutorial", [](SaveSlotData& s) { s.Tutorial->IsSkillsTutorialCompleted = true; }},
        {"shop opened", [](SaveSlotData& s) { s.Tutorial->ShopOpeningCount = 1; }},
        {"scene loads", [](SaveSlotData& s) { s.Tutorial->LoadSceneCounter = 1; }},
        {"difficulty chosen", [](SaveSlotData& s) { s.Difficulty->IsDifficultyChoosen = true; }},
        {"free play", [](SaveSlotData& s) { s.Difficulty->Playmode = Playmodes::Free; }},
        {"notes read", [](SaveSlotData& s) { s.ViewedNotes = 1; }},
        {"notes found", [](SaveSlotData& s) { s.TotalNotes = 2; }},
    };
    for (const auto& [name, trace] : traces) {
        auto slot = std::make_shared<SaveSlotData>();
        trace(*slot);
        EXPECT_TRUE(SaveSystem::IsLegacySlotLikelyUsed(slot.get())) << name;
    }
    // A trace that is no sign of play: a tiny float error in the position.
    auto slot = std::make_shared<SaveSlotData>();
    slot->Location->Position.Position = {0.0f, 0.000001f, 0.0f};
    EXPECT_FALSE(SaveSystem::IsLegacySlotLikelyUsed(slot.get()));
}

// The file holds every slot and every purchase: it is kept beside under a dated name, never
// deleted, and the game starts anew with nothing written until the first save.
TEST_F(SaveSystemReadTest, UnreadableFileIsKeptAsideAndANewGameBegins) {
    const std::vector<std::pair<const char*, std::string>> files = {
        {"not JSON", "{\"SaveVersion\": 5, \"SaveSlots\": "},
        {"null tree", "null"},
        {"root no object", R"([{"SaveVersion": 5}])"},
        // 40 KB nested 20,000 deep: refused before it can exhaust the stack.
        {"nested too deep", R"({"SaveVersion": 5, "Achievements": )" + std::string(20000, '[') +
                                std::string(20000, ']') + "}"},
    };
    for (const auto& [what, text] : files) {
        SCOPED_TRACE(what);
        SingletonInstances::ClearAll();
        for (const auto& name : dir.Names()) std::filesystem::remove(dir / name);
        PutSave(text);

        engine::LogCapture log;
        SaveSystem* saves = StartSaveSystem();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "SaveSystem: существующий save-файл не удалось прочитать. Он будет удалён, "
                                 "игра продолжится с новой игрой."));
        EXPECT_FALSE(saves->HasFailedLoad());
        EXPECT_FALSE(saves->IsRestoringLoadedSave());
        ASSERT_NE(saves->Data(), nullptr);
        EXPECT_EQ(saves->Data()->SaveVersion, SaveData::CurrentVersion);
        EXPECT_FALSE(saves->SaveSlot()->HasSave);

        EXPECT_FALSE(HasFile());
        const auto kept = KeptAside();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(dir.Read(kept[0]), text);

        // The first write makes a new file beside the kept one.
        saves->SaveMetaData(false);
        EXPECT_TRUE(HasFile());
        EXPECT_EQ(KeptAside(), kept);
    }
}

// One bad field must not cost the player the save: it takes its default, the rest is read, and the
// original is copied aside once, before the first write over it.
TEST_F(SaveSystemReadTest, RepairedFileIsReadAndItsOriginalKeptBeforeTheFirstWrite) {
    SaveData data;
    data.EnsureInitialized();
    data.SaveVersion = SaveData::CurrentVersion;
    data.ActiveSlotType = SaveSlotTypes::Slot2;
    data.GetSlot(SaveSlotTypes::Slot2)->HasSave = true;
    data.GetSlot(SaveSlotTypes::Slot2)->Time = 1234;
    data.GetSlot(SaveSlotTypes::Slot3)->Time = 987654;
    engine::Json tree = SaveDataToJson(data);
    tree["SaveSlots"]["Slots"]["Slot1"]["HasSave"] = "yes";
    std::string text = tree.Dump(2);
    text.replace(text.find("987654"), 6, "1e400");
    PutSave(text);

    engine::LogCapture log;
    SaveSystem* saves = StartSaveSystem();
    EXPECT_FALSE(saves->HasFailedLoad());
    EXPECT_EQ(saves->Data()->ActiveSlotType, SaveSlotTypes::Slot2);
    EXPECT_TRUE(saves->SaveSlot()->HasSave);
    EXPECT_EQ(saves->SaveSlot()->Time, 1234);
    EXPECT_FALSE(saves->GetSlot(SaveSlotTypes::Slot1)->HasSave);
    EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot3)->Time, SaveSlotData::InitialTimeOffsetMinutes);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SaveSlots.Slots.Slot1.HasSave: expected bool, found string"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "SaveSlots.Slots.Slot3.Time"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "the original is copied aside before the first write"));
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_TRUE(KeptAside("repaired").empty());
    EXPECT_EQ(FileText(), text);

    saves->SaveMetaData(false);
    const auto kept = KeptAside("repaired");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(dir.Read(kept[0]), text);
    EXPECT_EQ(FileData().GetSlot(SaveSlotTypes::Slot2)->Time, 1234);
    // The file written is clean: reading it again repairs nothing, and later writes copy nothing.
    saves->TryLoadData();
    saves->SaveMetaData(false);
    EXPECT_EQ(KeptAside("repaired"), kept);
}

// A value the game changes as it applies the tree (a stack of an item the list lacks, dropped)
// costs the player nothing either: it is logged where it stands, and the original is copied aside
// once, before the first write over it.
TEST_F(SaveSystemReadTest, ARepairMadeWhileApplyingTheTreeKeepsTheOriginalBeforeTheFirstWrite) {
    SaveData data;
    data.EnsureInitialized();
    data.SaveVersion = SaveData::CurrentVersion;
    data.ActiveSlotType = SaveSlotTypes::Slot2;
    data.GetSlot(SaveSlotTypes::Slot2)->HasSave = true;
    data.GetSlot(SaveSlotTypes::Slot2)->Inventory->Inventory.Items = {ItemSaveData(1000, 1, 100.0f)};
    PutSave(data);

    engine::LogCapture log;
    SaveSystem* saves = StartSaveSystem();
    saves->SaveMetaData(false);
    EXPECT_TRUE(KeptAside("repaired").empty()) << "a file that needed nothing is written over as it stands";
    const std::string original = FileText();
    {
        const SaveRepairScope slot("SaveSlots.Slots.Slot2");
        const SaveRepairScope grid("Inventory.Inventory.Items");
        std::vector<std::shared_ptr<Slot>> places{std::make_shared<Slot>()};
        InventorySaveData::LoadSlots<Slot>(saves->SaveSlot()->Inventory->Inventory, places);
        EXPECT_TRUE(places[0]->IsEmpty());
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ItemSaveData] no item with ID 1000, loading an empty place "
                                                        "(at SaveSlots.Slots.Slot2.Inventory.Inventory.Items[0])"));
    EXPECT_TRUE(SaveRepairScope::Path().empty());

    saves->SaveMetaData(false);
    const auto kept = KeptAside("repaired");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(dir.Read(kept[0]), original);
    saves->SaveMetaData(false);
    EXPECT_EQ(KeptAside("repaired"), kept);
}

// What this game would drop from a file of its own version on the first write (a field it does
// not know, anywhere in the tree, or the earlier value of a key given twice) is named in the log
// and the file's original is copied aside before that write; the file written after holds only
// what the game knows and copies nothing more.
TEST_F(SaveSystemReadTest, FieldsTheGameDoesNotKeepAreCopiedAsideBeforeTheFirstWrite) {
    struct Case {
        const char* what;
        std::function<void(std::string&)> edit;
        const char* logged;
    } cases[] = {
        {"a field at the top",
         [](std::string& text) { text.insert(text.find('{') + 1, "\"Pets\":[\"dog\"],"); },
         "1 fields of the save file are unknown to this game (Pets)"},
        {"a field in a slot's record",
         [](std::string& text) {
             const std::size_t slot = text.find("\"Slot2\"");
             text.insert(text.find('{', slot) + 1, "\"Sled\":{\"Dogs\":4},");
         },
         "(SaveSlots.Slots.Slot2.Sled)"},
        {"a slot this game has no place for",
         [](std::string& text) {
             const std::size_t slots = text.find("\"Slots\"");
             text.insert(text.find('{', slots) + 1, "\"Slot9\":{\"Time\":5},");
         },
         "(SaveSlots.Slots.Slot9)"},
        {"a key given twice",
         [](std::string& text) {
             const std::size_t slot = text.find("\"Slot2\"");
             text.insert(text.find('{', slot) + 1, "\"Time\":77,");
         },
         "1 keys of the save file are given twice (the first \"Time\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& name : KeptAside("repaired")) std::filesystem::remove(dir.path() / name);
        SingletonInstances::ClearAll();
        SaveData data;
        data.EnsureInitialized();
        data.SaveVersion = SaveData::CurrentVersion;
        data.GetSlot(SaveSlotTypes::Slot2)->Time = 1234;
        std::string text = SaveDataToJson(data).Dump(-1);
        c.edit(text);
        PutSave(text);

        engine::LogCapture log;
        SaveSystem* saves = StartSaveSystem();
        ASSERT_FALSE(saves->HasFailedLoad());
        EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot2)->Time, 1234) << "the last of a key given twice is read";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
        EXPECT_EQ(FileText(), text);
        saves->SaveMetaData(false);
        const auto kept = KeptAside("repaired");
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(dir.Read(kept[0]), text);
        saves->TryLoadData();
        saves->SaveMetaData(false);
        EXPECT_EQ(KeptAside("repaired"), kept);
    }
}

// A newer game's file is read as far as this game knows it; the first write keeps the original.
TEST_F(SaveSystemReadTest, FileOfANewerVersionIsCopiedAsideBeforeTheFirstWrite) {
    SaveData data;
    data.EnsureInitialized();
    data.GetSlot(SaveSlotTypes::Slot1)->Time = 4321;
    engine::Json tree = SaveDataToJson(data);
    tree["SaveVersion"] = SaveData::CurrentVersion + 2;
    tree["Pets"] = engine::Json::Array({"dog", "owl"});
    const std::string text = tree.Dump(2);
    PutSave(text);

    engine::LogCapture log;
    SaveSystem* saves = StartSaveSystem();
    EXPECT_FALSE(saves->HasFailedLoad());
    EXPECT_EQ(saves->SaveSlot()->Time, 4321);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "comes from a newer version of the game (SaveVersion 7"));
    EXPECT_EQ(FileText(), text);

    saves->SaveMetaData(false);
    const auto kept = KeptAside("newer");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(dir.Read(kept[0]), text);
    EXPECT_EQ(FileJson().At("SaveVersion").AsInt(), SaveData::CurrentVersion);
    EXPECT_FALSE(FileJson().Contains("Pets"));
}

// The wallets of a file can each be near the top of the int range; their sum must not wrap.
TEST_F(SaveSystemReadTest, MoneyOfBothWalletsIsSummedWithoutOverflow) {
    SaveData data;
    data.EnsureInitialized();
    data.Money->MoneyFromRV = 19;
    data.GetSlot(SaveSlotTypes::Slot1)->Money->MoneyFromTasks = std::numeric_limits<int>::max();
    PutSave(data);
    SaveSystem* saves = StartSaveSystem();
    EXPECT_EQ(saves->Money(), std::numeric_limits<int>::max());
    EXPECT_EQ(saves->GetCurrentMoneyTotal(), std::numeric_limits<int>::max());
    int announced = 0;
    auto token = PlayerMoneySaveData::OnChangeMoney.Add([&](int total) { announced = total; });
    saves->SetActiveSlot(SaveSlotTypes::Slot1, false);
    PlayerMoneySaveData::OnChangeMoney.Remove(token);
    EXPECT_EQ(announced, std::numeric_limits<int>::max());
}

// The main menu sets PreviousScene to Main_Menu before a slot load, and the spawn choice depends
// on it: only the scene the slot is in is corrected.
TEST_F(SaveSystemReadTest, PreviousSceneIsReadAsItIs) {
    SaveData data;
    data.EnsureInitialized();
    data.GetSlot(SaveSlotTypes::Slot1)->Location->PreviousScene = SceneNames::Main_Menu;
    data.GetSlot(SaveSlotTypes::Slot1)->Location->CurrentScene = SceneNames::SCENE_02;
    PutSave(data);
    SaveSystem* saves = StartSaveSystem();
    EXPECT_EQ(saves->SaveSlot()->Location->PreviousScene, SceneNames::Main_Menu);
    EXPECT_EQ(saves->SaveSlot()->Location->CurrentScene, SceneNames::SCENE_02);
}

// A crash between writing and renaming leaves the previous file whole, and the game reads it.
TEST_F(SaveSystemReadTest, WriteInterruptedBeforeTheRenameLeavesThePreviousFileReadable) {
    SaveSystem* saves = StartSaveSystem();
    saves->SaveSlot()->Time = 700;
    saves->SaveMetaData(false);
    const std::string before = FileText();

    int saved = 0;
    auto token = SaveSystem::OnSave.Add([&](bool) { ++saved; });
    engine::SaveStore::SetFailBeforeRenameForTest(true);
    saves->SaveSlot()->Time = 800;
    saves->SaveMetaData(true);
    engine::SaveStore::SetFailBeforeRenameForTest(false);
    SaveSystem::OnSave.Remove(token);

    EXPECT_EQ(saved, 0);
    EXPECT_EQ(FileText(), before);
    SingletonInstances::ClearAll();
    saves = StartSaveSystem();
    EXPECT_FALSE(saves->HasFailedLoad());
    EXPECT_EQ(saves->SaveSlot()->Time, 700);
}

// Scene names in the file are loaded by name: one that is no location is not trusted.
TEST_F(SaveSystemReadTest, SlotSceneThatIsNoLocationFallsBackToTheFirst) {
    SaveData data;
    data.EnsureInitialized();
    data.SaveVersion = 2;
    data.GetSlot(SaveSlotTypes::Slot1)->Location->CurrentScene = SceneNames::Main_Menu;
    data.GetSlot(SaveSlotTypes::Slot2)->Location->CurrentScene = SceneNames::SCENE_02;
    PutSave(data);

    SaveSystem* saves = StartSaveSystem();
    EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot1)->Location->CurrentScene, SceneNames::SCENE_01);
    // An old file's slot that was saved outside the first location was played: it keeps its game.
    EXPECT_TRUE(saves->GetSlot(SaveSlotTypes::Slot1)->HasSave);
    EXPECT_EQ(saves->GetSlot(SaveSlotTypes::Slot2)->Location->CurrentScene, SceneNames::SCENE_02);
}

// The headless front end started on a data directory with an old file: a script's dump shows the
// tree migrated in memory, and the file is not touched until the game writes.
TEST_F(SaveSystemReadTest, HeadlessDumpShowsTheMigratedTreeWhileTheFileStaysOld) {
    engine::ContentPaths::SetDirectory(std::nullopt);  // the game's own Init scene
    PutFixture("save-v1.json");
    const std::string before = FileText();

    Options options;
    options.headless = true;
    options.dataDir = dir.path().string();
    std::string error;
    ASSERT_TRUE(BootstrapGame(options, *world, error)) << error;
    ASSERT_NE(SaveSystem::Instance(), nullptr);
    const std::string dump = (content / "dump.json").string();
    ScriptRunner script;
    ASSERT_TRUE(script.Parse("frames 2\ndump-save " + dump + "\nquit", "dump.kvs", error)) << error;
    ASSERT_EQ(RunHeadless(options, *world, &script), 0) << script.error();

    const engine::Json tree = engine::Json::Parse(TempDir::ReadFile(dump));
    EXPECT_EQ(tree.At("SaveVersion").AsInt(), SaveData::CurrentVersion);
    EXPECT_EQ(tree.At("Money").At("MoneyFromContainers").AsInt(), 0);
    EXPECT_EQ(tree.At("SaveSlots").At("Slots").At("Slot1").At("Money").At("MoneyFromContainers").AsInt(), 32);
    EXPECT_EQ(FileText(), before);
}

}  // namespace
