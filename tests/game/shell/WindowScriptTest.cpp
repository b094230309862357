#include <gtest/gtest.h>

#include <string>

#include "app/Bootstrap.h"
#include "app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiScript.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/shell/windows/WindowPrefabs.h"
#include "tests/game/shell/ShellTest.h"

namespace {

// The dialog on a screen of its own, driven the way a headless script drives it: by tapping
// widgets by their object path.
class ConfirmationScriptTest : public kvtest::ShellTest {
protected:
    ConfirmationScriptTest() {
        engine::Screen::SetSize(1280, 720);
        // The shipped texts: every key the dialog looks up must be in the table.
        engine::Localization::Current().LoadDefault();
        if (!engine::PrefabRegistry::Has("ConfirmationWindow")) RegisterWindowPrefabs();
        auto* screen = engine::GameObject::Create("FixtureScreen");
        screen->AddComponent<engine::Canvas>();
        dialog = engine::Instantiate("ConfirmationWindow", screen->transform())->GetComponent<ConfirmationWindow>();
        dialog->OnApprove.Add([this] { ++approvals; });
        dialog->OnCancel.Add([this] { ++cancels; });
        Frame();
    }
    ~ConfirmationScriptTest() override { engine::Screen::Reset(); }

    bool Tap(const char* path) {
        error.clear();
        return engine::TapPath(*world, path, &error);
    }

    ConfirmationWindow* dialog = nullptr;
    int approvals = 0;
    int cancels = 0;
    std::string error;
};

constexpr const char* kYes = "FixtureScreen/ConfirmationWindow/Panel/YesButton";
constexpr const char* kNo = "FixtureScreen/ConfirmationWindow/Panel/NoButton";

TEST_F(ConfirmationScriptTest, TappingYesApprovesAndTheHiddenDialogTakesNoTaps) {
    engine::LogCapture log;
    EXPECT_FALSE(Tap(kYes)) << "a hidden dialog lets touches through";

    dialog->Init(ConfirmationTypes::ExitToMainMenu, SceneNames::SCENE_01, false);
    Frames(15);
    ASSERT_TRUE(Tap(kYes)) << error;
    EXPECT_EQ(approvals, 1);
    EXPECT_EQ(cancels, 0);

    Frames(15);
    EXPECT_FALSE(Tap(kYes));
    EXPECT_EQ(approvals, 1);
    EXPECT_FALSE(log.Contains("missing key"));
}

TEST_F(ConfirmationScriptTest, TappingNoCancels) {
    dialog->InitCustom("Clear slot", "Delete this game?", false);
    Frames(15);
    ASSERT_TRUE(Tap(kNo)) << error;
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(approvals, 0);
}

// The same dialog through the headless front end's script runner: "tap PATH" lines.
TEST_F(ConfirmationScriptTest, AScriptTapsThroughTheDialog) {
    dialog->Init(ConfirmationTypes::ExitToMainMenu, SceneNames::SCENE_01, false);
    ScriptRunner script;
    RegisterScriptHandlers(script);
    std::string parseError;
    ASSERT_TRUE(script.Parse(std::string("frames 15\ntap ") + kYes + "\nframes 15\ntap " + kYes + "\n", "dialog.kvs",
                             parseError))
        << parseError;
    while (script.BeforeFrame(*world) == ScriptRunner::State::Running) Frame();
    EXPECT_EQ(approvals, 1);
    // The second tap finds the dialog hidden: the run stops there, naming the line.
    EXPECT_NE(script.error().find("dialog.kvs:4:"), std::string::npos) << script.error();
}

}  // namespace
