/*
 * Tests the rows of the craft panel on the full inventory screen: the state of the craft button,
 * the largest craft count, the thoughts spoken on a refusal and the info buttons. The fixture
 * opens the screen and collects every spoken thought in said. A test registers recipes with
 * Recipe(), stocks the inventory and then calls Rows(), which hands the recipes to the craft
 * window and returns the live rows. Button states are worked out from the stock at that moment, so
 * a later change needs UpdateCounters() before it shows.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/services/TestAdsService.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Receipt.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/inventory/ReceiptResourceItem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/inventory/InventoryManagerTest.h"
#include "support/AdsSystemSupport.h"

namespace {

// The player's inventory with its screen and its craft panel listing the test's own recipes.
class ReceiptPanelTest : public kvtest::InventoryManagerTest {
protected:
    ReceiptPanelTest() {
        CompleteTutorial();
        kvtest::StartAdsSystem();
        Frames(2);
        wood = Def<Consumable>("Wood", ItemFilterType::Other, true, 0.1f);
        stone = Def<Consumable>("Stone", ItemFilterType::Other, true, 0.1f);
        knife = MakeWeapon("Knife", WeaponTypes::Knife);
        craft = inventory->Craft();
        // The window asks for its conditions through this callback, which answers with the
        // fixture's own field. No test changes that field, so the knife, the fire and the
        // workbench count as lacking wherever a recipe needs them.
        craft->SetConditionsSource([this] { return std::optional<CraftWindow::Conditions>(conditions); });
        ReceiptPanel::OnCallThought.Add([this](const std::string& text) { said.push_back(text); });
        ScreenRoot()->GetComponent<InventoryView>()->OpenInventoryButtonPressed();
    }
    ~ReceiptPanelTest() override {
        // The listener captures this fixture, so it has to leave the static event before said is
        // destroyed. The screen is closed only if it still exists.
        ReceiptPanel::OnCallThought.Clear();
        if (engine::GameObject* screen = ScreenRoot()) screen->GetComponent<InventoryView>()->CloseInventoryButtonPressed();
    }

    // Each recipe is held by its own unique_ptr, so the returned reference stays valid when the
    // vector grows. Without a given result the recipe makes a new item named after its index,
    // Made0, Made1 and so on, which keeps the results distinct.
    Receipt& Recipe(std::vector<std::pair<const Item*, int>> resources, const Item* made = nullptr) {
        auto receipt = std::make_unique<Receipt>();
        receipt->Category = ReceiptCategoryFilter::Tools;
        receipt->CraftedItem = made ? made : Def<Misc>("Made" + std::to_string(receipts.size()));
        for (const auto& [item, count] : resources) {
            receipt->Resources.Items.push_back(item);
            receipt->Resources.Counts.push_back(count);
        }
        receipts.push_back(std::move(receipt));
        return *receipts.back();
    }
    // The list of the Tools tab with these recipes; rows in recipe order.
    std::vector<ReceiptPanel*> Rows() {
        // The window gets raw pointers, and receipts remains the owner. Recipes have to be
        // registered before this call to have a row.
        std::vector<const Receipt*> list;
        for (const auto& r : receipts) list.push_back(r.get());
        craft->SetReceiptCollection(list);
        craft->CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Tools));
        std::vector<ReceiptPanel*> rows;
        engine::Transform* content = OnScreen("Screen/CraftPanel/List/Viewport/Content")->transform();
        // Rows already marked as destroyed can still hang under the content object, so they are
        // skipped; otherwise the indices would no longer match the recipe order.
        for (int i = 0; i < content->childCount(); ++i)
            if (auto* row = content->GetChild(i)->gameObject()->GetComponent<ReceiptPanel>())
                if (!row->gameObject()->IsDestroyed()) rows.push_back(row);
        return rows;
    }

    Consumable* wood = nullptr;
    Consumable* stone = nullptr;
    Weapon* knife = nullptr;
    CraftWindow* craft = nullptr;
    CraftWindow::Conditions conditions;
    std::vector<std::unique_ptr<Receipt>> receipts;
    std::vector<std::string> said;
};

TEST_F(ReceiptPanelTest, TheCraftTimeReadsHoursAndMinutes) {
    // The argument is in minutes: 95 is one hour and 35 minutes, and both parts are padded to two
    // digits.
    EXPECT_EQ(ReceiptPanel::FormatCraftTime(0), "00:00");
    EXPECT_EQ(ReceiptPanel::FormatCraftTime(95), "01:35");
    EXPECT_EQ(ReceiptPanel::FormatCraftTime(600), "10:00");
}

TEST_F(ReceiptPanelTest, AnAdvertStandsInForAtMostThreeMissingUnitsWhenEveryCounterHoldsOne) {
    Recipe({{wood, 4}});                // 2 held: 2 missing
    Recipe({{wood, 6}});                // 2 held: 4 missing
    Recipe({{stone, 1}, {knife, 1}});   // none held: 2 missing, but 0 held of 2 counters
    Recipe({{wood, 1}});                // complete
    // The stock goes in before Rows(), because the four expected states all depend on these 2
    // units of wood.
    inventory->Add(wood, 2, 100.0f);
    const std::vector<ReceiptPanel*> rows = Rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->CraftButtonState(), ReceiptPanel::ButtonState::Rewarded);
    EXPECT_EQ(rows[1]->CraftButtonState(), ReceiptPanel::ButtonState::Wrong);
    EXPECT_EQ(rows[2]->CraftButtonState(), ReceiptPanel::ButtonState::Wrong);
    EXPECT_EQ(rows[3]->CraftButtonState(), ReceiptPanel::ButtonState::Correct);
    EXPECT_EQ(rows[0]->ResourceItems()[0]->NotEnoughAmount(), 2);

    // A row does not notice by itself that the advert has gone. UpdateCounters() works the state
    // out again, and the recipe that lacks 2 units falls from Rewarded to Wrong.
    doubles.ads->rewardedReady = false;
    rows[0]->UpdateCounters(*inventory);
    EXPECT_EQ(rows[0]->CraftButtonState(), ReceiptPanel::ButtonState::Wrong) << "no advert to show";
}

TEST_F(ReceiptPanelTest, MostCraftsIsTheSmallestShareAndARecipeWithoutResourcesAllows99) {
    Recipe({{wood, 3}, {stone, 2}});
    Recipe({});
    inventory->Add(wood, 10, 100.0f);
    inventory->Add(stone, 5, 100.0f);
    const std::vector<ReceiptPanel*> rows = Rows();
    // Wood allows 10 / 3 = 3 crafts and stone 5 / 2 = 2, both in whole crafts, so the scarcer
    // stone decides.
    EXPECT_EQ(rows[0]->GetMaxCraftCount(), 2);
    EXPECT_EQ(rows[1]->GetMaxCraftCount(), 99);
    EXPECT_TRUE(rows[1]->CheckResourcesToOpenCraft());
}

TEST_F(ReceiptPanelTest, ARefusedPressExplainsInOrderKnifeFireWorkbenchThenTheRoom) {
    engine::GameObject::Create("GameController")->AddComponent<GameController>()->SetScene(SceneNames::SCENE_02);
    // One recipe fails on four grounds at once, and its single wood is in stock. A press therefore
    // names all four in a fixed order, not just the first, and says nothing of resources.
    Receipt& everything = Recipe({{wood, 1}});
    everything.IsNeedKnife = everything.IsNeedBonfire = everything.IsNeedWorkbench = true;
    everything.AvailableInBuilding = false;
    Recipe({{wood, 5}});
    inventory->Add(wood, 1, 100.0f);
    const std::vector<ReceiptPanel*> rows = Rows();
    rows[0]->CraftButtonClick();
    EXPECT_EQ(said, (std::vector<std::string>{"Thought_NeedKnifeToCraftItem", "Thought_NeedBonfireToCraftItem",
                                              "Thought_NeedWorkbenchToCraftItem", "Thought_CantBuildItHere"}));
    // Emptied so that the second row's answer stands alone: it holds 1 wood of 5 and lacks nothing
    // else, so one thought is expected.
    said.clear();
    rows[1]->CraftButtonClick();
    EXPECT_EQ(said, (std::vector<std::string>{"Thought_NotEnoughResourcesToCraft"}));
    EXPECT_FALSE(craft->IsCraftProcessActive());
}

TEST_F(ReceiptPanelTest, TheQuestItemsShortfallIsSaidOncePerPressNotEveryFrame) {
    Receipt& quest = Recipe({{stone, 2}}, knife);
    // The recipe sits in Weapons, while the tab pressed below is Food. The quest for the knife
    // overrides the tab, so its recipe is still the one listed.
    quest.Category = ReceiptCategoryFilter::Weapons;
    craft->OnNewQuest(true, knife);
    std::vector<const Receipt*> list{&quest};
    craft->SetReceiptCollection(list);
    craft->CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Food));  // the lock shows Weapons
    ASSERT_EQ(craft->ActiveReceipts().size(), 1u);
    // Half a second with the screen open and 2 stones missing. A thought tied to the refresh of
    // the counters would show up here many times over.
    Frames(30);
    EXPECT_TRUE(said.empty()) << "an open screen says nothing by itself";
    engine::Transform* content = OnScreen("Screen/CraftPanel/List/Viewport/Content")->transform();
    ReceiptPanel* row = nullptr;
    // Only one recipe is active, so the last live row found is the only one. Destroyed rows are
    // passed over as in Rows().
    for (int i = 0; i < content->childCount(); ++i)
        if (auto* r = content->GetChild(i)->gameObject()->GetComponent<ReceiptPanel>(); r && !r->gameObject()->IsDestroyed())
            row = r;
    ASSERT_NE(row, nullptr);
    row->CraftButtonClick();
    // For the quest's item the thought key ends in the item's name, unlike the general key used
    // for other recipes.
    EXPECT_EQ(said, (std::vector<std::string>{"Thought_NotEnoughResourcesToCraftQuestKnife"}));
}

TEST_F(ReceiptPanelTest, ACompleteRecipeCraftsThroughTheCraftPanel) {
    engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
    Recipe({{wood, 2}});
    inventory->Add(wood, 2, 100.0f);
    const std::vector<ReceiptPanel*> rows = Rows();
    // Correct is checked before the press, so what follows is known to be an ordinary craft and
    // not the advert route.
    ASSERT_EQ(rows[0]->CraftButtonState(), ReceiptPanel::ButtonState::Correct);
    // The row's own button, as a finger presses it.
    rows[0]->transform()->Find("Card/CraftButton")->gameObject()->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(craft->IsCraftProcessActive());
    // Thoughts belong to refusals, so a craft that starts leaves the list empty.
    EXPECT_TRUE(said.empty());
}

// Each info button of a row opens the one info panel with what it is about, for three seconds.
TEST_F(ReceiptPanelTest, ARowsInfoButtonsOpenTheInfoPanelOnItsRecipeAResourceAndAnInstrument) {
    Receipt& recipe = Recipe({{wood, 2}});
    // Set before Rows() builds the row, so that its card carries the knife instrument looked up
    // below.
    recipe.IsNeedKnife = true;
    engine::Transform* card = Rows()[0]->transform()->Find("Card");
    struct Case {
        const char* button;
        std::string header;
    };
    // The first two headers are the names of the made item and of the resource. An instrument is
    // no item of the recipe, so its header comes from the localised texts.
    const Case cases[] = {
        {"ItemIcon", recipe.CraftedItem->GetName()},
        {"Resources/Resource", wood->GetName()},
        {"Instruments/Knife", engine::Localization::Current().Get("Receipt_Need_Knife_Header")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Proves that the panel of the previous case has closed. Without it, a panel still open
        // from before could pass for one opened by this press.
        ASSERT_FALSE(craft->IsInfoPanelActive());
        engine::Transform* button = card->Find(c.button);
        ASSERT_NE(button, nullptr);
        button->gameObject()->GetComponent<engine::Button>()->Press();
        EXPECT_TRUE(craft->IsInfoPanelActive());
        EXPECT_EQ(craft->InfoHeader(), c.header);
        Frames(60 * 4);  // shown for three seconds, then faded out
    }
}

}  // namespace
