#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/DeveloperPrefabs.h"
#include "game/shell/time/TimeSystem.h"
#include "game/tools/TestUIButtons.h"
#include "game/tools/ToolPrefabs.h"
#include "tests/game/shell/SceneTransitTest.h"

namespace {

class DeveloperPanelTest : public kvtest::SceneTransitTest {
protected:
    DeveloperPanelTest() {
        if (!engine::PrefabRegistry::Has("TestUIButtons")) RegisterToolPrefabs();
    }
    ~DeveloperPanelTest() override {
        TestUIButtons::OnSkipQuestButtonClick.Clear();
        engine::Input::Reset();
    }

    TestUIButtons* MakePanel() {
        engine::GameObject* go = engine::Instantiate("TestUIButtons");
        return go ? go->GetComponent<TestUIButtons>() : nullptr;
    }
    void Press(const char* key) {
        engine::Input::KeyDown(key);
        Frame();
        engine::Input::KeyUp(key);
        Frame();
    }
};

TEST_F(DeveloperPanelTest, EveryDeveloperPrefabIsRegisteredInADeveloperBuild) {
    for (const char* name : DeveloperPrefabNames) {
        EXPECT_TRUE(engine::PrefabRegistry::Has(name)) << name;
        EXPECT_FALSE(engine::PrefabRegistry::IsLeftOut(name)) << name;
    }
}

// The panel starts hidden, F1 shows it over the scene and hides it again; its buttons drive the
// clock: each speed is set from normal, never multiplied onto the last.
TEST_F(DeveloperPanelTest, TheDeveloperKeyTogglesThePanelAndSpeedsAreSetNotMultiplied) {
    auto* clock = engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
    TestUIButtons* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    Frame();
    EXPECT_FALSE(panel->IsPanelShown());
    EXPECT_EQ(world->FindByPath("TestUIButtons/TestUIButtonsCanvas/Panel")->activeInHierarchy(), false);

    Press(TestUIButtons::ToggleKey);
    EXPECT_TRUE(panel->IsPanelShown());
    EXPECT_TRUE(world->FindByPath("TestUIButtons/TestUIButtonsCanvas/Panel/SpeedX10Button")->activeInHierarchy());

    panel->SpeedUpTime(10.0f);
    EXPECT_FLOAT_EQ(clock->TimeScale(), 10.0f);
    panel->SpeedUpTime(2.0f);
    EXPECT_FLOAT_EQ(clock->TimeScale(), 2.0f);
    panel->SpeedDefaultTime();
    EXPECT_FLOAT_EQ(clock->TimeScale(), 1.0f);

    // A speed no clock can run at is refused and the clock keeps its own.
    engine::LogCapture log;
    panel->SpeedUpTime(-3.0f);
    panel->SpeedUpTime(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(clock->TimeScale(), 1.0f);
    EXPECT_EQ(log.Count("[TestUIButtons] clock speed"), 2);

    // Clear quest is a button that does nothing; skip quest only raises the event.
    int skips = 0;
    TestUIButtons::OnSkipQuestButtonClick.Add([&skips] { ++skips; });
    panel->ClearQuestButton();
    EXPECT_EQ(skips, 0);
    panel->SkipQuestButton();
    EXPECT_EQ(skips, 1);

    Press(TestUIButtons::ToggleKey);
    EXPECT_FALSE(panel->IsPanelShown());
}

TEST_F(DeveloperPanelTest, LoadReopensTheActiveSlotsSceneFromTheFile) {
    PutSlotIn(SceneNames::SCENE_02);
    SaveSystem* saves = StartServices();
    engine::SceneManager::LoadScene("SCENE_01");
    TestUIButtons* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    saves->SaveSlot()->Time = 77;  // not in the file: a reload forgets it
    panel->LoadButton();
    EXPECT_TRUE(StepUntil([&] { return ActiveSceneName() == "SCENE_02"; }, 60));
    EXPECT_NE(saves->SaveSlot()->Time, 77);
}

// The held load opens the game's own Transition scene (the name the panel once used has no
// scene), only once the transition time has passed.
TEST_F(DeveloperPanelTest, TheHeldLoadOpensTheTransitionSceneAfterTheTransitionTime) {
    PutSlotIn(SceneNames::SCENE_01);
    StartServices();
    engine::SceneManager::LoadScene("SCENE_01");
    TestUIButtons* panel = MakePanel();
    ASSERT_NE(panel, nullptr);
    panel->LoadSceneDelay();
    ASSERT_NE(panel->SceneLoader(), nullptr);
    EXPECT_EQ(panel->SceneLoader()->sceneName(), "Transition");
    Frames(10);  // 0.17 s: loaded in the background and held
    EXPECT_EQ(ActiveSceneName(), "SCENE_01");
    EXPECT_FALSE(panel->SceneLoader()->isDone());
    auto loader = panel->SceneLoader();
    Frames(30);
    EXPECT_TRUE(loader->isDone());
    EXPECT_EQ(ActiveSceneName(), "Transition");
}

}  // namespace
