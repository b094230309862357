/*
 * Plays through the screens around sleeping and crafting: the time-skip screen and the sleep
 * screen. Static events or direct calls open them, taps and button presses go in, and the tests
 * read back texts, visibility and how often the screens' own events were raised. No translations
 * are set up here, so the expected texts are made of localization keys such as Menu_Minutes.
 */
#include <gtest/gtest.h>

#include "WorldTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/TutorialUI.h"
#include "game/world/Bed.h"
#include "game/world/Shelter.h"
#include "game/world/ShelterSaveData.h"
#include "game/world/SleepHandler.h"
#include "game/world/SleepUI.h"
#include "game/world/TimeSkipUI.h"

using engine::GameObject;

namespace kvtest {
namespace {

class SleepScreensTest : public SurvivalWorldTest {
protected:
    SleepScreensTest() {
        // The three events are static and outlive the test. The tokens are kept so that the
        // destructor can unsubscribe lambdas that point at this fixture.
        finishToken = TimeSkipUI::OnFinishSkip.Add([this] { ++finishes; });
        cancelToken = SleepUI::OnCancelSleepClicked.Add([this] { ++cancels; });
        sleepToken = SleepUI::OnSleepButtonClicked.Add([this] { ++sleeps; });
    }
    ~SleepScreensTest() override {
        TimeSkipUI::OnFinishSkip.Remove(finishToken);
        SleepUI::OnCancelSleepClicked.Remove(cancelToken);
        SleepUI::OnSleepButtonClicked.Remove(sleepToken);
    }
    TimeSkipUI* SkipScreen() { return engine::Instantiate("TimeSkipUI")->GetComponent<TimeSkipUI>(); }
    // Hands back the root as well, because SleepUI sits on the Window child while ButtonOf and
    // TextOf search from the root.
    SleepUI* SleepScreen(GameObject*& root) {
        root = engine::Instantiate("SleepUI");
        return root->transform()->Find("Window")->gameObject()->GetComponent<SleepUI>();
    }
    // The name is a path below Window/Panel and must exist there, since the result of Find is used
    // unchecked.
    static engine::Button* ButtonOf(GameObject* root, const char* name) {
        return root->transform()->Find(std::string("Window/Panel/") + name)->gameObject()->GetComponent<engine::Button>();
    }
    static std::string TextOf(GameObject* root, const char* path) {
        return root->transform()->Find(std::string("Window/Panel/") + path)->gameObject()->GetComponent<engine::Text>()->text();
    }

    int finishes = 0, cancels = 0, sleeps = 0;
    int finishToken = 0, cancelToken = 0, sleepToken = 0;
};

TEST_F(SleepScreensTest, TheSkipDescriptionNamesWhatTheSkipIsForAndHowLongItTakes) {
    struct Case {
        SkipTypes type;
        int minutes;
        const char* item;
        int count;
        const char* text;
    };
    // Hours appear only from 60 minutes up, and both parts are padded to two digits: 125 is 2 * 60
    // + 5, so 02 and 05. The item count is written only when there is more than one.
    for (const Case& c : {
             Case{SkipTypes::Craft, 45, "Torch", 1, "TimeSkip_CraftTakes Torch TimeSkip_Takes 45 Menu_Minutes"},
             Case{SkipTypes::Craft, 90, "Arrow", 3,
                  "TimeSkip_CraftTakes 3 x Arrow TimeSkip_Takes 01 Menu_Hoursh 30 Menu_Minutes"},
             Case{SkipTypes::Sleep, 125, "", 1, "TimeSkip_RestTakes 02 Menu_Hoursh 05 Menu_Minutes"},
             Case{SkipTypes::Sleep, 7, "", 1, "TimeSkip_RestTakes 07 Menu_Minutes"},
         })
        EXPECT_EQ(TimeSkipUI::Describe(c.type, c.minutes, c.item, c.count), c.text);
}

TEST_F(SleepScreensTest, ATapClosesASleepSkipAtOnceAndACraftSkipOnlyAfterItsThreeSeconds) {
    TimeSkipUI* screen = SkipScreen();
    Frame();
    // The first skip comes in through the sleep event and the next one through a direct call, so
    // both ways of opening the screen are covered.
    SleepHandler::OnStartSkippingTime.Invoke(SkipTypes::Sleep, 480);
    EXPECT_EQ(screen->Header(), "TimeSkip_Resting");
    screen->OnProcessButtonClick();
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(finishes, 1);

    screen->StartSkipping(SkipTypes::Craft, 30, "Torch", 1);
    EXPECT_EQ(screen->Header(), "TimeSkip_Crafting");
    // This tap comes before any frame has passed and must not close the craft skip; the finish
    // count stays at 1 until its time has run out.
    screen->OnProcessButtonClick();
    SleepHandler::OnStartSkippingTime.Invoke(SkipTypes::Sleep, 60);
    EXPECT_TRUE(screen->IsShowing());
    EXPECT_EQ(screen->CurrentType(), SkipTypes::Craft) << "a second skip while one shows is ignored";
    // 90 frames of 1/60 s are 1.5 of the 3 seconds, so half way. The 95 that follow make 185, just
    // past the end at 180.
    Frames(90);
    EXPECT_NEAR(screen->Progress(), 0.5f, 0.02f);
    Frames(95);
    EXPECT_FALSE(screen->IsShowing());
    EXPECT_EQ(finishes, 2);
}

TEST_F(SleepScreensTest, TheSleepScreenStatesTheSleepAndAShelterItsConditionRounded) {
    GameObject* root = nullptr;
    SleepUI* screen = SleepScreen(root);
    Frame();
    auto* bed = GameObject::Create("Bed")->AddComponent<Bed>();
    screen->OnEnterSleepUI(bed, 125);
    EXPECT_TRUE(screen->IsOpen());
    EXPECT_EQ(TextOf(root, "Header"), "Sleep_Header");
    EXPECT_EQ(TextOf(root, "Recovery"), "Menu_FullRecovery 02 Menu_Hoursh 05Menu_Minutes");
    // A plain bed has no condition to show, so the line is empty.
    EXPECT_EQ(TextOf(root, "ShelterCondition"), "");

    auto* shelter = engine::Instantiate("Shelter", {2, 0, 2}, nullptr)->GetComponent<Shelter>();
    auto record = std::make_shared<ShelterSaveData>();
    record->Pos = LightVector3(2, 0, 2);
    // 37.6 shows as 38%; cutting off the fraction would give 37.
    record->Condition = 37.6f;
    shelter->Load(record, 10);
    EXPECT_EQ(SleepUI::ShelterText(shelter), "Menu_ShelterStatus 38%");
}

TEST_F(SleepScreensTest, SleepWaitsForTheSleepToStartAndCancelHidesTheScreen) {
    GameObject* root = nullptr;
    SleepUI* screen = SleepScreen(root);
    Frame();
    auto* bed = GameObject::Create("Bed")->AddComponent<Bed>();
    SleepHandler::OnEnterSleepUI.Invoke(bed, 200);
    // The press only reports the wish to sleep. The screen closes on OnStartSleep, so it stays up
    // if no sleep follows.
    ButtonOf(root, "SleepButton")->Press();
    EXPECT_EQ(sleeps, 1);
    EXPECT_TRUE(screen->IsOpen()) << "open until the sleep starts";
    SleepHandler::OnStartSleep.Invoke(bed, 200);
    EXPECT_FALSE(screen->IsOpen());

    // Opens the same screen again, which also shows that closing it for a sleep does not use it
    // up.
    SleepHandler::OnEnterSleepUI.Invoke(bed, 200);
    ButtonOf(root, "CancelButton")->Press();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(screen->IsOpen());
}

TEST_F(SleepScreensTest, TheTutorialOffersOnlySleepUntilItEnds) {
    GameObject* root = nullptr;
    SleepScreen(root);
    Frame();
    TutorialUI::OnStartTutorial.Invoke();
    // Both buttons are hidden and also made not interactable, and both states are checked.
    // SleepButton stays, or the player could not get on with the tutorial.
    for (const char* name : {"SleepRVButton", "CancelButton"}) {
        EXPECT_FALSE(ButtonOf(root, name)->gameObject()->activeSelf()) << name;
        EXPECT_FALSE(ButtonOf(root, name)->interactable()) << name;
    }
    EXPECT_TRUE(ButtonOf(root, "SleepButton")->gameObject()->activeSelf());
    TutorialUI::OnFinishTutorial.Invoke();
    for (const char* name : {"SleepRVButton", "CancelButton"})
        EXPECT_TRUE(ButtonOf(root, name)->interactable()) << name;
}

}  // namespace
}  // namespace kvtest
