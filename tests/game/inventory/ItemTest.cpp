/*
 * Tests item definitions apart from any slot: which kind they admit to, whether they can be
 * dragged, their numbers in the item list, and the damage and food values that depend on the
 * running game. Items built with Make also enter the fixture's list, in order of creation. The
 * damage and food tests first start a game, because the difficulty's factors come from a
 * SaveSystem and its table, and weapon skills come from a separate component. Without these the
 * factors are 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Food.h"
#include "game/inventory/Misc.h"
#include "game/inventory/Money.h"
#include "game/inventory/QuestItem.h"
#include "game/inventory/Repair.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/difficulty/DifficultySettingsSO.h"
#include "game/shell/save/SaveSystem.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using kvtest::InventoryTest;

// Every kind answers the accessor of its own kind and GetItem with itself, a tool and a weapon say
// "not me" to each other's, and every other accessor is a programming error.
TEST_F(InventoryTest, KindAccessorsAnswerOnlyForTheirOwnKind) {
    // The order must match the accessor table below: the loop takes equal positions as an item's
    // own kind.
    const std::vector<const Item*> kinds = {Make<Tool>("t"),  Make<Misc>("m"),   Make<Consumable>("c"),
                                            Make<Food>("f"),  Make<Cloth>("cl"), Make<Weapon>("w"),
                                            Make<Repair>("r"), Make<Money>("mo"), Make<QuestItem>("q")};
    using Accessor = std::function<const void*(const Item*)>;
    // The accessors return different pointer types; turning each into const void* lets one
    // function type hold them all.
    const std::vector<std::pair<const char*, Accessor>> accessors = {
        {"GetTool", [](const Item* i) -> const void* { return i->GetTool(); }},
        {"GetMisc", [](const Item* i) -> const void* { return i->GetMisc(); }},
        {"GetConsumable", [](const Item* i) -> const void* { return i->GetConsumable(); }},
        {"GetFood", [](const Item* i) -> const void* { return i->GetFood(); }},
        {"GetCloth", [](const Item* i) -> const void* { return i->GetCloth(); }},
        {"GetWeapon", [](const Item* i) -> const void* { return i->GetWeapon(); }},
        {"GetRepair", [](const Item* i) -> const void* { return i->GetRepair(); }},
        {"GetMoney", [](const Item* i) -> const void* { return i->GetMoney(); }},
        {"GetQuest", [](const Item* i) -> const void* { return i->GetQuest(); }},
    };
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const Item* item = kinds[k];
        EXPECT_EQ(item->GetItem(), item) << item->name;
        // Nine kinds and nine accessors make 81 pairs: 9 answer with the item, 2 with null and the
        // other 70 throw.
        for (std::size_t a = 0; a < accessors.size(); ++a) {
            const auto& [accessorName, accessor] = accessors[a];
            // Positions 0 and 5 are the tool and the weapon in both lists. Moving an entry means
            // changing these numbers, and the indices after the loop too.
            const bool toolAskedForWeapon = k == 0 && a == 5;
            const bool weaponAskedForTool = k == 5 && a == 0;
            if (a == k)
                EXPECT_EQ(accessor(item), item) << item->name << " " << accessorName;
            else if (toolAskedForWeapon || weaponAskedForTool)
                EXPECT_EQ(accessor(item), nullptr) << item->name << " " << accessorName;
            else
                EXPECT_THROW(accessor(item), NotImplementedError) << item->name << " " << accessorName;
        }
    }
    EXPECT_TRUE(kinds[5]->IsWeapon());
    EXPECT_FALSE(kinds[0]->IsWeapon());
}

TEST_F(InventoryTest, ItemsThatStayPutCannotBeDragged) {
    struct Case {
        ItemFilterType group;
        bool isQuestItem;
        bool cantBeDragged;
    };
    // Notes, quest items and vinyl records stay put by their group alone. The quest flag pins an
    // item of any other group too: Other can be dragged without it and not with it.
    const Case cases[] = {
        {ItemFilterType::Note, false, true},         {ItemFilterType::QuestItems, false, true},
        {ItemFilterType::VinylRecord, false, true},  {ItemFilterType::Money, false, false},
        {ItemFilterType::Other, false, false},       {ItemFilterType::Other, true, true},
        {ItemFilterType::Instrument, false, false},
    };
    for (const Case& c : cases) {
        // The class is Misc throughout, so a difference in the answers comes from the group or the
        // flag.
        Misc* item = Make<Misc>("x", c.group);
        item->IsQuestItem = c.isQuestItem;
        EXPECT_EQ(item->CantBeDragged(), c.cantBeDragged)
            << engine::EnumName(c.group) << " quest=" << c.isQuestItem;
    }
    // The money kind too: money is picked up or dragged into the wallet.
    EXPECT_FALSE(Make<Money>("coins", ItemFilterType::Money, true, 0.0f)->CantBeDragged());
}

TEST_F(InventoryTest, TheListNumbersItsItemsAndNamesTheOnesItLacks) {
    Tool* axe = Make<Tool>("Axe", ItemFilterType::Instrument);
    Food* stew = Make<Food>("Stew", ItemFilterType::Food, true);
    Tool stranger;
    stranger.LocalizationName = "Item_Stranger";

    // Numbers start at 0 and follow the order of creation, and GetItem turns a number back into
    // the item.
    EXPECT_EQ(list->GetItemID(axe), 0);
    EXPECT_EQ(list->GetItemID(stew), 1);
    EXPECT_EQ(list->GetItem(1), stew);
    // Both ends out of range give null: with two items the valid numbers are 0 and 1. The -1 that
    // GetItemID returns for an unknown item therefore leads back to null.
    EXPECT_EQ(list->GetItem(-1), nullptr);
    EXPECT_EQ(list->GetItem(2), nullptr);

    // The capture has to exist before the failing lookup, or the message would be missed.
    engine::LogCapture log;
    EXPECT_EQ(list->GetItemID(&stranger), -1);
    EXPECT_TRUE(log.Contains("Добавьте предмет Item_Stranger в ItemsList!"));
    // Emptied so that the next check sees the null lookup alone, which returns the same -1 but
    // logs nothing.
    log.Clear();
    EXPECT_EQ(list->GetItemID(nullptr), -1);
    EXPECT_TRUE(log.Entries().empty());
}

// The running game's difficulty and skills, as the player's damage and food read them. The slot's
// multipliers are read again from the difficulty table at every access, so the table is set.
class RunningGameTest : public InventoryTest {
protected:
    // Can be called again within a test: the SaveSystem is created the first time and kept, while
    // the table is replaced, so the new factors hold from then on.
    void StartGame(float damage, float food) {
        if (!system) system = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        auto table = std::make_shared<DifficultySettingsSO>();
        auto row = std::make_shared<DifficultyLevelSettings>();
        // The row takes the difficulty the game is currently set to; a row for another level would
        // not be the one looked up.
        row->Difficulty = system->Difficulty()->Difficulty;
        row->DamageCoefficient = damage;
        row->FoodCoefficient = food;
        table->Levels = {row};
        system->SetDifficultySettings(table);
    }

    SaveSystem* system = nullptr;
};

// The skill levels are another subsystem's; a raised archery and firearm skill is all these need.
class RaisedSkills : public SkillSystem {
public:
    // Three different factors, so a weapon that read the wrong family's skill would give a wrong
    // number.
    float MeleeDamageCoef() const override { return 1.1f; }
    float BowDamageCoef() const override { return 1.5f; }
    float ShootDamageCoef() const override { return 2.0f; }
};

TEST_F(RunningGameTest, DamageFollowsDifficultyAndTheWeaponFamilysSkillButNotForTheCompoundBow) {
    // All weapons share damage 40 and cloth damage 8 and differ by type, so the type alone
    // explains different results.
    auto weapon = [&](WeaponTypes type) {
        Weapon* w = Make<Weapon>(std::string(engine::EnumName(type)), ItemFilterType::Weapon);
        w->WeaponType = type;
        w->Damage = 40.0f;
        w->ClothDamage = 8.0f;
        return w;
    };
    Weapon* knife = weapon(WeaponTypes::Knife);
    Weapon* bow = weapon(WeaponTypes::Bow);
    Weapon* rifle = weapon(WeaponTypes::Rifle);
    Weapon* compound = weapon(WeaponTypes::CompoundBow);

    // Without a running game every factor is 1.
    EXPECT_FLOAT_EQ(bow->GetDamage(), 40.0f);

    StartGame(1.25f, 1.0f);
    engine::GameObject::Create("Skills")->AddComponent<RaisedSkills>();
    // Difficulty divides and skill multiplies: 40 / 1.25 = 32, then 35.2 for the knife, 48 for the
    // bow and 64 for the rifle. The compound bow stays at 32.
    EXPECT_FLOAT_EQ(knife->GetDamage(), 40.0f / 1.25f * 1.1f);
    EXPECT_FLOAT_EQ(bow->GetDamage(), 40.0f / 1.25f * 1.5f);
    EXPECT_FLOAT_EQ(rifle->GetDamage(), 40.0f / 1.25f * 2.0f);
    EXPECT_FLOAT_EQ(compound->GetDamage(), 40.0f / 1.25f);
    EXPECT_FLOAT_EQ(compound->GetClothDamage(), 8.0f / 1.25f);

    // A table with no damage factor divides by a tiny number, never by 0.
    StartGame(0.0f, 1.0f);
    EXPECT_FLOAT_EQ(compound->GetDamage(), 40.0f / 0.0001f);
    // The bow's skill of 1.5 is absent here: cloth damage follows the difficulty alone.
    EXPECT_FLOAT_EQ(bow->GetClothDamage(), 8.0f / 0.0001f);
}

TEST_F(RunningGameTest, FoodRestoresItsValuesTimesTheDifficultysFoodFactor) {
    Food* tea = Make<Food>("Tea", ItemFilterType::Food, true);
    tea->Temperature = 0.2f;
    tea->Energy = 0.1f;
    tea->Thirst = 0.3f;
    tea->Hunger = 0.05f;
    tea->Health = 4.0f;
    // Damage is left at 1 and food set to 0.8, so thirst 0.3 becomes 0.24 and health 4 becomes
    // 3.2.
    StartGame(1.0f, 0.8f);

    EXPECT_FLOAT_EQ(tea->GetValue(NeedTypes::Temperature), 0.2f * 0.8f);
    EXPECT_FLOAT_EQ(tea->GetValue(NeedTypes::Energy), 0.1f * 0.8f);
    EXPECT_FLOAT_EQ(tea->GetValue(NeedTypes::Thirst), 0.3f * 0.8f);
    EXPECT_FLOAT_EQ(tea->GetValue(NeedTypes::Hunger), 0.05f * 0.8f);
    // A number that stands for none of the needs above yields 0 instead of an error.
    EXPECT_EQ(tea->GetValue(static_cast<NeedTypes>(7)), 0.0f);
    EXPECT_FLOAT_EQ(tea->GetHealthValue(), 4.0f * 0.8f);
    // The raw values are the asset's own.
    EXPECT_FLOAT_EQ(tea->ThirstValue(), 0.3f);
}

}  // namespace
