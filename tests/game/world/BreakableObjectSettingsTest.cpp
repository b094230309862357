/*
 * Checks that a breakable object's tuning record is looked up by difficulty and mended by
 * Validate. A known good record is built afresh for each check, and most checks spoil one field of
 * it before validating. Validate resolves item names to items, replaces or drops what it can't
 * use, logs each mend and returns how many it made. The last test runs the game's own records
 * through Load and expects a silent log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/inventory/ItemsContent.h"
#include "game/world/BreakableObjectSettings.h"

namespace {

// A record that needs no mends. The cases below spoil rows and list entries by index, so the order
// here matters: Health[1] is Easy, RestoreHours[1] is Hard, and item 0 with chance 0 is Wood at
// 0.3.
BreakableObjectSettings Pine() {
    BreakableObjectSettings s;
    s.ObjectName = "Object_Pine";
    s.GivenItemNames = {"Wood", "Branch"};
    s.GivenChances = {0.3f, 0.4f};
    // Easy stands second, so a lookup that just took the first row would give 120 instead of 100.
    s.Health = {{Difficulties::Normal, 120}, {Difficulties::Easy, 100}, {Difficulties::Hard, 150}};
    // Normal is left out so that asking for it exercises the fallback to the first row, 24 hours.
    s.RestoreHours = {{Difficulties::Easy, 24}, {Difficulties::Hard, 72}};
    s.TargetInstrumentName = "Axe";
    s.TargetDamage = 20.0f;
    s.OtherDamage = 5.0f;
    s.TargetInstrumentConditionLoss = 1;
    s.OtherInstrumentConditionLoss = 2;
    return s;
}

// Rows are found by difficulty wherever they stand; a difficulty without a row takes the first.
TEST(BreakableObjectSettingsTest, RowsAreFoundByDifficultyElseTheFirstRowCounts) {
    BreakableObjectSettings s = Pine();
    engine::LogCapture log;
    EXPECT_EQ(s.Validate("Pine"), 0);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(s.GetHealth(Difficulties::Easy), 100);
    EXPECT_EQ(s.GetHealth(Difficulties::Hard), 150);
    EXPECT_EQ(s.GetRestoreHours(Difficulties::Hard), 72);
    EXPECT_EQ(s.GetRestoreHours(Difficulties::Normal), 24);  // no Normal row: the first one
    const ItemsContent& items = ItemsContent::Game();
    // Compares pointers: the names must resolve to the very items the shared content holds, not to
    // equal copies.
    EXPECT_EQ(s.GivenItems, (std::vector<const Item*>{items.Find("Wood"), items.Find("Branch")}));
    EXPECT_EQ(s.TargetIntrument, items.Find("Axe"));
}

// Content mistakes never stop the game: each is logged with the record and the field, and the
// field takes a usable default.
TEST(BreakableObjectSettingsTest, UnusableFieldsAreLoggedByRecordAndFieldAndReplaced) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table can't capture anything; they work
        // only on the record passed in.
        void (*spoil)(BreakableObjectSettings&);
        const char* logged;
        void (*check)(const BreakableObjectSettings&);
    };
    const Case cases[] = {
        {"no health row", [](BreakableObjectSettings& s) { s.Health.clear(); }, "Pine.Health:",
         [](const BreakableObjectSettings& s) {
             ASSERT_EQ(s.Health.size(), 1u);
             // The Hard row held 150 before the clear, so 100 can come only from the single
             // replacement row, reached by the first-row fallback.
             EXPECT_EQ(s.GetHealth(Difficulties::Hard), 100);
         }},
        {"no restore row", [](BreakableObjectSettings& s) { s.RestoreHours.clear(); }, "Pine.RestoreHours:",
         [](const BreakableObjectSettings& s) { EXPECT_EQ(s.GetRestoreHours(Difficulties::Easy), 24); }},
        {"a health of 0", [](BreakableObjectSettings& s) { s.Health[1].Health = 0; }, "Pine.Health[1]:",
         [](const BreakableObjectSettings& s) { EXPECT_EQ(s.GetHealth(Difficulties::Easy), 100); }},
        {"negative restore hours", [](BreakableObjectSettings& s) { s.RestoreHours[1].RestoreHours = -5; },
         "Pine.RestoreHours[1]:",
         [](const BreakableObjectSettings& s) { EXPECT_EQ(s.GetRestoreHours(Difficulties::Hard), 24); }},
        {"more chances than items", [](BreakableObjectSettings& s) { s.GivenChances.push_back(0.2f); },
         "Pine.GivenChances:",
         [](const BreakableObjectSettings& s) {
             EXPECT_EQ(s.GivenItems.size(), 2u);
             // Three chances for two items: the surplus 0.2 is cut, and both items stay.
             EXPECT_EQ(s.GivenChances.size(), 2u);
         }},
        {"more items than chances", [](BreakableObjectSettings& s) { s.GivenChances.pop_back(); },
         "Pine.GivenChances:",
         [](const BreakableObjectSettings& s) {
             // Guards the index below. A failed ASSERT leaves only this lambda, so the loop goes
             // on to the next case.
             ASSERT_EQ(s.GivenItems.size(), 1u);
             EXPECT_EQ(s.GivenItems[0]->name, "Wood");
         }},
        {"an unknown item", [](BreakableObjectSettings& s) { s.GivenItemNames[0] = "Driftwood"; }, "Pine.GivenItems[0]:",
         [](const BreakableObjectSettings& s) {
             ASSERT_EQ(s.GivenItems.size(), 1u);  // dropped with its own chance, the rest stay paired
             EXPECT_EQ(s.GivenItems[0]->name, "Branch");
             EXPECT_EQ(s.GivenChances, std::vector<float>{0.4f});
         }},
        {"a NaN chance", [](BreakableObjectSettings& s) { s.GivenChances[1] = std::nanf(""); }, "Pine.GivenChances[1]:",
         [](const BreakableObjectSettings& s) { EXPECT_EQ(s.GivenChances[1], 0.0f); }},
        {"a negative damage", [](BreakableObjectSettings& s) { s.TargetDamage = -3.0f; }, "Pine.TargetDamage:",
         [](const BreakableObjectSettings& s) { EXPECT_EQ(s.TargetDamage, 0.0f); }},
        {"a negative wear", [](BreakableObjectSettings& s) { s.OtherInstrumentConditionLoss = -1; },
         "Pine.OtherInstrumentConditionLoss:",
         [](const BreakableObjectSettings& s) { EXPECT_EQ(s.OtherInstrumentConditionLoss, 0); }},
        {"an unknown tool", [](BreakableObjectSettings& s) { s.TargetInstrumentName = "Chainsaw"; }, "Pine.TargetIntrument:",
         [](const BreakableObjectSettings& s) { EXPECT_EQ(s.TargetIntrument, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew on each pass, because both the spoiling and Validate change the record.
        BreakableObjectSettings s = Pine();
        c.spoil(s);
        engine::LogCapture log;
        // One spoiled field must count as one mend, even where both paired lists are shortened.
        EXPECT_EQ(s.Validate("Pine"), 1);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("[BreakableObjectSettings] ") + c.logged));
        c.check(s);
    }
}

// Every kind the game places reads cleanly from content.
TEST(BreakableObjectSettingsTest, TheGamesRecordsReadWithoutMends) {
    for (const char* name : {"BreakablePine", "BreakableBoulder", "BreakableCrate"}) {
        SCOPED_TRACE(name);
        // Opened before Load, so that any mend made while reading is caught, and anew for each
        // name.
        engine::LogCapture log;
        auto s = BreakableObjectSettings::Load(name);
        EXPECT_TRUE(log.Entries().empty());
        EXPECT_FALSE(s->ObjectName.empty());
        // Items and chances are paired by index, so their lengths must agree.
        EXPECT_EQ(s->GivenItems.size(), s->GivenChances.size());
    }
}

}  // namespace
