/*
 * Drives the inventory screen the way the game does, through button handlers and static events,
 * and checks what the player would see: active objects, canvas group opacity, texts, sprites and
 * colours. The fixture records the screen's own announcements in a log, so tests can check their
 * order and that repeated presses announce nothing twice. Fades and delayed openings need frames
 * to pass before their result can be read. Tests start with the tutorial completed and switch that
 * off where its restrictions matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/ContainerItemsManager.h"
#include "game/inventory/ContainerItemsView.h"
#include "game/inventory/InventoryItemContextMenu.h"
#include "game/inventory/InventoryScreen.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Misc.h"
#include "game/inventory/QuestItem.h"
#include "game/inventory/Tool.h"
#include "game/monetisation/Shop.h"
#include "game/progression/TutorialUI.h"
#include "game/ui/GameUI.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/windows/UIHandler.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

// The path is a chain of child names from the root, such as "Screen/TopBar/CloseButton". The
// result is null when a step of it does not exist.
engine::GameObject* Find(engine::GameObject* root, const std::string& path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// The player's inventory with its screen, as the game builds it, and what the screen announced.
class InventoryScreenTest : public kvtest::InventoryManagerTest {
protected:
    // The world must already hold an InventoryView at this point, since the root is taken from it
    // without a check. With several views, the last one found would be used.
    InventoryScreenTest() {
        InventoryView::OnOpenInventory.Add([this] { log.push_back("open"); });
        InventoryView::OnCloseInventory.Add([this] { log.push_back("close"); });
        InventoryView::OnOpenCraftWindow.Add([this] { log.push_back("craft"); });
        for (auto* view : world->FindObjectsOfType<InventoryView>()) screen = view;
        root = screen->gameObject();
        tutorial = saves->Tutorial();
        tutorial->IsTutorialCompleted = true;
    }
    // The handlers capture this fixture, and the events are static. Left in place, they would
    // write to a destroyed log in a later test.
    ~InventoryScreenTest() override {
        InventoryView::OnOpenInventory.Clear();
        InventoryView::OnCloseInventory.Clear();
        InventoryView::OnOpenCraftWindow.Clear();
        InventoryView::OnOpenInventoryAction.Clear();
        InventoryView::OnCloseInventoryAction.Clear();
        Shop::OnOpenContainerEvent.Clear();
        UIHandler::ResetFlags();
    }

    // A missing object counts as not shown, so a misspelt path also gives false. Tests for absence
    // rely on another test finding the same path shown.
    bool Shown(const std::string& path) {
        engine::GameObject* go = Find(root, path);
        return go && go->activeInHierarchy();
    }
    // Opacity is separate from being active: during a fade the screen's objects are active while
    // this value is between 0 and 1.
    float Alpha() { return Find(root, "Screen")->GetComponent<engine::CanvasGroup>()->alpha(); }

    InventoryView* screen = nullptr;
    engine::GameObject* root = nullptr;
    TutorialData* tutorial = nullptr;
};

TEST_F(InventoryScreenTest, OpensAndClosesOnceWithAFadeAndTheCanvasInCameraSpaceWhileOpen) {
    auto* canvas = root->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    // The second press must do nothing. The log at the end would show it as a second "open".
    screen->OpenInventoryButtonPressed();
    screen->OpenInventoryButtonPressed();
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceCamera);
    // Six frames end partway through the fade, and the twelve after them carry it past its end.
    Frames(6);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f) << "the fade lasts 0.2 s";
    Frames(12);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_TRUE(Shown("Screen/TopBar/CloseButton"));
    EXPECT_TRUE(Shown("Screen/CraftPanel"));

    screen->CloseInventoryButtonPressed();
    screen->CloseInventoryButtonPressed();
    Frames(15);
    EXPECT_FALSE(screen->IsOpen());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    // The craft window is announced before the opening itself, and each double press leaves a
    // single entry.
    EXPECT_EQ(log, (std::vector<std::string>{"craft", "open", "close"}));
    EXPECT_TRUE(Shown("HotbarPanel")) << "the hotbar stays on the HUD";
}

TEST_F(InventoryScreenTest, DuringTheTutorialThereIsNoCloseButtonNorCraftPanelAndItsLockHoldsThroughAPause) {
    tutorial->IsTutorialCompleted = false;
    screen->OpenInventoryButtonPressed();
    EXPECT_FALSE(Shown("Screen/TopBar/CloseButton"));
    EXPECT_FALSE(Shown("Screen/CraftPanel"));
    EXPECT_EQ(log, (std::vector<std::string>{"open"})) << "no craft window announced";

    // Only the hotbar's disappearance is checked from this step; the close lock is then set on the
    // screen directly.
    TutorialStateSetting step;
    step.UI._isHotbarEnabled = false;
    step.Inventory.CloseInventory = false;
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    EXPECT_FALSE(Shown("HotbarPanel"));
    screen->TutorialAccessClose = false;
    // Pausing normally closes the inventory, as the second call shows once the lock is lifted.
    screen->Pause();
    EXPECT_TRUE(screen->IsOpen()) << "the tutorial's lock wins over the pause";

    screen->TutorialAccessClose = true;
    screen->Pause();
    EXPECT_FALSE(screen->IsOpen());
    // This event is not among those the fixture's destructor clears, so the test that used it
    // empties it.
    TutorialUI::OnUpdateTutorialState.Clear();
}

// Before the tutorial's inventory step the screen has no close button: the HUD's inventory button
// (and I, its key) must close what it opened, or the player is trapped in the screen.
TEST_F(InventoryScreenTest, TheInventoryButtonClosesWhatItOpenedUnlessTheTutorialLocksTheScreen) {
    // An unfinished tutorial also keeps the craft window from being announced, which is why the
    // log holds no "craft".
    tutorial->IsTutorialCompleted = false;
    GameUI::OnInventoryButtonClick.Invoke();
    ASSERT_TRUE(screen->IsOpen());
    EXPECT_FALSE(Shown("Screen/TopBar/CloseButton"));
    GameUI::OnInventoryButtonClick.Invoke();
    EXPECT_FALSE(screen->IsOpen()) << "the way in is the way out";

    GameUI::OnInventoryButtonClick.Invoke();
    screen->TutorialAccessClose = false;
    GameUI::OnInventoryButtonClick.Invoke();
    EXPECT_TRUE(screen->IsOpen()) << "the tutorial's close lock holds";
    // Four clicks give three entries, because the last one met the lock and changed nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"open", "close", "open"}));
}

TEST_F(InventoryScreenTest, AContainerOpensTheScreenWithoutTheCraftPanelOnlyThatOnce) {
    auto* box = engine::GameObject::Create("Box")->AddComponent<Container>();
    box->SetContainerType(ContainerTypes::Predefined);
    box->AddSlot(Slot(Def<Misc>("Rope", ItemFilterType::Other, true, 0.2f), 2, 100.0f));
    // The event only starts the opening. The screen is still closed right after it and opens after
    // a short delay, so a test has to let frames pass before looking.
    Shop::OnOpenContainerEvent.Invoke(box);
    EXPECT_FALSE(screen->IsOpen());
    Frames(8);  // 0.1 s later
    ASSERT_TRUE(screen->IsOpen());
    EXPECT_FALSE(Shown("Screen/CraftPanel"));
    Frames(15);
    EXPECT_FLOAT_EQ(Find(root, "Screen/ContainerPanel")->GetComponent<engine::CanvasGroup>()->alpha(), 1.0f);
    EXPECT_TRUE(Shown("Screen/ContainerPanel/TakeAllButton"));
    EXPECT_TRUE(Find(root, "Screen/ContainerPanel/Grid/Cell0")->GetComponent<SlotView>()->ShownSlot() != nullptr);

    screen->CloseInventoryButtonPressed();
    // Closing the screen also closes the container, so the next opening starts without it and the
    // craft panel can return.
    EXPECT_FALSE(inventory->GetComponent<ContainerItemsManager>()->IsContainerOpen());
    screen->OpenInventoryButtonPressed();
    EXPECT_TRUE(Shown("Screen/CraftPanel")) << "the next ordinary opening has the craft panel again";
}

// A note tapped in the grid (the item context menu's note event) opens the screen's note window
// with the note's own header and text; its close button puts it away.
TEST_F(InventoryScreenTest, ATappedNoteOpensTheNoteWindowWithItsTextUntilItsCloseButton) {
    // The table is tab-separated: the first row names the key column and the language, and each
    // further row holds one key with its text.
    engine::Localization::Current().LoadFromText("Key\tEnglish\nNote_7_Header\tDay seven\nNote_7_Text\tThe ice held.\n");
    auto* note = Def<QuestItem>("Note_7");
    note->LocalHeaderCode = "Note_7_Header";
    note->LocalDescCode = "Note_7_Text";
    note->ItemIcon = "icon:N";
    saves->SaveSlot()->TotalNotes = 1;
    screen->OpenInventoryButtonPressed();
    engine::GameObject* window = Find(root, "Screen/NoteWindow");
    ASSERT_NE(window, nullptr);
    auto* group = window->GetComponent<engine::CanvasGroup>();
    // The window exists from the start and is hidden by opacity alone. It must also let raycasts
    // through, or the invisible window would swallow taps meant for the grid below.
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());

    // Raises the menu's event directly, so the test does not depend on how a tap in the grid
    // reaches it.
    InventoryItemContextMenu::OnTryToShowNote.Invoke(std::make_shared<Slot>(note, 1, 100.0f));
    Frames(15);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->blocksRaycasts());
    EXPECT_EQ(Find(root, "Screen/NoteWindow/Header")->GetComponent<engine::Text>()->text(), "Day seven");
    EXPECT_EQ(Find(root, "Screen/NoteWindow/Description")->GetComponent<engine::Text>()->text(), "The ice held.");
    EXPECT_EQ(Find(root, "Screen/NoteWindow/Icon")->GetComponent<engine::Image>()->sprite(), "icon:N");
    // Showing the note is what counts it as viewed in the save slot.
    EXPECT_EQ(saves->SaveSlot()->ViewedNotes, 1);

    Find(root, "Screen/NoteWindow/CloseButton")->GetComponent<engine::Button>()->onClick.Invoke();
    Frames(15);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(group->blocksRaycasts());
    EXPECT_TRUE(screen->IsOpen()) << "closing the note leaves the inventory open";
}

TEST_F(InventoryScreenTest, TemperatureLinesOfZeroAreEmptyButTheTotalIsAlwaysShown) {
    engine::Localization::Current().LoadFromText("Key\tEnglish\nInventory_Outside_Temperature\tOutside\n"
                                         "Inventory_Clothes_Temperature\tClothes\nInventory_Total_Temperature\tFeels like\n");
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    screen->UpdateTemperature();
    auto text = [&](const char* name) {
        return Find(root, std::string("Screen/CharacterPanel/") + name)->GetComponent<engine::Text>()->text();
    };
    // Of the three lines only the one for clothes goes blank at zero; the outside line still
    // prints its 0.0. The total has a space before the degree sign and the outside line has none,
    // and the comparison is exact.
    EXPECT_EQ(text("ClothesTemperature"), "");
    EXPECT_EQ(text("OutsideTemperature"), "Outside: 0.0°C");
    EXPECT_EQ(text("TotalTemperature"), "Feels like: 0.0 °C");
}

TEST_F(InventoryScreenTest, ASlotDrawsItsIconCountAndConditionInTheColourOfItsBand) {
    SlotView* view = BuildSlotView(*world, root, "Probe", 80);
    Tool* axe = MakeTool("Axe", ToolTypes::Axe);
    axe->Icon = "icon:Ax";
    // The pairs sit on both sides of each limit, and the limit itself belongs to the lower band:
    // 76 is good but 75 is medium, 51 is medium but 50 is low, 26 is low but 25 is bad.
    const std::pair<float, const char*> bands[] = {{76, "good"}, {75, "medium"}, {51, "medium"}, {50, "low"}, {26, "low"}, {25, "bad"}};
    const engine::Color good{0.35f, 0.8f, 0.4f, 1.0f}, medium{0.85f, 0.8f, 0.3f, 1.0f}, low{0.95f, 0.55f, 0.2f, 1.0f},
        bad{0.9f, 0.25f, 0.2f, 1.0f};
    // The test sets its own colours, so it checks the choice of band and not the view's default
    // palette. The order is good, medium, low, bad.
    view->SetConditionColours(good, medium, low, bad);
    for (const auto& [condition, band] : bands) {
        view->UpdateView(std::make_shared<Slot>(axe, 1, condition), false, false);
        const engine::Color expected = std::string(band) == "good"     ? good
                                       : std::string(band) == "medium" ? medium
                                       : std::string(band) == "low"    ? low
                                                                       : bad;
        EXPECT_EQ(Find(view->gameObject(), "Condition/Fill")->GetComponent<engine::Image>()->color(), expected)
            << condition;
    }
    auto* icon = Find(view->gameObject(), "Icon")->GetComponent<engine::Image>();
    EXPECT_TRUE(icon->enabled());
    EXPECT_EQ(icon->sprite(), "icon:Ax");
    EXPECT_EQ(Find(view->gameObject(), "Quantity")->GetComponent<engine::Text>()->text(), "") << "an axe does not stack";

    Misc* rope = Def<Misc>("Rope", ItemFilterType::Other, true, 0.2f);
    // The rope gives the opposite picture to the axe: its count is written out and its condition
    // bar is hidden.
    view->UpdateView(std::make_shared<Slot>(rope, 7, 100.0f), true, true);
    EXPECT_EQ(Find(view->gameObject(), "Quantity")->GetComponent<engine::Text>()->text(), "7");
    EXPECT_FALSE(Find(view->gameObject(), "Condition")->activeSelf());
    EXPECT_TRUE(Find(view->gameObject(), "Choosen")->activeSelf());

    // Relies on the rope's update having switched the frame on. A null slot hides the icon and
    // ends the highlight but does not touch the frame, so it is still active here.
    view->UpdateView(nullptr, true, false);
    EXPECT_FALSE(icon->enabled());
    EXPECT_TRUE(Find(view->gameObject(), "Choosen")->activeSelf()) << "an empty slot leaves the frame as it was";
    EXPECT_FALSE(view->IsHighlighted());
}

}  // namespace
