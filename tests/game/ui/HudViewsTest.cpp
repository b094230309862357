/*
 * Drives the HUD prefab through static game events, direct calls and hand-made pointer events,
 * then checks what its views show. The fixture instantiates one HUD per test, finds the
 * interaction button, the resource lines and the masks in it, and runs two frames before the test
 * body starts. Time passes only through Frames, with Seconds converting at 60 frames a second, so
 * timing limits are checked to the frame. Events are static, so a test that listens to one removes
 * its listener again before its locals go.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Tool.h"
#include "game/monetisation/Shop.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/progression/TutorialUI.h"
#include "game/ui/ExchangeResourceManager.h"
#include "game/ui/FuelButtonsView.h"
#include "game/ui/HoverCaption.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/InteractionView.h"
#include "game/ui/UIMask.h"
#include "support/TestWorld.h"

namespace {

class HudViewsTest : public kvtest::WorldTest {
protected:
    HudViewsTest() {
        engine::Screen::SetSize(1280, 720);
        if (!engine::PrefabRegistry::Has("HUD")) RegisterHudPrefabs();
        hud = engine::Instantiate("HUD", engine::Vector3{});
        // The argument true makes the search include inactive children, so a view is found even if
        // it starts hidden.
        view = hud->GetComponentInChildren<InteractionView>(true);
        exchange = hud->GetComponentInChildren<ExchangeResourceManager>(true);
        masks = hud->GetComponentInChildren<UIMask>(true);
        Frames(2);
    }
    ~HudViewsTest() override { engine::Screen::Reset(); }
    // Rounds to the nearest whole frame: 0.25 s gives 15 frames and 1.9 s gives 114. Without the
    // added half, a product that lands just under a whole number would lose a frame.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A touch that goes down on the button and up `distance` px to its right `held` s later.
    bool Tap(float distance, float held) {
        int released = 0;
        // The listener captures a local by reference while the event is static, so it has to be
        // removed before this method returns. Counting the calls, rather than setting a flag, also
        // makes a release that is raised twice fail.
        const auto token = InteractionView::OnInteractionButtonReleased.Add([&](InteractionTypes) { ++released; });
        const engine::Vector3 at = view->transform()->position();
        engine::PointerEventData e;
        e.position = {at.x, at.y};
        view->OnPointerDown(e);
        Seconds(held);
        e.position = {at.x + distance, at.y};
        view->OnPointerUp(e);
        InteractionView::OnInteractionButtonReleased.Remove(token);
        return released == 1;
    }

    engine::GameObject* hud = nullptr;
    InteractionView* view = nullptr;
    ExchangeResourceManager* exchange = nullptr;
    UIMask* masks = nullptr;
};

// The pairs of taps bracket both limits. Sideways, 130 px still counts and 140 px does not, so the
// edge lies between them. In time, 1.9 s (114 frames) counts and 2.0 s (120 frames) is already too
// long.
TEST_F(HudViewsTest, AReleaseCountsNearTheButtonAndWithinTwoSeconds) {
    view->SetInteractionType(InteractionTypes::Take);
    EXPECT_TRUE(Tap(130, 0.2f));
    EXPECT_FALSE(Tap(140, 0.2f));
    EXPECT_TRUE(Tap(0, 1.9f));
    EXPECT_FALSE(Tap(0, 2.0f));
}

// Two screens are opened and then closed one by one. A view that showed itself on the first close
// event would fail at the middle check. The label is saved beforehand to prove that the type set
// earlier survives the hiding.
TEST_F(HudViewsTest, TheButtonComesBackWithItsLabelOnceEveryScreenHasClosed) {
    view->SetInteractionType(InteractionTypes::Take);
    const std::string take = view->Label();
    ASSERT_FALSE(take.empty());
    InventoryView::OnOpenInventory.Invoke();
    Shop::OnOpenShop.Invoke();
    EXPECT_FALSE(view->IsShown());
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_FALSE(view->IsShown()) << "the shop is still open";
    Shop::OnCloseShop.Invoke();
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(view->Label(), take);
}

TEST_F(HudViewsTest, WithNothingInViewTheButtonOffersAStrike) {
    // Take is set first so that Empty is a real change of type and not just the state the button
    // started in.
    view->SetInteractionType(InteractionTypes::Take);
    view->SetInteractionType(InteractionTypes::Empty);
    EXPECT_TRUE(view->IsShown());
    EXPECT_FALSE(view->Label().empty());
}

// A type set while the button is away (a lesson that keeps it hidden) shows no word of it: the
// label goes and comes back with its button.
TEST_F(HudViewsTest, TheLabelGoesWithItsButton) {
    TutorialUI::OnStartTutorial.Invoke();
    view->SetInteractionType(InteractionTypes::Hit);
    EXPECT_FALSE(view->IsShown());
    auto* label = hud->transform()->Find("InteractionButton/Label")->gameObject()->GetComponent<engine::Text>();
    // Either way of hiding the word is accepted: an empty text, or a label that is inactive or
    // disabled. Once the tutorial ends, both conditions must be reversed.
    EXPECT_TRUE(label->text().empty() || !label->isActiveAndEnabled()) << label->text();
    TutorialUI::OnFinishTutorial.Invoke();
    EXPECT_TRUE(view->IsShown());
    EXPECT_TRUE(label->isActiveAndEnabled());
    EXPECT_FALSE(label->text().empty());
}

// The HUD's picture buttons carry their names: hidden until the mouse rests on the button, shown
// for a finger while it presses, gone when the mouse leaves or the finger lifts elsewhere.
TEST_F(HudViewsTest, PictureButtonsShowTheirNamesOnHover) {
    // Each pair holds the button's path under the HUD root and the localization key its caption
    // must use. The loop puts the path into its failure messages, so a failing button can be told
    // from the others.
    const std::pair<const char*, const char*> buttons[] = {{"Status/Health/RefillButton", "GameUI_RefillHealth"},
                                                           {"Status/Needs/RefillButton", "GameUI_RefillNeeds"},
                                                           {"FuelButtons/BranchButton", "Item_Branch"},
                                                           {"FuelButtons/WoodButton", "Item_Wood"},
                                                           {"FuelButtons/CoalButton", "Item_Coal"}};
    for (const auto& [path, key] : buttons) {
        engine::Transform* button = hud->transform()->Find(path);
        ASSERT_NE(button, nullptr) << path;
        auto* hover = button->gameObject()->GetComponent<HoverCaption>();
        ASSERT_NE(hover, nullptr) << path;
        EXPECT_EQ(hover->Key(), key);
        engine::GameObject* caption = button->Find("Caption")->gameObject();
        // The caption starts inactive, so its text is found only because inactive children are
        // included.
        auto* text = caption->GetComponentInChildren<engine::Text>(true);
        EXPECT_FALSE(caption->activeSelf()) << path;
        engine::PointerEventData e;
        hover->OnPointerEnter(e);
        EXPECT_TRUE(caption->activeSelf()) << path;
        EXPECT_EQ(text->text(), engine::Localized(key)) << path;
        EXPECT_FALSE(text->text().empty()) << path;
        hover->OnPointerExit(e);
        EXPECT_FALSE(caption->activeSelf()) << path;
        // The press comes without a pointer enter before it, as from a finger, and must show the
        // caption by itself. The exit above has already hidden it, so this check can't pass on
        // what the hover left behind.
        hover->OnPointerDown(e);
        EXPECT_TRUE(caption->activeSelf()) << path;
        hover->OnPointerUp(e);
        EXPECT_FALSE(caption->activeSelf()) << path;
    }
}

// Entering the fuel type hides the interaction button and raises the show event; changing to Hit
// raises the hide event and brings the button back with a label. Each counter must end at exactly
// one, so a repeated event fails as well as a lost one.
TEST_F(HudViewsTest, TheFuelAndDogModesExcludeEachOther) {
    int fuelShown = 0, fuelHidden = 0;
    const auto show = InteractionView::OnShowFuelButtons.Add([&] { ++fuelShown; });
    const auto hide = InteractionView::OnHideFuelButtons.Add([&] { ++fuelHidden; });
    view->SetInteractionType(InteractionTypes::BonfireFuel);
    EXPECT_TRUE(view->IsFuelModeActive());
    EXPECT_FALSE(view->IsShown());
    view->SetInteractionType(InteractionTypes::Hit);
    EXPECT_FALSE(view->IsFuelModeActive());
    EXPECT_EQ(fuelShown, 1);
    EXPECT_EQ(fuelHidden, 1);
    EXPECT_TRUE(view->IsShown());
    EXPECT_FALSE(view->Label().empty());
    // Both listeners refer to counters on this test's stack, so they can't stay registered on the
    // static events.
    InteractionView::OnShowFuelButtons.Remove(show);
    InteractionView::OnHideFuelButtons.Remove(hide);
}

// The fuel view reports through its event that nothing is left to burn, and the interaction view
// answers by dropping to the Empty type, which also ends fuel mode. The ASSERT makes sure that
// fuel mode was on before the event.
TEST_F(HudViewsTest, AFireWithNothingLeftToFeedItLeavesTheButtonEmpty) {
    view->SetInteractionType(InteractionTypes::BonfireFuel);
    ASSERT_TRUE(view->IsFuelModeActive());
    FuelButtonsView::OnEmptyFuel.Invoke();
    EXPECT_EQ(view->CurrentInteractionType(), InteractionTypes::Empty);
    EXPECT_FALSE(view->IsFuelModeActive());
}

TEST_F(HudViewsTest, ResourceLinesComeOneAtATimeInTheirOrder) {
    // The events pass this object's address, and lines made from it are shown over many frames, so
    // it has to live for the whole test.
    Tool stick;
    stick.Icon = "icon:/";
    InventoryManager::OnExchangeResource.Invoke(&stick, 3);
    InventoryManager::OnExchangeResource.Invoke(&stick, 0);
    ClothesHandler::OnDestroyClothes.Invoke(&stick, -1);
    std::vector<std::string> shown;
    // Polls every quarter of a second, for at most 60 polls or 15 s, until three different lines
    // have been seen. One line is met by several polls, so an entry is added only when it differs
    // from the last.
    for (int i = 0; i < 60 && shown.size() < 3; ++i) {
        Seconds(0.25f);
        if (ExchangeResourceMessage* line = exchange->ShownLine())
            if (shown.empty() || shown.back() != line->CountText() + std::to_string(exchange->Queue().size()))
                shown.push_back(line->CountText() + std::to_string(exchange->Queue().size()));
    }
    // Each line with the length of the queue it heads.
    EXPECT_EQ(shown, (std::vector<std::string>{"+33", "+02", "-11"}));
    Seconds(4.0f);
    EXPECT_EQ(exchange->ShownLine(), nullptr);
    EXPECT_TRUE(exchange->Queue().empty());
}

// The second hit comes at 0.5 s and must not start the time again. The check falls at 1.6 s plus
// the fade time after the first hit, when a flash timed from that hit is over, whereas one
// restarted by the second would hold until 2.0 s before fading.
TEST_F(HudViewsTest, ADamageFlashEndsOneAndAHalfSecondsAfterTheFirstHit) {
    HealthController::OnGettingOutsideDamage.Invoke();
    Seconds(0.5f);
    HealthController::OnGettingOutsideDamage.Invoke();
    const UIMasks* damage = masks->Get(UIMaskTypes::Damage);
    EXPECT_TRUE(damage->IsShowed);
    Seconds(1.0f + damage->AnimationTime + 0.1f);
    EXPECT_FALSE(damage->IsShowed);
    EXPECT_NEAR(damage->Mask.Get()->color().a, 0.0f, 0.01f);
}

// After the mask has reached its full alpha, standing up starts the fade out and a new crouch
// arrives halfway through it. One more fade time is then waited, one and a half since standing up.
// An alpha near zero at that point shows that the crouch neither turned the fade round nor started
// a new one afterwards.
TEST_F(HudViewsTest, ACrouchDuringTheCrawlMasksFadeOutShowsNothing) {
    const UIMasks* crawl = masks->Get(UIMaskTypes::Crawl);
    MobileController::OnSit.Invoke(0.3f);
    Seconds(crawl->AnimationTime + 0.1f);
    EXPECT_NEAR(crawl->Mask.Get()->color().a, crawl->Alpha, 0.01f);
    MobileController::OnStand.Invoke(0.3f);
    Seconds(crawl->AnimationTime * 0.5f);
    MobileController::OnSit.Invoke(0.3f);
    Seconds(crawl->AnimationTime);
    EXPECT_NEAR(crawl->Mask.Get()->color().a, 0.0f, 0.01f);
    EXPECT_FALSE(crawl->IsShowed);
}

}  // namespace
