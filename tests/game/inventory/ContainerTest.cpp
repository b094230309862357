/*
 * Checks storage containers in four areas: weight limits and stack joining, which opened kinds
 * accept the player's items, how contents survive a save and load, and what happens to an emptied
 * bag on closing. The fixture supplies a stacking item (rope) and a non-stacking one (axe), and
 * most checks rest on that difference. The load tests first set the current scene, give a handler
 * its scene boxes, and only then pass it the save data. Several subjects talk through static
 * events, so the fixture clears those after each test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/inventory/Container.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContainersHandler.h"
#include "game/inventory/ContainersSaveData.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/Misc.h"
#include "game/inventory/Tool.h"
#include "game/inventory/TrashContainer.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

// A container whose slot list a test can fill directly, as an old file or another store might
// have left it.
class ProbeContainer : public Container {
public:
    // Appends straight to the slot list, past the joining that AddSlot does, so two stacks of one
    // item can stand side by side.
    void Inject(const Slot& slot) { _slots.push_back(std::make_shared<ContainerSlot>(slot)); }
};

class ContainerTest : public kvtest::InventoryTest {
protected:
    ContainerTest() {
        // The weights are per unit: 39 ropes at 0.5 weigh 19.5. The boolean before the weight
        // decides stacking, true for the rope and false for the axe.
        rope = Make<Misc>("Rope", ItemFilterType::Other, true, 0.5f);
        axe = Make<Tool>("Axe", ItemFilterType::Instrument, false, 1.5f);
        RegisterInventoryPrefabs();
    }
    // These events are static and outlive the fixture, so a subscriber left from one test would
    // still be called in the next. This body runs before the base fixture's destructor.
    ~ContainerTest() override {
        SaveSystem::OnPrepareToSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        Container::OnDestroyContainer.Clear();
        CraftedContainer::OnCreateContainer.Clear();
        TrashContainer::OnCreateContainer.Clear();
        ConstructionContainer::OnCreateContainer.Clear();
    }

    // Gives the component a game object of its own. T is replaced where a test needs direct slot
    // access or a trash bag's closing behaviour.
    template <class T = Container>
    T* Box(ContainerTypes type, const std::string& name = "Box") {
        auto* box = engine::GameObject::Create(name)->AddComponent<T>();
        box->SetContainerType(type);
        return box;
    }

    Misc* rope = nullptr;
    Tool* axe = nullptr;
};

TEST_F(ContainerTest, TheTypeFixesTheWeightAndAFullBoxRefusesMore) {
    const std::pair<ContainerTypes, float> capacities[] = {
        {ContainerTypes::Tutorial, 5.0f},           {ContainerTypes::Predefined, 5.0f},
        {ContainerTypes::Trash, 5.0f},              {ContainerTypes::Craft_Small, 10.0f},
        {ContainerTypes::Craft_Large, 20.0f},       {ContainerTypes::Construction_Small, 15.0f},
        {ContainerTypes::Construction_Large, 30.0f}};
    for (const auto& [type, kg] : capacities)
        EXPECT_FLOAT_EQ(Box(type)->GetMaxWeight(), kg) << engine::EnumName(type);

    Container* large = Box(ContainerTypes::Craft_Large);
    // 39 x 0.5 = 19.5 of the 20 allowed. Another 0.5 lands exactly on the limit and is accepted,
    // so the limit is inclusive; 0.6 would make 20.1 and is refused.
    large->AddSlot(Slot(rope, 39, 100.0f));
    ASSERT_FLOAT_EQ(large->GetCurrentWeight(), 19.5f);
    EXPECT_TRUE(large->CheckAvailableWeight(0.5f));
    EXPECT_FALSE(large->CheckAvailableWeight(0.6f));
}

TEST_F(ContainerTest, AStackJoinsOnlyTheFirstStackOfItsItem) {
    auto* box = Box<ProbeContainer>(ContainerTypes::Predefined);
    box->Inject(Slot(rope, 5, 100.0f));
    box->Inject(Slot(rope, 2, 100.0f));
    // Both stacks match the rope, but only the first may take the 3: 5 + 3 = 8, while the second
    // stays at 2.
    box->AddSlot(Slot(rope, 3, 100.0f));
    ASSERT_EQ(box->Slots().size(), 2u);
    EXPECT_EQ(box->Slots()[0]->Quantity(), 8);
    EXPECT_EQ(box->Slots()[1]->Quantity(), 2) << "the 3 added must not be added twice";

    // Taking 9 takes the first stack's 8 and one of the second, never more than asked.
    box->RemoveSlot(Slot(rope, 9, 100.0f));
    // The first stack reached zero and its slot was dropped, so the remaining rope moves to index
    // 0.
    ASSERT_EQ(box->Slots().size(), 1u);
    EXPECT_EQ(box->Slots()[0]->Quantity(), 1);

    // An item that does not stack takes a slot per addition; taking one of two equal ones out
    // removes exactly one.
    box->AddSlot(Slot(axe, 1, 80.0f));
    box->AddSlot(Slot(axe, 1, 80.0f));
    box->RemoveSlot(Slot(axe, 1, 80.0f));
    // One rope stack and two axes made three slots; removing one axe leaves two, although both
    // axes were equal in item and condition.
    EXPECT_EQ(box->Slots().size(), 2u);
}

// Two stacks of the largest count a stack holds, as an edited save can give a container: loading
// joins what fits and keeps the rest as its own stack, so no unit is lost.
TEST_F(ContainerTest, JoiningStacksBeyondTheLargestCountKeepsTheRestAsItsOwnStack) {
    constexpr int most = std::numeric_limits<int>::max();
    auto* box = Box<ProbeContainer>(ContainerTypes::Predefined);
    // The first stack is already full, so neither the second nor the last 5 can join it, and each
    // stays in a slot of its own.
    box->Load({Slot(rope, most, 100.0f), Slot(rope, most, 90.0f), Slot(rope, 5, 100.0f)}, 0);
    // The sum is 64 bits wide because two full stacks already exceed what an int can hold. The
    // expected value is widened before it is multiplied for the same reason.
    std::int64_t total = 0;
    for (const auto& slot : box->Slots()) {
        EXPECT_EQ(slot->Item(), rope);
        total += slot->Quantity();
    }
    EXPECT_EQ(total, 2 * static_cast<std::int64_t>(most) + 5);
    ASSERT_EQ(box->Slots().size(), 3u);
    EXPECT_EQ(box->Slots()[0]->Quantity(), most);

    // Room left in the first stack is used before a new one is made.
    auto* other = Box<ProbeContainer>(ContainerTypes::Predefined);
    // The first stack has room for 3 of the 10, which fills it to the largest count and leaves 7
    // for a second slot.
    other->Load({Slot(rope, most - 3, 100.0f), Slot(rope, 10, 100.0f)}, 0);
    ASSERT_EQ(other->Slots().size(), 2u);
    EXPECT_EQ(other->Slots()[0]->Quantity(), most);
    EXPECT_EQ(other->Slots()[1]->Quantity(), 7);
}

TEST_F(ContainerTest, WhichOpenContainersTakeThePlayersItems) {
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<ContainerItemsManager>();
    EXPECT_FALSE(manager->CheckContainerIsPlaceable()) << "nothing open";
    manager->AddSlot(Slot(rope, 1, 100.0f));  // nothing open: ignored
    // The kinds that accept items are the predefined, trash, crafted and construction boxes. The
    // tutorial box, the shop and the player's own storage and worn places refuse them.
    const std::pair<ContainerTypes, bool> kinds[] = {
        {ContainerTypes::Tutorial, false},          {ContainerTypes::Predefined, true},
        {ContainerTypes::Inventory, false},         {ContainerTypes::Hotbar, false},
        {ContainerTypes::Head, false},              {ContainerTypes::Body, false},
        {ContainerTypes::Legs, false},              {ContainerTypes::Feet, false},
        {ContainerTypes::Shop, false},              {ContainerTypes::Trash, true},
        {ContainerTypes::Craft_Small, true},        {ContainerTypes::Craft_Large, true},
        {ContainerTypes::Construction_Small, true}, {ContainerTypes::Construction_Large, true}};
    for (const auto& [type, placeable] : kinds) {
        manager->SetContainer(Box(type));
        EXPECT_EQ(manager->CheckContainerIsPlaceable(), placeable) << engine::EnumName(type);
    }
}

TEST_F(ContainerTest, AnItemThatDoesNotStackIsSavedPerUnitAndAHugeRecordLoadsAsOneUnit) {
    ContainerData saved;
    // One slot holding three axes becomes three records of one unit each, so a non-stacking item
    // never shares a record when saved this way.
    saved.AddSlot(Slot(axe, 3, 60.0f));
    ASSERT_EQ(saved.Items.size(), 3u);
    for (const ItemSaveData& unit : saved.Items) EXPECT_EQ(unit.Amount, 1);

    auto* controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    // The records below are filed under this same scene, which is how they meet the box handed to
    // the handler.
    controller->SetScene(SceneNames::SCENE_01);
    Container* box = Box(ContainerTypes::Predefined);
    auto* handler = engine::GameObject::Create("Handler")->AddComponent<ContainersHandler>();
    handler->SetSceneContainers({box});

    SaveData data;
    std::vector<ContainerData>& scene = data.ActiveSlot()->Containers->GetOrCreateSceneContainers(SceneNames::SCENE_01);
    scene.push_back(saved);
    // Adds a fourth record behind the three axes, with a count that a non-stacking item cannot
    // have. It has its own condition, 50, so the slot it becomes can be recognised.
    scene[0].Items.emplace_back(list->GetItemID(axe), 2000000, 50.0f);
    // The capture has to exist before the load, since the warning is written during it.
    engine::LogCapture log;
    handler->OnLoadSave(data);
    // Three ordinary records and the oversized one give 3 + 1 = 4 slots, not two million; the
    // record's condition is kept although its count is cut to one.
    ASSERT_EQ(box->Slots().size(), 4u);
    EXPECT_EQ(box->Slots()[0]->Quantity(), 1);
    EXPECT_EQ(box->Slots()[3]->Quantity(), 1);
    EXPECT_FLOAT_EQ(box->Slots()[3]->Condition(), 50.0f);
    EXPECT_TRUE(log.Contains("Axe does not stack but is saved as 2000000 units in one place, loading one"));
}

TEST_F(ContainerTest, TheScenesContainersComeBackUnchangedFromTheSaveFile) {
    auto* saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    engine::GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_01);
    Container* crate = Box(ContainerTypes::Predefined, "Crate");
    Container* backpack = Box(ContainerTypes::Predefined, "Backpack");
    auto* handler = engine::GameObject::Create("Handler")->AddComponent<ContainersHandler>();
    handler->SetSceneContainers({crate, backpack});
    handler->SetSpawnData({{ContainerTypes::Craft_Small, "CraftedContainer"}});

    crate->AddSlots({Slot(rope, 4, 100.0f), Slot(axe, 1, 35.0f), Slot(axe, 1, 90.0f)});
    crate->SetSpawnHour(17);
    // A crafted box placed at run time, with its lid turned.
    engine::GameObject* placed = engine::Instantiate("CraftedContainer", engine::Vector3{4.0f, 1.0f, -2.5f});
    placed->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
    placed->transform()->GetChild(0)->SetLocalEulerAngles({0.0f, 30.0f, 0.0f});
    auto* crafted = placed->GetComponent<Container>();
    crafted->AddSlot(Slot(rope, 2, 100.0f));
    Frame();  // it announces itself when it starts
    // The two scene boxes were handed over explicitly; the third is the crafted box, which joined
    // through its own announcement.
    ASSERT_EQ(handler->Containers().size(), 3u);

    // Raising the event makes the handler write its containers into the save data. The conversion
    // to JSON must come after this and before the objects are destroyed.
    SaveSystem::OnPrepareToSave.Invoke();
    const engine::Json file = SaveDataToJson(*saves->Data());

    // The next visit: the same scene boxes, refilled from the file; the crafted box re-created.
    for (engine::Object* gone : std::vector<engine::Object*>{crate->gameObject(), backpack->gameObject(), placed,
                                                             handler->gameObject()})
        engine::DestroyImmediate(gone);
    Container* crate2 = Box(ContainerTypes::Predefined, "Crate");
    Container* backpack2 = Box(ContainerTypes::Predefined, "Backpack");
    backpack2->AddSlot(Slot(rope, 9, 100.0f));  // what the scene authored: the save says empty
    auto* handler2 = engine::GameObject::Create("Handler")->AddComponent<ContainersHandler>();
    // The boxes are new objects, but they carry the same names and stand in the same order as when
    // they were saved.
    handler2->SetSceneContainers({crate2, backpack2});
    handler2->SetSpawnData({{ContainerTypes::Craft_Small, "CraftedContainer"}});
    SaveData read;
    SaveDataFromJson(file, read);
    // Loads from data parsed out of the JSON, not from the save system's live copy, so a field
    // lost in either conversion would show up below.
    handler2->OnLoadSave(read);
    Frame();

    ASSERT_EQ(crate2->Slots().size(), 3u);
    EXPECT_EQ(crate2->Slots()[0]->Item(), rope);
    EXPECT_EQ(crate2->Slots()[0]->Quantity(), 4);
    // The two axes differ only in condition, 35 and 90, so these lines show that they came back
    // apart and in order.
    EXPECT_FLOAT_EQ(crate2->Slots()[1]->Condition(), 35.0f);
    EXPECT_FLOAT_EQ(crate2->Slots()[2]->Condition(), 90.0f);
    EXPECT_EQ(crate2->SpawnHour(), 17);
    EXPECT_TRUE(backpack2->IsEmpty());
    const std::vector<Container*> live = handler2->Containers();
    ASSERT_EQ(live.size(), 3u);
    // The scene boxes hold the first two places, which leaves the re-created box at index 2.
    Container* back = live[2];
    EXPECT_EQ(back->ContainerType(), ContainerTypes::Craft_Small);
    ASSERT_EQ(back->Slots().size(), 1u);
    EXPECT_EQ(back->Slots()[0]->Quantity(), 2);
    EXPECT_NEAR(back->transform()->position().x, 4.0f, 1e-4f);
    EXPECT_NEAR(back->transform()->position().z, -2.5f, 1e-4f);
    EXPECT_NEAR(back->transform()->eulerAngles().y, 90.0f, 1e-3f);
    // The lid is a child with its own rotation, so the child's turn has to be stored besides the
    // box's position and heading.
    EXPECT_NEAR(back->transform()->GetChild(0)->localEulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(ContainerTest, AnEmptiedBagGoesWhenClosedAndTakingABoxApartEmptiesItIntoTheList) {
    auto* handler = engine::GameObject::Create("Handler")->AddComponent<ContainersHandler>();
    auto* full = Box<TrashContainer>(ContainerTypes::Trash, "Full");
    full->AddSlot(Slot(rope, 1, 100.0f));
    // Held through a Ref because this object is expected to be destroyed: the Ref then tests as
    // false, where a raw pointer could not be asked.
    engine::Ref<TrashContainer> empty = Box<TrashContainer>(ContainerTypes::Trash, "Empty");
    Frame();
    // Neither bag was passed to the handler; both got there by themselves during the frame.
    ASSERT_EQ(handler->Containers().size(), 2u);

    full->CloseContainer();
    empty->CloseContainer();
    // Closing and disappearing are checked one frame apart, which gives the destruction time to
    // finish and the handler time to drop the bag.
    Frame();
    EXPECT_FALSE(full->IsDestroyed());
    EXPECT_FALSE(empty) << "the emptied bag is gone";
    ASSERT_EQ(handler->Containers().size(), 1u);
    EXPECT_EQ(handler->Containers()[0], full);
}

}  // namespace
