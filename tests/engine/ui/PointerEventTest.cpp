/*
 * Checks the order in which pointer events reach widgets, and what buttons and event triggers make
 * of them. The fixture nests an Item inside a List and attaches recorders that write to one shared
 * log, so a single comparison covers both the events and their order across objects. Down, Move,
 * Up and Tap act at once, while events given to Input wait for the next Frame(). Entries carry the
 * pointer id after a #, except for pointer 0, which is logged without one.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"

using namespace engine;
using Events = std::vector<std::string>;

namespace {

class PointerEventTest : public kvtest::UiTest {
protected:
    PointerEventTest() {
        canvas = MakeCanvas();
        list = ImageWidget("List", canvas->transform(), {100, 100}, {400, 400})->rectTransform();
        drag = list->gameObject()->AddComponent<kvtest::DragRecorder>(&log);
        // The position is relative to the List, so on screen the Item covers x 150 to 350 and y
        // 150 to 250; (250, 200) is its centre.
        item = ImageWidget("Item", list, {50, 50}, {200, 100})->rectTransform();
        item->gameObject()->AddComponent<kvtest::EventRecorder>(&log);
    }
    Canvas* canvas;
    RectTransform* list;
    RectTransform* item;
    kvtest::DragRecorder* drag;
    Events log;
};

TEST_F(PointerEventTest, TapSendsEnterDownUpClickExit) {
    Tap(4, {250, 200});
    // The press lands on the Item, but the drag is offered to its parent: the List's recorder logs
    // init although no drag follows.
    EXPECT_EQ(log, (Events{"Item:enter", "Item:down#4", "List:init", "Item:up#4", "Item:click#4", "Item:exit"}));
}

TEST_F(PointerEventTest, DragPastTheThresholdTakesThePressAwayFromTheButton) {
    Down(4, {250, 200});
    Move(4, {255, 200});  // under the threshold: still a possible click
    EXPECT_EQ(log, (Events{"Item:enter", "Item:down#4", "List:init"}));
    Move(4, {280, 200});
    Move(4, {290, 210});
    Up(4, {290, 210});
    // When the List begins its drag the Item gets its up early and no click. The real release then
    // only ends the drag with drop and end.
    EXPECT_EQ(log, (Events{"Item:enter", "Item:down#4", "List:init", "List:begin", "Item:up#4", "List:drag",
                        "List:drag", "List:drop", "List:end", "Item:exit"}));
    ASSERT_EQ(drag->deltas.size(), 2u);
    // The delta runs from the previous move, 255 to 280, and not from the press at 250. The move
    // under the threshold left no entry.
    EXPECT_EQ(drag->deltas[0], Vector2(25, 0));
    EXPECT_EQ(drag->deltas[1], Vector2(10, 10));
}

TEST_F(PointerEventTest, ReleasingOffTheButtonDoesNotClick) {
    // With the List's recorder enabled the long move below would become a drag and take the press
    // from the Item, which would hide what is tested here.
    list->gameObject()->GetComponent<kvtest::DragRecorder>()->SetEnabled(false);
    Down(4, {250, 200});
    Move(4, {600, 550});  // off everything
    Up(4, {600, 550});
    // The up still goes to the pressed Item although the pointer has left it; just the click is
    // withheld.
    EXPECT_EQ(log, (Events{"Item:enter", "Item:down#4", "Item:exit", "Item:up#4"}));

    // Coming back on before the release still clicks.
    log.clear();
    Down(4, {250, 200});
    Move(4, {600, 550});
    Move(4, {260, 190});
    Up(4, {260, 190});
    EXPECT_EQ(log, (Events{"Item:enter", "Item:down#4", "Item:exit", "Item:enter", "Item:up#4", "Item:click#4",
                        "Item:exit"}));
}

TEST_F(PointerEventTest, ASceneChangeEndsEveryPressWithoutAClick) {
    Down(0, {250, 200});
    ASSERT_EQ(events().ActivePointerIds(), std::vector<int>{0});
    ASSERT_TRUE(SceneManager::LoadSceneFromJson("Next", Json::Parse(R"({"objects":[]})")));
    EXPECT_TRUE(events().ActivePointerIds().empty());
    for (const std::string& e : log) EXPECT_EQ(e.find("click"), std::string::npos) << e;

    // The next press on the new scene's widgets is a press, not a move of the old one.
    canvas = MakeCanvas("Next Canvas");
    ImageWidget("Fresh", canvas->transform(), {0, 0}, {800, 600})->gameObject()->AddComponent<kvtest::EventRecorder>(&log);
    // Clearing after the load drops whatever the old press logged while it was being ended, so the
    // comparison sees the new press alone.
    log.clear();
    Down(0, {250, 200});
    EXPECT_EQ(log, (Events{"Fresh:enter", "Fresh:down"}));
}

TEST_F(PointerEventTest, TwoFingersPressTwoButtonsIndependently) {
    Image* otherImage = ImageWidget("Other", canvas->transform(), {600, 100}, {100, 100});
    otherImage->gameObject()->AddComponent<kvtest::EventRecorder>(&log);
    auto* b1 = item->gameObject()->AddComponent<Button>();
    auto* b2 = otherImage->gameObject()->AddComponent<Button>();
    int c1 = 0, c2 = 0;
    b1->onClick.Add([&] { ++c1; });
    b2->onClick.Add([&] { ++c2; });

    Down(2, {250, 200});
    Down(3, {650, 150});
    EXPECT_TRUE(b1->isPressed());
    EXPECT_TRUE(b2->isPressed());
    ASSERT_NE(events().GetPointer(3), nullptr);
    EXPECT_EQ(events().GetPointer(3)->pressPosition, Vector2(650, 150));
    EXPECT_EQ(events().GetPointer(3)->pointerPress.Get(), otherImage->gameObject());
    // The finger stays inside Other, which is not under the List, so no drag recorder can claim
    // this press and the click still comes.
    Move(3, {660, 160});
    Up(2, {250, 200});
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(c2, 0);
    EXPECT_FALSE(b1->isPressed());
    EXPECT_TRUE(b2->isPressed());
    Up(3, {660, 160});
    EXPECT_EQ(c2, 1);
    EXPECT_EQ(log, (Events{"Item:enter", "Item:down#2", "List:init", "Other:enter", "Other:down#3", "Item:up#2", "Item:click#2",
                        "Item:exit", "Other:up#3", "Other:click#3", "Other:exit"}));
}

TEST_F(PointerEventTest, InputPointerEventsAreReplayedInEarlyUpdate) {
    auto* b = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Input::PointerDown(0, {250, 200});
    Frame();
    // The press was queued by Input and reaches the button during Frame().
    EXPECT_TRUE(b->isPressed());
    Input::PointerUp(0, {250, 200});
    Frame();
    EXPECT_EQ(clicks, 1);
    // Press and release between two frames still make a click.
    Input::PointerDown(0, {250, 200});
    Input::PointerUp(0, {250, 200});
    Frame();
    EXPECT_EQ(clicks, 2);
    // The mouse hovers: it stays inside after the release and leaves when moved away.
    EXPECT_EQ(log.back(), "Item:click");
    Input::PointerMove(0, {700, 550});
    Frame();
    EXPECT_EQ(log.back(), "Item:exit");
}

TEST_F(PointerEventTest, ButtonListenersAreRemovedByIdentityAndAll) {
    auto* b = item->gameObject()->AddComponent<Button>();
    int a = 0, c = 0;
    auto ta = b->onClick.Add([&] { ++a; });
    b->onClick.Add([&] { ++c; });
    Tap(2, {250, 200});
    b->onClick.Remove(ta);
    Tap(2, {250, 200});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 2);
    b->onClick.Clear();
    Tap(2, {250, 200});
    EXPECT_EQ(c, 2);
    b->SetInteractable(false);
    // A listener is added again after Clear(), so the unchanged count comes from the button not
    // being interactable, not from an empty list.
    b->onClick.Add([&] { ++c; });
    Tap(2, {250, 200});
    EXPECT_EQ(c, 2);
}

TEST_F(PointerEventTest, EventTriggerListenersRunPerTypeWhileEnabled) {
    Image* pad = ImageWidget("Pad", canvas->transform(), {600, 400}, {100, 100});
    auto* trigger = pad->gameObject()->AddComponent<EventTrigger>();
    Events got;
    trigger->AddListener(EventTriggerType::PointerDown,
                         [&](PointerEventData& e) { got.push_back("down " + std::to_string(e.pointerId)); });
    trigger->AddListener(EventTriggerType::Drag, [&](PointerEventData& e) {
        got.push_back("drag " + std::to_string(static_cast<int>(e.delta.x)));
    });
    trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { got.push_back("up"); });
    Down(7, {650, 450});
    Move(7, {680, 450});
    Up(7, {680, 450});
    // The Pad handles both press and drag, so its up comes at the release, after the drag, unlike
    // an Item whose drag goes to its parent.
    EXPECT_EQ(got, (Events{"down 7", "drag 30", "up"}));

    trigger->SetEnabled(false);
    Tap(7, {650, 450});
    EXPECT_EQ(got.size(), 3u);
    trigger->SetEnabled(true);
    trigger->RemoveAllListeners(EventTriggerType::PointerDown);
    Tap(7, {650, 450});
    // The tap with the trigger disabled added nothing; the last one adds just its up, since the
    // down listener is gone.
    EXPECT_EQ(got, (Events{"down 7", "drag 30", "up", "up"}));
}

TEST_F(PointerEventTest, HandlerThatThrowsIsLoggedAndOthersStillRun) {
    auto* b = item->gameObject()->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add([] { throw std::runtime_error("boom"); });
    Image* other = ImageWidget("Other", canvas->transform(), {600, 100}, {100, 100});
    other->gameObject()->AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    // The capture has to exist before the tap that throws, or the message would be missed.
    LogCapture capture;
    Tap(2, {250, 200});
    EXPECT_TRUE(capture.Contains("boom"));
    Tap(2, {650, 150});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
