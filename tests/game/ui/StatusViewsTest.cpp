/*
 * Builds a whole HUD from its prefab over service doubles and checks its need bars, health
 * display, clothes warnings, description panel and clock text. Values go in through the views' own
 * methods or through static events such as NeedController::OnChangeNeed; the tests then run frames
 * and read back colours, texts and active flags. Time is counted in frames at 60 a second, so the
 * length of a wait decides on which side of a timer a check falls. Services, screen size and the
 * ads system outlive a single test, so the fixture's destructor resets them. The colour and format
 * tests call static functions and need no world.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/services/Services.h"
#include "engine/services/TestAdsService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/Cloth.h"
#include "game/inventory/InventoryView.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/NeedController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/HealthView.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/NeedsView.h"
#include "game/ui/TimeUI.h"
#include "support/TestWorld.h"
#include "support/AdsSystemSupport.h"

namespace {

// Compares alpha as well as the three colour channels, with a tolerance because blended channels
// are floats and need not match bit for bit.
bool Same(engine::Color a, engine::Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
           std::abs(a.a - b.a) < 1e-4f;
}

class StatusViewsTest : public kvtest::WorldTest {
protected:
    // The doubles go in before the ads system starts and before the HUD exists, so nothing is
    // built against other services. Prefab registration outlives one test, hence the Has check.
    // The two frames at the end let the new components get through their first updates before a
    // test touches them.
    StatusViewsTest() {
        doubles = engine::Services::InstallTestDoubles();
        kvtest::StartAdsSystem();
        engine::Screen::SetSize(1280, 720);
        if (!engine::PrefabRegistry::Has("HUD")) RegisterHudPrefabs();
        hud = engine::Instantiate("HUD", engine::Vector3{});
        needs = hud->GetComponentInChildren<NeedsView>(true);
        health = hud->GetComponentInChildren<HealthView>(true);
        clothes = hud->GetComponentInChildren<ClothesConditionHud>(true);
        tooltip = hud->GetComponentInChildren<DescriptionPanelUI>(true);
        Frames(2);
    }
    ~StatusViewsTest() override {
        AdsSystem::ClearInstance();
        engine::Screen::Reset();
        engine::Services::Reset();
    }
    // Turns seconds into whole frames. The added half rounds to the nearest, so 1.2 s gives 72
    // frames even if the product lands just under 72.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    NeedView* Bar(int i) const { return needs->Bars()[i].Get(); }
    // The arrow must be a direct child found by this name; a renamed child in the prefab breaks
    // the lookup, not an expectation.
    engine::Image* Arrow(NeedView* bar, const char* name) const {
        return bar->gameObject()->transform()->Find(name)->gameObject()->GetComponent<engine::Image>();
    }

    engine::TestDoubles doubles;
    engine::GameObject* hud = nullptr;
    NeedsView* needs = nullptr;
    HealthView* health = nullptr;
    ClothesConditionHud* clothes = nullptr;
    DescriptionPanelUI* tooltip = nullptr;
};

TEST(NeedViewColour, StepsWithTheValueAndKeepsTheFillerColourWithoutAList) {
    const std::vector<engine::Color> four = {engine::Color(1, 0, 0, 1), engine::Color(0, 1, 0, 1),
                                             engine::Color(0, 0, 1, 1), engine::Color(1, 1, 1, 1)};
    const engine::Color filler(0.3f, 0.3f, 0.3f, 1);
    const struct {
        float value;
        size_t index;
    } cases[] = {{0.24f, 0}, {0.25f, 1}, {0.99f, 3}, {1.0f, 3}, {-0.5f, 0}, {1.5f, 3}};
    // Four colours split 0 to 1 into quarters: 0.24 * 4 = 0.96 picks index 0, while 0.25 * 4 = 1
    // already picks index 1. A full 1.0 would give index 4, one past the end, so it must be held
    // at 3, as must values outside the range.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_TRUE(Same(NeedView::ColorFor(c.value, four, filler), four[c.index]));
        EXPECT_TRUE(Same(NeedView::ColorFor(c.value, {}, filler), filler));
    }
}

TEST_F(StatusViewsTest, ABarMovesOnlyByMoreThanAHundredthAndFlashesItsArrow) {
    NeedView* bar = Bar(0);
    bar->ValueChanged(0.5f);
    Seconds(1.2f);  // the load's first fall has flashed and gone
    // A change of 0.005 is under the threshold, so the bar keeps 0.5 itself and not merely the
    // look of it.
    bar->ValueChanged(0.505f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);
    EXPECT_FALSE(bar->IsArrowTweening());

    // The step from the kept 0.5 is 0.02, which is enough to move the bar and start the up arrow.
    bar->ValueChanged(0.52f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.52f);
    // Half a second in, the flash is near its peak; 0.6 s later, 1.1 s after the change, it has
    // faded out.
    Seconds(0.5f);
    EXPECT_NEAR(Arrow(bar, "ArrowUp")->color().a, 1.0f, 0.05f);
    EXPECT_FLOAT_EQ(Arrow(bar, "ArrowDown")->color().a, 0.0f);
    Seconds(0.6f);
    EXPECT_NEAR(Arrow(bar, "ArrowUp")->color().a, 0.0f, 0.05f);
}

TEST_F(StatusViewsTest, DuringASkipTheBarsMoveWithoutArrows) {
    NeedView* bar = Bar(1);
    bar->ValueChanged(0.5f);
    Seconds(1.2f);
    // The bars learn of the skip only through these static events, so the need change goes through
    // its event too and is matched to the bar by need type.
    TimeSystem::OnStartSkipping.Invoke();
    NeedController::OnChangeNeed.Invoke(bar->Need().Type, 0.8f);
    EXPECT_FLOAT_EQ(bar->Value(), 0.8f);
    EXPECT_FALSE(bar->IsArrowTweening());
    TimeSystem::OnFinishSkipping.Invoke();
    // The same kind of change after the skip must flash again, which shows that the suppression
    // was lifted.
    NeedController::OnChangeNeed.Invoke(bar->Need().Type, 0.6f);
    EXPECT_TRUE(bar->IsArrowTweening());
}

TEST_F(StatusViewsTest, APercentTappedTwiceStaysTwoSecondsAfterTheLastTap) {
    Bar(0)->ValueChanged(0.456f);
    needs->OnNeedClick(0);
    // 0.456 is 45.6 percent, and the text cuts the fraction off instead of rounding to 46.
    EXPECT_EQ(Bar(0)->CounterText(), "45%");
    Seconds(1.5f);
    needs->OnNeedClick(0);
    Seconds(1.0f);  // the first tap's hide has come and gone
    EXPECT_EQ(Bar(0)->CounterText(), "45%");
    // The taps fall at 0 and 1.5 s. The check at 2.5 s is past the first tap's hide at 2 s, and
    // this wait ends at 3.6 s, just past the second's at 3.5 s.
    Seconds(1.1f);
    EXPECT_EQ(Bar(0)->CounterText(), "");
}

TEST_F(StatusViewsTest, TheTutorialRevealsTheBarsStepByStep) {
    auto shown = [this] {
        std::string s;
        for (const auto& bar : needs->Bars()) s += bar.Get()->gameObject()->activeSelf() ? '1' : '0';
        return s;
    };
    // The bars are temperature, hunger, thirst and energy; each step starts from the one before.
    const struct {
        // The single EnableTemperature step adds its bar to those already shown (0110 becomes
        // 1110), while OnlyTemperature replaces the set (0111 becomes 1000). Both steps for
        // temperature, food and drink hide energy, whichever prefix they have. A value outside the
        // enum, 9 here, must leave the bars as they are.
        NeedState state;
        const char* before;
        const char* after;
    } cases[] = {
        {NeedState::None, "1111", "0000"},
        {NeedState::EnableTemperature, "0000", "1000"},
        {NeedState::EnableTemperature, "0110", "1110"},
        {NeedState::OnlyTemperature, "0111", "1000"},
        {NeedState::EnableTemperatureAndFoodAndDrink, "0001", "1110"},
        {NeedState::OnlyTempAndFoodAndDrink, "0001", "1110"},
        {NeedState::EnableFull, "1000", "1111"},
        {NeedState::Full, "0000", "1111"},
        {static_cast<NeedState>(9), "0101", "0101"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " by " + std::to_string(static_cast<int>(c.state)));
        // Puts the bars straight into the case's starting set, so a case doesn't depend on the
        // result of the one before it.
        for (size_t i = 0; i < 4; ++i) Bar(static_cast<int>(i))->gameObject()->SetActive(c.before[i] == '1');
        TutorialStateSetting step;
        step.Block.Needs = c.state;
        TutorialUI::OnUpdateTutorialState.Invoke(step);
        EXPECT_EQ(shown(), c.after);
    }
}

TEST_F(StatusViewsTest, ARevealedBarStartsEmpty) {
    Bar(3)->ValueChanged(0.7f);
    TutorialStateSetting step;
    step.Block.Needs = NeedState::EnableFull;
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    // No frame runs between the event and this check, so the 0.7 has to be cleared inside the
    // handler.
    EXPECT_FLOAT_EQ(Bar(3)->Value(), 0.0f);
}

// A skip ends the lessons at any step, here one that showed only the warmth: play after them shows
// every bar and the health.
TEST_F(StatusViewsTest, TheTutorialsEndShowsEveryBarHowFewTheLastStepShowed) {
    TutorialUI::OnStartTutorial.Invoke();
    TutorialStateSetting step;
    step.Block.Needs = NeedState::OnlyTemperature;
    TutorialUI::OnUpdateTutorialState.Invoke(step);
    // Without this the test could pass with a health display that had been visible all along.
    ASSERT_FALSE(health->IsShown());

    TutorialUI::OnFinishTutorial.Invoke();
    for (const auto& bar : needs->Bars())
        EXPECT_TRUE(bar.Get()->gameObject()->activeSelf()) << engine::EnumName(bar.Get()->Need().Type);
    EXPECT_TRUE(health->IsShown());
}

TEST(HealthViewColour, BlendsLowToMediumToFull) {
    // Low has an alpha of 0.5 to show that transparency belongs to the blend too. At 0.75 the
    // value is halfway from medium to full, so red falls from 1 to 0.5 while green stays 1; a
    // value below 0 is held at low.
    const engine::Color full(0, 1, 0, 1), medium(1, 1, 0, 1), low(1, 0, 0, 0.5f);
    EXPECT_TRUE(Same(HealthView::BlendFor(0.0f, full, medium, low), low));
    EXPECT_TRUE(Same(HealthView::BlendFor(0.5f, full, medium, low), medium));
    EXPECT_TRUE(Same(HealthView::BlendFor(0.75f, full, medium, low), engine::Color(0.5f, 1, 0, 1)));
    EXPECT_TRUE(Same(HealthView::BlendFor(1.0f, full, medium, low), full));
    EXPECT_TRUE(Same(HealthView::BlendFor(-1.0f, full, medium, low), low));
}

TEST_F(StatusViewsTest, TheHealthRefillComesBackOnlyAfterItsCooldown) {
    doubles.ads->delivery = engine::Delivery::Synchronous;
    const float low = AdsSystem::Settings().HealthRefillMinValue;
    const int cooldown = AdsSystem::Settings().HealthRefillCooldown;
    ASSERT_GT(cooldown, 0);
    // Exactly the minimum still counts as low enough for the offer.
    health->UpdateView(low);
    EXPECT_TRUE(health->IsRefillOfferShowed());

    int refills = 0;
    // The handler refers to a local counter and the event is static, so the token has to be
    // removed before the test returns.
    const auto token = HealthView::OnRVRefillHealth.Add([&] { ++refills; });
    health->OnRefillButtonClick();
    EXPECT_FALSE(health->IsRefillOfferShowed());
    Seconds(0.2f);
    EXPECT_EQ(refills, 1);

    // Health has dropped further, yet the running cooldown outweighs it.
    health->UpdateView(low * 0.5f);
    EXPECT_FALSE(health->IsRefillOfferShowed()) << "within the cooldown";
    // Added to the 0.2 s already run, this reaches past the end of the cooldown.
    Seconds(static_cast<float>(cooldown));
    health->UpdateView(low * 0.25f);
    EXPECT_TRUE(health->IsRefillOfferShowed());
    health->UpdateView(1.0f);
    EXPECT_FALSE(health->IsRefillOfferShowed()) << "healthy again";
    HealthView::OnRVRefillHealth.Remove(token);
}

TEST_F(StatusViewsTest, AHealthOfferShownByALoadBeforeTheFirstFrameCanBeTapped) {
    // The fixture's HUD has already run frames, so a fresh one is needed to update the view before
    // its first. Only hud and health are pointed at the new objects; needs, clothes and tooltip
    // still refer to the destroyed HUD and must not be used here.
    world->DestroyImmediate(hud);
    hud = engine::Instantiate("HUD", engine::Vector3{});
    health = hud->GetComponentInChildren<HealthView>(true);
    health->UpdateView(AdsSystem::Settings().HealthRefillMinValue);
    Frames(2);
    auto* offer = hud->transform()->Find("Status/Health/RefillButton")->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(health->IsRefillOfferShowed());
    EXPECT_TRUE(offer->interactable());
    EXPECT_TRUE(offer->blocksRaycasts());
}

TEST_F(StatusViewsTest, WornOutClothesLightUpInTheirColours) {
    Cloth shirt;
    shirt.Type = ClothTypes::Body;
    // Maps a position in the slot list to the child that displays it.
    auto icon = [this](int i) {
        const char* names[] = {"Head", "Body", "Legs", "Shoes"};
        return clothes->transform()->Find(names[i])->gameObject()->GetComponent<engine::Image>();
    };
    // The dark tile under a warning comes and goes with it.
    auto backing = [this] { return clothes->transform()->Find("HeadBacking")->gameObject()->GetComponent<engine::Image>(); };
    auto colourAt = [&](float condition) {
        // The shirt is of type Body but sits first in the list, and the Head icon is what lights
        // up: the position decides, not the cloth's type.
        clothes->UpdateHud(std::vector<std::shared_ptr<ClothSlot>>{std::make_shared<ClothSlot>(&shirt, 1, condition)});
        return icon(0)->color();
    };
    // The two colours are sampled from the view instead of written out, so a new palette doesn't
    // break the test as long as they differ.
    const engine::Color warning = colourAt(50);
    const engine::Color critical = colourAt(25);
    EXPECT_FALSE(Same(warning, critical));
    const struct {
        float condition;
        bool shown;
        engine::Color colour;
    } cases[] = {{51, false, {}}, {50, true, warning}, {26, true, warning}, {25, true, critical}, {0, true, critical}};
    // The limits are inclusive: 51 shows nothing, 50 down to 26 is a warning, and 25 down to 0 is
    // critical.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        std::vector<std::shared_ptr<ClothSlot>> slots = {std::make_shared<ClothSlot>(&shirt, 1, c.condition), nullptr,
                                                         std::make_shared<ClothSlot>()};
        clothes->UpdateHud(slots);
        EXPECT_EQ(icon(0)->enabled(), c.shown);
        EXPECT_EQ(backing()->enabled(), c.shown);
        if (c.shown) {
            EXPECT_TRUE(Same(icon(0)->color(), c.colour));
        }
        EXPECT_FALSE(icon(1)->enabled()) << "no slot";
        EXPECT_FALSE(icon(2)->enabled()) << "an empty slot";
        EXPECT_FALSE(icon(3)->enabled()) << "past the end of a short list";
    }
}

TEST_F(StatusViewsTest, ASecondDescriptionHoldsThePanelFourSecondsAfterIt) {
    auto alpha = [this] { return tooltip->GetComponent<engine::CanvasGroup>()->alpha(); };
    // The first show would end at 4 s. The second, at 2 s, moves the end to 6 s: the panel is
    // still solid at 4.5 s and gone at 6.3 s, after its fade.
    HealthView::OnDescriptionClick.Invoke({100, 600, 0}, "health");
    Seconds(2.0f);
    NeedsView::OnDescriptionClick.Invoke({100, 560, 0}, "warmth");
    EXPECT_EQ(tooltip->Text(), "warmth");
    Seconds(2.5f);  // past the first show's 4 s
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    Seconds(1.8f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);

    TimeUI::OnDescriptionClick.Invoke({300, 640, 0}, "day");
    Seconds(0.5f);
    // Comes half a second into a new show, so the panel's own timer cannot be what hides it.
    InventoryView::OnCloseInventory.Invoke();
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(alpha(), 0.0f) << "closing the inventory hides it at once";
}

TEST(TimeUIFormat, TwoDigitsOfHourAndMinute) {
    EXPECT_EQ(TimeUI::Format(7, 5), "07:05");
    EXPECT_EQ(TimeUI::Format(23, 59), "23:59");
    EXPECT_EQ(TimeUI::Format(0, 0), "00:00");
}

}  // namespace
