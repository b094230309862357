// The skill system: levels into coefficients through each skill's table, the crouch factor, the
// binding to the slot's record and what a damaged table or save brings.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "game/player/MobileController.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/ShellTest.h"

namespace {

// Entry `level` of the test's table for skill `skill` of category `category`: 1 + c + s / 10 + i / 100,
// so each read names the skill and the level it came from.
float Entry(int category, int skill, int level) {
    // The parts cannot overlap: levels add at most 0.05, below the 0.1 between skills, and skills
    // at most 0.6, below the 1 between categories. Category 0, skill 6 at level 3 gives 1.63, and
    // no other entry has that value.
    return 1.0f + static_cast<float>(category) + static_cast<float>(skill) / 10.0f + static_cast<float>(level) / 100.0f;
}

// Every skill of every category with a table of its own (Entry).
std::array<std::vector<SkillConfig>, 4> DistinctTables() {
    std::array<std::vector<SkillConfig>, 4> lists;
    // The position of a name in its list is the skill index that Entry uses and that the tests
    // write into the level arrays, so reordering names here changes the expected numbers.
    const std::vector<std::vector<std::string>> names = {
        {"Cactus", "Callous", "Hyperactive", "Iceman", "IronStomach", "Sleepwalker", "Strongman"},
        {"Builder", "Cook", "Gunsmith", "Master", "Tailor", "Engineer"},
        {"Archer", "Blademaster", "Butcher", "Secretive", "Shooter"},
        {"Collector", "Fireman", "Lumberjack", "Merchant", "Miner", "Runner"}};
    for (int c = 0; c < 4; ++c)
        for (std::size_t s = 0; s < names[c].size(); ++s) {
            SkillConfig row;
            row.Name = names[c][s];
            // Six entries for the levels 0 to 5, matching the maximum level of 5 that the fixture
            // passes to FromLists.
            for (int i = 0; i <= 5; ++i) row.CoefficientByLevel.push_back(Entry(c, static_cast<int>(s), i));
            lists[c].push_back(row);
        }
    return lists;
}

class SkillSystemTest : public kvtest::ShellTest {
protected:
    SkillSystemTest() {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        skills = engine::GameObject::Create("Systems")->AddComponent<SkillSystem>();
        skills->SetSkillConfigs(SkillConfigs::FromLists(DistinctTables(), 5, "Test"));
    }
    // OnLoadSave is static, so its listeners would otherwise stay registered after the objects of
    // this test are gone.
    ~SkillSystemTest() override { SaveSystem::OnLoadSave.Clear(); }

    // Looks up the record anew on each call, so the tests write to whatever the save system
    // currently holds and not to a copy.
    SkillsData& Slot() { return *saves->SaveSlot()->SkillsData; }

    SaveSystem* saves = nullptr;
    SkillSystem* skills = nullptr;
};

TEST_F(SkillSystemTest, EachPropertyReadsItsOwnSkillsTableAtTheStoredLevel) {
    // Raising the event by hand binds the skill system to the slot's record; no save file is
    // needed.
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    using C = SkillCategories;
    // Each row pairs a getter with the skill it must read. As every table entry is distinct, a
    // getter wired to a neighbouring skill returns a wrong number even at level 0.
    const struct {
        const char* name;
        float (SkillSystem::*read)() const;
        C category;
        int index;
    } rows[] = {
        {"ThirstLossCoef", &SkillSystem::ThirstLossCoef, C::Character, 0},
        {"DamageLossCoef", &SkillSystem::DamageLossCoef, C::Character, 1},
        {"EnergyLossCoef", &SkillSystem::EnergyLossCoef, C::Character, 2},
        {"TemperatureLossCoef", &SkillSystem::TemperatureLossCoef, C::Character, 3},
        {"HungerLossCoef", &SkillSystem::HungerLossCoef, C::Character, 4},
        {"SleepBonusCoef", &SkillSystem::SleepBonusCoef, C::Character, 5},
        {"MaxWeightCoef", &SkillSystem::MaxWeightCoef, C::Character, 6},
        {"CraftBuildingCoef", &SkillSystem::CraftBuildingCoef, C::Craft, 0},
        {"CraftFoodCoef", &SkillSystem::CraftFoodCoef, C::Craft, 1},
        {"CraftWeaponCoef", &SkillSystem::CraftWeaponCoef, C::Craft, 2},
        {"CraftToolsCoef", &SkillSystem::CraftToolsCoef, C::Craft, 3},
        {"CraftClothesCoef", &SkillSystem::CraftClothesCoef, C::Craft, 4},
        {"ConstructionCoef", &SkillSystem::ConstructionCoef, C::Craft, 5},
        {"BowDamageCoef", &SkillSystem::BowDamageCoef, C::Attack, 0},
        {"MeleeDamageCoef", &SkillSystem::MeleeDamageCoef, C::Attack, 1},
        {"LootCoef", &SkillSystem::LootCoef, C::Attack, 2},
        {"VisibilityCoef", &SkillSystem::VisibilityCoef, C::Attack, 3},
        {"ShootDamageCoef", &SkillSystem::ShootDamageCoef, C::Attack, 4},
        {"CollectableCoef", &SkillSystem::CollectableCoef, C::Interaction, 0},
        {"CampfireCoef", &SkillSystem::CampfireCoef, C::Interaction, 1},
        {"LumberjackCoef", &SkillSystem::LumberjackCoef, C::Interaction, 2},
        {"MerchantCoef", &SkillSystem::MerchantCoef, C::Interaction, 3},
        {"MinerCoef", &SkillSystem::MinerCoef, C::Interaction, 4},
        {"RunCoef", &SkillSystem::RunCoef, C::Interaction, 5},
    };
    for (const auto& r : rows) {
        const int c = static_cast<int>(r.category);
        EXPECT_FLOAT_EQ((skills->*r.read)(), Entry(c, r.index, 0)) << r.name << " unlearnt";
        std::vector<int>& levels = *Slot().Levels(c);
        // A stored level is limited when it is read: 7 gives the entry for 5, the highest, and -2
        // the entry for 0. The writes go through a reference into the slot, so each read also
        // shows that the system follows the live record.
        for (const auto& [stored, read] : {std::pair{3, 3}, std::pair{7, 5}, std::pair{-2, 0}}) {
            levels[static_cast<std::size_t>(r.index)] = stored;
            EXPECT_FLOAT_EQ((skills->*r.read)(), Entry(c, r.index, read)) << r.name << " at " << stored;
        }
        // Puts the level back, so that in each round only the skill being tested is above 0.
        levels[static_cast<std::size_t>(r.index)] = 0;
    }
}

TEST_F(SkillSystemTest, CrouchingScalesTheVisibilityAloneAndAnUnknownCraftCategoryIsNeutral) {
    MobileController::OnSit.Invoke(0.3f);
    // The unlearnt entry is 3.3, so crouching gives 3.3 * 0.7 = 2.31. The two reads that follow
    // keep their plain entries, and standing up brings back the full 3.3.
    EXPECT_FLOAT_EQ(skills->VisibilityCoef(), Entry(2, 3, 0) * 0.7f);
    EXPECT_FLOAT_EQ(skills->LootCoef(), Entry(2, 2, 0));
    EXPECT_FLOAT_EQ(skills->RunCoef(), Entry(3, 5, 0));
    MobileController::OnStand.Invoke(0.3f);
    EXPECT_FLOAT_EQ(skills->VisibilityCoef(), Entry(2, 3, 0));

    EXPECT_FLOAT_EQ(skills->GetCraftCoefficient(ReceiptCategoryFilter::Food), Entry(1, 1, 0));
    // The cast makes a value that belongs to no known craft category. Its coefficient is 1, so a
    // count of 3 passes through GetTargetCount unchanged.
    EXPECT_FLOAT_EQ(skills->GetCraftCoefficient(static_cast<ReceiptCategoryFilter>(9)), 1.0f);
    EXPECT_EQ(skills->GetTargetCount(3, static_cast<ReceiptCategoryFilter>(9)), 3);
}

TEST_F(SkillSystemTest, BeforeTheFirstLoadTheLevelsAreZeroAndClearKeepsTheBinding) {
    EXPECT_FLOAT_EQ(skills->MaxWeightCoef(), Entry(0, 6, 0));
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    // Compares addresses, not contents: the system has to work on the slot's own record, or levels
    // changed there would not reach the coefficients.
    EXPECT_EQ(skills->Data(), &Slot());
    Slot().CharacterLevels[6] = 3;
    // Index 9 lies past the six skills of this category. It is set to show that Clear resets all
    // ten places of the array and not just those in use.
    Slot().InteractionLevels[9] = 4;
    EXPECT_FLOAT_EQ(skills->MaxWeightCoef(), Entry(0, 6, 3));
    skills->Clear();
    EXPECT_EQ(skills->Data(), &Slot());
    EXPECT_EQ(Slot().CharacterLevels, std::vector<int>(10, 0));
    EXPECT_EQ(Slot().InteractionLevels, std::vector<int>(10, 0));
    // Written through the slot after Clear. Had Clear swapped in a fresh record, this level would
    // not be seen and the coefficient would stay at 1.6 instead of 1.62.
    Slot().CharacterLevels[6] = 2;
    EXPECT_FLOAT_EQ(skills->MaxWeightCoef(), Entry(0, 6, 2)) << "still bound to the slot after the reset";
}

TEST_F(SkillSystemTest, AShortTableReadsItsLastEntryAndAMissingRowIsOne) {
    auto lists = DistinctTables();
    lists[0][6].CoefficientByLevel = {1.0f, 1.2f};  // Strongman
    // Removing the row moves Shooter from position 3 to 2 + 1 = 3 places from the start, one
    // earlier than before, while its skill index stays 4. The last check of this test relies on
    // rows being matched by name.
    lists[2].erase(lists[2].begin() + 3);               // no Secretive
    lists[3][0].CoefficientByLevel.clear();             // Collector
    SkillConfig stray;
    stray.Name = "Swimmer";
    lists[3].push_back(stray);
    // The capture has to exist before the tables are built, because the warnings are written while
    // the lists are being read.
    engine::LogCapture logs;
    skills->SetSkillConfigs(SkillConfigs::FromLists(lists, 5, "SkillConfigs"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "SkillConfigs.json: Character.Strongman cannot be read"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "SkillConfigs.json: Attack.Secretive has no row"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "SkillConfigs.json: Interaction.Collector cannot be read"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "Swimmer"));

    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    Slot().CharacterLevels[6] = 4;
    Slot().AttackLevels[3] = 4;
    Slot().InteractionLevels[0] = 4;
    // Level 4 lies past the two entries, so the last one, 1.2, is used. The table is reported as
    // unreadable in the log, but the entries it has still count, unlike the empty table and the
    // missing row, which both give 1.
    EXPECT_FLOAT_EQ(skills->MaxWeightCoef(), 1.2f);
    EXPECT_FLOAT_EQ(skills->VisibilityCoef(), 1.0f);
    EXPECT_FLOAT_EQ(skills->CollectableCoef(), 1.0f);
    EXPECT_FLOAT_EQ(skills->ShootDamageCoef(), Entry(2, 4, 0)) << "the rows after a missing one keep their skill";
}

TEST_F(SkillSystemTest, ALevelsArrayOfAnotherLengthIsRefilledToTenWithALine) {
    engine::LogCapture logs;
    SkillsData data;
    engine::FromJson(engine::Json::Parse(R"({"CharacterLevels":[1,2,3],"CraftLevels":[0,0,0,0,0,0,0,0,0,0,0,4],)"
                                         R"("AttackLevels":[0,0,0,0,0,0,0,0,0,0]})"),
                     data);
    // The short array keeps its three levels and is filled up with zeros, so a player's learnt
    // skills are not lost. The longer one is cut to ten entries, which drops the 4 at its end.
    EXPECT_EQ(data.CharacterLevels, (std::vector<int>{1, 2, 3, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(data.CraftLevels.size(), 10u);
    EXPECT_TRUE(logs.Contains("CharacterLevels"));
    EXPECT_TRUE(logs.Contains("CraftLevels"));
    // An array that already has ten entries is taken as it is and must not add a line to the log.
    EXPECT_FALSE(logs.Contains("AttackLevels"));
}

// The shipped tables: every skill has six entries, the unlearnt one plays as before, and no skill
// more than halves or doubles its number.
TEST_F(SkillSystemTest, TheGamesTablesHoldEverySkillWithinHalfAndDouble) {
    engine::LogCapture logs;
    skills->UseGameContent();
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Warning, "SkillSystem"));
    EXPECT_EQ(skills->Config().MaxSkillLevel, 5);
    EXPECT_EQ(skills->BuyedCount(), 5);
    // Walks the skills through SkillCount, so a skill added to a category is checked here without
    // a change to the test.
    for (int c = 0; c < 4; ++c)
        for (int s = 0; s < SkillCount(static_cast<SkillCategories>(c)); ++s) {
            const SkillConfig* config = skills->GetSkillConfig(static_cast<SkillCategories>(c), s);
            // A fatal check, because the lines after it dereference the row. The same goes for the
            // size check, which comes before entry 0 is read.
            ASSERT_NE(config, nullptr) << c << "/" << s;
            ASSERT_EQ(config->CoefficientByLevel.size(), 6u) << config->Name;
            EXPECT_FLOAT_EQ(config->CoefficientByLevel[0], 1.0f) << config->Name;
            for (float v : config->CoefficientByLevel) EXPECT_TRUE(v >= 0.5f && v <= 2.0f) << config->Name;
            // The text key is derived from the name, so a row named Cactus must carry
            // Skills_Cactus_Name; renaming a skill means changing both.
            EXPECT_EQ(config->Name_Code, "Skills_" + config->Name + "_Name");
        }
}

}  // namespace
