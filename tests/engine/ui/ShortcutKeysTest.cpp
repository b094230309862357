#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

namespace {

// A HUD with a pause button (Escape) and a bag (I) that opens a screen on a canvas above it; the
// screen's close button takes Escape and I, and a modal question on a third canvas takes Escape.
// Each window is a full-screen backdrop with a canvas group, shown and hidden by its buttons.
class ShortcutKeysTest : public kvtest::UiTest {
protected:
    ShortcutKeysTest() {
        Canvas* hud = MakeCanvas("HUD", 0);
        pause = MakeButton("Pause", hud->transform(), {700, 500}, {"escape"});
        bag = MakeButton("Bag", hud->transform(), {400, 40}, {"i"});
        screen = MakeWindow("Screen", 10);
        close = MakeButton("Close", screen->transform(), {700, 500}, {"escape", "i"});
        question = MakeWindow("Question", 11);
        no = MakeButton("No", question->transform(), {300, 300}, {"escape"});
        bag->onClick.Add([this] { Show(screen, true); });
        close->onClick.Add([this] { Show(screen, false); });
        no->onClick.Add([this] { Show(question, false); });
        for (Button* b : {pause, bag, close, no}) b->onClick.Add([this, b] { log.push_back(b->gameObject()->name); });
        Frame();
    }
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 at, std::vector<std::string> keys) {
        Image* image = ImageWidget(name, parent, at, {60, 60});
        auto* button = image->gameObject()->AddComponent<Button>();
        button->SetShortcutKey(keys[0]);
        for (size_t i = 1; i < keys.size(); ++i) button->AddShortcutKey(keys[i]);
        return button;
    }
    CanvasGroup* MakeWindow(const std::string& name, int order) {
        Canvas* canvas = MakeCanvas(name + "Canvas", order);
        Image* backdrop = ImageWidget(name, canvas->transform(), {0, 0}, {800, 600});
        backdrop->SetColor(Color(0, 0, 0, 0.5f));
        auto* group = backdrop->gameObject()->AddComponent<CanvasGroup>();
        Show(group, false);
        return group;
    }
    static void Show(CanvasGroup* group, bool shown) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
    void Press(const char* key) {
        Input::KeyDown(key);
        Frame();
        Input::KeyUp(key);
        Frame();
    }
    std::vector<std::string> Pressing(const char* key) {
        log.clear();
        Press(key);
        return log;
    }

    Button* pause = nullptr;
    Button* bag = nullptr;
    Button* close = nullptr;
    Button* no = nullptr;
    CanvasGroup* screen = nullptr;
    CanvasGroup* question = nullptr;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(ShortcutKeysTest, AKeyActsOnceOnTheTopmostWindowThatHasIt) {
    EXPECT_EQ(Pressing("escape"), Log{"Pause"}) << "nothing open: the HUD's button";
    // The bag opens the screen; the same press of I does not reach the close button it uncovers.
    EXPECT_EQ(Pressing("i"), Log{"Bag"});
    EXPECT_TRUE(screen->interactable());
    // One Escape closes the screen only, though the pause button is uncovered by it.
    EXPECT_EQ(Pressing("escape"), Log{"Close"});
    EXPECT_EQ(Pressing("i"), Log{"Bag"});
    EXPECT_EQ(Pressing("I"), Log{"Close"}) << "I toggles the screen";

    // A question over the open screen takes Escape; I reaches nothing under it.
    Show(screen, true);
    Show(question, true);
    EXPECT_EQ(Pressing("i"), Log{});
    EXPECT_EQ(Pressing("escape"), Log{"No"});
    EXPECT_EQ(Pressing("escape"), Log{"Close"});
    EXPECT_EQ(Pressing("escape"), Log{"Pause"});
}

TEST_F(ShortcutKeysTest, TwoKeysOfOneButtonInOneFrameClickItOnce) {
    Show(screen, true);
    log.clear();
    Input::KeyDown("escape");
    Input::KeyDown("i");
    Frame();
    EXPECT_EQ(log, Log{"Close"});
}

// The right mouse button raises and lowers a bow on the desktop: it is a shortcut like a key, and
// a window over its button takes it too.
TEST_F(ShortcutKeysTest, TheRightMouseButtonIsAShortcutLikeAKey) {
    pause->AddShortcutKey(Button::RightMouseButton);
    log.clear();
    Input::PointerDown(1, {20, 20});
    Frame();
    Input::PointerUp(1, {20, 20});
    Frame();
    EXPECT_EQ(log, Log{"Pause"});
    Show(screen, true);
    log.clear();
    Input::PointerDown(1, {20, 20});
    Frame();
    EXPECT_EQ(log, Log{}) << "the screen covers the pause button";
}

}  // namespace
