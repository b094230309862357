/*
 * Drives the craft panel from the player's request to the finished item, with a real clock and
 * time-skip screen in between. A request is checked first, may ask for a count on the slider, then
 * starts a skip; resources are paid and items added only when the skip screen closes. Fixture
 * recipes cover the special cases: several units per craft, a knife that wears, non-stacking
 * ingredients, a fire, and a building. Announcements are recorded as text in order, so tests can
 * compare whole sequences. Conditions such as a nearby fire are set in a fixture field and take
 * effect once the panel is told to update them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/inventory/Food.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/inventory/InventorySliderView.h"
#include "game/inventory/InventoryView.h"
#include "game/player/PlayerManager.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "game/world/TimeSkipUI.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

// The inventory of the game's player with its craft panel, a running clock, the time-skip screen
// and a record of the panel's announcements.
class CraftWindowTest : public kvtest::InventoryManagerTest {
protected:
    // Builds items first, then recipes, then the panel that receives the recipes' addresses. The
    // recipes are fixture members, so those addresses stay valid for the whole test.
    CraftWindowTest() {
        branch = Def<Consumable>("Branch", ItemFilterType::Other, true, 0.3f);
        stone = Def<Consumable>("Stone", ItemFilterType::Other, true, 0.5f);
        rawMeat = Def<Consumable>("RawMeat", ItemFilterType::Other, true, 0.4f);
        knife = MakeWeapon("Knife", WeaponTypes::Knife);
        bow = MakeWeapon("Bow", WeaponTypes::Bow);
        compoundBow = MakeWeapon("CompoundBow", WeaponTypes::CompoundBow);
        arrow = MakeWeapon("Arrow", WeaponTypes::Bow, ItemFilterType::Ammunition);
        torch = MakeTool("Torch", ToolTypes::Torch);
        meat = Def<Food>("Meat", ItemFilterType::Food, true, 0.3f);
        // Food values are fractions of one; the info panel shows these two as 5% and 29%.
        meat->Health = 0.05f;
        meat->Hunger = 0.29f;
        bonfireItem = Def<Consumable>("Bonfire", ItemFilterType::Other, false, 0.0f);

        torchRecipe.Category = ReceiptCategoryFilter::Tools;
        torchRecipe.CraftedItem = torch;
        torchRecipe.CraftMinutes = 30;
        // Items and Counts run in parallel: entry 0 asks for 2 branches, entry 1 for 1 stone.
        torchRecipe.Resources.Items = {branch, stone};
        torchRecipe.Resources.Counts = {2, 1};

        arrowRecipe.Category = ReceiptCategoryFilter::Weapons;
        arrowRecipe.CraftedItem = arrow;
        // One craft yields two arrows, so units and crafts differ: 3 crafts make 6 arrows. This is
        // what lets a test tell the two counts apart.
        arrowRecipe.CraftItemCount = 2;
        arrowRecipe.CraftMinutes = 10;
        arrowRecipe.IsNeedKnife = true;
        // Taken from the knife's condition once per craft: three crafts bring a knife at 80 down
        // to 50.
        arrowRecipe.KnifeConditionLoss = 10;
        arrowRecipe.Resources.Items = {branch};
        arrowRecipe.Resources.Counts = {1};

        upgradeRecipe.Category = ReceiptCategoryFilter::Weapons;
        upgradeRecipe.CraftedItem = compoundBow;
        upgradeRecipe.CraftMinutes = 60;
        // The bow does not stack, so two held bows lie in two places and have to be added up.
        upgradeRecipe.Resources.Items = {bow, stone};
        upgradeRecipe.Resources.Counts = {1, 1};

        meatRecipe.Category = ReceiptCategoryFilter::Food;
        meatRecipe.CraftedItem = meat;
        meatRecipe.CraftMinutes = 40;
        meatRecipe.IsNeedBonfire = true;
        meatRecipe.Resources.Items = {rawMeat};
        meatRecipe.Resources.Counts = {1};

        bonfireRecipe.Category = ReceiptCategoryFilter::Build;
        bonfireRecipe.CraftedItem = bonfireItem;
        // Marks a result that is built rather than carried: it is crafted once, without the
        // slider, and no item enters the inventory.
        bonfireRecipe.IsBuildedItem = true;
        bonfireRecipe.CraftMinutes = 20;
        bonfireRecipe.Resources.Items = {branch, stone};
        bonfireRecipe.Resources.Counts = {3, 3};

        craft = inventory->Craft();
        craft->SetReceiptCollection({&torchRecipe, &arrowRecipe, &upgradeRecipe, &meatRecipe, &bonfireRecipe});
        // The lambda reads the field at the moment it is called. A test therefore assigns
        // conditions and then calls UpdateConditions to make the panel see the new value.
        craft->SetConditionsSource([this] { return conditions; });
        slider = inventory->GetComponent<InventorySliderView>();

        clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        SaveData data;
        data.EnsureInitialized();
        // The clock starts at minute 600, so a 30 minute craft should end at about 630.
        data.ActiveSlot()->Time = 600;
        clock->OnLoadSave(data);
        skipScreen = engine::GameObject::Create("TimeSkip")->AddComponent<TimeSkipUI>();
        // Lets the new components run before the recorders below are attached, so nothing
        // announced during these frames gets into the logs.
        Frames(13);

        CraftWindow::OnCallThought.Add([this](const std::string& t) { craftThoughts.push_back(t); });
        // The minutes logged are for the whole batch, not for one craft: three arrow crafts of 10
        // minutes appear as "skip 30 Item_Arrow x3".
        CraftWindow::OnStartSkipTimeOnCrafting.Add([this](SkipTypes, int minutes, const std::string& name, int count) {
            craftLog.push_back("skip " + std::to_string(minutes) + " " + name + " x" + std::to_string(count));
        });
        CraftWindow::OnStartCraftProcess.Add([this](const Receipt* r) { craftLog.push_back("start " + r->Describe()); });
        // This event reports units, while the completed and finish events report crafts. Three
        // arrow crafts log "item Arrow 6" but "completed Arrow 3".
        CraftWindow::OnCraftItem.Add([this](const Item* item, int units) {
            craftLog.push_back("item " + item->name + " " + std::to_string(units));
        });
        CraftWindow::OnCraftReceiptCompleted.Add([this](const Receipt* r, int crafts) {
            craftLog.push_back("completed " + r->Describe() + " " + std::to_string(crafts));
        });
        CraftWindow::OnFinishCraftProcess.Add([this](const Receipt* r, int crafts) {
            craftLog.push_back("finish " + r->Describe() + " " + std::to_string(crafts));
        });
    }
    // The recorders capture this fixture, and the events are static. Without clearing, a later
    // test would call into a destroyed object.
    ~CraftWindowTest() override {
        CraftWindow::OnCallThought.Clear();
        CraftWindow::OnStartSkipTimeOnCrafting.Clear();
        CraftWindow::OnStartCraftProcess.Clear();
        CraftWindow::OnCraftItem.Clear();
        CraftWindow::OnCraftReceiptCompleted.Clear();
        CraftWindow::OnFinishCraftProcess.Clear();
        TimeSkipUI::OnStartSkip.Clear();
        TimeSkipUI::OnFinishSkip.Clear();
        TimeSystem::OnNewDay.Clear();
        TimeSystem::OnNewHour.Clear();
        TimeSystem::OnNewMinute.Clear();
        TimeSystem::OnStartSkipping.Clear();
        TimeSystem::OnFinishSkipping.Clear();
    }

    // The time-skip screen's three seconds and a little more.
    void RunSkip() { Frames(200); }
    // Raises the event that opening the inventory raises, for tests that look at the recipe list
    // or the info panel.
    void Open() { InventoryView::OnOpenInventory.Invoke(); }

    Consumable *branch, *stone, *rawMeat, *bonfireItem;
    Weapon *knife, *bow, *compoundBow, *arrow;
    Tool* torch;
    Food* meat;
    // The panel's list holds pointers to these very objects, so tests compare recipes by address.
    Receipt torchRecipe, arrowRecipe, upgradeRecipe, meatRecipe, bonfireRecipe;
    CraftWindow* craft = nullptr;
    InventorySliderView* slider = nullptr;
    TimeSystem* clock = nullptr;
    TimeSkipUI* skipScreen = nullptr;
    // In order: whether a fire is near, its remaining life in minutes, whether a workbench is
    // near, and the workbench's level. Empty until a test sets it.
    std::optional<CraftWindow::Conditions> conditions;
    std::vector<std::string> craftThoughts;
    std::vector<std::string> craftLog;
};

TEST_F(CraftWindowTest, ACraftSkipsItsMinutesAndPaysAndAddsOnlyWhenTheSkipScreenCloses) {
    inventory->Add(branch, 5, 100.0f);
    inventory->Add(stone, 1, 100.0f);
    craft->SetCraftedReceipt(&torchRecipe);
    // Five branches would do for two torches, but the single stone allows one. With a maximum of
    // one the slider is skipped and the craft starts at once.
    ASSERT_TRUE(craft->TryCraftItem());

    // Nothing has changed hands yet; the clock skips, the screen shows.
    EXPECT_TRUE(craft->IsCraftProcessActive());
    EXPECT_TRUE(clock->IsSkipMode());
    EXPECT_TRUE(skipScreen->IsShowing());
    EXPECT_EQ(skipScreen->Description(), "TimeSkip_CraftTakes Item_Torch TimeSkip_Takes 30 Menu_Minutes");
    // The text lists the eight places in order as name, count and condition, with a dash for an
    // empty one. It is the same as before the craft, so nothing has been paid yet.
    EXPECT_EQ(Describe(inventory->Items()), "Branchx5@100 Stonex1@100 - - - - - -");
    // A second craft while one runs is refused without a word.
    EXPECT_FALSE(craft->TryCraftItem());
    EXPECT_TRUE(craftThoughts.empty());

    // The loop ends as soon as the screen closes, because the 0.3 s delay checked below counts
    // from there. The cap of 400 frames turns a screen that never closes into a failed check
    // instead of an endless loop.
    for (int frame = 0; frame < 400 && skipScreen->IsShowing(); ++frame) Frame();
    EXPECT_FALSE(skipScreen->IsShowing());
    EXPECT_FALSE(craft->IsCraftProcessActive());
    // The advert is asked for 0.3 s after the end.
    EXPECT_TRUE(craft->IsInvoking("TryToShowInter"));
    Frames(20);
    EXPECT_FALSE(craft->IsInvoking("TryToShowInter"));
    // The stone's place emptied and took the torch.
    EXPECT_EQ(Describe(inventory->Items()), "Branchx3@100 Torchx1@100 - - - - - -");
    // The craft's half hour passed (a skip may run a minute or two over).
    EXPECT_GE(clock->GetMinutesSinceStart(), 630);
    EXPECT_LE(clock->GetMinutesSinceStart(), 633);
    // The order is part of the check: the skip is announced before the start, and the item,
    // completed and finish entries follow only after the skip has ended.
    EXPECT_EQ(craftLog, (std::vector<std::string>{"skip 30 Item_Torch x1", "start Torch", "item Torch 1",
                                                   "completed Torch 1", "finish Torch 1"}));
}

TEST_F(CraftWindowTest, SeveralCraftsAddOncePerCraftAndReportUnitsAndCrafts) {
    inventory->Add(branch, 3, 100.0f);
    inventory->Add(knife, 1, 80.0f);
    craft->SetCraftedReceipt(&arrowRecipe);
    // The result is true although no craft runs yet: opening the slider already counts as an
    // accepted request, and the process starts with Confirm.
    ASSERT_TRUE(craft->TryCraftItem());
    // Three crafts are possible: the slider asks how many.
    ASSERT_TRUE(slider->IsOpen());
    EXPECT_EQ(slider->Type(), GroupOperationTypes::Craft);
    EXPECT_EQ(slider->MaxValue(), 3);
    EXPECT_EQ(slider->CraftItem(), arrow);
    EXPECT_FALSE(craft->IsCraftProcessActive());

    int adds = 0;
    InventoryManager::OnExchangeResource.Add([&](const Item* item, int count) {
        // The same event can carry other items, so only arrows are counted. Three calls of 2 units
        // show that each craft adds separately, not as one lump of 6.
        if (item == arrow) {
            ++adds;
            EXPECT_EQ(count, 2);
        }
    });
    slider->Confirm(3);
    EXPECT_EQ(craft->ItemToCraftCount(), 3);
    RunSkip();
    EXPECT_EQ(adds, 3);
    EXPECT_EQ(inventory->GetItemCount(arrow), 6);
    EXPECT_EQ(inventory->GetItemCount(branch), 0);
    // The knife wears once per craft.
    EXPECT_FLOAT_EQ(inventory->Items()[1]->Condition(), 50.0f);
    EXPECT_EQ(craftLog[0], "skip 30 Item_Arrow x3");
    EXPECT_EQ(std::vector<std::string>(craftLog.end() - 3, craftLog.end()),
              (std::vector<std::string>{"item Arrow 6", "completed Arrow 3", "finish Arrow 3"}));
    // The chosen count does not carry over; after the batch it is back to one.
    EXPECT_EQ(craft->ItemToCraftCount(), 1);
}

// The count of crafts is chosen on the screen's slider: its buttons answer the recipe panel.
TEST_F(CraftWindowTest, TheCountOfCraftsIsChosenWithTheScreensSlider) {
    inventory->Add(branch, 3, 100.0f);
    inventory->Add(knife, 1, 80.0f);
    craft->SetCraftedReceipt(&arrowRecipe);
    ASSERT_TRUE(craft->TryCraftItem());
    auto press = [&](const char* button) {
        OnPopups(std::string("QuantitySlider/Panel/") + button)->GetComponent<engine::Button>()->Press();
    };
    // The slider's canvas group must accept input for its buttons to be reachable by the player;
    // Press alone would not show that.
    ASSERT_TRUE(OnPopups("QuantitySlider")->GetComponent<engine::CanvasGroup>()->blocksRaycasts());
    // The slider starts at 1, so one press gives 2. Two crafts then make 2 x 2 = 4 arrows and
    // leave 3 - 2 = 1 branch.
    press("PlusButton");
    press("ConfirmButton");
    EXPECT_EQ(craft->ItemToCraftCount(), 2);
    RunSkip();
    EXPECT_EQ(inventory->GetItemCount(arrow), 4);
    EXPECT_EQ(inventory->GetItemCount(branch), 1);
}

TEST_F(CraftWindowTest, ResourcesThatDoNotStackAreCountedAndCharged) {
    inventory->Add(bow, 2, 90.0f);
    inventory->Add(stone, 5, 100.0f);
    // The bows allow two crafts and the stones five, and the scarcer resource decides: 2.
    EXPECT_EQ(CraftWindow::GetMaxCraftCount(upgradeRecipe, *inventory), 2);
    // Index 0 is the bow. Its two units lie in two places, so counting only the first place would
    // give 1.
    EXPECT_EQ(upgradeRecipe.Resources.HeldUnits(*inventory, 0), 2);
    craft->SetCraftedReceipt(&upgradeRecipe);
    ASSERT_TRUE(craft->TryCraftItem());
    slider->Confirm(2);
    RunSkip();
    EXPECT_EQ(inventory->GetItemCount(bow), 0);
    EXPECT_EQ(inventory->GetItemCount(stone), 3);
    EXPECT_EQ(inventory->GetItemCount(compoundBow), 2);
}

TEST_F(CraftWindowTest, AFullGridRefusesACraftBeforeAnythingIsPaid) {
    // Eight places: resources in two, six knives fill the rest.
    inventory->Add(branch, 4, 100.0f);
    inventory->Add(stone, 2, 100.0f);
    // Knives do not stack, so six of them take six places and the grid of eight is full.
    inventory->Add(knife, 6, 100.0f);
    // The torch's payment leaves the branches' place filled: no place for the torch.
    craft->SetCraftedReceipt(&torchRecipe);
    // Paying would leave 4 - 2 = 2 branches and 2 - 1 = 1 stone, so both places stay occupied and
    // no place comes free.
    EXPECT_FALSE(craft->TryCraftItem());
    EXPECT_EQ(craftThoughts, (std::vector<std::string>{"Thought_NotEnoughSpaceInInventory"}));
    EXPECT_FALSE(craft->IsCraftProcessActive());
    EXPECT_FALSE(clock->IsSkipMode());
    EXPECT_EQ(inventory->GetItemCount(branch), 4);

    // A payment that empties a place makes the room it needs.
    inventory->Remove(branch, 2, false);
    // Two branches are left, exactly the price of a torch. The check therefore has to look at the
    // grid as it will be after payment, not as it is now.
    EXPECT_TRUE(CraftWindow::HasRoomFor(torchRecipe, 1, *inventory));
    // Arrows stack onto nothing held: one free place is needed, and none will be.
    EXPECT_FALSE(CraftWindow::HasRoomFor(arrowRecipe, 1, *inventory));

    // The grid filling while the skip runs: nothing is paid or made at the end.
    craftThoughts.clear();
    ASSERT_TRUE(craft->TryCraftItem());
    // Takes the branches away during the skip, which frees their place; the meat then fills it.
    // Room that existed at the start is gone at the end, so it has to be tested again there.
    inventory->Remove(branch, 2, false);
    ASSERT_TRUE(inventory->Add(meat, 1, 100.0f));
    RunSkip();
    EXPECT_EQ(inventory->GetItemCount(torch), 0);
    EXPECT_EQ(inventory->GetItemCount(stone), 2);
    EXPECT_EQ(craftThoughts, (std::vector<std::string>{"Thought_NotEnoughSpaceInInventory"}));
    // The process still announces its finish, with zero crafts, so listeners waiting for the end
    // are not left hanging.
    EXPECT_EQ(craftLog.back(), "finish Torch 0");
    EXPECT_FALSE(craft->IsCraftProcessActive());
}

TEST_F(CraftWindowTest, ACraftWhoseSkipCannotStartIsRefusedAndNothingIsPaid) {
    inventory->Add(branch, 2, 100.0f);
    inventory->Add(stone, 1, 100.0f);
    // A sleep is already skipping time.
    ASSERT_TRUE(clock->SkipTime(480));
    craft->SetCraftedReceipt(&torchRecipe);
    EXPECT_FALSE(craft->TryCraftItem());
    EXPECT_EQ(craftThoughts, (std::vector<std::string>{"Thought_CantCraftWhileTimeSkips"}));
    EXPECT_FALSE(craft->IsCraftProcessActive());
    // Not even the skip announcement is logged, so a refusal at this stage leaves no half-started
    // craft for listeners.
    EXPECT_TRUE(craftLog.empty());
    // The sleep's end then finishes nothing.
    TimeSkipUI::OnFinishSkip.Invoke();
    EXPECT_EQ(inventory->GetItemCount(branch), 2);
    EXPECT_EQ(inventory->GetItemCount(torch), 0);
}

TEST_F(CraftWindowTest, QuittingMidCraftTakesNothingAndMakesNothing) {
    inventory->Add(branch, 2, 100.0f);
    inventory->Add(stone, 1, 100.0f);
    craft->SetCraftedReceipt(&torchRecipe);
    ASSERT_TRUE(craft->TryCraftItem());
    Frames(60);
    // Arrives partway through the skip and drops the craft. The frames that follow let the screen
    // run out, to show that its end no longer pays or adds anything.
    GameController::OnGameMinimized.Invoke(true);
    RunSkip();
    EXPECT_EQ(Describe(inventory->Items()), "Branchx2@100 Stonex1@100 - - - - - -");
    // The two opening entries stand alone: an abandoned craft sends no completed or finish
    // announcement.
    EXPECT_EQ(craftLog, (std::vector<std::string>{"skip 30 Item_Torch x1", "start Torch"}));
    // The panel is free again.
    EXPECT_TRUE(craft->TryCraftItem());
}

TEST_F(CraftWindowTest, UnderAttackAwayFromAFireACraftIsRefused) {
    auto* playerObject = engine::GameObject::Create("Player");
    auto* sense = playerObject->AddComponent<PlayerDamageSenseTargetSupplier>();
    auto* player = playerObject->AddComponent<PlayerManager>();
    PlayerManager::Parts parts;
    parts.damageSense = sense;
    // The attack state reaches the panel by way of the player, so the sense has to be handed to
    // the manager as one of its parts.
    player->SetParts(parts);
    sense->SetAttacked(true);
    inventory->Add(branch, 2, 100.0f);
    inventory->Add(stone, 1, 100.0f);
    craft->SetCraftedReceipt(&torchRecipe);
    EXPECT_FALSE(craft->TryCraftItem());
    EXPECT_EQ(craftThoughts, (std::vector<std::string>{"Thought_CantCraftUnderAttack"}));

    // At a fire the attack does not stop it.
    conditions = CraftWindow::Conditions{true, 300.0f, false, 0};
    craft->UpdateConditions();
    EXPECT_TRUE(craft->TryCraftItem());
}

TEST_F(CraftWindowTest, AFiresRemainingLifeCapsTheCountRoundingHalvesToEven) {
    inventory->Add(rawMeat, 7, 100.0f);
    craft->SetCraftedReceipt(&meatRecipe);
    struct Case {
        float life;
        int expectedMax;  // 0 or 1: no slider
    };
    // One craft takes 40 minutes: 100 / 40 = 2.5 -> 2, 150 / 40 = 3.75 -> 4, 60 / 40 = 1.5 -> 2.
    for (const Case c : {Case{100.0f, 2}, Case{150.0f, 4}, Case{60.0f, 2}, Case{500.0f, 7}}) {
        // Halves go to the even neighbour, so both 2.5 and 1.5 give 2. For a life of 500, 500 / 40
        // = 12.5 would allow 12, but the seven pieces of raw meat are the tighter limit.
        conditions = CraftWindow::Conditions{true, c.life, false, 0};
        craft->UpdateConditions();
        ASSERT_TRUE(craft->TryCraftItem()) << c.life;
        ASSERT_TRUE(slider->IsOpen()) << c.life;
        EXPECT_EQ(slider->MaxValue(), c.expectedMax) << c.life;
        // Closes the question without crafting, so the seven pieces are still there for the next
        // case.
        slider->Cancel();
        EXPECT_FALSE(craft->IsCraftProcessActive());
    }
    // A cap of 1 (or a fire about to die, rounding to 0) crafts once, without the slider.
    for (float life : {40.0f, 10.0f}) {
        // 40 / 40 is 1, and 10 / 40 = 0.25 rounds to 0, which is treated as one craft and not as a
        // refusal. Each pass makes one piece, hence two meats at the end.
        conditions = CraftWindow::Conditions{true, life, false, 0};
        craft->UpdateConditions();
        ASSERT_TRUE(craft->TryCraftItem()) << life;
        EXPECT_FALSE(slider->IsOpen()) << life;
        EXPECT_EQ(craft->ItemToCraftCount(), 1);
        RunSkip();
    }
    EXPECT_EQ(inventory->GetItemCount(meat), 2);
}

TEST_F(CraftWindowTest, TheWorkbenchShortensTheSkipAndFromLevelTwentyItTakesNoTime) {
    inventory->Add(branch, 4, 100.0f);
    inventory->Add(stone, 2, 100.0f);
    craft->SetCraftedReceipt(&torchRecipe);
    conditions = CraftWindow::Conditions{false, 0.0f, true, 2};
    craft->UpdateConditions();
    ASSERT_TRUE(craft->TryCraftItem());
    slider->Confirm(2);
    // Two torches take 60 minutes, and level 2 cuts that by a tenth. Together with no time at
    // level 20, this fits five percent per level.
    EXPECT_EQ(craftLog[0], "skip 54 Item_Torch x2");  // 0.9 x 60
    RunSkip();

    // The first batch used up the 4 branches and 2 stones; this buys exactly one more torch, so no
    // slider opens.
    inventory->Add(branch, 2, 100.0f);
    inventory->Add(stone, 1, 100.0f);
    conditions = CraftWindow::Conditions{false, 0.0f, true, 20};
    craft->UpdateConditions();
    craftLog.clear();
    const int before = clock->GetMinutesSinceStart();
    ASSERT_TRUE(craft->TryCraftItem());
    EXPECT_EQ(craftLog[0], "skip 0 Item_Torch x1");
    RunSkip();
    EXPECT_EQ(inventory->GetItemCount(torch), 3);
    // A skip of zero minutes still shows the screen, and the clock moves a little meanwhile, so
    // the limit is a few minutes and not zero.
    EXPECT_LE(clock->GetMinutesSinceStart() - before, 4) << "only the screen's own three seconds";
}

TEST_F(CraftWindowTest, ABuildingRecipeCraftsOnceSetsTheTutorialFlagsSavesAndAddsNothing) {
    inventory->Add(branch, 9, 100.0f);
    inventory->Add(stone, 9, 100.0f);
    // A gameplay save needs the player.
    engine::GameObject::Create("Player")->AddComponent<PlayerManager>();
    int saved = 0;
    SaveSystem::OnSave.Add([&](bool) { ++saved; });
    craft->SetCraftedReceipt(&bonfireRecipe);
    ASSERT_TRUE(craft->TryCraftItem());
    // Nine of each resource would pay for three bonfires, yet no count is asked for. One craft
    // takes 3 branches and leaves 6.
    EXPECT_FALSE(slider->IsOpen());
    RunSkip();
    EXPECT_EQ(inventory->GetItemCount(branch), 6);
    EXPECT_EQ(inventory->GetItemCount(bonfireItem), 0);
    const TutorialData* tutorial = saves->Tutorial();
    // Finishing the build switches the craft tutorial off and marks its hints as shown, and the
    // game is saved exactly once.
    EXPECT_FALSE(tutorial->IsCraftTutorialEnabled);
    EXPECT_TRUE(tutorial->InfoAboutLookAtGroundCraftShowed);
    EXPECT_TRUE(tutorial->IsFirstStageCraftTutorialShowed);
    EXPECT_TRUE(tutorial->InfoAboutCraftPanelShowed);
    EXPECT_EQ(saved, 1);
    // The item is announced with one unit although the inventory received none, so listeners
    // cannot take this event as proof of an addition.
    EXPECT_EQ(std::vector<std::string>(craftLog.end() - 3, craftLog.end()),
              (std::vector<std::string>{"item Bonfire 1", "completed Bonfire 1", "finish Bonfire 1"}));
}

TEST_F(CraftWindowTest, TheListShowsOneCategoryAndAQuestLockShowsWeaponsWhateverIsPressed) {
    Open();
    craft->CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Weapons));
    // Recipes keep the order in which the collection was set: the arrow before the compound bow.
    EXPECT_EQ(craft->ActiveReceipts(), (std::vector<const Receipt*>{&arrowRecipe, &upgradeRecipe}));
    // Init drops the chosen category and returns to the building recipes.
    craft->Init();
    EXPECT_EQ(craft->ActiveReceipts(), (std::vector<const Receipt*>{&bonfireRecipe}));
    craft->CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Cloth));
    EXPECT_TRUE(craft->ActiveReceipts().empty());
    // The list keeps a height even when it shows no recipe.
    EXPECT_FLOAT_EQ(craft->ListHeight(), 667.0f);

    // The flag asks for the lock, and the item is remembered separately, which is why the two can
    // end at different times below.
    craft->OnNewQuest(true, knife);
    EXPECT_TRUE(craft->QuestBlocked());
    EXPECT_EQ(craft->QuestItem(), knife);
    craft->CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Food));
    // The press on the food button was ignored because of the lock.
    EXPECT_EQ(craft->ActiveFilter(), 0);
    // A quest without that ask lifts the lock but keeps the item; completing the asking one forgets it.
    craft->OnNewQuest(false, nullptr);
    EXPECT_FALSE(craft->QuestBlocked());
    EXPECT_EQ(craft->QuestItem(), knife);
    craft->OnNewQuest(true, knife);
    craft->OnCompleteQuest(true);
    EXPECT_EQ(craft->QuestItem(), nullptr);

    // A cooking request selects the food recipes by itself, without a press on a category button.
    craft->OnTryToCook();
    EXPECT_EQ(craft->ActiveReceipts(), (std::vector<const Receipt*>{&meatRecipe}));
}

TEST_F(CraftWindowTest, TheInfoPanelShowsOneThingAtATimeWithTheFoodValues) {
    Open();
    craft->CraftCategoryButton(static_cast<int>(ReceiptCategoryFilter::Food));
    // A recipe of another tab is not shown.
    craft->TryToShowInfoPanel(&torchRecipe);
    EXPECT_FALSE(craft->IsInfoPanelActive());

    // The food tab is the one shown, so this recipe has a row to stand beside and the request is
    // accepted.
    craft->TryToShowInfoPanel(&meatRecipe);
    EXPECT_TRUE(craft->IsInfoPanelActive());
    EXPECT_EQ(craft->InfoHeader(), "Item_Meat");
    EXPECT_TRUE(craft->IsFoodInfoShown());
    // Health, temperature, thirst, hunger, energy: only what the food gives.
    EXPECT_EQ(craft->InfoNeedLines(), (std::array<std::string, 5>{"5%", "", "", "29%", ""}));
    // Beside the recipe's row.
    float rowX = 0.0f;
    // Looks the row up by its recipe. Rows already destroyed are passed over, since their position
    // would say nothing about the current list.
    for (const ReceiptPanel* row : world->FindObjectsOfType<ReceiptPanel>())
        if (row->GetReceipt() == &meatRecipe && !row->gameObject()->IsDestroyed()) rowX = row->transform()->position().x;
    // The panel stands 1.7 to the left of a recipe's row, but 1.1 to the left of the position
    // given for a resource, as the last check shows.
    EXPECT_FLOAT_EQ(craft->InfoPanelPosition().x, rowX - 1.7f);

    // Further requests wait until the panel has faded out: 3 s and 0.2 s.
    craft->TryToShowResourceInfoPanel({1.0f, 0.0f, 0.0f}, branch);
    // The header is unchanged, so the resource request was dropped; it is not kept for later
    // either, since the test has to ask again after the fade.
    EXPECT_EQ(craft->InfoHeader(), "Item_Meat");
    // The counts fit frames of a sixtieth of a second: 185 frames pass the 3 s mark but not 3.2 s,
    // and 20 more pass the end of the fade.
    Frames(185);
    EXPECT_TRUE(craft->IsInfoPanelActive());
    Frames(20);
    EXPECT_FALSE(craft->IsInfoPanelActive());
    craft->TryToShowResourceInfoPanel({1.0f, 0.0f, 0.0f}, branch);
    EXPECT_EQ(craft->InfoHeader(), "Item_Branch");
    EXPECT_FALSE(craft->IsFoodInfoShown());
    EXPECT_FLOAT_EQ(craft->InfoPanelPosition().x, 1.0f - 1.1f);
}

}  // namespace
