/*
 * Runs refuel points through the two ways they can become completed: by a press of the player, and
 * by a loaded save. The fixture builds a player with an inventory, a controller set to a scene and
 * a handler that holds the list of points. A press goes through the point's own checks and out as
 * a quest report and a save, or as a thought when an item is lacking. A save gathers the points
 * under the current scene's key, and a load hands the stored flags back by identifier. Points
 * therefore have to be registered with the handler before a save or load can reach them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/inventory/Misc.h"
#include "game/player/InteractionHandler.h"
#include "game/player/InteractionObjectsHandler.h"
#include "game/player/InteractionObjectsSaveSystem.h"
#include "game/player/PlayerManager.h"
#include "game/player/RefuelInteractable.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/shell/scenes/GameController.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

// A location with the player's inventory, its controller and a handler of one-way objects, and a
// record of what the objects tell the quest system and the thought line.
class InteractionStateTest : public kvtest::InventoryManagerTest {
protected:
    InteractionStateTest() {
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        engine::GameObject::Create("Player")->AddComponent<PlayerManager>()->SetParts(parts);
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetScene(SceneNames::SCENE_01);
        handler = engine::GameObject::Create("InteractionObjects")->AddComponent<InteractionObjectsHandler>();
        fuel = Def<Misc>("Fuel", ItemFilterType::Other, true);
        // Each report becomes one line of action, interaction, target name and item name, with a
        // dash for a null target or item. A refuel without an item thus reads "Refuel Refuel Tank
        // -", so a test can compare the whole report as one string.
        QuestInteractionEvents::OnCompleted.Add(
            [this](QuestInteractionActionType action, InteractionTypes interaction, Interactable* target, const Item* item) {
                reports.push_back(std::string(engine::EnumName(action)) + " " + std::string(engine::EnumName(interaction)) +
                                  " " + (target ? target->gameObject()->name : "-") + " " + (item ? item->name : "-"));
            });
        InteractionHandler::OnCallThought.Add([this](const std::string& text) { thoughts.push_back(text); });
        SaveSystem::OnSave.Add([this](bool) { ++saved; });
        CompleteTutorial();
    }
    ~InteractionStateTest() override {
        QuestInteractionEvents::OnCompleted.Clear();
        InteractionHandler::OnCallThought.Clear();
    }

    // A refuel point with a shape shown before and a light shown after.
    RefuelInteractable* Point(const std::string& name, const std::string& saveID = {}) {
        auto* go = engine::GameObject::Create(name);
        auto* point = go->AddComponent<RefuelInteractable>();
        point->SetSaveID(saveID);
        auto* before = engine::GameObject::Create(name + "Empty");
        auto* after = engine::GameObject::Create(name + "Lit");
        // The null entry beside the real object makes each test that uses a point also run its
        // switching over an empty slot in the list.
        point->SetObjects({before, nullptr}, {after});
        points.push_back(point);
        // The handler receives the whole list again for each new point, in order of creation. The
        // first test relies on that order when it expects the tank at index 0 and the pump at
        // index 1.
        handler->SetObjects(points);
        return point;
    }
    // The lookup is dereferenced at once, so the name must belong to an object that still exists.
    static bool Shown(const std::string& name) { return engine::World::Current().FindByPath(name)->activeSelf(); }
    // Needs a slot that has a record; the test that clears the record reads the slot again after
    // saving instead.
    InteractionObjectsSaveSystem& Record() { return *saves->SaveSlot()->InteractionObjects; }

    GameController* controller = nullptr;
    InteractionObjectsHandler* handler = nullptr;
    Misc* fuel = nullptr;
    std::vector<InteractionStateObject*> points;
    std::vector<std::string> reports;
    std::vector<std::string> thoughts;
    int saved = 0;
};

TEST_F(InteractionStateTest, AnObjectWithoutAnIdentifierIsSavedAndFoundUnderItsName) {
    RefuelInteractable* tank = Point("FuelTank");
    RefuelInteractable* pump = Point("Pump", "PumpNorth");
    // The tank was created with an empty identifier; after this frame it must carry its object's
    // name, while the pump keeps the one it was given.
    Frames(1);
    EXPECT_EQ(tank->SaveID(), "FuelTank");
    EXPECT_EQ(pump->SaveID(), "PumpNorth");
    tank->Interact();
    ASSERT_TRUE(tank->IsCompleted());

    SaveAndReread();
    const auto& entries = saves->SaveSlot()->InteractionObjects->GetObjects(SceneNames::SCENE_01);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].SaveID, "FuelTank");
    EXPECT_TRUE(entries[0].IsCompleted);
    EXPECT_EQ(entries[1].SaveID, "PumpNorth");
    EXPECT_FALSE(entries[1].IsCompleted);

    // The scene again: a fresh tank is shown completed by the load alone.
    engine::DestroyImmediate(tank->gameObject());
    // Shown searches by name, and the new point creates another "FuelTankLit". The old one is
    // already visible, so leaving it could let the check pass without the load doing anything.
    engine::DestroyImmediate(engine::World::Current().FindByPath("FuelTankLit"));
    // The list holds raw pointers and the destroyed tank is its first entry. It must go before
    // Point passes the list to the handler again.
    points.erase(points.begin());
    RefuelInteractable* again = Point("FuelTank");
    Frames(1);
    // Creation and a frame alone leave the point open, which shows that the completion below comes
    // from the load event.
    EXPECT_FALSE(again->IsCompleted());
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_TRUE(again->IsCompleted());
    EXPECT_EQ(again->InteractionType(), InteractionTypes::Empty);
    EXPECT_TRUE(Shown("FuelTankLit"));
    EXPECT_FALSE(pump->IsCompleted());
}

// Matching is by exact identifier; anything unmatched loads as not completed, and two objects
// sharing an identifier both take the first entry.
TEST_F(InteractionStateTest, ALoadMatchesIdentifiersExactly) {
    RefuelInteractable* exact = Point("Tank");
    RefuelInteractable* otherCase = Point("TANK");
    RefuelInteractable* unmatched = Point("Generator");
    RefuelInteractable* twin = Point("Twin", "Tank");
    Frames(1);
    // Completed beforehand, so the load has to turn it back: it has no entry, and must end with
    // its interaction and its first shape restored.
    unmatched->CompleteState();
    // Two entries share "Tank", true and then false. Both points with that identifier end
    // completed, so the later false must not overwrite the first match.
    Record().UpdateObjects(SceneNames::SCENE_01, {{"Tank", true}, {"TANK", false}, {"Tank", false}});

    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_TRUE(exact->IsCompleted());
    EXPECT_FALSE(otherCase->IsCompleted());
    EXPECT_FALSE(unmatched->IsCompleted());
    EXPECT_EQ(unmatched->InteractionType(), InteractionTypes::Refuel);
    EXPECT_TRUE(Shown("GeneratorEmpty"));
    EXPECT_FALSE(Shown("GeneratorLit"));
    EXPECT_TRUE(twin->IsCompleted());
}

TEST_F(InteractionStateTest, TheFirstSaveOfAnotherSceneAddsItsKey) {
    controller->SetScene(SceneNames::SCENE_07);
    // CompleteState sets the result without a press, so this test does not depend on items or
    // reports.
    Point("Tank")->CompleteState();
    // A slot written before these states existed has no record at all.
    saves->SaveSlot()->InteractionObjects = nullptr;
    SaveAndReread();
    const auto& objects = saves->SaveSlot()->InteractionObjects->Objects;
    ASSERT_TRUE(objects.count(SceneNames::SCENE_07));
    ASSERT_EQ(objects.at(SceneNames::SCENE_07).size(), 1u);
    EXPECT_TRUE(objects.at(SceneNames::SCENE_07)[0].IsCompleted);
    // The record made for the save also holds keys for these scenes, though no point was saved in
    // them.
    for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1,
                             SceneNames::SCENE_04, SceneNames::SCENE_05})
        EXPECT_TRUE(objects.count(scene)) << engine::EnumName(scene);
}

TEST_F(InteractionStateTest, ARefuelWithoutARequiredItemCompletesAtTheFirstPressAndOnlyOnce) {
    RefuelInteractable* tank = Point("Tank");
    Frames(1);
    EXPECT_TRUE(Shown("TankEmpty"));
    EXPECT_FALSE(Shown("TankLit"));
    // One press completes the point, swaps its shapes, reports it and raises one save.
    tank->Interact();
    EXPECT_TRUE(tank->IsCompleted());
    EXPECT_EQ(tank->InteractionType(), InteractionTypes::Empty);
    EXPECT_FALSE(Shown("TankEmpty"));
    EXPECT_TRUE(Shown("TankLit"));
    EXPECT_EQ(reports, std::vector<std::string>{"Refuel Refuel Tank -"});
    EXPECT_EQ(saved, 1);

    // A completed point must ignore further presses, or the quest would be reported and the game
    // saved a second time.
    tank->Interact();
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(saved, 1);
}

TEST_F(InteractionStateTest, ARequiredItemIsAskedForAndConsumedOnce) {
    RefuelInteractable* tank = Point("Tank");
    tank->SetRequiredItem(fuel);
    Frames(1);
    // Without the item the press ends in a thought; nothing is reported and the point stays open
    // for another try.
    tank->Interact();
    EXPECT_FALSE(tank->IsCompleted());
    EXPECT_EQ(thoughts, std::vector<std::string>{"Thought_RefuelNeedItem"});
    EXPECT_TRUE(reports.empty());

    // Two are added so that the remaining count of 1 shows exactly one was taken; with a single
    // item, taking one and clearing the stack would look the same.
    ASSERT_TRUE(inventory->TryToAdd(fuel, 2));
    tank->Interact();
    EXPECT_TRUE(tank->IsCompleted());
    EXPECT_EQ(inventory->GetItemCount(fuel), 1);
    EXPECT_EQ(reports, std::vector<std::string>{"Refuel Refuel Tank Fuel"});
}

TEST_F(InteractionStateTest, APointThatKeepsItsItemLeavesItInTheInventory) {
    RefuelInteractable* tank = Point("Tank");
    // The second argument false makes the item a condition and not a price: one is needed for the
    // press and one is still there afterwards.
    tank->SetRequiredItem(fuel, false);
    ASSERT_TRUE(inventory->TryToAdd(fuel, 1));
    Frames(1);
    tank->Interact();
    EXPECT_TRUE(tank->IsCompleted());
    EXPECT_EQ(inventory->GetItemCount(fuel), 1);
}

}  // namespace
