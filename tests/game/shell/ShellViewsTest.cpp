/*
 * Drives small shell components from outside, through button presses, direct calls and simulated
 * frames, and checks the visible result: the opened URL, the label text, an object's active flag.
 * The view tests need the fixture's world and service doubles. The extension tests are plain
 * functions over values and need neither.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/LocalUrlService.h"
#include "engine/services/TestDeviceInfoService.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/ExtensionMethods.h"
#include "game/shell/windows/FPSCounter.h"
#include "game/shell/windows/FeedBackButton.h"
#include "game/shell/windows/GameVersionView.h"
#include "game/shell/windows/HideFPSCounter.h"
#include "tests/game/shell/ShellTest.h"

namespace {

class ShellViewsTest : public kvtest::ShellTest {};

TEST_F(ShellViewsTest, TheFeedbackMailHasItsBlanksAsPercentTwenty) {
    // The body holds a comma and an ampersand and the subject a colon and a plus; an ampersand
    // left bare would start a new field of the mailto query.
    engine::Localization::Current().LoadFromText(
        "Key\tEnglish\nFeedback_Subject\tKelvaro feedback: 1+1\nFeedback_Body\tHello, I found & saw\n");
    auto* go = engine::GameObject::Create("Feedback");
    auto* button = go->AddComponent<engine::Button>();
    auto* feedback = go->AddComponent<FeedBackButton>();
    feedback->SetSettings({"dev@kelvaro.example", "Feedback_Subject", "Feedback_Body"});
    Frames(1);
    button->Press();
    ASSERT_EQ(doubles.url->Opened().size(), 1u);
    EXPECT_EQ(doubles.url->Opened()[0],
              "mailto:dev@kelvaro.example?subject=Kelvaro%20feedback%3A%201%2B1&body=Hello%2C%20I%20found%20%26%20saw");
    // Two blanks in a row give two escapes, so runs are not collapsed.
    EXPECT_EQ(FeedBackButton::MyEscapeURL("a b  c"), "a%20b%20%20c");
}

TEST_F(ShellViewsTest, TheVersionLabelShowsTheBuildVersionAndBothButtonsFlip) {
    doubles.device->appVersion = "1.4.2";
    auto* label = engine::GameObject::Create("Version");
    auto* text = label->AddComponent<engine::Text>();
    auto* version = label->AddComponent<GameVersionView>();
    version->SetVersionText(text);
    auto* counterObject = engine::GameObject::Create("FPS");
    auto* counter = counterObject->AddComponent<FPSCounter>();
    counter->SetText(counterObject->AddComponent<engine::Text>());
    // At 1/60 s a frame this is about 0.67 s, so the 60 expected below is a rate and not the 40
    // frames that have passed.
    Frames(40);
    EXPECT_EQ(text->text(), "v. 1.4.2");
    EXPECT_EQ(counter->Shown(), 60);

    auto* fpsButton = engine::GameObject::Create("HideFps");
    auto* press = fpsButton->AddComponent<engine::Button>();
    fpsButton->AddComponent<HideFPSCounter>()->SetTarget(counterObject);
    auto* hideVersion = engine::GameObject::Create("HideVersion")->AddComponent<HideGameVersion>();
    hideVersion->SetTarget(version);
    Frames(1);
    std::vector<bool> shown;
    // Both objects start visible, so three flips give hidden, shown, hidden and cover both
    // directions.
    for (int i = 0; i < 3; ++i) {
        press->Press();
        hideVersion->ChangeVisibilityVersion();
        shown.push_back(counterObject->activeSelf());
        EXPECT_EQ(label->activeSelf(), counterObject->activeSelf());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
}

TEST(ExtensionsTest, PickRandomGivesAnElementOrTheEmptyValue) {
    // With nothing to pick from, the result is the element type's value-initialised form: zero, an
    // empty string or a null pointer.
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<int>{}), 0);
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<std::string>{}), "");
    EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<const char*>{}), nullptr);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(ExtensionMethods::PickRandom(std::vector<int>{7}), 7);
    std::vector<bool> seen(3, false);
    // The picked value is itself the index into the three flags. With even odds, 200 draws miss a
    // given element with a chance of (2/3)^200, so a failure here means an element cannot be
    // reached.
    for (int i = 0; i < 200; ++i) seen[ExtensionMethods::PickRandom(std::vector<int>{0, 1, 2})] = true;
    EXPECT_EQ(seen, (std::vector<bool>{true, true, true}));
}

TEST(ExtensionsTest, WithAppliesItsStepAndAsksItsConditionOnce) {
    struct Wall {
        int height = 0;
    };
    Wall wall;
    Wall* same = Extensions::With(&wall, [](Wall*& w) { w->height = 3; });
    EXPECT_EQ(same, &wall);
    EXPECT_EQ(wall.height, 3);

    int asked = 0;
    // Counts its calls, so the checks can tell a condition asked once from one skipped or asked
    // twice.
    auto never = [&asked] {
        ++asked;
        return false;
    };
    EXPECT_EQ(Extensions::With(&wall, [](Wall*& w) { w->height = 9; }, never), &wall);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(wall.height, 3);
    // A null step does not short-circuit the condition: it is still asked, which takes the count
    // to 2.
    EXPECT_EQ(Extensions::With(&wall, nullptr, never), &wall);
    EXPECT_EQ(asked, 2);

    EXPECT_EQ(Extensions::With(&wall, nullptr, true), &wall);
    // A value goes in as a temporary, so the change can be seen only in the returned object.
    EXPECT_EQ(Extensions::With(Wall{}, [](Wall& w) { w.height = 5; }, true).height, 5);
    EXPECT_EQ(Extensions::With(Wall{}, [](Wall& w) { w.height = 5; }, false).height, 0);
}

}  // namespace
