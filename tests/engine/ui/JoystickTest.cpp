/*
 * Drives an on-screen joystick with fingers and keys and checks the direction it reports and where
 * its background and handle end up. The direction is the offset of the finger from the
 * background's centre divided by the 100 px range, limited to length 1. The three modes differ in
 * how that centre behaves: it stays put, jumps to the finger, or is also dragged along. A finger
 * acts through its press, moves and release, whereas held keys take effect when a frame passes.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/OnScreenJoystick.h"

using namespace engine;

namespace {

// A 400x400 touch area at the bottom-left; the 200x200 background is centred at (200, 200) and
// the handle travels 100 px.
class JoystickTest : public kvtest::UiTest {
protected:
    JoystickTest() {
        Canvas* canvas = MakeCanvas();
        Image* area = ImageWidget("Stick", canvas->transform(), {0, 0}, {400, 400});
        area->SetColor(Color::clear());
        background = Widget("Background", area->transform(), {0, 0}, {200, 200});
        // Centre anchors and pivots on both parts mean that an anchored position of zero is the
        // resting place.
        background->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        background->SetPivot({0.5f, 0.5f});
        background->gameObject()->AddComponent<Image>();
        handle = Widget("Handle", background, {0, 0}, {100, 100});
        handle->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        handle->SetPivot({0.5f, 0.5f});
        // The stick sits on the touch area, with the background and the handle below it in the
        // hierarchy. The grandparent of the background is therefore the canvas, which later tests
        // use to add buttons.
        stick = area->gameObject()->AddComponent<OnScreenJoystick>();
        stick->SetBackground(background);
        stick->SetHandle(handle);
    }
    void ExpectDirection(Vector2 want) {
        EXPECT_NEAR(stick->direction().x, want.x, 1e-4f);
        EXPECT_NEAR(stick->direction().y, want.y, 1e-4f);
    }
    void ExpectNear(Vector2 got, Vector2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
    RectTransform* background;
    RectTransform* handle;
    OnScreenJoystick* stick;
};

TEST_F(JoystickTest, FixedStickReadsTheFingerAgainstItsCentre) {
    Down(5, {250, 200});
    EXPECT_TRUE(stick->isHeld());
    // (250 - 200) / 100 = 0.5.
    ExpectDirection({0.5f, 0});
    ExpectNear(handle->screenCenter(), {250, 200});
    Move(5, {200, 400});  // beyond the range: clamped to length 1
    ExpectDirection({0, 1});
    ExpectNear(handle->screenCenter(), {200, 300});
    Move(5, {260, 280});
    // The offset (60, 80) has length 100, just at the end of the range, so it is passed on without
    // clamping.
    ExpectDirection({0.6f, 0.8f});
    Up(5, {260, 280});
    EXPECT_FALSE(stick->isHeld());
    ExpectDirection({0, 0});
    ExpectNear(handle->screenCenter(), {200, 200});

    // Presses on the touch area but off the background do nothing in fixed mode.
    Down(5, {20, 20});
    EXPECT_FALSE(stick->isHeld());
    Up(5, {20, 20});

    stick->SetDeadZone(0.2f);
    // 15 px is 0.15, inside the dead zone of 0.2, and reads as zero.
    Down(5, {215, 200});
    ExpectDirection({0, 0});
    Move(5, {230, 200});
    // Past the dead zone the value is reported as it is; stretching the remaining range would have
    // given (0.3 - 0.2) / 0.8 = 0.125.
    ExpectDirection({0.3f, 0});
    Up(5, {230, 200});
}

TEST_F(JoystickTest, FloatingStickStartsWhereTheFingerLands) {
    stick->SetMode(JoystickMode::Floating);
    Down(5, {100, 120});
    // The centre moves under the finger, so the press itself reads as zero until the finger moves.
    ExpectNear(background->screenCenter(), {100, 120});
    ExpectDirection({0, 0});
    Move(5, {150, 120});
    ExpectDirection({0.5f, 0});
    Move(5, {400, 120});
    ExpectDirection({1, 0});
    ExpectNear(background->screenCenter(), {100, 120});  // floating does not follow
    Up(5, {400, 120});
    // Letting go also returns the background to its resting place.
    ExpectNear(background->screenCenter(), {200, 200});
    ExpectDirection({0, 0});
}

TEST_F(JoystickTest, DynamicStickIsDraggedAlongPastItsRange) {
    stick->SetMode(JoystickMode::Dynamic);
    Down(5, {100, 100});
    Move(5, {300, 100});
    // The finger is 200 from the centre, 100 more than the range, and that excess is what the
    // centre is moved by.
    ExpectDirection({1, 0});
    // The finger stays on the rim: the centre moved 100 towards it.
    ExpectNear(background->screenCenter(), {200, 100});
    Move(5, {150, 100});
    // Measured from the moved centre at x 200: (150 - 200) / 100 = -0.5.
    ExpectDirection({-0.5f, 0});
    // Reset drops the finger although it is still down, and sends the background home as a release
    // would.
    stick->Reset();
    EXPECT_FALSE(stick->isHeld());
    ExpectDirection({0, 0});
    ExpectNear(background->screenCenter(), {200, 200});
    // The finger that was reset no longer drives it.
    Move(5, {250, 100});
    ExpectDirection({0, 0});
    Up(5, {250, 100});
}

TEST_F(JoystickTest, OneFingerDrivesItWhileAnotherPressesAButton) {
    Image* fire = ImageWidget("Fire", background->parent()->parent(), {600, 100}, {100, 100});
    auto* button = fire->gameObject()->AddComponent<Button>();
    int shots = 0;
    button->onClick.Add([&] { ++shots; });
    Down(2, {200, 250});
    Down(3, {650, 150});
    Down(4, {150, 200});  // a second finger on the stick is ignored
    ExpectDirection({0, 0.5f});
    EXPECT_EQ(stick->pointerId(), 2);
    Up(3, {650, 150});
    EXPECT_EQ(shots, 1);
    // Finger 4 was turned away when it pressed, so neither its moves nor its release may affect
    // the stick held by finger 2.
    Move(4, {100, 200});
    ExpectDirection({0, 0.5f});
    Up(4, {100, 200});
    EXPECT_TRUE(stick->isHeld());
    Up(2, {200, 250});
    ExpectDirection({0, 0});
}

TEST_F(JoystickTest, HeldKeysPushTheStickUntilReleasedAndAFingerTakesOver) {
    // The lists are for left, right, down and up, in that order, and any key in a list pushes that
    // way.
    stick->SetKeyBindings({{"a", "left"}, {"d", "right"}, {"s", "down"}, {"w", "up"}});
    Frame();
    ExpectDirection({0, 0});

    Input::KeyDown("w");
    Frame();
    ExpectDirection({0, 1});
    ExpectNear(handle->screenCenter(), {200, 300});
    Input::KeyDown("right");  // a diagonal keeps length 1
    Frame();
    // Right and up together would be (1, 1) with length 1.414; scaled back to length 1, each part
    // is 0.7071.
    ExpectDirection({0.70710677f, 0.70710677f});
    Input::KeyDown("s");  // up and down cancel out
    Frame();
    ExpectDirection({1, 0});

    // A finger wins over the keys while it holds the stick.
    Down(5, {200, 150});
    ExpectDirection({0, -0.5f});
    // The keys are still down as this frame passes and must not overwrite the finger's direction.
    Frame();
    ExpectDirection({0, -0.5f});
    Up(5, {200, 150});
    // The keys take over again on the next frame, with no new press needed.
    Frame();
    ExpectDirection({1, 0});

    Input::KeyUp("w");
    Input::KeyUp("right");
    Input::KeyUp("s");
    Frame();
    ExpectDirection({0, 0});
    ExpectNear(handle->screenCenter(), {200, 200});
}

TEST_F(JoystickTest, KeysFollowTheAxisOptionsAndAStickWithoutBindingsIgnoresThem) {
    Input::KeyDown("w");
    Input::KeyDown("d");
    Frame();
    ExpectDirection({0, 0});
    // The keys went down before they were bound. The stick looks at what is held, so they count
    // from the next frame.
    stick->SetKeyBindings({{"a"}, {"d"}, {"s"}, {"w"}});
    stick->SetAxisOptions(JoystickAxis::Horizontal);
    Frame();
    // The full 1 shows that the up key is left out before the length is limited; a diagonal would
    // have left 0.7071.
    ExpectDirection({1, 0});
    // Taking the bindings away lets go of the stick at once.
    stick->SetKeyBindings({});
    // No frame passes in between: clearing the bindings has to zero the direction by itself.
    ExpectDirection({0, 0});
}

TEST_F(JoystickTest, AShortcutKeyClicksItsButtonOnlyWhileItCouldBeTapped) {
    Image* jump = ImageWidget("Jump", background->parent()->parent(), {600, 100}, {100, 100});
    auto* button = jump->gameObject()->AddComponent<Button>();
    button->SetShortcutKey("space");
    int jumps = 0;
    button->onClick.Add([&] { ++jumps; });

    Input::KeyDown("space");
    Frame();
    // The click belongs to the moment of pressing, so a second frame with the key held adds none.
    Frame();  // held, not pressed again
    EXPECT_EQ(jumps, 1);
    Input::KeyUp("space");
    // A frame passes after the release so that the next KeyDown counts as a new press.
    Frame();

    button->SetInteractable(false);
    Input::KeyDown("space");
    Frame();
    Input::KeyUp("space");
    Frame();
    // Made interactable again so that the inactive object is the one thing left to stop the last
    // press.
    button->SetInteractable(true);
    jump->gameObject()->SetActive(false);
    Input::KeyDown("space");
    Frame();
    EXPECT_EQ(jumps, 1);
}

}  // namespace
