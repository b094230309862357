// The window front end through SDL's offscreen driver: SDL events pushed into its queue must come
// out as pointers, keys and application focus, pause and quit.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/WindowFrontEnd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// SDL_PushEvent takes a non-const pointer and copies the event into the queue, so temporaries such
// as Mouse(...) can be passed here and the local copy may die on return.
void Push(const SDL_Event& e) {
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

// Fills the button member of the event union, so it suits button down and up only; a motion event
// has its own layout and is built by hand below. x and y are window points, with y growing
// downwards.
SDL_Event Mouse(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

void PushQuit() {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
}

// Runs on SDL's timer thread, from which pushing an event is allowed. Returning 0 cancels the
// timer, so a single restore arrives.
Uint32 PushRestore(Uint32, void*) {
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    return 0;
}

// Plays the part of the desktop: one step of the script per frame, noting what the game heard.
class DesktopScript : public Behaviour {
public:
    std::vector<std::string> heard;
    int frame = 0;
    int framesWhileMinimised = 0;
    bool minimised = false;
    // Stays at -1, -1 unless frame 3 sees the left button held and exactly one touch, so a lost
    // press fails the position check.
    Vector2 fingerAt{-1, -1};
    int touchesWithRightButton = 0;
    bool keyHeld = false;

    void Update() override {
        ++frame;
        // OnApplicationPause sets the flag, so an Update that ran between pause and resume would
        // be counted here.
        if (minimised) ++framesWhileMinimised;
        switch (frame) {
            // An event pushed in one step is only looked at in a later one: the press from frame 2
            // is read in frame 3, the right button from frame 3 in frame 4, and the key from frame
            // 4 in frame 5.
            case 2:
                Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50));
                break;
            case 3:
                if (Input::GetMouseButton(0) && Input::touchCount() == 1) fingerAt = Input::GetTouch(0).position;
                // The left button is never released in this script, so this press adds to it and
                // the touch count becomes 2.
                Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 60));
                break;
            case 4: {
                touchesWithRightButton = Input::touchCount();
                SDL_Event key{};
                key.type = SDL_KEYDOWN;
                key.key.keysym.sym = SDLK_a;
                Push(key);
                break;
            }
            case 5:
                // The key is read before the focus loss is queued, since losing focus may end what
                // is held.
                keyHeld = Input::GetKey("a");
                Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
                break;
            case 6:
                Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
                Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
                // No Update runs while minimised, so the script could not push the restore itself.
                // The timer does it after 200 ms, and the loop has to keep reading events
                // meanwhile to see it.
                SDL_AddTimer(200, &PushRestore, nullptr);
                break;
            case 8:
                // Frame 8 is reached only if the loop steps again after the restore, so the quit
                // also proves the resume.
                PushQuit();
                break;
            default:
                break;
        }
    }
    void OnApplicationFocus(bool focused) override { heard.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override {
        minimised = paused;
        heard.push_back(paused ? "pause" : "resume");
    }
    void OnApplicationQuit() override { heard.push_back("quit"); }
};

class WindowFrontEndTest : public kvtest::WorldTest {
protected:
    // Input and Screen hold static state, so each test starts with no buttons or touches left
    // over, and TearDown also drops the driver choice for whatever runs next in the process.
    void SetUp() override { Input::Reset(); }
    void TearDown() override {
        unsetenv("SDL_VIDEODRIVER");
        Input::Reset();
        Screen::Reset();
    }
};

TEST_F(WindowFrontEndTest, DesktopEventsBecomePointersKeysAndApplicationEvents) {
    std::string why;
    // ForCapture runs first and fills why. The test is skipped only when capture is unavailable
    // altogether; after another failure it goes on.
    if (!GraphicsDevice::ForCapture(&why) && GraphicsDevice::CaptureUnavailable())
        GTEST_SKIP() << "no OpenGL context: " << why;
    // SDL reads this variable when its video starts, so it must be set before RunWindowed.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);

    auto* script = GameObject::Create("Desktop")->AddComponent<DesktopScript>();
    Options options;
    options.frames = 600;  // a bound, should the quit never arrive
    ASSERT_EQ(RunWindowed(options, *world, nullptr), 0);

    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);
    // Window points from the top left become pixels from the bottom left (pixel centres).
    EXPECT_EQ(script->fingerAt, Vector2(100.5f, 720 - 50.5f));
    EXPECT_EQ(script->touchesWithRightButton, 2) << "the right button is a second finger";
    EXPECT_TRUE(script->keyHeld);
    EXPECT_EQ(script->framesWhileMinimised, 0) << "a minimised game steps no frames";
    // The quit is queued in frame 8, so a count below 20 shows that it ended the loop and not the
    // bound of 600.
    EXPECT_LT(script->frame, 20) << "closing ends the loop";

    // SDL may report its own focus changes as the window opens; ours come after them.
    std::vector<std::string> tail;
    // Copies everything from the first blur onwards. With no blur at all the tail stays empty and
    // the comparison fails.
    for (size_t i = 0; i < script->heard.size(); ++i)
        if (script->heard[i] == "blur") {
            tail.assign(script->heard.begin() + static_cast<long>(i), script->heard.end());
            break;
        }
    std::vector<std::string> expected{"blur", "focus", "pause", "resume", "quit"};
    EXPECT_EQ(tail, expected);
}

// A button and an input field on a screen canvas in pixels; the script presses, loses focus, and
// types. Window points are from the top left: the button's centre (100, 100) is window (100, 620).
class PressAcrossFocusLoss : public Behaviour {
public:
    int frame = 0;
    int clicks = 0;
    // Both flags start at the failing value, so a script that never reaches frames 4 and 8 cannot
    // pass.
    bool heldAfterBlur = true;
    bool overAfterRightClick = true;
    InputField* field = nullptr;

    void Update() override {
        ++frame;
        switch (frame) {
            case 2:
                Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 620));
                break;
            case 3:
                Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
                break;
            case 4:
                // True if either the raw button state or the event system still holds the press,
                // so both must have let go.
                heldAfterBlur = Input::GetMouseButton(0) || !EventSystem::current().ActivePointerIds().empty();
                Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
                // The button came up in another window; this press must count as a press.
                Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 620));
                break;
            case 5:
                // This release completes the second press and gives the one click. The first press
                // never gets a release of its own.
                Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 620));
                break;
            case 6:
                // A right click on the button, then the mouse moves off every widget.
                Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 100, 620));
                Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 100, 620));
                break;
            case 7: {
                SDL_Event move{};
                move.type = SDL_MOUSEMOTION;
                // Window (900, 100) is pixel (900, 620), far from both widgets, which lie around y
                // 100.
                move.motion.x = 900;
                move.motion.y = 100;
                Push(move);
                break;
            }
            case 8:
                overAfterRightClick = EventSystem::current().IsPointerOverGameObject(-1);
                // Tap the field to focus it, then type.
                Push(Mouse(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 400, 620));
                Push(Mouse(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 400, 620));
                break;
            case 9: {
                SDL_Event text{};
                text.type = SDL_TEXTINPUT;
                // Each Cyrillic letter takes two bytes in UTF-8, so the text is 6 bytes and a
                // terminator, well within SDL's buffer, and it tests more than plain ASCII.
                std::snprintf(text.text.text, sizeof(text.text.text), "%s", "Ив 2");
                Push(text);
                break;
            }
            case 11:
                // Frame 10 pushes nothing, which leaves the field time to take the text before the
                // loop ends.
                PushQuit();
                break;
            default:
                break;
        }
    }
};

// Both anchors sit at the parent's lower left corner, so the position counts pixels from there and
// the size delta is the whole size: centre (100, 100) covers x 40 to 160 and y 70 to 130. The
// caller adds the Button or InputField.
RectTransform* PixelWidget(Transform* parent, Vector2 centre) {
    auto* rt = GameObject::Create("Widget")->AddComponent<RectTransform>();
    rt->SetParent(parent, false);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({120, 60});
    rt->SetAnchoredPosition(centre);
    rt->gameObject()->AddComponent<Image>();
    return rt;
}

TEST_F(WindowFrontEndTest, FocusLossEndsHeldPressesAndTypedTextReachesTheField) {
    std::string why;
    if (!GraphicsDevice::ForCapture(&why) && GraphicsDevice::CaptureUnavailable())
        GTEST_SKIP() << "no OpenGL context: " << why;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);

    auto* canvasGo = GameObject::Create("Canvas");
    canvasGo->AddComponent<RectTransform>();
    canvasGo->AddComponent<Canvas>();
    auto* script = GameObject::Create("Desktop")->AddComponent<PressAcrossFocusLoss>();
    auto* button = PixelWidget(canvasGo->transform(), {100, 100})->gameObject()->AddComponent<Button>();
    button->onClick.Add([script] { ++script->clicks; });
    script->field = PixelWidget(canvasGo->transform(), {400, 100})->gameObject()->AddComponent<InputField>();

    Options options;
    options.frames = 600;
    ASSERT_EQ(RunWindowed(options, *world, nullptr), 0);

    EXPECT_FALSE(script->heldAfterBlur) << "focus loss releases the held button";
    EXPECT_EQ(script->clicks, 1) << "the press after focus came back clicks; the cancelled one does not";
    EXPECT_FALSE(script->overAfterRightClick) << "the right button does not hover where it was let go";
    EXPECT_EQ(script->field->text(), "Ив 2");
}

}  // namespace
