/*
 * Checks that inventory contents survive being turned into save records and back. The tests build
 * lists of shared Slot pointers, pass them through SaveInventory, SaveShop or a ContainerData,
 * then hand the records to LoadSlots or LoadClothes and compare the stacks that come out. Some
 * start from JSON text instead, so that out-of-range values meet the checks in FromJson, while
 * faults that depend on the item or its place show up at loading. The last test covers a container
 * that refills itself when enabled. A LogCapture has to exist before the call whose messages a
 * test looks for.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/Container.h"
#include "game/inventory/Food.h"
#include "game/inventory/HotbarSlot.h"
#include "game/inventory/InventorySaveData.h"
#include "game/inventory/PredefinedContainer.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveRecords.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

using Places = std::vector<std::shared_ptr<Slot>>;

// Each place gets a Slot of its own. Filling the vector with copies of one pointer would make all
// places the same object, and a change to one would show in the others.
Places EmptyPlaces(std::size_t count) {
    Places places;
    for (std::size_t i = 0; i < count; ++i) places.push_back(std::make_shared<Slot>());
    return places;
}

// The tests use literal IDs that match the order in which the constructor makes the items: 0 for
// the knife, 1 for the stew. Keep that order when adding an item, or those numbers will name
// something else.
class InventoryRecordsTest : public kvtest::InventoryTest {
protected:
    InventoryRecordsTest() {
        knife = Make<Weapon>("Knife", ItemFilterType::Weapon);
        // The stew is the stacking item of the set: four units of it stay one record, where three
        // knives become three.
        stew = Make<Food>("Stew", ItemFilterType::Food, true, 0.4f);
        axe = Make<Tool>("Axe", ItemFilterType::Instrument);
        hat = Make<Cloth>("Hat", ItemFilterType::Cloth);
        // The garment's type decides which worn place takes it: the hat goes in place 0 and the
        // coat in place 1.
        hat->Type = ClothTypes::Head;
        coat = Make<Cloth>("Coat", ItemFilterType::Cloth);
        coat->Type = ClothTypes::Body;
    }

    Weapon* knife = nullptr;
    Food* stew = nullptr;
    Tool* axe = nullptr;
    Cloth* hat = nullptr;
    Cloth* coat = nullptr;
};

// Items are compared by address, so a loaded stack has to point at the same definition object the
// fixture made, not at an equal copy.
void ExpectStack(const Slot& slot, const Item* item, int quantity, float condition) {
    EXPECT_EQ(slot.Item(), item);
    EXPECT_EQ(slot.Quantity(), quantity);
    EXPECT_FLOAT_EQ(slot.Condition(), condition);
}

TEST_F(InventoryRecordsTest, AnItemThatDoesNotStackIsSavedPerUnitAndComesBackInConsecutivePlaces) {
    Places grid = EmptyPlaces(6);
    // One slot of three knives has to become three records of one unit, and each of them repeats
    // the slot's condition of 45.
    grid[0] = std::make_shared<Slot>(knife, 3, 45.0f);
    InventorySaveData record;
    // The braces pass an array of four null pointers, so saving has to accept worn places that do
    // not exist. The -1 means that no hotbar place is in hand.
    record.SaveInventory(grid, EmptyPlaces(4), {}, -1);

    ASSERT_EQ(record.Inventory.Items.size(), 3u);
    for (const ItemSaveData& unit : record.Inventory.Items) {
        EXPECT_EQ(unit.ID, 0);
        EXPECT_EQ(unit.Amount, 1);
        EXPECT_FLOAT_EQ(unit.Condition, 45.0f);
    }

    Places loaded = EmptyPlaces(6);
    // Records fill places from the front in record order, so the knives that shared place 0 now
    // take places 0, 1 and 2.
    InventorySaveData::LoadSlots<Slot>(record.Inventory, loaded);
    for (int i = 0; i < 3; ++i) ExpectStack(*loaded[i], knife, 1, 45.0f);
    for (int i = 3; i < 6; ++i) EXPECT_TRUE(loaded[i]->IsEmpty()) << i;
}

// A record holds no place number, so a stack's position after loading is its rank among the
// records: stacks from places 0, 5 and 9 come back in 0, 1 and 2.
TEST_F(InventoryRecordsTest, GapsAreNotSavedSoStacksMoveToTheFront) {
    Places grid = EmptyPlaces(12);
    grid[0] = std::make_shared<Slot>(stew, 4, 100.0f);
    grid[5] = std::make_shared<Slot>(axe, 1, 62.5f);
    grid[9] = std::make_shared<Slot>(hat, 1, 30.0f);
    Places hotbar = EmptyPlaces(4);
    hotbar[2] = std::make_shared<HotbarSlot>(axe, 1, 62.5f);
    InventorySaveData record;
    record.SaveInventory(grid, hotbar, {}, 2);
    ASSERT_EQ(record.Inventory.Items.size(), 3u);
    ASSERT_EQ(record.Hotbar.Items.size(), 1u);
    EXPECT_EQ(record.ActiveSlotNumber, 2) << "the hand's place as it was before the gaps were dropped";

    Places loaded = EmptyPlaces(12);
    InventorySaveData::LoadSlots<Slot>(record.Inventory, loaded);
    ExpectStack(*loaded[0], stew, 4, 100.0f);
    ExpectStack(*loaded[1], axe, 1, 62.5f);
    ExpectStack(*loaded[2], hat, 1, 30.0f);
    for (int i = 3; i < 12; ++i) EXPECT_TRUE(loaded[i]->IsEmpty()) << i;

    Places loadedHotbar = EmptyPlaces(4);
    InventorySaveData::LoadSlots<HotbarSlot>(record.Hotbar, loadedHotbar);
    // The destination held plain slots, so the Hotbar type shows that LoadSlots puts new slots of
    // its template type into the list. Pointers to the old slots taken before the call are not the
    // loaded ones.
    EXPECT_EQ(loadedHotbar[0]->SlotType(), SlotTypes::Hotbar);
    ExpectStack(*loadedHotbar[0], axe, 1, 62.5f);
    EXPECT_TRUE(loadedHotbar[2]->IsEmpty());
}

TEST_F(InventoryRecordsTest, AnEmptyWornPlaceRecordsItsOwnConditionAndLoadsEmptyEitherWay) {
    // A record that was never saved has condition 0 in its empty worn places, whereas a saved
    // empty place has 100. Both forms have to load as empty, so emptiness must not be judged by
    // the condition.
    const InventorySaveData fresh;
    for (const ItemSaveData& place : fresh.Clothes) {
        EXPECT_EQ(place.ID, -1);
        EXPECT_EQ(place.Amount, 0);
        EXPECT_EQ(place.Condition, 0.0f);
    }

    // A worn place is linked to the stored slot that holds the same garment, so the test supplies
    // one for the hat and one for the coat.
    auto storedHat = std::make_shared<Slot>(hat, 1, 55.0f);
    auto storedCoat = std::make_shared<Slot>(coat, 1, 80.0f);
    std::array<std::shared_ptr<ClothSlot>, 4> worn;
    for (auto& place : worn) place = std::make_shared<ClothSlot>();
    worn[0]->AddLinkedItem(hat, 1, 55.0f, storedHat);
    worn[1]->AddLinkedItem(coat, 1, 80.0f, storedCoat);
    // Wear is applied before the hat comes off, so that its condition differs from both 55 and
    // 100. The record below must show 100, which proves that nothing of the removed hat lingers.
    worn[0]->ChangeCondition(-5.0f);
    // The hat is taken off.
    worn[0]->Clear();

    InventorySaveData saved;
    saved.SaveInventory(EmptyPlaces(2), EmptyPlaces(2), worn, -1);
    EXPECT_EQ(saved.Clothes[0].ID, -1);
    EXPECT_EQ(saved.Clothes[0].Amount, 0);
    EXPECT_FLOAT_EQ(saved.Clothes[0].Condition, 100.0f);
    EXPECT_EQ(saved.Clothes[1].ID, list->GetItemID(coat));
    EXPECT_EQ(saved.Clothes[1].Amount, 1);
    EXPECT_FLOAT_EQ(saved.Clothes[1].Condition, 80.0f);

    for (const InventorySaveData* record : std::initializer_list<const InventorySaveData*>{&fresh, &saved}) {
        auto places = record->LoadClothes();
        EXPECT_TRUE(places[0]->IsEmpty());
        EXPECT_EQ(places[0]->SlotType(), SlotTypes::Clothes);
        EXPECT_TRUE(places[2]->IsEmpty());
        EXPECT_TRUE(places[3]->IsEmpty());
    }
    // Worn places are saved by index and are not closed up like the grid: the coat returns to
    // place 1 although place 0 is empty.
    ExpectStack(*saved.LoadClothes()[1], coat, 1, 80.0f);
}

TEST_F(InventoryRecordsTest, AnItemTheListLacksIsSavedAsNoneAndAnUnknownIdLoadsAsNothing) {
    // Built directly and not through Make, so the item list does not know this tool and has no ID
    // for it.
    Tool stranger;
    stranger.name = "Stranger";
    stranger.LocalizationName = "Item_Stranger";
    engine::LogCapture log;
    // The unknown item still takes up a record, with ID -1, so the count stays 2 and the stew
    // keeps its position behind it.
    ContainerData saved(Places{std::make_shared<Slot>(&stranger, 1, 90.0f), std::make_shared<Slot>(stew, 2, 100.0f)});
    ASSERT_EQ(saved.Items.size(), 2u);
    EXPECT_EQ(saved.Items[0].ID, -1);
    EXPECT_TRUE(log.Contains("Добавьте предмет Item_Stranger в ItemsList!"));

    ContainerData record;
    // Three cases in one record: an ID beyond the fixture's few items, a good stack, and a known
    // item with no units. A bad record leaves its place empty instead of letting the next one move
    // up, so the stew lands in place 1.
    record.Items = {ItemSaveData(57, 3, 100.0f), ItemSaveData(1, 2, 100.0f), ItemSaveData(1, 0, 100.0f)};
    Places places = EmptyPlaces(3);
    // Drops the messages from saving, so that the checks below can only be met by what loading
    // logs.
    log.Clear();
    InventorySaveData::LoadSlots<Slot>(record, places);
    EXPECT_TRUE(places[0]->IsEmpty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[ItemSaveData] no item with ID 57, loading an empty place"));
    ExpectStack(*places[1], stew, 2, 100.0f);
    EXPECT_TRUE(places[2]->IsEmpty()) << "a stack of no units is no stack";
    EXPECT_TRUE(log.Contains("Stew saved without units"));

    // More records than places: the rest is dropped, never written past the end.
    log.Clear();
    Places one = EmptyPlaces(1);
    InventorySaveData::LoadSlots<Slot>(record, one);
    EXPECT_EQ(one.size(), 1u);
    EXPECT_TRUE(log.Contains("3 saved stacks for 1 places"));
}

TEST_F(InventoryRecordsTest, UnsafeValuesFromTheFileAreLoggedAndReplaced) {
    // Each entry breaks a different rule: a negative amount, a condition above 100, an ID below
    // -1, and a huge amount of an item that does not stack. The list of clothes is one entry
    // short, and the hand's number is negative.
    const engine::Json file = engine::Json::Parse(R"({
        "Inventory": {"Items": [{"ID": 1, "Amount": -3, "Condition": 40},
                                {"ID": 1, "Amount": 2, "Condition": 250},
                                {"ID": -9, "Amount": 1, "Condition": 50},
                                {"ID": 0, "Amount": 2000000000, "Condition": 60}]},
        "Clothes": [{"ID": 3, "Amount": 1, "Condition": 50}, {"ID": -1, "Amount": 0, "Condition": 0},
                    {"ID": -1, "Amount": 0, "Condition": 0}],
        "ActiveSlotNumber": -7
    })");
    engine::LogCapture log;
    InventorySaveData record;
    engine::FromJson(file, record);

    EXPECT_EQ(record.Inventory.Items[0].Amount, 0);
    EXPECT_TRUE(log.Contains("Inventory.Items[0].Amount: value -3 out of range"));
    EXPECT_FLOAT_EQ(record.Inventory.Items[1].Condition, Slot::FullCondition);
    EXPECT_TRUE(log.Contains("Inventory.Items[1].Condition"));
    EXPECT_EQ(record.Inventory.Items[2].ID, -1);
    EXPECT_TRUE(log.Contains("Clothes: array of length 3, expected 4"));
    // The array of the wrong length is dropped as a whole. Its first entry names ID 3, yet place 0
    // stays at -1 like the rest.
    for (const ItemSaveData& place : record.Clothes) EXPECT_EQ(place.ID, -1);
    EXPECT_EQ(record.ActiveSlotNumber, -1);

    Places places = EmptyPlaces(4);
    // Reading could only check plain ranges. Whether an item stacks is known once its ID is
    // resolved, so the amount of 2000000000 is still in the record here and is cut to 1 by
    // loading.
    InventorySaveData::LoadSlots<Slot>(record.Inventory, places);
    EXPECT_TRUE(places[0]->IsEmpty());
    ExpectStack(*places[1], stew, 2, 100.0f);
    EXPECT_TRUE(places[2]->IsEmpty());
    // Every unit of a knife has a record of its own: a file claiming two billion in one place
    // gives one knife, not two billion records at the next save.
    ExpectStack(*places[3], knife, 1, 60.0f);
    EXPECT_TRUE(log.Contains("Knife does not stack but is saved as 2000000000 units in one place"));
    // One record for the stew and one for the knife; the two empty places add none.
    EXPECT_EQ(ContainerData(places).Items.size(), 2u);

    // A garment in a place it does not fit, and an axe worn as a hat, load as empty places.
    record.Clothes[0] = ItemSaveData(list->GetItemID(coat), 1, 50.0f);
    record.Clothes[1] = ItemSaveData(list->GetItemID(axe), 1, 50.0f);
    log.Clear();
    auto worn = record.LoadClothes();
    EXPECT_TRUE(worn[0]->IsEmpty());
    EXPECT_TRUE(worn[1]->IsEmpty());
    EXPECT_TRUE(log.Contains("Coat cannot be worn in place 0, loading an empty place (at Clothes[0])"));
    EXPECT_TRUE(log.Contains("Axe cannot be worn in place 1"));

    // The hotbar's size is the scene's: checked when the hand is restored.
    record.ActiveSlotNumber = 6;
    // Valid places run from 0 to one less than the size: with a hotbar of 6, place 6 is refused
    // and gives -1, while 5 is the last one accepted. A stored -1 passes through as no place in
    // hand.
    EXPECT_EQ(record.GetActiveSlotNumber(6), -1);
    EXPECT_TRUE(log.Contains("ActiveSlotNumber 6 is no place of a hotbar of 6"));
    record.ActiveSlotNumber = 5;
    EXPECT_EQ(record.GetActiveSlotNumber(6), 5);
    record.ActiveSlotNumber = -1;
    EXPECT_EQ(record.GetActiveSlotNumber(6), -1);
}

// A condition past an end is held at that end; a NaN (written as null) is unknown and reads full.
TEST_F(InventoryRecordsTest, ASavedConditionIsHeldInsideItsRange) {
    // The conditions are kept as text because they are pasted into JSON: null is not a number, and
    // 1e300 is too large for a float, so it has to be held at 100 without turning into infinity.
    const std::pair<const char*, float> cases[] = {
        {"-20", 0.0f}, {"-1e30", 0.0f}, {"250", 100.0f}, {"1e300", 100.0f}, {"null", 100.0f},
        {"0", 0.0f},   {"40.5", 40.5f}, {"100", 100.0f},
    };
    for (const auto& [text, expected] : cases) {
        ItemSaveData record;
        engine::FromJson(engine::Json::Parse(std::string(R"({"ID": 1, "Amount": 1, "Condition": )") + text + "}"),
                         record);
        EXPECT_FLOAT_EQ(record.Condition, expected) << text;
    }
    // Dumped and parsed again, so the value passes through text as it would in a save file.
    ItemSaveData broken(1, 1, std::numeric_limits<float>::quiet_NaN());
    ItemSaveData back;
    engine::FromJson(engine::Json::Parse(engine::ToJson(broken).Dump()), back);
    EXPECT_FLOAT_EQ(back.Condition, 100.0f);
}

TEST_F(InventoryRecordsTest, TheRecordKeepsItsFieldsThroughTheSaveTree) {
    SaveData data;
    // A reference into the save tree: what is written through it is what SaveDataToJson later
    // finds in the active slot.
    InventorySaveData& record = *data.ActiveSlot()->Inventory;
    record.SaveInventory(Places{std::make_shared<Slot>(stew, 3, 100.0f)}, EmptyPlaces(1), {}, 0);
    record.IsInitialItemsAdded = true;
    record.CollectedMelodies[1] = true;
    // SaveShop splits the two knives into two records, and AddShopSlot then appends a third that
    // keeps both units together and ignores the slot's condition of 20. That is why the checks
    // look at index 2 for amount 2 and condition 100.
    record.SaveShop(Places{std::make_shared<Slot>(knife, 2, 100.0f)});
    // A shop record is one entry at full condition, whatever the item.
    record.AddShopSlot(Slot(knife, 2, 20.0f));

    const engine::Json json = SaveDataToJson(data);
    // The key names are part of the saved format. Renaming one here and in the serializer together
    // would keep this test passing but leave existing saves unread.
    const engine::Json& inventory = json["SaveSlots"]["Slots"]["Slot1"]["Inventory"];
    EXPECT_EQ(inventory["Inventory"]["Items"][0]["ID"].AsInt(), 1);
    EXPECT_EQ(inventory["Inventory"]["Items"][0]["Amount"].AsInt(), 3);
    EXPECT_EQ(inventory["Shop"]["Items"].size(), 3u);
    EXPECT_EQ(inventory["Shop"]["Items"][2]["Amount"].AsInt(), 2);
    EXPECT_EQ(inventory["Shop"]["Items"][2]["Condition"].AsDouble(), 100.0);
    EXPECT_EQ(inventory["Clothes"].size(), 4u);

    SaveData read;
    SaveDataFromJson(json, read);
    // Refers to the record inside the loaded tree, not to a copy, so the last two checks see it as
    // it is after the second SaveInventory.
    const InventorySaveData& back = *read.ActiveSlot()->Inventory;
    EXPECT_EQ(back.Inventory.Items.size(), 1u);
    EXPECT_EQ(back.Inventory.Items[0].Amount, 3);
    EXPECT_EQ(back.Shop.Items.size(), 3u);
    EXPECT_EQ(back.ActiveSlotNumber, 0);
    EXPECT_TRUE(back.IsInitialItemsAdded);
    EXPECT_TRUE(back.CollectedMelodies[1]);
    // Saving the inventory leaves what the shop and the story wrote.
    read.ActiveSlot()->Inventory->SaveInventory(EmptyPlaces(1), EmptyPlaces(1), {}, -1);
    EXPECT_EQ(back.Shop.Items.size(), 3u);
    EXPECT_TRUE(back.IsInitialItemsAdded);
}

TEST_F(InventoryRecordsTest, APredefinedContainerRefillsWithItsAuthoredSlotsWhenEnabled) {
    // The authored slots are set between the two construction calls, so the box already has them
    // when it comes to life and fills itself.
    world->BeginConstruction();
    auto* box = engine::GameObject::Create("Box")->AddComponent<PredefinedContainer>();
    box->SetPredefinedSlots({Slot(stew, 2, 100.0f), Slot(knife, 1, 70.0f), Slot(stew, 3, 100.0f), Slot()});
    world->EndConstruction();

    // Stacks of one item join; an empty authored slot adds nothing.
    ASSERT_EQ(box->Slots().size(), 2u);
    // The stews of 2 and 3 become one stack of 5, although the knife stands between them in the
    // authored list.
    ExpectStack(*box->Slots()[0], stew, 5, 100.0f);
    ExpectStack(*box->Slots()[1], knife, 1, 70.0f);
    EXPECT_EQ(box->Type(), InteractableTypes::Container);
    EXPECT_EQ(box->InteractionType(), InteractionTypes::Open);

    // Takes the stew down to 3 and sets an hour, so that both differ from a fresh box before it is
    // switched off and on.
    box->Slots()[0]->ChangeQuantity(-2);
    box->SetSpawnHour(30);
    box->gameObject()->SetActive(false);
    box->gameObject()->SetActive(true);
    // A refill starts from nothing: the stew is back at 5, not at 3 + 5 = 8, and the spawn hour is
    // 0 again.
    EXPECT_EQ(box->Slots().size(), 2u);
    EXPECT_EQ(box->Slots()[0]->Quantity(), 5);
    EXPECT_EQ(box->SpawnHour(), 0);
}

}  // namespace
