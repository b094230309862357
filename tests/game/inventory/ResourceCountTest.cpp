/*
 * Exercises ResourceCountHandler, which answers questions about a list of slots: how many units of
 * a kind there are, whether a tool, weapon, garment or kit is present, and what the food adds up
 * to. The handler is given the slots on every call, so a test fills the fixture's list with Put()
 * and then asks. Items are matched by their class and type fields, not by name or object. Empty
 * slots have to be passed over by every query.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/inventory/Cloth.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Food.h"
#include "game/inventory/Misc.h"
#include "game/inventory/Repair.h"
#include "game/inventory/ResourceCountHandler.h"
#include "game/inventory/Slot.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "tests/game/inventory/InventoryTest.h"

namespace kvtest {
namespace {

class ResourceCountTest : public InventoryTest {
protected:
    // Each call makes a new item, so two stacks from here share no item object and can only be
    // added together through WeaponType and the ammunition filter.
    Weapon* Arrows(WeaponTypes forWeapon = WeaponTypes::Bow) {
        auto* w = Make<Weapon>("Arrow", ItemFilterType::Ammunition, true, 0.05f);
        w->WeaponType = forWeapon;
        return w;
    }
    // The three values are for one unit. The food stacks by default, which the totals require; a
    // test that wants otherwise clears IsStackable afterwards.
    Food* MakeFood(const char* name, FoodTypes type, float hunger, float thirst, float health) {
        auto* f = Make<Food>(name, ItemFilterType::Food, true, 0.3f);
        f->Type = type;
        f->Hunger = hunger;
        f->Thirst = thirst;
        f->Health = health;
        return f;
    }
    // Every call appends a slot of its own and merges nothing, so the same kind can lie in several
    // stacks.
    void Put(const Item* item, int quantity, float condition = 100.0f) {
        slots.push_back(std::make_shared<Slot>(item, quantity, condition));
    }

    ResourceCountHandler counter;
    ResourceCountHandler::Slots slots;
};

TEST_F(ResourceCountTest, BothBowsCountTheSameArrowsAcrossStacks) {
    Put(Arrows(), 12);
    Put(Arrows(), 3);
    auto* bullets = Make<Weapon>("RifleBullet", ItemFilterType::Ammunition, true);
    bullets->WeaponType = WeaponTypes::Rifle;
    Put(bullets, 20);
    auto* bow = Make<Weapon>("Bow", ItemFilterType::Weapon, false);
    bow->WeaponType = WeaponTypes::Bow;
    Put(bow, 1);
    slots.push_back(std::make_shared<Slot>());  // an empty place is skipped
    // The list may also hold a null pointer, which has to be passed over like the empty slot.
    slots.push_back(nullptr);

    // 12 + 3 = 15: the bow in the list adds nothing, although it has the same WeaponType. Asking
    // for the compound bow also finds arrows marked Bow.
    EXPECT_EQ(counter.GetAmmoCount(slots, WeaponTypes::Bow), 15);
    EXPECT_EQ(counter.GetAmmoCount(slots, WeaponTypes::CompoundBow), 15);
    EXPECT_EQ(counter.GetAmmoCount(slots, WeaponTypes::Rifle), 20);
    EXPECT_EQ(counter.GetAmmoCount(slots, WeaponTypes::Pistol), 0);
    // The bow itself is a weapon, not ammunition.
    EXPECT_TRUE(counter.HasWeapon(slots, WeaponTypes::Bow));
    // The 20 bullets carry the Rifle type, but ammunition does not count as having the weapon.
    EXPECT_FALSE(counter.HasWeapon(slots, WeaponTypes::Rifle));
}

TEST_F(ResourceCountTest, CountsOnlyStackingItemsOfTheExactKind) {
    auto* wood = Make<Consumable>("Wood", ItemFilterType::Other, true);
    wood->Type = ConsumableTypes::Wood;
    // Same type as the stack of wood but not stackable, so the count below is 4 and not 5.
    auto* singleWood = Make<Consumable>("Log", ItemFilterType::Other, false);
    singleWood->Type = ConsumableTypes::Wood;
    auto* battery = Make<Misc>("Battery", ItemFilterType::Other, true);
    battery->Type = MiscTypes::Battery;
    Put(wood, 4);
    Put(singleWood, 1);
    Put(battery, 2);
    // Food lies in the same list as consumables and misc items, and each count has to pick out its
    // own class.
    Put(MakeFood("Stew", FoodTypes::Stew, 0.3f, 0.0f, 0.0f), 5);

    EXPECT_EQ(counter.GetConsumableCount(slots, ConsumableTypes::Wood), 4);
    EXPECT_EQ(counter.GetConsumableCount(slots, ConsumableTypes::Stone), 0);
    EXPECT_EQ(counter.GetMiscCount(slots, MiscTypes::Battery), 2);
    EXPECT_EQ(counter.GetFoodCount(slots, FoodTypes::Stew), 5);
    EXPECT_EQ(counter.GetFoodCount(slots, FoodTypes::Water), 0);
}

TEST_F(ResourceCountTest, PresenceOfToolsClothesAndRepairKits) {
    auto* axe = Make<Tool>("Axe", ItemFilterType::Instrument);
    axe->ToolType = ToolTypes::Axe;
    auto* jacket = Make<Cloth>("Jacket", ItemFilterType::Cloth);
    jacket->Type = ClothTypes::Body;
    jacket->Level = 2;
    auto* kit = Make<Repair>("ToolKit", ItemFilterType::Repair);
    kit->WhatICanRepair = ItemFilterType::Instrument;
    // A worn axe at 40 still counts as present.
    Put(axe, 1, 40.0f);
    Put(jacket, 1);
    Put(kit, 1);

    EXPECT_TRUE(counter.HasTool(slots, ToolTypes::Axe));
    EXPECT_FALSE(counter.HasTool(slots, ToolTypes::Torch));
    EXPECT_TRUE(counter.HasClothes(slots, ClothTypes::Body));
    EXPECT_FALSE(counter.HasClothes(slots, ClothTypes::Legs));
    // The jacket is level 2: it meets a demand for 2 and fails one for 3.
    EXPECT_TRUE(counter.HasClothesLevel(slots, ClothTypes::Body, 2));
    EXPECT_FALSE(counter.HasClothesLevel(slots, ClothTypes::Body, 3));
    // The match is on WhatICanRepair, not on the kit's own filter, which is Repair.
    EXPECT_TRUE(counter.HasRepairKit(slots, ItemFilterType::Instrument));
    EXPECT_FALSE(counter.HasRepairKit(slots, ItemFilterType::Cloth));
}

// Every unit of a stack counts: three cans hold three cans' worth, not one.
TEST_F(ResourceCountTest, FoodTotalsCountEveryUnitOfAStack) {
    Put(MakeFood("Beans", FoodTypes::Beans, 0.3f, 0.05f, 0.0f), 3);
    // 3 x 0.3 = 0.9 hunger and 3 x 0.05 = 0.15 thirst. The comparisons allow for float rounding,
    // since the sums are built up from parts.
    EXPECT_FLOAT_EQ(counter.GetOverallHunger(slots), 0.9f);
    EXPECT_FLOAT_EQ(counter.GetOverallThirst(slots), 0.15f);

    Put(MakeFood("Berries", FoodTypes::Berries, 0.1f, 0.02f, 0.0f), 2);
    // The bandage is food with health only: 2 x 0.25 = 0.5 goes to the aid total, and hunger and
    // thirst do not move.
    Put(MakeFood("Bandage", FoodTypes::Bandage, 0.0f, 0.0f, 0.25f), 2);
    auto* singleCan = MakeFood("Can", FoodTypes::CannedFish, 0.4f, 0.0f, 0.0f);
    singleCan->IsStackable = false;
    Put(singleCan, 1);  // only stacking food is counted
    // The berries add 2 x 0.1 = 0.2. The single can would add another 0.4 if it were counted.
    EXPECT_FLOAT_EQ(counter.GetOverallHunger(slots), 0.9f + 0.2f);
    EXPECT_FLOAT_EQ(counter.GetOverallThirst(slots), 0.15f + 0.04f);
    EXPECT_FLOAT_EQ(counter.GetOverallAid(slots), 0.5f);
}

TEST_F(ResourceCountTest, AnEmptyInventoryHoldsNothing) {
    // The list is not bare but holds one slot without an item, so each query has to cope with a
    // missing item and not just with a loop that never runs.
    slots.push_back(std::make_shared<Slot>());
    EXPECT_EQ(counter.GetConsumableCount(slots, ConsumableTypes::Wood), 0);
    EXPECT_EQ(counter.GetFoodCount(slots, FoodTypes::Water), 0);
    EXPECT_EQ(counter.GetAmmoCount(slots, WeaponTypes::Bow), 0);
    EXPECT_EQ(counter.GetMiscCount(slots, MiscTypes::Key), 0);
    EXPECT_FALSE(counter.HasWeapon(slots, WeaponTypes::Knife));
    EXPECT_FALSE(counter.HasTool(slots, ToolTypes::Axe));
    EXPECT_FALSE(counter.HasClothes(slots, ClothTypes::Body));
    EXPECT_FALSE(counter.HasClothesLevel(slots, ClothTypes::Body, 1));
    EXPECT_FALSE(counter.HasRepairKit(slots, ItemFilterType::Instrument));
    // Nothing is added to the starting 0, so exact comparison is right here.
    EXPECT_EQ(counter.GetOverallHunger(slots), 0.0f);
    EXPECT_EQ(counter.GetOverallThirst(slots), 0.0f);
    EXPECT_EQ(counter.GetOverallAid(slots), 0.0f);
}

}  // namespace
}  // namespace kvtest
