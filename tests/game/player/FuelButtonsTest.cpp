/*
 * Drives the campfire's fuel buttons with a built player, a HUD and a fire standing in his view. A
 * test stocks the inventory, sets the fire's health and runs frames until the button group is
 * fully opaque, then presses a button and reads the outcome from the fire, the inventory, the
 * counter text and three static events. The fixture turns those events into two counters and the
 * last thought line. Frames have to run before the first press, because the buttons appear only
 * once the player's vision has found the fire.
 */
#include <gtest/gtest.h>

#include <string>

#include "PlayerTest.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/Vision.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/FuelButtonsView.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/InteractionView.h"
#include "game/world/Bonfire.h"
#include "game/world/WorldPrefabs.h"

namespace kvtest {
namespace {

// The HUD and a campfire straight ahead of the player's eyes, in his view.
class FuelButtonsTest : public PlayerTest {
protected:
    FuelButtonsTest() {
        // The prefab registry outlives one fixture, so each set is registered only if its name is
        // not there yet.
        if (!engine::PrefabRegistry::Has("HUD")) RegisterHudPrefabs();
        if (!engine::PrefabRegistry::Has("Bonfire")) RegisterWorldPrefabs();
        Build();
        engine::Instantiate("HUD", engine::Vector3{});
        SaveData data;
        data.EnsureInitialized();
        // Invoked after the player and the HUD exist, so that whatever they subscribed on creation
        // hears the load.
        SaveSystem::OnLoadSave.Invoke(data);
        // The eye height is known only after Build(). The fire goes 2 units ahead and a quarter
        // unit below it, where the player's vision picks it up without turning.
        const engine::Vector3 eye = manager->Vision()->CameraPoint()->position();
        fire = engine::Instantiate("Bonfire", engine::Vector3{0, eye.y - 0.25f, 2.0f})->GetComponent<Bonfire>();
        buttons = engine::FindObjectOfType<FuelButtonsView>();
        view = engine::FindObjectOfType<InteractionView>();
        emptyToken = FuelButtonsView::OnEmptyFuel.Add([this] { ++empties; });
        thoughtToken = FuelButtonsView::OnCallThought.Add([this](const std::string& line) { thought = line; });
        addToken = FuelButtonsView::OnAddFuel.Add([this] { ++feeds; });
    }
    ~FuelButtonsTest() override {
        // The events are static and the lambdas capture this fixture, so a handler left behind
        // would write into a destroyed object in a later test.
        FuelButtonsView::OnEmptyFuel.Remove(emptyToken);
        FuelButtonsView::OnCallThought.Remove(thoughtToken);
        FuelButtonsView::OnAddFuel.Remove(addToken);
    }

    // Rounds to whole frames at 60 per second: 0.5 s gives 30.5, cut to 30.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    engine::GameObject* Button(const char* name) const {
        return buttons->transform()->Find(name)->gameObject();
    }
    std::string Counter(const char* name) const {
        return buttons->transform()->Find(name)->Find("Counter")->gameObject()->GetComponent<engine::Text>()->text();
    }
    void Press(const char* name) { Button(name)->GetComponent<engine::Button>()->Press(); }
    bool Shown() const { return buttons->GetComponent<engine::CanvasGroup>()->alpha() == 1.0f; }
    const Item* Branch() const { return ItemsContent::Game().Find("Branch"); }
    int Branches() const { return manager->Inventory()->GetItemCount(Branch()); }

    Bonfire* fire = nullptr;
    FuelButtonsView* buttons = nullptr;
    InteractionView* view = nullptr;
    int empties = 0, feeds = 0;
    std::string thought;
    int emptyToken = 0, thoughtToken = 0, addToken = 0;
};

TEST_F(FuelButtonsTest, ThreeBranchesShowOnlyTheBranchButtonAndThreeFeedsUseThemUp) {
    manager->Inventory()->Add(Branch(), 3, 100.0f);
    // Well below the maximum, since a full fire refuses fuel and the presses would change nothing.
    fire->SetHealth(10.0f);
    Seconds(0.5f);
    ASSERT_EQ(manager->Vision()->GetInteractable(), fire->gameObject());
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Button("BranchButton")->activeSelf());
    EXPECT_FALSE(Button("WoodButton")->activeSelf());
    EXPECT_FALSE(Button("CoalButton")->activeSelf());
    EXPECT_EQ(Counter("BranchButton"), "3");

    const float before = fire->Health();
    Press("BranchButton");
    EXPECT_GT(fire->Health(), before);
    EXPECT_EQ(Counter("BranchButton"), "2");
    Press("BranchButton");
    Press("BranchButton");
    EXPECT_EQ(Branches(), 0);
    EXPECT_EQ(feeds, 3);
    EXPECT_FALSE(Button("BranchButton")->activeSelf());
    // Only the press that used the last branch reports empty fuel; the two before it left 2 and 1.
    EXPECT_EQ(empties, 1);
    EXPECT_FALSE(view->IsFuelModeActive()) << "with nothing to feed, the plain button comes back";
}

TEST_F(FuelButtonsTest, AFullFireKeepsTheFuelWithAThoughtAndAStaleClickDoesNothing) {
    manager->Inventory()->Add(Branch(), 2, 100.0f);
    Seconds(0.5f);
    ASSERT_TRUE(Shown());
    fire->SetHealth(fire->MaxHealth());
    Press("BranchButton");
    EXPECT_EQ(thought, engine::Localization::Current().Get("Thought_FullBonfire"));
    EXPECT_EQ(Branches(), 2);
    EXPECT_EQ(feeds, 0);

    // The branches went elsewhere while the buttons stood.
    fire->SetHealth(10.0f);
    // With the fire back at 10 it would accept fuel, so the missing branches are the only reason
    // left for the press to fail.
    manager->Inventory()->Remove(Branch(), 2, false);
    Press("BranchButton");
    EXPECT_FLOAT_EQ(fire->Health(), 10.0f);
    EXPECT_EQ(feeds, 0);
}

}  // namespace
}  // namespace kvtest
