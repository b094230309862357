/*
 * Checks how difficulty multipliers get from a settings table into DifficultyData and stay tied to
 * the chosen level. Most tests hand a table to a live SaveSystem, then build, set, copy or reload
 * DifficultyData and compare its nine multipliers as one array. The SaveSystem has to be started
 * first, because the data reaches the table through it and otherwise falls back to 1 for each
 * multiplier. The last test reads the shipped table instead of a made-up one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/difficulty/DifficultySettingsSO.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystem.h"
#include "tests/game/shell/ShellTest.h"

namespace {

// Has to follow the logged wording. If the two drift apart, the test that expects no warning still
// passes but no longer checks anything.
constexpr const char* kMissingAsset =
    "DifficultySettingsSO is not assigned on SaveSystem. Default coefficients will be used.";

// Spaces the nine multipliers 0.01 apart, so two fields mixed up while copying show as a mismatch:
// Row(Hard, 1.5f) has needs 1.5, temperature 1.51 and craft 1.58.
std::shared_ptr<DifficultyLevelSettings> Row(Difficulties difficulty, float value) {
    auto row = std::make_shared<DifficultyLevelSettings>();
    row->Difficulty = difficulty;
    row->NeedsCoefficient = value;
    row->TemperatureCoefficient = value + 0.01f;
    row->HealthCoefficient = value + 0.02f;
    row->ConditionLossCoefficient = value + 0.03f;
    row->DamageCoefficient = value + 0.04f;
    row->VisionCoefficient = value + 0.05f;
    row->FoodCoefficient = value + 0.06f;
    row->SkillSystemCoefficient = value + 0.07f;
    row->CraftCoefficient = value + 0.08f;
    return row;
}

// The order is shared with the overload for table rows and with largerIsGentler in the last test,
// where index 6 is food and 7 is the skill system. Reordering one means reordering all three.
std::array<float, 9> Coefficients(const DifficultyData& d) {
    return {d.NeedsCoef,  d.TemperatureCoef, d.HealthCoef,      d.ConditionLossCoef, d.DamageCoef,
            d.VisionCoef, d.FoodCoef,        d.SkillSystemCoef, d.CraftCoef};
}

// Lets a row and the data made from it be compared with a plain ==. The match is exact, without a
// tolerance, because the multipliers are expected to be taken over and not recalculated.
std::array<float, 9> Coefficients(const DifficultyLevelSettings& r) {
    return {r.NeedsCoefficient,  r.TemperatureCoefficient, r.HealthCoefficient,
            r.ConditionLossCoefficient, r.DamageCoefficient, r.VisionCoefficient,
            r.FoodCoefficient,   r.SkillSystemCoefficient, r.CraftCoefficient};
}

const std::array<float, 9> kNeutral{1, 1, 1, 1, 1, 1, 1, 1, 1};

class DifficultyTest : public kvtest::ShellTest {
protected:
    // Sets the table with no frame in between, so DifficultyData built right after the call
    // already sees it. A null pointer is accepted and gives a SaveSystem without a table.
    SaveSystem* StartSaveSystem(std::shared_ptr<const DifficultySettingsSO> settings) {
        auto* system = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        system->SetDifficultySettings(std::move(settings));
        return system;
    }
};

TEST_F(DifficultyTest, RowsComeFromTheTableAndAMissingRowIsNeutral) {
    auto table = std::make_shared<DifficultySettingsSO>();
    // A hole in the table is skipped, not read as a row.
    table->Levels = {nullptr, Row(Difficulties::Easy, 0.5f), Row(Difficulties::Hard, 1.5f),
                     Row(Difficulties::Hard, 1.9f)};
    StartSaveSystem(table);

    EXPECT_EQ(Coefficients(DifficultyData(Difficulties::Normal)), kNeutral);
    // Of the two Hard rows the first one wins: the expected values start at 1.5, not at 1.9.
    EXPECT_EQ(Coefficients(DifficultyData(Difficulties::Hard)), Coefficients(*Row(Difficulties::Hard, 1.5f)));
    EXPECT_EQ(Coefficients(DifficultyData(Difficulties::Easy)), Coefficients(*Row(Difficulties::Easy, 0.5f)));

    // The neutral row is made for the question, not added to the table.
    DifficultyLevelSettings normal = table->GetSettings(Difficulties::Normal);
    EXPECT_EQ(normal.Difficulty, Difficulties::Normal);
    EXPECT_EQ(Coefficients(normal), kNeutral);
    // The hole counts as an entry: one null and three rows make 4, and a stored Normal row would
    // make it 5.
    EXPECT_EQ(table->Levels.size(), 4u);
}

TEST_F(DifficultyTest, WithoutATableEveryDifficultyIsNeutralAndTheWarningComesOnce) {
    StartSaveSystem(nullptr);
    // Read before the first DifficultyData is built, since building one can raise the flag and the
    // expected count below depends on its earlier state.
    const bool shownBefore = DifficultyData::IsMissingConfigWarningShown();
    engine::LogCapture log;
    DifficultyData hard(Difficulties::Hard);
    DifficultyData easy(Difficulties::Easy);
    // Two constructors and this call give three chances to warn, of which at most one may be used.
    easy.SetDifficulty(Difficulties::Hard);

    EXPECT_EQ(Coefficients(hard), kNeutral);
    EXPECT_EQ(Coefficients(easy), kNeutral);
    // Once per process: a test that ran earlier in this process may already have shown it.
    EXPECT_EQ(log.Count(kMissingAsset), shownBefore ? 0 : 1);
    EXPECT_TRUE(DifficultyData::IsMissingConfigWarningShown());
}

// The multipliers come out the same as with a null table, but here the log must stay silent, so
// the two cases are told apart by whether a SaveSystem exists.
TEST_F(DifficultyTest, WithoutASaveSystemCoefficientsAreNeutralWithoutAWarning) {
    engine::LogCapture log;
    DifficultyData data(Difficulties::Hard);
    EXPECT_EQ(Coefficients(data), kNeutral);
    EXPECT_EQ(log.Count(kMissingAsset), 0);
}

TEST_F(DifficultyTest, ARetunedTableReachesAnOldSlotAtItsNextCompletion) {
    auto before = std::make_shared<DifficultySettingsSO>();
    before->Levels = {Row(Difficulties::Hard, 1.3f)};
    SaveSystem* system = StartSaveSystem(before);

    SaveData saved;
    saved.GetSlot(SaveSlotTypes::Slot2)->Difficulty->SetDifficulty(Difficulties::Hard);
    // Makes sure the old 1.3 really is in the slot before it is written out, so the 1.7 at the end
    // can only come from the new table.
    ASSERT_EQ(saved.GetSlot(SaveSlotTypes::Slot2)->Difficulty->NeedsCoef, 1.3f);
    const engine::Json file = SaveDataToJson(saved);

    auto after = std::make_shared<DifficultySettingsSO>();
    after->Levels = {Row(Difficulties::Hard, 1.7f)};
    system->SetDifficultySettings(after);

    SaveData loaded;
    SaveDataFromJson(file, loaded);
    // Runs after the table was swapped. The choice of Hard comes from the file and the numbers
    // from the table now in place: written with 1.3, completed with 1.7.
    loaded.EnsureInitialized();
    const DifficultyData& difficulty = *loaded.GetSlot(SaveSlotTypes::Slot2)->Difficulty;
    EXPECT_EQ(difficulty.Difficulty, Difficulties::Hard);
    EXPECT_TRUE(difficulty.IsDifficultyChoosen);
    EXPECT_EQ(Coefficients(difficulty), Coefficients(*Row(Difficulties::Hard, 1.7f)));
}

TEST_F(DifficultyTest, IsEqualComparesTheChoiceAndNotTheCoefficients) {
    DifficultyData base(Difficulties::Hard);
    // Makes sure the chosen flag is set, since the "chosen flag" case clears it and needs that to
    // be a difference.
    base.SetDifficulty(Difficulties::Hard);

    struct Case {
        const char* name;
        std::function<void(DifficultyData&)> change;
        bool equal;
    };
    const Case cases[] = {
        {"coefficients only", [](DifficultyData& d) { d.NeedsCoef = 3.0f; d.CraftCoef = 0.1f; }, true},
        {"difficulty", [](DifficultyData& d) { d.Difficulty = Difficulties::Easy; }, false},
        {"chosen flag", [](DifficultyData& d) { d.IsDifficultyChoosen = false; }, false},
        {"play mode", [](DifficultyData& d) { d.SetPlaymode(Playmodes::Free); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the listed change the only thing that separates the two
        // objects.
        DifficultyData other = base;
        c.change(other);
        EXPECT_EQ(base.IsEqual(other), c.equal);
        EXPECT_EQ(other.IsEqual(base), c.equal);
    }
}

TEST_F(DifficultyTest, ChoosingCopyingAndThePlayMode) {
    auto table = std::make_shared<DifficultySettingsSO>();
    table->Levels = {Row(Difficulties::Easy, 0.6f)};
    StartSaveSystem(table);

    DifficultyData fresh;
    EXPECT_EQ(fresh.Difficulty, Difficulties::Normal);
    EXPECT_TRUE(fresh.IsStoryMode());
    EXPECT_FALSE(fresh.IsDifficultyChoosen);

    fresh.SetPlaymode(Playmodes::Free);
    EXPECT_TRUE(fresh.IsFreeMode());
    EXPECT_FALSE(fresh.IsDifficultyChoosen);
    // Picking a play mode is not picking a difficulty: the multipliers stay neutral, as this table
    // has no Normal row.
    EXPECT_EQ(Coefficients(fresh), kNeutral);

    fresh.SetDifficulty(Difficulties::Easy);
    EXPECT_TRUE(fresh.IsDifficultyChoosen);
    EXPECT_EQ(fresh.NeedsCoef, 0.6f);

    // A copy takes the choice and reads its multipliers from the table, not from the original.
    DifficultyData tampered = fresh;
    tampered.NeedsCoef = 5.0f;
    DifficultyData copy;
    copy.Copy(tampered);
    // Equal in spite of the 5.0, because multipliers are not compared. The next line is what shows
    // that the copy went back to the table.
    EXPECT_TRUE(copy.IsEqual(fresh));
    EXPECT_EQ(copy.NeedsCoef, 0.6f);
    DifficultyData constructed(tampered);
    EXPECT_EQ(constructed.NeedsCoef, 0.6f);
    // The play mode is part of the choice, so it travels from fresh through tampered into the
    // constructed copy.
    EXPECT_TRUE(constructed.IsFreeMode());
}

// The shipped table: every difficulty has its row, Normal is neutral, Easy is gentler and Hard
// harsher in every multiplier, all within a sane range.
TEST_F(DifficultyTest, ShippedTableOrdersTheDifficulties) {
    auto table = DifficultySettingsSO::Load();
    ASSERT_EQ(table->Levels.size(), 3u);
    auto easy = Coefficients(table->GetSettings(Difficulties::Easy));
    auto normal = Coefficients(table->GetSettings(Difficulties::Normal));
    auto hard = Coefficients(table->GetSettings(Difficulties::Hard));
    EXPECT_EQ(normal, kNeutral);
    // Food value and experience help the player when larger; everything else hurts.
    const std::array<bool, 9> largerIsGentler{false, false, false, false, false, false, true, true, false};
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        for (float v : {easy[i], hard[i]}) {
            EXPECT_GE(v, 0.5f);
            EXPECT_LE(v, 2.0f);
        }
        // The comparisons with 1 are strict, so a multiplier left at 1.0 for Easy or Hard fails.
        // For damage 0.8 and 1.3 would pass; for food the sides swap, so 1.3 and 0.8 would.
        if (largerIsGentler[i]) {
            EXPECT_GT(easy[i], 1.0f);
            EXPECT_LT(hard[i], 1.0f);
        } else {
            EXPECT_LT(easy[i], 1.0f);
            EXPECT_GT(hard[i], 1.0f);
        }
    }
}

}  // namespace
