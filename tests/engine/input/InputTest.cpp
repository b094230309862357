/*
 * Feeds key, pointer and scroll events into the static input state and checks what polling reports
 * frame by frame. Events arrive first, queries follow, and EndFrame moves on to the next frame,
 * dropping one-frame edges and releasing transitions that were held back. Pointers are visible in
 * three ways at once: as mouse buttons, as touches and as a raw event list. The first two spread
 * quick taps over several frames, while the list shows them immediately.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

using engine::Input;
using engine::PointerEventKind;
using engine::TouchPhase;
using engine::Vector2;

namespace {

// Input is shared by the whole process, so it is reset on both sides of a test and no held key
// leaks into the next one.
class InputTest : public ::testing::Test {
protected:
    InputTest() { Input::Reset(); }
    ~InputTest() override { Input::Reset(); }
};

TEST_F(InputTest, KeyDownAndUpLastOneFrameAndHeldLastsUntilRelease) {
    // Key names ignore case: W is pressed here and w is asked for below.
    Input::KeyDown("W");
    EXPECT_TRUE(Input::GetKeyDown("w"));
    EXPECT_TRUE(Input::GetKey("w"));
    EXPECT_FALSE(Input::GetKeyUp("w"));
    EXPECT_TRUE(Input::anyKeyDown());

    Input::EndFrame();
    // EndFrame ends the press edge but not the hold.
    EXPECT_FALSE(Input::GetKeyDown("w"));
    EXPECT_TRUE(Input::GetKey("W"));

    // The system's key repeat sends more downs while the key is held: none is a new press.
    Input::KeyDown("w");
    EXPECT_FALSE(Input::GetKeyDown("w"));

    Input::KeyUp("w");
    // In the frame of the release the key already reads as not held.
    EXPECT_TRUE(Input::GetKeyUp("w"));
    EXPECT_FALSE(Input::GetKey("w"));
    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyUp("w"));
    EXPECT_FALSE(Input::GetKey("w"));
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, PressAndReleaseBetweenTwoFramesReadAsOneHeldFrame) {
    Input::KeyDown("space");
    // The release arrives before any frame has seen the press. Applied at once it would hide the
    // key from code that polls, so it waits for the next frame.
    Input::KeyUp("space");
    EXPECT_TRUE(Input::GetKeyDown("space"));
    EXPECT_TRUE(Input::GetKey("space"));
    EXPECT_FALSE(Input::GetKeyUp("space"));

    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyDown("space"));
    EXPECT_FALSE(Input::GetKey("space"));
    // The delayed release appears now as an ordinary one-frame edge.
    EXPECT_TRUE(Input::GetKeyUp("space"));

    Input::EndFrame();
    EXPECT_FALSE(Input::GetKeyUp("space"));
}

TEST_F(InputTest, PointerZeroIsTheFingerAndTheLeftButtonThroughAllPhases) {
    Input::PointerDown(0, {10, 20});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    Input::EndFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);

    Input::PointerMove(0, {13, 24});
    // Moves within a frame add up: from (10,20) to (15,30) the delta is (5,10), not the (2,6) of
    // this last step.
    Input::PointerMove(0, {15, 30});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 10));
    EXPECT_EQ(Input::mousePosition(), Vector2(15, 30));

    Input::EndFrame();
    // With no move in the new frame the touch goes back to Stationary and its delta to zero.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(0, 0));

    Input::PointerUp(0, {15, 30});
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // A lifted finger stays listed for one more frame, so that its Ended phase can be read.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    Input::EndFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TwoPointersAreTwoTouchesInPressOrderAndPointerOneIsTheRightButton) {
    Input::PointerDown(1, {100, 100});
    Input::EndFrame();
    // Pointer 0 comes second although its number is lower: touches are indexed by the order of
    // pressing, and fingerId tells them apart.
    Input::PointerDown(0, {5, 5});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));

    Input::PointerUp(1, {100, 100});
    Input::EndFrame();
    // Once the ended touch is dropped the remaining one moves down to index 0, so an index does
    // not identify a finger across frames.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, ATapWithinOneFrameIsListedAtOnceButPolledOverTwoFrames) {
    Input::PointerDown(0, {50, 60});
    Input::PointerUp(0, {52, 61});
    Input::PointerDown(0, {70, 80});  // a second tap in the same frame

    // The list keeps all three events in order, each with its own position, and has to be read
    // before EndFrame empties it.
    const auto& events = Input::PointerEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, PointerEventKind::Down);
    EXPECT_EQ(events[1].kind, PointerEventKind::Up);
    EXPECT_EQ(events[1].position, Vector2(52, 61));
    EXPECT_EQ(events[2].kind, PointerEventKind::Down);

    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Polling sees only the first press in this frame; the release and the second press are still
    // waiting.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::EndFrame();
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // The touch ends at the place of its own release, not at (70,80), where the second tap has
    // already gone down.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(52, 61));

    Input::EndFrame();
    // The second press becomes a new edge two frames after it was sent, with the position it was
    // sent with.
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(70, 80));

    Input::EndFrame();
    // No release followed the second press, so the button now simply stays held.
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, HoverMovesTheMouseOnlyAndEndFrameClearsEventsAndScroll) {
    Input::PointerMove(0, {30, 40});
    Input::Scroll({0, 1});
    Input::Scroll({0, 2});
    // A move without a press makes no touch, yet it still sets the mouse position and is listed as
    // an event.
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));
    // Scroll steps within a frame are summed: 1 + 2 = 3.
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    ASSERT_EQ(Input::PointerEvents().size(), 1u);
    EXPECT_EQ(Input::PointerEvents()[0].kind, PointerEventKind::Move);

    // A release with no press, or a press of a pressed pointer, is not a new edge.
    Input::PointerUp(0, {30, 40});
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    Input::EndFrame();
    EXPECT_TRUE(Input::PointerEvents().empty());
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::mousePosition(), Vector2(30, 40));

    Input::PointerDown(0, {1, 1});
    Input::EndFrame();
    // Pressing a pointer that is already down only moves it; the button gives no second down edge.
    Input::PointerDown(0, {2, 2});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(2, 2));
}

TEST_F(InputTest, OutOfRangeTouchIsLoggedAndResetForgetsTheCursor) {
    // The cursor settings are changed from their defaults so that the reset below has something to
    // restore.
    engine::Cursor::visible = false;
    engine::Cursor::lockState = engine::CursorLockMode::Locked;
    engine::LogCapture log;
    engine::Touch t = Input::GetTouch(0);
    // A bad index gives back a touch marked with finger -1 and a warning, not an exception.
    EXPECT_EQ(t.fingerId, -1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Input] GetTouch(0) is out of range"));
    Input::KeyDown("escape");
    Input::Reset();
    EXPECT_TRUE(engine::Cursor::visible);
    EXPECT_EQ(engine::Cursor::lockState, engine::CursorLockMode::None);
    EXPECT_FALSE(Input::GetKey("escape"));
}

}  // namespace
