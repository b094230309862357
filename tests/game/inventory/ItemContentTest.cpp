/*
 * Checks the item definitions the game ships, the reader that builds them from JSON, and the
 * presets, settings and scene objects that refer to items by name. Tests of shipped data demand a
 * read without warnings and then check the rules between fields. Tests of the reader feed it small
 * lists with deliberate mistakes and check both the value that results and the logged message. An
 * item's position in the list matters throughout, because a list can hold null for an entry that
 * could not be read. Log capture has to start before the read it is meant to observe.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventorySettingsSO.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/ItemsList.h"
#include "game/inventory/Misc.h"
#include "game/inventory/PredefinedContainer.h"
#include "game/inventory/QuestItem.h"
#include "game/inventory/Repair.h"
#include "game/inventory/StartInventoryItemsSettings.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/shell/GlobalConstants.h"
#include "tests/game/shell/ShellTest.h"

namespace {

// The second argument is the source name that the reader puts in front of its messages, which is
// why the expected log lines start with test.json and an index.
ItemsContent ParseText(const char* text) { return ItemsContent::Parse(engine::Json::Parse(text), "test.json"); }

// Every warning of the readers, so a test can demand a clean read of the shipped content.
std::vector<std::string> Warnings(const engine::LogCapture& log) {
    std::vector<std::string> out;
    // Whatever is above Info counts, errors included. Comparing the result with an empty list
    // makes a failing test print the messages themselves.
    for (const engine::LogEntry& entry : log.Entries())
        if (entry.level != engine::LogLevel::Info) out.push_back(entry.message);
    return out;
}

// Guards against a number that fits the enum's storage but names no member.
template <class E>
bool Known(E value) {
    return engine::IsEnumMember(value);
}

TEST(ItemContentTest, TheShippedListReadsCleanlyAndEveryDefinitionIsValid) {
    engine::LogCapture log;
    const std::optional<engine::Json> json = engine::LoadContentJson("items.json");
    ASSERT_TRUE(json);
    const ItemsContent content = ItemsContent::Parse(*json, "items.json");
    EXPECT_EQ(Warnings(log), std::vector<std::string>{});
    // As many items as JSON entries: an unreadable entry is kept as null and not skipped, so the
    // loop below has to rule out null itself.
    ASSERT_EQ(content.Items().size(), json->size());

    engine::Localization texts;
    ASSERT_TRUE(texts.LoadDefault());
    // A text counts when the key exists and its English text is neither empty nor the key itself,
    // since a key shown to the player is as bad as no text.
    auto hasText = [&](const std::string& key) {
        return texts.HasKey(key) && !texts.Get(key, "English").empty() && texts.Get(key, "English") != key;
    };

    std::set<std::string> names;
    for (std::size_t i = 0; i < content.Items().size(); ++i) {
        const Item* item = content.Items()[i];
        ASSERT_NE(item, nullptr) << "entry " << i;
        // Adds the item's name to each failure below; without it a failed check in the loop would
        // not say which item is meant.
        SCOPED_TRACE(item->name);
        // insert reports false for a name already seen. Names must be unique because content
        // refers to items by name and a lookup gives one result.
        EXPECT_TRUE(names.insert(item->name).second);
        EXPECT_GE(item->Weight, 0.0f);
        EXPECT_TRUE(Known(item->ItemType));
        EXPECT_NE(item->ItemType, ItemFilterType::None);
        EXPECT_TRUE(hasText(item->LocalizationName)) << item->LocalizationName;
        EXPECT_TRUE(hasText(item->LocalizationDescription)) << item->LocalizationDescription;
        // Misnamed sprites draw as plain rectangles; an item without an icon could never be deleted.
        ASSERT_FALSE(item->Icon.empty());
        // rfind with position 0 matches at the start alone, so this is a test for the prefix
        // "icon:".
        EXPECT_EQ(item->Icon.rfind("icon:", 0), 0u) << item->Icon;
        // The prefix is five characters long, so a sixth means that a name really follows it.
        EXPECT_GT(item->Icon.size(), 5u);
        // The kinds are tried in turn and the first cast that succeeds picks the rules. A failed
        // cast gives null and passes on to the next kind.
        if (auto* cloth = dynamic_cast<const Cloth*>(item)) {
            EXPECT_TRUE(Known(cloth->Type));
            // Wear per minute is worked out by dividing by the days, so zero would leave the
            // garment without a derived loss.
            EXPECT_GT(cloth->DaysToFullDestroy, 0.0f);
            EXPECT_GT(cloth->Temperature, 0.0f);
            EXPECT_TRUE(item->HasCondition);
        } else if (auto* consumable = dynamic_cast<const Consumable*>(item)) {
            EXPECT_TRUE(Known(consumable->Type));
            // Raw food is not eaten: dropped on the character it gives the raw-meat thought, which
            // only the Other group reaches.
            if (consumable->Type == ConsumableTypes::RawMeat) {
                EXPECT_EQ(item->ItemType, ItemFilterType::Other);
            }
        } else if (auto* food = dynamic_cast<const Food*>(item)) {
            EXPECT_TRUE(Known(food->Type));
            EXPECT_TRUE(food->IsStackable);
            EXPECT_GE(food->Calories, 0.0f);
            EXPECT_GE(food->Millilitres, 0.0f);
            // Calories and millilitres may each be zero, as with a pill that heals, but all four
            // together may not.
            EXPECT_GT(food->Calories + food->Millilitres + food->Health + food->Energy, 0.0f) << "restores nothing";
            EXPECT_TRUE(item->ItemType == ItemFilterType::Food || item->ItemType == ItemFilterType::Aid);
        } else if (auto* misc = dynamic_cast<const Misc*>(item)) {
            EXPECT_TRUE(Known(misc->Type));
        } else if (auto* tool = dynamic_cast<const Tool*>(item)) {
            EXPECT_TRUE(Known(tool->ToolType));
            EXPECT_TRUE(item->HasCondition && item->IsHotbarPlaceable);
        } else if (auto* weapon = dynamic_cast<const Weapon*>(item)) {
            EXPECT_TRUE(Known(weapon->WeaponType));
            // Ammunition is of the Weapon kind too, and the group tells the two apart. Arrows must
            // stack and must not name ammunition of their own.
            if (item->ItemType == ItemFilterType::Ammunition) {
                EXPECT_TRUE(item->IsStackable);
                EXPECT_EQ(weapon->Bullet, nullptr);
            } else {
                EXPECT_TRUE(item->HasCondition && item->IsHotbarPlaceable);
                // The loss is written as a negative change: -0.5 wears the weapon, 0 leaves it
                // alone, and a positive number would mend it with each shot.
                EXPECT_LE(weapon->ConditionLossPerShot, 0.0f);
                EXPECT_GT(weapon->Damage, 0.0f);
            }
        } else if (auto* kit = dynamic_cast<const Repair*>(item)) {
            EXPECT_TRUE(Known(kit->WhatICanRepair));
            EXPECT_GT(kit->RepairSize, 0);
            EXPECT_GT(kit->LossPerUse, 0);
        } else if (auto* quest = dynamic_cast<const QuestItem*>(item); quest && item->ItemType == ItemFilterType::Note) {
            // These checks apply to quest items in the Note group, which need a header, a body
            // text and a picture. A quest item of another group passes without them.
            EXPECT_TRUE(hasText(quest->LocalHeaderCode)) << quest->LocalHeaderCode;
            EXPECT_TRUE(hasText(quest->LocalDescCode)) << quest->LocalDescCode;
            EXPECT_FALSE(quest->ItemIcon.empty());
        }
    }
}

// Collects the distinct types found in the shipped list and compares how many there are with the
// size of each enum. A set as large as its enum has every member, provided no unknown value got
// in, which the test above checks.
TEST(ItemContentTest, TheListHoldsEveryKindTheGameAsksFor) {
    const ItemsContent& content = ItemsContent::Game();
    std::set<ConsumableTypes> consumables;
    std::set<FoodTypes> foods;
    std::set<MiscTypes> miscs;
    std::set<ToolTypes> tools;
    // Kept apart because ammunition carries a weapon type as well; in one set, pistol rounds would
    // hide a missing pistol.
    std::set<WeaponTypes> weapons, ammunition;
    std::map<ClothTypes, std::set<int>> clothLevels;
    std::set<ItemFilterType> wearingGroups, repairedGroups;
    bool money = false;
    for (const Item* item : content.Items()) {
        // The shipped list may hold null for an unreadable entry. That failure belongs to the test
        // above, so it is passed over here.
        if (!item) continue;
        if (item->HasCondition) wearingGroups.insert(item->ItemType);
        if (auto* c = dynamic_cast<const Consumable*>(item)) consumables.insert(c->Type);
        if (auto* f = dynamic_cast<const Food*>(item)) foods.insert(f->Type);
        if (auto* m = dynamic_cast<const Misc*>(item)) miscs.insert(m->Type);
        if (auto* t = dynamic_cast<const Tool*>(item)) tools.insert(t->ToolType);
        if (auto* c = dynamic_cast<const Cloth*>(item)) clothLevels[c->Type].insert(c->Level);
        if (auto* r = dynamic_cast<const Repair*>(item)) repairedGroups.insert(r->WhatICanRepair);
        if (item->ItemType == ItemFilterType::Money) money = true;
        auto* w = dynamic_cast<const Weapon*>(item);
        if (!w) continue;
        if (item->ItemType == ItemFilterType::Ammunition) {
            ammunition.insert(w->WeaponType);
            // Ammunition leaves here, before the checks that ask what a weapon fires.
            continue;
        }
        weapons.insert(w->WeaponType);
        SCOPED_TRACE(item->name);
        if (w->WeaponType == WeaponTypes::Knife) {
            // A knife must name no ammunition, while each other weapon has to pass the checks
            // after this block.
            EXPECT_EQ(w->Bullet, nullptr);
            continue;
        }
        // Both bows shoot the bow's arrows.
        const WeaponTypes fed = w->WeaponType == WeaponTypes::CompoundBow ? WeaponTypes::Bow : w->WeaponType;
        // The ammunition must be a definition of the Weapon kind with the matching type: a pistol
        // needs pistol rounds, and a compound bow needs what the bow uses.
        auto* bullet = dynamic_cast<const Weapon*>(w->Bullet);
        ASSERT_NE(bullet, nullptr);
        EXPECT_EQ(bullet->ItemType, ItemFilterType::Ammunition);
        EXPECT_EQ(bullet->WeaponType, fed);
    }
    EXPECT_EQ(consumables.size(), engine::EnumCount<ConsumableTypes>());
    EXPECT_EQ(foods.size(), engine::EnumCount<FoodTypes>());
    EXPECT_EQ(miscs.size(), engine::EnumCount<MiscTypes>());
    EXPECT_EQ(tools.size(), engine::EnumCount<ToolTypes>());
    EXPECT_EQ(weapons.size(), engine::EnumCount<WeaponTypes>());
    // Compared as a whole set, so ammunition for a type outside these four fails as surely as a
    // missing one.
    EXPECT_EQ(ammunition, (std::set<WeaponTypes>{WeaponTypes::Bow, WeaponTypes::Pistol, WeaponTypes::Rifle,
                                                 WeaponTypes::Shotgun}));
    // At least two levels for each place on the body. For a place without garments, operator[]
    // creates an empty set, so the size is 0 and the check fails cleanly.
    for (ClothTypes place : engine::EnumMembers<ClothTypes>())
        EXPECT_GE(clothLevels[place].size(), 2u) << engine::EnumName(place);
    // Every group of the three needs a kit that repairs it.
    for (ItemFilterType group : {ItemFilterType::Instrument, ItemFilterType::Weapon, ItemFilterType::Cloth})
        EXPECT_TRUE(repairedGroups.count(group)) << engine::EnumName(group);
    // The other direction: a kit for a group in which nothing wears could not be used on anything.
    for (ItemFilterType group : repairedGroups) EXPECT_TRUE(wearingGroups.count(group)) << engine::EnumName(group);
    EXPECT_TRUE(money);
}

// Uses a small list to show which values the reader works out and when an authored value wins.
TEST(ItemContentTest, DerivedValuesAreComputedAsTheListIsRead) {
    const ItemsContent content = ParseText(R"([
        {"Kind": "Cloth", "name": "Coat", "ItemType": "Cloth", "Type": "Body", "DaysToFullDestroy": 5},
        {"Kind": "Cloth", "name": "Scarf", "ItemType": "Cloth", "Type": "Head", "LossPerMinute": 2},
        {"Kind": "Food", "name": "Porridge", "ItemType": "Food", "Calories": 1300, "Millilitres": 1200, "Hunger": 9},
        {"Kind": "Food", "name": "Pill", "ItemType": "Aid", "Health": 10}
    ])");
    ASSERT_EQ(content.Items().size(), 4u);
    // Full condition is 100 and five days have 7200 minutes, so the coat loses about 0.0139 a
    // minute.
    EXPECT_FLOAT_EQ(content.Find("Coat")->GetCloth()->LossPerMinute, 100.0f / (5 * 24 * 60));
    EXPECT_FLOAT_EQ(content.Find("Scarf")->GetCloth()->LossPerMinute, 2.0f) << "no days: the authored loss stays";
    const Food* porridge = content.Find("Porridge")->GetFood();
    // The authored Hunger of 9 is overwritten: the share of a day's need comes from the calories
    // alone.
    EXPECT_FLOAT_EQ(porridge->Hunger, 1300.0f / GlobalConstants::HungerNormativeKCal);
    // 1200 ml restore half, so 2400 ml stand for the whole.
    EXPECT_FLOAT_EQ(porridge->Thirst, 0.5f);
    // Without calories the result is a plain zero.
    EXPECT_EQ(content.Find("Pill")->GetFood()->Hunger, 0.0f);

    // The shipped stew: a can of about 400 kcal is about a sixth of a day's food.
    const Food* stew = ItemsContent::Game().Find("Stew")->GetFood();
    // The tolerance accepts 0.15 to 0.17, which leaves room for small changes to the shipped
    // calories.
    EXPECT_NEAR(stew->Hunger, 0.16f, 0.01f);
}

// Feeds the reader seven entries, most of them with a mistake. An entry that cannot be read turns
// into null in its own place; one with a bad field is kept with a fallback value.
TEST(ItemContentTest, ABrokenEntryKeepsItsPlaceSoLaterIdsDoNotMove) {
    engine::LogCapture log;
    const ItemsContent content = ParseText(R"([
        {"Kind": "Tool", "name": "Axe", "ItemType": "Instrument", "ToolType": "Axe"},
        {"Kind": "Spoon", "name": "Spoon"},
        5,
        {"Kind": "Food", "name": "Soup", "Calories": "lots"},
        {"Kind": "Weapon", "name": "Rifle", "ItemType": "Weapon", "WeaponType": "Rifle", "Bullet": "Nothing",
         "Weight": -2},
        {"Kind": "Misc", "name": "Axe", "ItemType": "Instrument", "Type": "Rope"},
        {"Kind": "Consumable", "name": "RawMeat", "ItemType": "Food", "Type": "RawMeat"}
    ])");
    // Still seven after three failures. Dropping them would shift the rifle from index 4 to 1, and
    // a number stored for it would point at something else.
    ASSERT_EQ(content.Items().size(), 7u);
    EXPECT_EQ(content.Items()[1], nullptr);
    EXPECT_EQ(content.Items()[2], nullptr);
    EXPECT_EQ(content.Items()[3], nullptr);
    EXPECT_TRUE(log.Contains("test.json[1]: unknown kind \"Spoon\""));
    EXPECT_TRUE(log.Contains("test.json[2]: not an object"));
    // Text in a number field costs the whole entry, and the message adds the name, since that
    // could still be read.
    EXPECT_TRUE(log.Contains("test.json[3] (Soup)"));

    // Unlike the soup, the rifle survives its two mistakes: the unknown ammunition becomes null
    // and the weight of -2 becomes 0, each with its own message.
    const Weapon* rifle = content.Items()[4]->GetWeapon();
    EXPECT_EQ(rifle->Bullet, nullptr);
    EXPECT_EQ(rifle->Weight, 0.0f);
    EXPECT_TRUE(log.Contains("no item named \"Nothing\" for its ammunition"));
    EXPECT_TRUE(log.Contains("Weight: value -2.0 out of range"));

    // A second Axe: content keeps finding the first; an Instrument that is no tool is reported.
    EXPECT_EQ(content.Find("Axe"), content.Items()[0]);
    EXPECT_TRUE(log.Contains("test.json[5] (Axe): the name is taken"));
    EXPECT_TRUE(log.Contains("group Instrument needs kind Tool, not Misc"));
    EXPECT_TRUE(log.Contains("unknown name \"Rope\""));
    // The food panels read a food's values for anything in the Food group.
    EXPECT_TRUE(log.Contains("test.json[6] (RawMeat): group Food needs kind Food, not Consumable"));
}

// The presets name items of the shipped list, so this also fails when an item is renamed there and
// not in a preset.
TEST(ItemContentTest, TheStartPresetsAndTheSettingsReadCleanly) {
    engine::LogCapture log;
    const StartInventoryItemsPresets presets = StartInventoryItemsPresets::Load();
    const InventorySettingsSO settings = InventorySettingsSO::Load();
    EXPECT_EQ(Warnings(log), std::vector<std::string>{});

    // Both ways into a new game are held to the same rules. The weight and the worn places start
    // afresh for each preset.
    for (const StartInventoryItemsSettings* preset : {&presets.PresetForTutorial, &presets.PresetSkipTutorial}) {
        ASSERT_FALSE(preset->AddedItems.empty());
        float weight = 0.0f;
        std::set<ClothTypes> worn;
        for (const Slot& slot : preset->AddedItems) {
            ASSERT_NE(slot.Item(), nullptr);
            weight += slot.Weight();
            // A stack of an item that does not stack would be one place of several units.
            EXPECT_TRUE(slot.Quantity() == 1 || slot.Item()->IsStackable) << slot.Item()->name;
            if (auto* cloth = dynamic_cast<const Cloth*>(slot.Item())) {
                // The second garment of a type makes insert return false; one body place cannot
                // hold two.
                EXPECT_TRUE(worn.insert(cloth->Type).second) << "two garments for one place";
            }
        }
        // Strictly below the default limit, so a preset that weighs exactly as much fails too.
        EXPECT_LT(weight, InventoryWeightHandler::DefaultMaxWeight) << "a new game starts overloaded";
    }
    // This is the 60 kg cap that the storage tests count up to, so a change in the settings file
    // shows here first.
    EXPECT_EQ(settings.MaxInventoryWeight, 60.0f);
    EXPECT_FALSE(settings.CellSizes.empty());
    EXPECT_FALSE(settings.ContainerCellSizes.empty());
}

// Covers three authored slots: a good one, one that names no known item, and one with numbers out
// of range.
TEST(ItemContentTest, AnAuthoredSlotNamingNoItemStaysEmpty) {
    engine::LogCapture log;
    StartInventoryItemsSettings preset;
    engine::FromJson(engine::Json::Parse(R"({"AddedItems": [
        {"_item": "Axe", "_quantity": 1, "_condition": 55},
        {"_item": "Excalibur"},
        {"_item": "Stew", "_quantity": 0, "_condition": 300}]})"),
                     preset, engine::ReadMode::Settings);
    // The slot with the unknown name stays in the list as an empty one and is reported with its
    // index.
    ASSERT_EQ(preset.AddedItems.size(), 3u);
    EXPECT_EQ(preset.AddedItems[0].Item(), ItemsContent::Game().Find("Axe"));
    EXPECT_FLOAT_EQ(preset.AddedItems[0].Condition(), 55.0f);
    EXPECT_TRUE(preset.AddedItems[1].IsEmpty());
    EXPECT_TRUE(log.Contains("AddedItems[1]: no item named \"Excalibur\""));
    // Quantity 0 is raised to 1 and condition 300 is lowered to 100, so a slot with a valid item
    // does not end up empty or over full.
    EXPECT_EQ(preset.AddedItems[2].Quantity(), 1);
    EXPECT_FLOAT_EQ(preset.AddedItems[2].Condition(), 100.0f);
}

// Scene objects are created here, hence the shell fixture in place of a plain test.
class SceneItemsListTest : public kvtest::ShellTest {};

TEST_F(SceneItemsListTest, ASceneListIsTheGamesContentUnlessSetBeforeItWakes) {
    auto* list = engine::GameObject::Create("ItemsList")->AddComponent<ItemsList>();
    // No list was set on the component, so it takes over the shared content. The vectors hold
    // pointers, and equality means the very same definitions and not copies of them.
    EXPECT_EQ(list->Items(), ItemsContent::Game().Items());
    const Item* stew = ItemsContent::Game().Find("Stew");
    // An id given out by the list must lead back to the same definition.
    EXPECT_EQ(list->GetItem(list->GetItemID(stew)), stew);
}

}  // namespace

namespace {

// A scene passes its own values along with the prefab's name, and the container must come out
// already filled.
TEST_F(SceneItemsListTest, AScenePlacesABoxWithItsAuthoredContents) {
    // Registering comes first, because Instantiate is given nothing but the prefab's name to find
    // it by.
    RegisterInventoryPrefabs();
    engine::LogCapture log;
    engine::GameObject* go = engine::Instantiate("PredefinedContainer", nullptr, engine::Json::Parse(R"({
        "containerType": "Tutorial",
        "slots": [{"_item": "Wood", "_quantity": 3}, {"_item": "Knife", "_condition": 40}, {"_item": "Nothing"}]
    })"));
    auto* box = go->GetComponent<PredefinedContainer>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ContainerType(), ContainerTypes::Tutorial);
    // Three slots are authored and two arrive: a box drops the one naming no item, where a start
    // preset would keep it as an empty slot.
    ASSERT_EQ(box->Slots().size(), 2u);
    EXPECT_EQ(box->Slots()[0]->Item(), ItemsContent::Game().Find("Wood"));
    EXPECT_EQ(box->Slots()[0]->Quantity(), 3);
    // The knife gives no quantity and the wood no condition, so slots may leave out either field.
    EXPECT_FLOAT_EQ(box->Slots()[1]->Condition(), 40.0f);
    EXPECT_TRUE(log.Contains("no item named \"Nothing\""));
}

}  // namespace

// A weapon that would gain condition by shooting is read as one that does not wear, and one that
// names no damage deals none; both are logged with the weapon and the field. A knife fires
// nothing and ammunition has no damage of its own, so neither is reported.
TEST(ItemContentTest, AWeaponsShotFieldsAreCheckedAsTheListIsRead) {
    // Five weapons, of which two are wrong: the pistol's loss is positive and the bow has no
    // damage. The sling's loss of 0 is valid and must not be reported.
    engine::LogCapture log;
    const ItemsContent content = ParseText(R"([
        {"Kind": "Weapon", "name": "Pistol", "ItemType": "Weapon", "WeaponType": "Pistol", "ConditionLossPerShot": 0.8,
         "Damage": 35},
        {"Kind": "Weapon", "name": "Bow", "ItemType": "Weapon", "WeaponType": "Bow", "ConditionLossPerShot": -0.5},
        {"Kind": "Weapon", "name": "Sling", "ItemType": "Weapon", "WeaponType": "Bow", "ConditionLossPerShot": 0,
         "Damage": 5},
        {"Kind": "Weapon", "name": "Knife", "ItemType": "Weapon", "WeaponType": "Knife", "ConditionLossPerShot": 1},
        {"Kind": "Weapon", "name": "Arrow", "ItemType": "Ammunition", "WeaponType": "Bow"}
    ])");
    // 0.8 is read as 0 and not turned into -0.8; the pistol's damage of 35 is untouched by that.
    EXPECT_EQ(content.Find("Pistol")->GetWeapon()->ConditionLossPerShot, 0.0f);
    EXPECT_FLOAT_EQ(content.Find("Pistol")->GetWeapon()->Damage, 35.0f);
    EXPECT_TRUE(log.Contains("Pistol: ConditionLossPerShot 0.8"));
    EXPECT_EQ(content.Find("Bow")->GetWeapon()->Damage, 0.0f);
    EXPECT_FLOAT_EQ(content.Find("Bow")->GetWeapon()->ConditionLossPerShot, -0.5f);
    EXPECT_TRUE(log.Contains("Bow: no Damage"));
    // Exactly the two messages checked above, which also proves that sling, knife and arrow were
    // read in silence.
    EXPECT_EQ(Warnings(log).size(), 2u);
}
