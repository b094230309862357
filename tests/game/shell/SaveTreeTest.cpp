/*
 * Exercises the save tree on its own, with no scene or running game: text becomes a SaveData, gaps
 * and bad values are filled in, and the tree is written back as JSON. Loading takes two steps in a
 * fixed order: SaveDataFromText or SaveDataFromJson puts the file's values over the defaults, then
 * EnsureInitialized supplies what is still missing or out of range. FullTree is the sample that
 * the round-trip, byte-for-byte and key-name tests share, so a changed value there also changes
 * what the stored expected file must hold. The last test compares the reader's count of unread
 * fields with one computed independently by FieldsLostOnWrite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/Serial.h"
#include "engine/storage/TempDir.h"
#include "game/shell/GlobalFunctions.h"
#include "game/shell/save/LightVector3.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/TransitionSceneData.h"

namespace {

using engine::Json;
using engine::JsonReader;

// Stops before completion, and lets the SaveFormatError of an unreadable text pass to the caller.
SaveData Read(const std::string& text) {
    SaveData data;
    SaveDataFromText(text, data);
    return data;
}

// Completion must come second: it works on the tree as read, adding what is absent and leaving
// good values alone. A Time of 1234 in the text is still 1234 afterwards, while a slot the text
// leaves out gets 600.
SaveData ReadAndComplete(const std::string& text) {
    SaveData data = Read(text);
    data.EnsureInitialized();
    return data;
}

TEST(SaveTreeTest, FreshTreeHasEveryRecordWithItsDefaults) {
    SaveData data;
    EXPECT_EQ(data.SaveVersion, 0);
    EXPECT_EQ(data.ActiveSlotType, SaveSlotTypes::Slot1);
    // The pointers are asserted rather than expected, because the lines after them dereference
    // them and a null would crash the whole test program.
    ASSERT_TRUE(data.SaveSlots);
    EXPECT_EQ(data.SaveSlots->Slots.size(), 5u);
    ASSERT_TRUE(data.Achievements && data.SkipAds && data.IAP && data.Settings);
    EXPECT_EQ(data.IAP->SpecialOffers.HungerSpeedKoef, 1.0f);

    auto slot = data.GetSlot(SaveSlotTypes::Slot3);
    ASSERT_TRUE(slot);
    // 600 is SaveSlotData::InitialTimeOffsetMinutes, which is ten hours counted in minutes.
    EXPECT_EQ(slot->Time, 600);
    EXPECT_EQ(slot->TotalNotes, 1);
    EXPECT_FALSE(slot->HasSave);
    EXPECT_EQ(slot->LastSaveDate, engine::DateTime::MinValue());
    // A slot's Settings may be null. Completion leaves it so, and the writer puts it in the file
    // as null, unlike the records asserted below.
    EXPECT_EQ(slot->Settings, nullptr);
    ASSERT_TRUE(slot->Tutorial && slot->Health && slot->Location && slot->Speedrun && slot->Fishing);
    EXPECT_TRUE(slot->Tutorial->IsCraftTutorialEnabled);
    EXPECT_EQ(slot->Health->Health, 100.0f);
    EXPECT_EQ(slot->Health->GetNeed(NeedTypes::Temperature), 0.25f);
    EXPECT_EQ(slot->Health->GetNeed(NeedTypes::Hunger), 0.75f);
    EXPECT_EQ(slot->Location->CurrentScene, SceneNames::SCENE_01);
    EXPECT_EQ(slot->Location->Position.CharacterRotation, engine::Quaternion::identity());
}

TEST(SaveTreeTest, SparseSlotIsCompletedAndKeepsItsValues) {
    // Mixes the three ways a value can be lacking: a record left out (Inventory), a record given
    // as null (Health), and a record that is present but lacks some fields (Tutorial, Location).
    SaveData data = ReadAndComplete(R"({
        "SaveSlots": {"Slots": {"Slot2": {
            "Tutorial": {"CurrentTutorialNumber": 3, "IsCutscenePassed": true},
            "Health": null,
            "Location": {"CurrentScene": "SCENE_05", "IsTransite": true},
            "Time": 1234,
            "HasSave": true,
            "DestroyedFluorescentLampIds": null
        }, "Slot3": {"DestroyedFluorescentLampIds": ["Lamp_02"]}}},
        "Achievements": null,
        "BestSurvivalLeaderboardScore": 9000000000
    })");
    auto slot = data.GetSlot(SaveSlotTypes::Slot2);
    EXPECT_EQ(slot->Tutorial->CurrentTutorialNumber, 3);
    EXPECT_TRUE(slot->Tutorial->IsCutscenePassed);
    // The text has a Tutorial without this field, so the default of true has to survive; a reader
    // that cleared absent fields would give false.
    EXPECT_TRUE(slot->Tutorial->IsCraftTutorialEnabled);
    EXPECT_EQ(slot->Location->CurrentScene, SceneNames::SCENE_05);
    EXPECT_EQ(slot->Location->PreviousScene, SceneNames::SCENE_01);
    EXPECT_TRUE(slot->Location->IsTransite);
    EXPECT_EQ(slot->Time, 1234);
    EXPECT_TRUE(slot->HasSave);
    // A null list reads as an empty one, and Slot3 shows that a list with entries is kept.
    EXPECT_TRUE(slot->DestroyedFluorescentLampIds.empty());
    EXPECT_EQ(data.GetSlot(SaveSlotTypes::Slot3)->DestroyedFluorescentLampIds, std::vector<std::string>{"Lamp_02"});
    ASSERT_TRUE(slot->Health);
    EXPECT_EQ(slot->Health->Health, 100.0f);
    ASSERT_TRUE(slot->Inventory && slot->Dog && slot->VehicleRuntime && slot->ContextTutorial);
    EXPECT_EQ(slot->Settings, nullptr);
    EXPECT_TRUE(data.Achievements);
    // 9000000000 is above 2147483647, the largest 32-bit signed value, so the score must stay 64
    // bits wide from the parser to the field.
    EXPECT_EQ(data.BestSurvivalLeaderboardScore, 9000000000LL);
}

TEST(SaveTreeTest, MissingOrNullSlotsComeBackFresh) {
    SaveData data = ReadAndComplete(R"({"SaveSlots": {"Slots": {
        "Slot1": {"Time": 700}, "Slot2": {"Time": 800}, "Slot3": null, "Slot5": {"HasSave": true}
    }}})");
    // Slot3 is null in the text and Slot4 is not there at all; both have to end as the same fresh
    // slot, while their neighbours keep what was read.
    for (SaveSlotTypes type : {SaveSlotTypes::Slot3, SaveSlotTypes::Slot4}) {
        auto slot = data.GetSlot(type);
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->Time, 600);
        EXPECT_FALSE(slot->HasSave);
        EXPECT_TRUE(slot->Tutorial);
    }
    EXPECT_EQ(data.GetSlot(SaveSlotTypes::Slot1)->Time, 700);
    EXPECT_TRUE(data.GetSlot(SaveSlotTypes::Slot5)->HasSave);

    // Here the whole map is null, so the active slot, Slot2, exists only because completion
    // rebuilds all five.
    SaveData nullSlots = ReadAndComplete(R"({"SaveSlots": {"Slots": null}, "ActiveSlotType": "Slot2"})");
    EXPECT_EQ(nullSlots.SaveSlots->Slots.size(), 5u);
    EXPECT_EQ(nullSlots.ActiveSlot()->Time, 600);
}

TEST(SaveTreeTest, CompletionRecreatesRecordsSetToNullInMemory) {
    SaveData data;
    // The key stays in the map with a null value, so completion has to look at the pointer and not
    // just at whether the key is present.
    data.SaveSlots->Slots[SaveSlotTypes::Slot4] = nullptr;
    auto slot1 = data.GetSlot(SaveSlotTypes::Slot1);
    slot1->Inventory = nullptr;
    slot1->Time = 42;
    data.Money = nullptr;

    // Any slot access completes all five.
    data.GetSlot(SaveSlotTypes::Slot2);
    EXPECT_TRUE(data.SaveSlots->Slots[SaveSlotTypes::Slot4]);
    // slot1 was fetched before the completion, so this also shows that the missing record was put
    // into the same slot object. Replacing the slot would leave this pointer without an Inventory.
    EXPECT_TRUE(slot1->Inventory);
    EXPECT_EQ(slot1->Time, 42);

    // Money belongs to the root and not to a slot, so the test completes the root explicitly.
    data.EnsureInitialized();
    EXPECT_TRUE(data.Money);
}

TEST(SaveTreeTest, ActiveSlotThatIsNoSlotBecomesSlot1) {
    engine::LogCapture log;
    // Numbers are accepted as well as names and count from zero: 2 is Slot3, while 7 matches no
    // member and falls back to Slot1 with a warning.
    EXPECT_EQ(ReadAndComplete(R"({"ActiveSlotType": 7})").ActiveSlotType, SaveSlotTypes::Slot1);
    EXPECT_EQ(ReadAndComplete(R"({"ActiveSlotType": "Slot4"})").ActiveSlotType, SaveSlotTypes::Slot4);
    EXPECT_EQ(ReadAndComplete(R"({"ActiveSlotType": 2})").ActiveSlotType, SaveSlotTypes::Slot3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "ActiveSlotType"));

    SaveData data;
    // The cast puts the bad value straight into memory, past the reader, so the repair has to
    // happen in EnsureInitialized too.
    data.ActiveSlotType = static_cast<SaveSlotTypes>(7);
    data.EnsureInitialized();
    EXPECT_EQ(data.ActiveSlotType, SaveSlotTypes::Slot1);
}

TEST(SaveTreeTest, UnsafeValuesAreLoggedAndReplacedByDefaults) {
    // slotJson is the whole body of Slot1, logged is a piece of text the warning must contain, and
    // isDefault looks at the completed slot.
    struct Case {
        const char* slotJson;
        const char* logged;
        std::function<bool(const SaveSlotData&)> isDefault;
    };
    // The rows cover unknown enum names, an enum given as an out-of-range number, lists that are
    // too short or too long for their four places, negative counts, a number too large for 32
    // bits, and a date that does not parse. A list of the wrong length is dropped whole: [0.1,
    // 0.2] does not overwrite the first two needs.
    const Case cases[] = {
        {R"({"Location": {"CurrentScene": "SCENE_99"}})", "SCENE_99",
         [](const SaveSlotData& s) { return s.Location->CurrentScene == SceneNames::SCENE_01; }},
        {R"({"Location": {"PreviousScene": 42}})", "42",
         [](const SaveSlotData& s) { return s.Location->PreviousScene == SceneNames::SCENE_01; }},
        {R"({"Health": {"Needs": [0.1, 0.2]}})", "Needs",
         [](const SaveSlotData& s) { return s.Health->Needs == std::array<float, 4>{0.25f, 0.75f, 0.75f, 0.75f}; }},
        {R"({"Tutorial": {"NeedsTutorial": [true, true, true, true, true]}})", "NeedsTutorial",
         [](const SaveSlotData& s) { return s.Tutorial->NeedsTutorial == std::array<bool, 4>{}; }},
        {R"({"Tutorial": {"CurrentTutorialNumber": -1}})", "CurrentTutorialNumber",
         [](const SaveSlotData& s) { return s.Tutorial->CurrentTutorialNumber == 0; }},
        {R"({"Tutorial": {"ShopOpeningCount": -3}})", "ShopOpeningCount",
         [](const SaveSlotData& s) { return s.Tutorial->ShopOpeningCount == 0; }},
        {R"({"Time": -5})", "Time", [](const SaveSlotData& s) { return s.Time == 600; }},
        {R"({"TotalNotes": -1})", "TotalNotes", [](const SaveSlotData& s) { return s.TotalNotes == 1; }},
        {R"({"ViewedNotes": 5000000000})", "ViewedNotes", [](const SaveSlotData& s) { return s.ViewedNotes == 0; }},
        {R"({"Speedrun": {"State": "Sprinting"}})", "Sprinting",
         [](const SaveSlotData& s) { return s.Speedrun->State == SpeedrunState::NotStarted; }},
        {R"({"LastSaveDate": "yesterday"})", "yesterday",
         [](const SaveSlotData& s) { return s.LastSaveDate == engine::DateTime::MinValue(); }},
    };
    for (const Case& c : cases) {
        // A new capture for each row, so that a warning from an earlier row cannot satisfy a later
        // one.
        engine::LogCapture log;
        // The prefix opens three objects and the suffix closes them: the row {"Time": -5} becomes
        // {"SaveSlots": {"Slots": {"Slot1": {"Time": -5}}}}.
        SaveData data = ReadAndComplete(std::string(R"({"SaveSlots": {"Slots": {"Slot1": )") + c.slotJson + "}}}");
        EXPECT_TRUE(c.isDefault(*data.GetSlot(SaveSlotTypes::Slot1))) << c.slotJson;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged)) << c.slotJson;
    }

    engine::LogCapture log;
    SaveData data = ReadAndComplete(R"({"SaveSlots": {"Slots": {"Slot9": {"Time": 1}}}, "Ads": {"RVMoneyCounter": -2}})");
    // The unknown key Slot9 is reported and dropped; it neither adds a sixth slot nor takes the
    // place of a known one.
    EXPECT_EQ(data.SaveSlots->Slots.size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Slot9"));
    EXPECT_EQ(data.Ads->RVMoneyCounter, 0);
}

// Only text that is not JSON, or a root that is no object, makes the file unreadable.
TEST(SaveTreeTest, OnlyARootThatIsNoObjectMakesTheFileUnreadableAndLeavesTheTreeAlone) {
    for (const char* text : {"[]", "null", "5", "\"save\"", R"({"SaveSlots": )", "not json"}) {
        SaveData data;
        // 777 is a marker that differs from the default of 600, so a tree that was reset before
        // the exception is caught as well as one that was partly filled.
        data.GetSlot(SaveSlotTypes::Slot1)->Time = 777;
        EXPECT_THROW(SaveDataFromText(text, data), engine::SaveFormatError) << text;
        EXPECT_EQ(data.GetSlot(SaveSlotTypes::Slot1)->Time, 777) << text;
    }
}

// One field of the wrong type costs that field, not the save: the rest of the file is read.
TEST(SaveTreeTest, AWrongTypeCostsOnlyItsField) {
    // Each entry is one root member without the outer braces. There is no coercion: "5" is not a
    // number, 1 is not a bool, and 1.5 is not cut down to a whole number. 1e400 is valid JSON but
    // lies beyond the largest double, about 1.8e308.
    const char* fields[] = {
        R"("SaveVersion": "5")",
        R"("SaveSlots": {"Slots": {"Slot1": {"HasSave": 1}}})",
        R"("SaveSlots": {"Slots": {"Slot1": {"Time": 1.5}}})",
        R"("SaveSlots": {"Slots": {"Slot1": {"Health": {"Needs": "full"}}}})",
        R"("SaveSlots": {"Slots": {"Slot1": {"LastSaveDate": 5}}})",
        R"("SaveSlots": {"Slots": {"Slot1": {"Location": {"Position": {"Position": [1, 2, 3]}}}}})",
        R"("ActiveSlotType": true)",
        R"("IAP": {"SpecialOffers": 1})",
        R"("SaveSlots": {"Slots": {"Slot1": {"Time": 1e400}}})",
    };
    for (const char* field : fields) {
        // A good score stands next to every bad field, for example
        // {"BestSurvivalLeaderboardScore": 42, "ActiveSlotType": true}, so the check for 42 shows
        // that the damage stayed local.
        const std::string text = std::string(R"({"BestSurvivalLeaderboardScore": 42, )") + field + "}";
        engine::LogCapture log;
        SaveData data;
        int repairs = 0;
        // SaveDataFromText returns how many values it had to replace. The bound is at least one,
        // not an exact count.
        ASSERT_NO_THROW(repairs = SaveDataFromText(text, data)) << text;
        EXPECT_GE(repairs, 1) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "keeping default")) << text;
        EXPECT_EQ(data.BestSurvivalLeaderboardScore, 42) << text;
        data.EnsureInitialized();
        // Holds for every row: two of them offer a Time that is refused, and the others do not
        // mention Time.
        EXPECT_EQ(data.GetSlot(SaveSlotTypes::Slot1)->Time, SaveSlotData::InitialTimeOffsetMinutes) << text;
    }
    engine::LogCapture log;
    SaveData data;
    SaveDataFromText(R"({"SaveSlots": {"Slots": {"Slot1": {"HasSave": "yes", "Time": 900}}}})", data);
    // Pins the exact wording: the dotted path from the root, then the expected and the found type.
    EXPECT_TRUE(log.Contains("[SaveData] SaveSlots.Slots.Slot1.HasSave: expected bool, found string, keeping default"));
    // Time comes after the bad HasSave in the same object, so the reader must carry on within a
    // record and not just with the next one.
    EXPECT_EQ(data.GetSlot(SaveSlotTypes::Slot1)->Time, 900);
}

// Most values here differ from their defaults, so that a field dropped on the way out or back
// shows up as a difference. Everything is fixed, the save date included, because one test compares
// the written bytes.
SaveData FullTree() {
    SaveData data;
    data.SaveVersion = SaveData::CurrentVersion;
    data.BestSurvivalLeaderboardScore = 123456789012LL;
    data.IsLeaderboardScorePending = true;
    data.ActiveSlotType = SaveSlotTypes::Slot3;
    data.Analytics->IAPCount = 2;
    data.Analytics->RateDone = true;
    data.Ads->RVMoneyCounter = 4;
    data.IAP->NativeWeightBonus = 2.5f;
    data.IAP->SpecialOffers.BuyingOffers = {false, true, false};
    data.IAP->SpecialOffers.HungerSpeedKoef = 0.8f;
    data.IAP->StarterOffers.BuyingOffers = {false, true};

    auto slot = data.GetSlot(SaveSlotTypes::Slot3);
    slot->Tutorial->IsTutorialCompleted = true;
    slot->Tutorial->CurrentTutorialNumber = 12;
    slot->Tutorial->NeedsTutorial = {true, false, true, false};
    slot->Tutorial->ShopOpeningCount = 3;
    slot->ContextTutorial->BlizzardTutorial = true;
    slot->Health->SetHealth(42.5f);
    slot->Health->SetNeed(NeedTypes::Thirst, 0.1f);
    // OnTransite moves the current scene, still the default SCENE_01, to PreviousScene and makes
    // SCENE_06 current; later tests check both names.
    slot->Location->OnTransite(SceneNames::SCENE_06);
    // These fractions are exact in binary, so they can be compared as floats and as JSON doubles
    // without a tolerance.
    slot->Location->Position.Position = {12.25f, -3.5f, 100.125f};
    slot->Location->Position.CharacterRotation = engine::Quaternion::Euler(0, 90, 0);
    slot->Speedrun->State = SpeedrunState::Invalid;
    slot->Speedrun->InvalidReason = SpeedrunInvalidReason::LegacySave;
    slot->Inventory->CollectedMelodies = {true, false, true};
    slot->DestroyedFluorescentLampIds = {"Lamp_01", "Lamp_07"};
    slot->ViewedNotes = 2;
    slot->TotalNotes = 5;
    // Three whole days and 75 minutes after the starting time: 600 + 4320 + 75 = 4995.
    slot->Time = 600 + 3 * 1440 + 75;
    slot->MarkAsSaved(engine::DateTime(2025, 3, 14, 15, 9, 26));
    // Slot5 gets Settings and Slot3 keeps null, so both forms of the optional record are written.
    data.GetSlot(SaveSlotTypes::Slot5)->Settings = std::make_shared<SettingsData>();
    return data;
}

TEST(SaveTreeTest, FullTreeSurvivesTheSaveStore) {
    kvtest::TempDir dir;
    engine::SaveStore store(dir.path());
    const Json written = SaveDataToJson(FullTree());
    ASSERT_TRUE(store.Save("Kelvaro.Quillmere", written));

    engine::SaveStore::LoadResult loaded = store.Load("Kelvaro.Quillmere");
    ASSERT_TRUE(loaded.Loaded()) << loaded.error;
    SaveData data;
    SaveDataFromJson(loaded.tree, data);
    data.EnsureInitialized();
    // Writing the loaded tree again and comparing it with the first JSON covers every written
    // field at once, including those with no check of their own. The checks below look at the
    // loaded members directly.
    EXPECT_EQ(SaveDataToJson(data), written);

    auto slot = data.GetSlot(SaveSlotTypes::Slot3);
    EXPECT_EQ(slot->Location->CurrentScene, SceneNames::SCENE_06);
    EXPECT_EQ(slot->Location->Position.Position, engine::Vector3(12.25f, -3.5f, 100.125f));
    EXPECT_EQ(slot->LastSaveDate, engine::DateTime(2025, 3, 14, 15, 9, 26));
    // Exact equality on purpose: 0.1f must come back from the text as the same float.
    EXPECT_EQ(slot->Health->GetNeed(NeedTypes::Thirst), 0.1f);
    EXPECT_EQ(data.ActiveSlotType, SaveSlotTypes::Slot3);
    EXPECT_TRUE(data.GetSlot(SaveSlotTypes::Slot5)->Settings);
}

// The file the save store writes for a late tree, byte for byte as the game has always written it:
// players diff their saves, and the crash test compares whole files, so a faster writer must not
// move a key, a space or a digit. Every kind of value is in it: records, enum-keyed maps, lists of
// records, shortest floats, a NaN as null, escapes and UTF-8, empty lists, dates and nulls.
TEST(SaveTreeTest, TheWrittenFileIsByteForByteTheOneTheGameHasAlwaysWritten) {
    SaveData data = FullTree();
    auto slot = data.GetSlot(SaveSlotTypes::Slot3);
    // Gives stacks with differing numbers: i = 0 makes 0, 1 and 12.5, and i = 5 makes 35, 3 and
    // 13.
    for (int i = 0; i < 6; ++i)
        slot->Inventory->Inventory.Items.emplace_back(i * 7, 1 + i % 3, 12.5f + 0.1f * static_cast<float>(i));
    slot->Inventory->Hotbar.Items.emplace_back(3, 1, std::numeric_limits<float>::quiet_NaN());
    ContainerData box;
    box.Items = {{1, 2, 99.9f}, {4, 1, 0.0f}};
    // This constructor rounds to two decimals, so the position is stored as -1.5, 0.33 and 0.
    box.Position = LightVector3(-1.5f, 0.333f, 1e-3f);
    // Assigned to the member directly, which skips the constructor's rounding.
    box.Angle.y = 0.1f;
    box.LocalAngleY = 271.25f;
    box.HasLocalAngleY = true;
    box.SpawnHour = 7;
    slot->Containers->GetOrCreateSceneContainers(SceneNames::SCENE_06).push_back(box);
    // One string with a quote, a two-byte UTF-8 letter, a backslash, a tab and a control
    // character, to cover the writer's escaping.
    slot->DestroyedFluorescentLampIds.push_back("Lamp \"Süd\"\\\t\x01");

    kvtest::TempDir dir;
    engine::SaveStore store(dir.path());
    ASSERT_TRUE(store.Save("Kelvaro.Quillmere", SaveDataToJson(data)));
    const std::string expected = kvtest::TempDir::ReadFile(std::filesystem::path(KELVARO_SOURCE_DIR) / "tests" /
                                                           "game" / "shell" / "fixtures" / "save-written-late-tree.json");
    // Stops here if the expected text is empty, so that a problem with the fixture is not reported
    // as a difference in the writer.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(dir.Read("Kelvaro.Quillmere"), expected);
}

TEST(SaveTreeTest, FileUsesTheGameNamesForFieldsEnumsKeysDatesAndVectors) {
    const Json json = SaveDataToJson(FullTree());
    // The vectors are compared in order, so this pins the sequence of the root keys as well as
    // their names.
    const std::vector<std::string> rootKeys = {
        "SaveVersion", "Settings", "SaveSlots", "Money", "Analytics", "IAP", "Ads", "SkipAds",
        "DailyRewards", "Achievements", "BestSurvivalLeaderboardScore", "IsLeaderboardScorePending",
        "ActiveSlotType"};
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.Items()) keys.push_back(key);
    EXPECT_EQ(keys, rootKeys);
    EXPECT_EQ(json["ActiveSlotType"], Json("Slot3"));
    // Key spellings are part of the file format, ContructionBuilded included: under another
    // spelling, the values in existing saves would no longer be found.
    std::vector<std::string> analyticsKeys;
    for (const auto& [key, value] : json["Analytics"].Items()) analyticsKeys.push_back(key);
    EXPECT_EQ(analyticsKeys,
              (std::vector<std::string>{"Playtime", "Death", "Level", "Day", "Quest", "Task", "Craft",
                                        "ContructionBuilded", "InterstitialCount", "RewardedCount", "RV", "IAPCount",
                                        "IAP", "BannerCount", "HourOfFinishTutorial", "LastAnalyticHour", "RateDone",
                                        "SessionCount", "MoneyEarned", "MoneySpend", "BowShots", "PistolShots",
                                        "ShotgunShots", "RifleShots", "WoodChops", "StoneChops", "SkillPointsUsed",
                                        "IsInitialEventSend"}));

    const Json& slots = json["SaveSlots"]["Slots"];
    std::vector<std::string> slotNames;
    for (const auto& [key, value] : slots.Items()) slotNames.push_back(key);
    EXPECT_EQ(slotNames, (std::vector<std::string>{"Slot1", "Slot2", "Slot3", "Slot4", "Slot5"}));

    const Json& slot = slots["Slot3"];
    EXPECT_EQ(slot.Items().front().first, "Tutorial");
    EXPECT_EQ(slot.Items().back().first, "LastSaveDate");
    // A field added to or removed from the slot record changes this count, so the number has to be
    // updated together with the record.
    EXPECT_EQ(slot.size(), 44u);
    EXPECT_TRUE(slot["Settings"].IsNull());
    EXPECT_EQ(slot["LastSaveDate"], Json("2025-03-14T15:09:26"));
    // Slot1 was never marked as saved, so it shows how DateTime::MinValue is written: as a date
    // and not as null.
    EXPECT_EQ(slots["Slot1"]["LastSaveDate"], Json("0001-01-01T00:00:00"));
    EXPECT_EQ(slot["Location"]["PreviousScene"], Json("SCENE_01"));
    EXPECT_EQ(slot["Location"]["CurrentScene"], Json("SCENE_06"));
    EXPECT_EQ(slot["Speedrun"]["InvalidReason"], Json("LegacySave"));
    EXPECT_EQ(slot["Location"]["Position"]["Position"],
              Json::Object({{"x", 12.25}, {"y", -3.5}, {"z", 100.125}}));
    const Json& rotation = slot["Location"]["Position"]["CharacterRotation"];
    EXPECT_EQ(rotation.size(), 4u);
    EXPECT_TRUE(rotation.Contains("w"));
    EXPECT_EQ(slot["Health"]["Needs"].size(), 4u);
}

TEST(SaveTreeTest, ResetSlotReplacesOnlyThatSlot) {
    SaveData data;
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
        auto slot = data.GetSlot(type);
        // Gives each slot its own number, from 1000 for Slot1 to 1004 for Slot5, so that mixed-up
        // slots are noticed.
        slot->Time = 1000 + static_cast<int>(type);
        slot->HasSave = true;
    }
    // Copies the map but not the slots: the shared pointers keep the old slots alive and let the
    // checks below compare identity.
    auto before = data.SaveSlots->Slots;
    data.SaveSlots->ResetSlot(SaveSlotTypes::Slot2);

    auto reset = data.GetSlot(SaveSlotTypes::Slot2);
    // A reset has to put a new object into the map. Clearing the old one in place would also wipe
    // it for those who still hold it.
    EXPECT_NE(reset, before[SaveSlotTypes::Slot2]);
    EXPECT_EQ(reset->Time, 600);
    EXPECT_FALSE(reset->HasSave);
    // Whoever still holds the old slot keeps it whole.
    EXPECT_EQ(before[SaveSlotTypes::Slot2]->Time, 1001);
    for (SaveSlotTypes type : {SaveSlotTypes::Slot1, SaveSlotTypes::Slot3, SaveSlotTypes::Slot4, SaveSlotTypes::Slot5}) {
        // The other slots must be the very same objects, not equal copies.
        EXPECT_EQ(data.GetSlot(type), before[type]);
        EXPECT_EQ(data.GetSlot(type)->Time, 1000 + static_cast<int>(type));
    }
}

TEST(SaveTreeTest, LightVector3RoundsHalvesToEvenOnTheFloatsDoubleValue) {
    struct Case {
        float in, out;
    };
    // Rounding is to two decimals with ties going to the even digit: 2.125 gives 212.5 hundredths
    // and so 212, while 0.375 gives 37.5 and so 38. 1.005f is no tie, since the float lies just
    // below it and rounds down to 1.0.
    const Case cases[] = {
        {1.005f, 1.0f},   // 1.00499999523 as a double
        {2.125f, 2.12f},  // an exact half: to the even neighbour
        {-0.115f, -0.12f},  // -0.11500000209
        {0.375f, 0.38f},  {-2.625f, -2.62f}, {3.14159f, 3.14f}, {-0.004f, 0.0f}, {12345.678f, 12345.68f},
    };
    for (const Case& c : cases) {
        LightVector3 v(c.in, c.in, c.in);
        EXPECT_FLOAT_EQ(v.x, c.out) << c.in;
        EXPECT_EQ(v.x, v.z);
    }
    LightVector3 rounded(1.005f, 2.125f, -0.115f);
    EXPECT_FLOAT_EQ(rounded.x, 1.0f);
    EXPECT_FLOAT_EQ(rounded.y, 2.12f);
    EXPECT_FLOAT_EQ(rounded.z, -0.12f);
    // The constructor that takes a Vector3 has to round in the same way as the one that takes
    // three floats.
    EXPECT_EQ(LightVector3(engine::Vector3(1.005f, 2.125f, -0.115f)), rounded);
}

TEST(SaveTreeTest, LightVector3SumsAreNotRoundedAndEqualityIsExact) {
    LightVector3 a(0.01f, 1.0f, 2.0f);
    // 0.01 + 0.004 stays 0.014; if the sum went through the rounding constructor, it would fall
    // back to 0.01.
    LightVector3 sum = a + 0.004f;
    EXPECT_FLOAT_EQ(sum.x, 0.014f);
    EXPECT_FLOAT_EQ((a + LightVector3(0.01f, 0, 0)).x, 0.02f);
    // With rounding after each step, both small additions would vanish and x would still be 0.01.
    EXPECT_FLOAT_EQ((a + 0.004f + 0.001f).x, 0.015f);
    EXPECT_EQ(LightVector3::zero().ToVector3(), engine::Vector3::zero());
    EXPECT_EQ(a.Vector3(), engine::Vector3(0.01f, 1.0f, 2.0f));

    EXPECT_TRUE(a.Equals(LightVector3(0.01f, 1.0f, 2.0f)));
    EXPECT_FALSE(a.Equals(sum));
    // The first two are equal and the sum differs by 0.004 in x, so two remain. This needs a hash
    // that agrees with the exact equality.
    std::unordered_set<LightVector3> set{a, LightVector3(0.01f, 1.0f, 2.0f), sum};
    EXPECT_EQ(set.size(), 2u);

    // The empty constructor is what the store starts from: a read keeps the file's digits.
    LightVector3 read;
    // Rounding on read would turn 1.005 into 1.0.
    engine::FromJson(Json::Parse(R"({"x": 1.005, "y": 2, "z": -3})"), read);
    EXPECT_FLOAT_EQ(read.x, 1.005f);
}

TEST(SaveTreeTest, SpawnIdsAndSmallRecords) {
    // The results fit scene * 10000 + second * 100 + third, with SCENE_02 as 1: 10000 + 300 + 7.
    // The last two arguments have to stay below 100, or one id would run into the range of the
    // next.
    EXPECT_EQ(GlobalFunctions::GetSpawnID(SceneNames::SCENE_02, 3, 7), 10307);
    EXPECT_EQ(GlobalFunctions::GetSpawnID(SceneNames::SCENE_01, 0, 0), 0);
    EXPECT_EQ(GlobalFunctions::GetSpawnID(SceneNames::Transition, 99, 99), 109999);

    PlayerLocationData location;
    location.CurrentScene = SceneNames::SCENE_04;
    location.OnTransite(SceneNames::SCENE_05);
    EXPECT_TRUE(location.IsTransite);
    EXPECT_EQ(location.PreviousScene, SceneNames::SCENE_04);
    EXPECT_EQ(location.CurrentScene, SceneNames::SCENE_05);

    engine::LogCapture log;
    PlayerHealthSaveData health;
    // 4 is one past the last need and -1 is before the first. The write is ignored, the read gives
    // 0, and each logs one message, hence the count of 2.
    health.SetNeed(static_cast<NeedTypes>(4), 1.0f);
    EXPECT_EQ(health.GetNeed(static_cast<NeedTypes>(-1)), 0.0f);
    EXPECT_EQ(log.Count("[PlayerHealthSaveData]"), 2);
    EXPECT_EQ(health.Needs, (std::array<float, 4>{0.25f, 0.75f, 0.75f, 0.75f}));

    TransitionSceneData transition{"SCENE_01", "SCENE_02"};
    EXPECT_EQ(engine::ToJson(transition), Json::Object({{"From", "SCENE_01"}, {"To", "SCENE_02"}}));
}

// The fields of `file` that `written` does not hold, walked side by side: what writing the tree
// back would lose, the reference for the reader's own count.
std::size_t FieldsLostOnWrite(const Json& file, const Json& written, std::vector<std::string>& paths) {
    std::size_t lost = 0;
    // An explicit stack instead of recursion. It holds pointers into both trees, so neither may
    // change during the walk.
    std::vector<std::tuple<const Json*, const Json*, std::string>> pending{{&file, &written, ""}};
    while (!pending.empty()) {
        // The entry is moved out before pop_back, which destroys the element on the stack.
        auto [f, w, path] = std::move(pending.back());
        pending.pop_back();
        if (f->IsObject() && w->IsObject()) {
            for (const auto& [key, value] : f->Items()) {
                const std::string at = path.empty() ? key : path + "." + key;
                // A key that is missing from the written tree counts once and its contents are not
                // entered, so an unknown field holding [1, 2] is one loss. The increment runs for
                // every loss, but only the first kUnreadPathsKept paths are stored, the same limit
                // as the reader's.
                if (const Json* kept = w->Find(key)) pending.emplace_back(&value, kept, at);
                else if (lost++ < JsonReader::kUnreadPathsKept) paths.push_back(at);
            }
        } else if (f->IsArray() && w->IsArray()) {
            // Only positions present in both lists are compared; a difference in length is not
            // counted as a lost field.
            for (std::size_t i = 0; i < std::min(f->size(), w->size()); ++i)
                pending.emplace_back(&(*f)[i], &(*w)[i], path + "[" + std::to_string(i) + "]");
        }
    }
    return lost;
}

// A field no record reads, put into every object of a played save in turn (records, vectors,
// slot and scene maps, an item stack): the reader names it as writing the tree back would lose
// it, and the played save itself has none.
TEST(SaveTreeTest, TheReaderCountsTheFieldsThatWritingBackWouldLose) {
    const Json played = Json::Parse(kvtest::TempDir::ReadFile(std::filesystem::path(KELVARO_SOURCE_DIR) / "tests" /
                                                              "app" / "fixtures" / "played_scene_01.save.json"));
    engine::Log::SetConsoleEnabled(false);
    // Each entry is the list of steps from the root to one object, and the root itself is the
    // empty list. Steps are kept instead of pointers because every round works on its own copy of
    // the save.
    std::vector<std::vector<std::string>> objects;
    std::vector<std::pair<const Json*, std::vector<std::string>>> walk{{&played, {}}};
    while (!walk.empty()) {
        // Copies the path, so it stays valid after pop_back and can be extended and shortened for
        // each child.
        auto [node, at] = walk.back();
        walk.pop_back();
        if (node->IsObject()) {
            objects.push_back(at);
            for (const auto& [key, value] : node->Items()) {
                at.push_back(key);
                walk.emplace_back(&value, at);
                at.pop_back();
            }
        } else if (node->IsArray() && !node->empty()) {
            // The first element of a list stands for the rest.
            at.push_back("#0");
            walk.emplace_back(&(*node)[0], at);
        }
    }
    // Follows the recorded steps in a copy of the save, where "#0" means the first element of a
    // list. Each step exists there, because the paths were collected from the same tree.
    auto reach = [](Json& root, const std::vector<std::string>& at) -> Json& {
        Json* node = &root;
        for (const std::string& part : at) node = part == "#0" ? &(*node)[0] : node->Find(part);
        return *node;
    };
    // Guards the breadth of the test: a much smaller fixture would pass the loop while checking
    // little.
    ASSERT_GT(objects.size(), 200u);
    std::size_t losing = 0;
    for (const auto& at : objects) {
        // A fresh copy for each round, so that exactly one unknown field is present at a time.
        Json file = played;
        if (!at.empty()) reach(file, at).Set("ZzUnknown", Json::Array({1, 2}));
        else file.Set("ZzUnknown", 1);
        SaveData data;
        SaveFieldsUnread unread;
        SaveDataFromJson(file, data, &unread);
        std::vector<std::string> lostPaths;
        // The reference is worked out from the written tree alone, without the reader's own
        // bookkeeping, so the two counts can disagree.
        const std::size_t lost = FieldsLostOnWrite(file, SaveDataToJson(data), lostPaths);
        std::string where;
        for (const std::string& part : at) where += "/" + part;
        EXPECT_EQ(unread.count, lost) << where;
        EXPECT_EQ(unread.paths, lostPaths) << where;
        if (lost > 0) ++losing;
    }
    // Fields held as they stand (a map keyed by any name keeps the new entry) lose nothing.
    EXPECT_GT(losing, objects.size() * 9 / 10);
    // The baseline: the played save as it stands must have no unread field, otherwise the rounds
    // above would be counting losses that were already there.
    SaveData data;
    SaveFieldsUnread unread;
    SaveDataFromJson(played, data, &unread);
    EXPECT_EQ(unread.count, 0u);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
