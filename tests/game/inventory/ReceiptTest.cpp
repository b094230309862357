/*
 * Covers recipes from arithmetic to content: craft durations, resource counts under the skill, the
 * parsing of recipe JSON and the recipes the game ships. The first two tests give plain numbers to
 * the calculations. The parsing tests resolve item names against an ItemsContent, so the items
 * have to be read before the recipes. Parsing reports a bad entry in the log and carries on, which
 * is why a LogCapture runs alongside and Warnings() picks out its messages.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"
#include "game/inventory/Food.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/Receipt.h"
#include "game/inventory/ReceiptsContent.h"
#include "game/progression/SkillSystem.h"

namespace {

// Keeps the messages above Info in the order they were logged, errors as well as warnings. The
// tests match them by index.
std::vector<std::string> Warnings(const engine::LogCapture& log) {
    std::vector<std::string> out;
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level != engine::LogLevel::Info) out.push_back(entry.message);
    return out;
}

// The duration is minutes x count x difficulty, less 5% for each workbench level, divided by the
// skill. A part minute becomes a whole one: 10 x 0.95 = 9.5 gives 10. At level 25 the workbench
// factor would be 1 - 1.25 = -0.25, so it is held at 0. Single precision matters for the skill of
// 0: 1 / 0.0001 is exactly 10000 as a float but a hair more in double, which rounding up would
// turn into 10001.
TEST(ReceiptTest, CraftDurationFollowsTheWorkbenchTheDifficultyAndTheSkillInSinglePrecision) {
    struct Case {
        const char* name;
        int minutes, count, level;
        float skill, difficulty;
        int expected;
    };
    const Case cases[] = {
        {"the worked example: 0.9 x 90 x 1 / 1.25 = 64.8", 30, 3, 2, 1.25f, 1.0f, 65},
        {"no factors", 30, 1, 0, 1.0f, 1.0f, 30},
        {"level 20 saves all of it", 30, 3, 20, 1.0f, 1.0f, 0},
        {"level 25 does not go negative", 600, 5, 25, 1.0f, 1.0f, 0},
        {"a count below 1 is one craft", 30, 0, 0, 1.0f, 1.0f, 30},
        {"negative minutes are none", -30, 2, 0, 1.0f, 1.0f, 0},
        {"no minutes at all", 0, 4, 0, 1.0f, 1.0f, 0},
        {"hard difficulty lengthens", 40, 2, 0, 1.0f, 1.25f, 100},
        {"a skill of 0 divides by 0.0001", 1, 1, 0, 0.0f, 1.0f, 10000},
        {"a part minute is a whole one", 10, 1, 1, 1.0f, 1.0f, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Receipt::CraftDurationMinutes(c.minutes, c.count, c.level, 0.05f, c.skill, c.difficulty), c.expected)
            << c.name;

    // One craft for the fire's cap: no workbench, no count, and never 0.
    EXPECT_EQ(Receipt::SingleCraftDurationMinutes(0, 1.0f, 1.0f), 1);
    // The arguments are minutes, skill and difficulty: 30 / 1.25 = 24, and 25 x 0.75 = 18.75
    // becomes 19.
    EXPECT_EQ(Receipt::SingleCraftDurationMinutes(40, 1.0f, 1.0f), 40);
    EXPECT_EQ(Receipt::SingleCraftDurationMinutes(30, 1.25f, 1.0f), 24);
    EXPECT_EQ(Receipt::SingleCraftDurationMinutes(25, 1.0f, 0.75f), 19);

    // Without a skill or a save service both factors are 1.
    Receipt receipt;
    receipt.CraftMinutes = 30;
    // Three crafts at workbench level 2: 30 x 3 x 0.9 = 81.
    EXPECT_EQ(receipt.GetCraftDurationMinutes(3, 2, 0.05f), 81);
    EXPECT_EQ(receipt.GetSingleCraftDurationMinutes(), 30);
}

TEST(ReceiptTest, TheSkillLowersResourceCountsRoundingHalvesToEvenAndNeverBelowOne) {
    // The count is divided by the skill and then rounded. Halves go to the even neighbour, so 2.5
    // falls to 2 while 3.5 rises to 4. The 0.25 would round to 0 and is lifted to 1, so no
    // resource becomes free. A skill of 0 is replaced by 0.0001, hence 2 / 0.0001 = 20000.
    EXPECT_EQ(SkillSystem::TargetCount(3, 1.0f), 3);
    EXPECT_EQ(SkillSystem::TargetCount(3, 1.25f), 2);  // 2.4
    EXPECT_EQ(SkillSystem::TargetCount(5, 2.0f), 2);   // 2.5
    EXPECT_EQ(SkillSystem::TargetCount(7, 2.0f), 4);   // 3.5
    EXPECT_EQ(SkillSystem::TargetCount(1, 4.0f), 1);   // 0.25
    EXPECT_EQ(SkillSystem::TargetCount(2, 0.0f), 20000);

    Receipt receipt;
    receipt.Resources.Counts = {4};
    // The item may be null, since the count is read from Counts alone. An index past the end gives
    // 0 instead of reading outside the list.
    receipt.Resources.Items = {nullptr};
    EXPECT_EQ(receipt.GetResourceCount(0), 4);
    EXPECT_EQ(receipt.GetResourceCount(1), 0);
}

// Only these three names can be resolved. Spear and Flint are absent, so the recipes that use them
// have to be rejected.
const char* kItems = R"([
    {"Kind": "Consumable", "name": "Branch", "Type": "Branch", "IsStackable": true},
    {"Kind": "Consumable", "name": "Stone", "Type": "Stone", "IsStackable": true},
    {"Kind": "Weapon", "name": "Knife", "ItemType": "Weapon", "WeaponType": "Knife"}
])";

TEST(ReceiptTest, RecipesThatWouldMakeOrChargeTheWrongThingAreLeftOutAndTheRestKeepTheirOrder) {
    // The items are read before the capture begins, so the log holds only what the recipes cause.
    const ItemsContent items = ItemsContent::Parse(engine::Json::Parse(kItems), "items.json");
    engine::LogCapture log;
    // The first and last entries are good. Each of the six between has one fault: an unknown
    // result, an unknown resource, lists of unequal length, a count of 0, a text where minutes
    // belong, and a number in place of an object.
    const ReceiptsContent content = ReceiptsContent::Parse(engine::Json::Parse(R"([
        {"Category": "Weapons", "CraftedItem": "Knife", "CraftMinutes": 20,
         "Resources": {"Items": ["Stone", "Branch"], "Counts": [2, 1]}, "IsNeedBonfire": true},
        {"CraftedItem": "Spear", "Resources": {"Items": ["Branch"], "Counts": [2]}},
        {"CraftedItem": "Knife", "Resources": {"Items": ["Branch", "Flint"], "Counts": [1, 1]}},
        {"CraftedItem": "Knife", "Resources": {"Items": ["Branch", "Stone"], "Counts": [1]}},
        {"CraftedItem": "Knife", "Resources": {"Items": ["Branch"], "Counts": [0]}},
        {"CraftedItem": "Knife", "CraftMinutes": "long"},
        7,
        {"CraftedItem": "Branch"}
    ])"),
                                                           "recipes.json", items);
    // A faulty entry is dropped whole and does not end the parsing, so the last recipe moves up to
    // index 1.
    ASSERT_EQ(content.Receipts().size(), 2u);
    const Receipt& knife = *content.Receipts()[0];
    EXPECT_EQ(knife.CraftedItem, items.Find("Knife"));
    EXPECT_EQ(knife.Category, ReceiptCategoryFilter::Weapons);
    EXPECT_EQ(knife.CraftMinutes, 20);
    EXPECT_TRUE(knife.IsNeedBonfire);
    ASSERT_EQ(knife.Resources.Size(), 2u);
    EXPECT_EQ(knife.Resources.Items[0], items.Find("Stone"));
    EXPECT_EQ(knife.Resources.Counts, (std::vector<int>{2, 1}));

    // A new recipe's defaults.
    const Receipt& branch = *content.Receipts()[1];
    EXPECT_EQ(branch.Category, ReceiptCategoryFilter::Tools);
    EXPECT_EQ(branch.CraftItemCount, 1);
    EXPECT_TRUE(branch.Resources.IsEmpty());
    EXPECT_TRUE(branch.CanBeCraftedWithRewarded);
    EXPECT_TRUE(branch.AvailableInBuilding);
    EXPECT_EQ(branch.KnifeConditionLoss, 10);

    const std::vector<std::string> warnings = Warnings(log);
    // One warning for each rejected entry. The index in a message is the position in the JSON
    // array, not among the recipes kept, so a content author can find the entry.
    ASSERT_EQ(warnings.size(), 6u);
    EXPECT_NE(warnings[0].find("recipes.json[1] (Spear): no item named \"Spear\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("\"Flint\""), std::string::npos) << warnings[1];
    EXPECT_NE(warnings[2].find("2 resource items but 1 counts"), std::string::npos) << warnings[2];
    EXPECT_NE(warnings[3].find("asks for 0 units"), std::string::npos) << warnings[3];
    EXPECT_NE(warnings[4].find("recipes.json[5]"), std::string::npos) << warnings[4];
    EXPECT_NE(warnings[5].find("recipes.json[6]: not an object"), std::string::npos) << warnings[5];
}

TEST(ReceiptTest, TheShippedRecipesReadCleanlyAndCoverEveryCategory) {
    // The capture starts before loading, so complaints from reading the content also fail the
    // test.
    engine::LogCapture log;
    const std::optional<engine::Json> json = engine::LoadContentJson("recipes.json");
    ASSERT_TRUE(json);
    const ReceiptsContent content = ReceiptsContent::Parse(*json, "recipes.json", ItemsContent::Game());
    EXPECT_EQ(Warnings(log), std::vector<std::string>{});
    // Parsing leaves bad entries out, so equal sizes prove that every shipped recipe was kept.
    ASSERT_EQ(content.Receipts().size(), json->size());

    engine::Localization texts;
    ASSERT_TRUE(texts.LoadDefault());
    // The craft button shares its key with the interaction at a workbench: a verb fits both.
    EXPECT_EQ(texts.Get("Interaction_Workbench", "English"), "Craft");
    std::map<ReceiptCategoryFilter, int> perCategory;
    // A set, so several recipes for the same building count once. The comparison at the end fails
    // on a missing name as well as on an extra one.
    std::set<std::string> building;
    for (const Receipt* receipt : content.Receipts()) {
        SCOPED_TRACE(receipt->Describe());
        ++perCategory[receipt->Category];
        EXPECT_TRUE(texts.HasKey(receipt->DescriptionCode)) << receipt->DescriptionCode;
        EXPECT_GT(receipt->CraftMinutes, 0);
        EXPECT_GE(receipt->CraftItemCount, 1);
        // Building recipes are the only ones of the Build tab, and they make nothing to carry.
        EXPECT_EQ(receipt->IsBuildedItem, receipt->Category == ReceiptCategoryFilter::Build);
        if (receipt->IsBuildedItem) building.insert(receipt->CraftedItem->name);
        // What is cooked needs a fire.
        if (receipt->CountForCookingAchievement) {
            EXPECT_TRUE(receipt->IsNeedBonfire);
        }
        for (std::size_t i = 0; i < receipt->Resources.Size(); ++i)
            EXPECT_NE(receipt->Resources.Items[i], receipt->CraftedItem) << "a recipe that eats its own result";
    }
    // Goes through the enum and not the map, because a category without recipes has no entry
    // there. The lookup then adds one with 0, and the check fails by name.
    for (ReceiptCategoryFilter category : engine::EnumMembers<ReceiptCategoryFilter>())
        EXPECT_GT(perCategory[category], 0) << engine::EnumName(category);
    EXPECT_EQ(building, (std::set<std::string>{"Bonfire", "Shelter", "SmallCraftedContainer", "LargeCraftedContainer"}));
}

}  // namespace
