/*
 * Builds toggles, sliders, scroll views, input fields and a world-space panel on test canvases and
 * works them with simulated fingers and text. Each test lays out widgets with fixed pixel
 * rectangles, so the expected values follow from the touch positions by plain arithmetic.
 * Listeners append to local lists, which lets a test check the order and number of notifications
 * as well as the final state. The first argument of Tap, Down, Move and Up identifies the finger
 * and must stay the same through a drag.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class ControlsTest : public kvtest::UiTest {};

TEST_F(ControlsTest, ToggleNotifiesUnlessSetQuietlyAndGroupsKeepOneOn) {
    Canvas* canvas = MakeCanvas();
    auto* group = Widget("Tabs", canvas->transform(), {0, 0}, {300, 50})->gameObject()->AddComponent<ToggleGroup>();
    Toggle* tabs[3];
    Image* marks[3];
    std::vector<std::string> heard;
    for (int i = 0; i < 3; ++i) {
        Image* bg = ImageWidget("Tab" + std::to_string(i), group->transform(), {100.0f * i, 0}, {100, 50});
        marks[i] = ImageWidget("Mark", bg->transform(), {10, 10}, {10, 10});
        tabs[i] = bg->gameObject()->AddComponent<Toggle>();
        tabs[i]->SetGraphic(marks[i]);
        tabs[i]->SetGroup(group);
        // The index is captured by value because it changes with the loop, while the shared list
        // is captured by reference.
        tabs[i]->onValueChanged.Add([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    // The quiet setter still updates the mark, which is shown and hidden through its tint alpha;
    // it just skips the listeners.
    tabs[0]->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(heard.empty());
    EXPECT_FLOAT_EQ(marks[0]->tintColor().a, 1);
    EXPECT_FLOAT_EQ(marks[1]->tintColor().a, 0);

    // Tab 1 spans x 100 to 200, so this lands on it. The tab that loses its place is heard before
    // the one that gains it: "0-", then "1+".
    Tap(2, {150, 25});
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_EQ(heard, (std::vector<std::string>{"0-", "1+"}));
    EXPECT_FLOAT_EQ(marks[0]->tintColor().a, 0);
    // The one that is on stays on when tapped, unless the group allows none.
    Tap(2, {150, 25});
    EXPECT_TRUE(tabs[1]->isOn());
    group->SetAllowSwitchOff(true);
    Tap(2, {150, 25});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ControlsTest, SliderClampsRoundsAndFollowsTheFinger) {
    Canvas* canvas = MakeCanvas();
    Image* bar = ImageWidget("Bar", canvas->transform(), {100, 100}, {200, 20});
    // With a size of zero, the width of the fill comes entirely from the anchors that the slider
    // moves.
    RectTransform* fill = Widget("Fill", bar->transform(), {0, 0}, {0, 0});
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->SetMaxValue(10);
    slider->SetFillRect(fill);
    std::vector<float> heard;
    slider->onValueChanged.Add([&](float v) { heard.push_back(v); });
    // 12 is clamped to the maximum before listeners are told, so they hear 10. The quiet 2.5 below
    // adds no entry.
    slider->SetValue(12);
    EXPECT_EQ(slider->value(), 10);
    slider->SetValueWithoutNotify(2.5f);
    EXPECT_EQ(heard, std::vector<float>{10});
    // Switching to whole numbers rounds the value already held, without waiting for the next
    // change. The fill then ends at 2 of 10, or 0.2.
    slider->SetWholeNumbers(true);
    EXPECT_EQ(slider->value(), 2);  // 2.5 rounds half to even
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.2f);

    Down(2, {150, 110});
    EXPECT_EQ(slider->value(), 2);  // 50 of 200 is 2.5, rounded half to even
    // The bar starts at x 100 and is 200 wide: (260 - 100) / 200 = 0.8, which is 8 of 10.
    Move(2, {260, 110});
    EXPECT_EQ(slider->value(), 8);
    Move(2, {900, 110});  // past the end
    EXPECT_EQ(slider->value(), 10);
    Up(2, {900, 110});
    // At the maximum the fill spans the whole 200 px bar.
    EXPECT_FLOAT_EQ(fill->screenRect().width, 200);
}

TEST_F(ControlsTest, ScrollViewDragsItsContentWithinBounds) {
    Canvas* canvas = MakeCanvas();
    Image* viewImage = ImageWidget("View", canvas->transform(), {100, 100}, {200, 200});
    viewImage->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Widget("Content", viewImage->transform(), {0, 0}, {200, 600});
    // Anchors and pivot in the top-left corner make an anchored y of 0 mean that the content's top
    // edge meets the view's. Content 600 high in a view 200 high leaves y a range of 0 to 400.
    content->SetAnchors({0, 1}, {0, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = viewImage->gameObject()->AddComponent<ScrollRect>();
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    scroll->SetInertia(false);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top of the content in view

    Down(2, {200, 150});
    Move(2, {200, 180});
    // From y 180 to 250 is 70. The 10 px sideways are dropped because horizontal scrolling is off.
    Move(2, {210, 250});
    // The drag begins where the finger crossed the threshold (y 180), not where it went down.
    EXPECT_EQ(scroll->contentPosition(), Vector2(0, 70));
    // 900 - 180 would be 720, well past the limit of 400.
    Move(2, {210, 900});
    EXPECT_EQ(scroll->contentPosition(), Vector2(0, 400));  // clamped at the bottom
    Up(2, {210, 900});
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

    // The normalized position runs from 1 at the top to 0 at the bottom, so 0.5 is half of the 400
    // range.
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(scroll->contentPosition(), Vector2(0, 200));
    // -50 lies outside the range of 0 to 400. One second of frames in elastic mode has to bring
    // the content back to within half a unit of 0.
    scroll->SetContentPosition({0, -50});
    scroll->SetMovementType(ScrollRect::MovementType::Elastic);
    Frames(60);
    EXPECT_NEAR(scroll->contentPosition().y, 0, 0.5f);  // sprang back
}

TEST_F(ControlsTest, InputFieldLimitsOneLineAndHonoursReadOnly) {
    Canvas* canvas = MakeCanvas();
    Image* box = ImageWidget("Name", canvas->transform(), {100, 100}, {200, 40});
    auto* label = Widget("Text", box->transform(), {0, 0}, {200, 40})->gameObject()->AddComponent<Text>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetCharacterLimit(4);
    std::vector<std::string> changes, ends;
    field->onValueChanged.Add([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
    field->InsertText("ignored");  // not focused
    EXPECT_EQ(field->text(), "");
    Tap(2, {150, 120});
    ASSERT_TRUE(field->isFocused());
    // The Cyrillic letter takes two bytes in UTF-8, so these are three characters in four bytes. A
    // limit counted in bytes would leave no room for more.
    events().ProcessText("ж<b");
    // The line break becomes a space, which is the fourth character; x, y and z no longer fit.
    events().ProcessText("\nxyz");
    EXPECT_EQ(field->text(), "ж<b ");
    EXPECT_EQ(label->text(), "ж<b ");
    // With rich text off, the typed "<b" is shown as it stands and cannot be taken for the start
    // of a tag.
    EXPECT_FALSE(label->supportRichText());
    // Three steps remove the space, the b and the angle bracket. The two-byte letter that is left
    // is still whole.
    field->Backspace();
    field->Backspace();
    field->Backspace();
    EXPECT_EQ(field->text(), "ж");
    Tap(2, {600, 500});  // elsewhere: the edit ends
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"ж"});
    EXPECT_EQ(changes.back(), "ж");

    // A read-only field refuses the focus itself, so the same tap that began an edit above does
    // nothing here.
    field->SetReadOnly(true);
    Tap(2, {150, 120});
    EXPECT_FALSE(field->isFocused());
}

TEST_F(ControlsTest, WorldPanelsTurnToTheCameraAndTakeHitsThroughTheScreenRay) {
    auto* go = GameObject::Create("Sign");
    auto* rt = go->AddComponent<RectTransform>();
    auto* canvas = go->AddComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::WorldSpace);
    rt->SetSizeDelta({200, 100});
    rt->SetPosition({0, 0, 10});
    // At this scale the 200 by 100 panel is 2 m wide and 1 m high.
    rt->SetLocalScale({0.01f, 0.01f, 0.01f});
    ImageWidget("Board", rt, {0, 0}, {100, 100});  // the left half, from the bottom-left corner
    auto* board = rt->Find("Board");
    dynamic_cast<RectTransform*>(board)->SetAnchors({0, 0}, {0, 0});
    // Without a camera the panel takes no hits.
    EXPECT_EQ(TopName({400, 300}), "<none>");

    // The two providers are separate: this pose decides which way the panel turns, while the rays
    // below decide what a screen point hits.
    Canvas::SetCameraPoseProvider([](Vector3& pos, Quaternion& rot) {
        pos = {0, 0, 20};
        rot = Quaternion::Euler(0, 180, 0);
        return true;
    });
    // A camera at the origin looking down +z; one pixel is one centimetre at the panel.
    Canvas::SetScreenRayProvider([](Vector2 screen, Vector3& origin, Vector3& dir) {
        origin = {(screen.x - 400) * 0.01f, (screen.y - 300) * 0.01f, 0};
        dir = {0, 0, 1};
        return true;
    });
    // Facing is off for the hit checks, so the panel keeps its rotation and its left half stays at
    // negative x.
    canvas->SetFaceCamera(false);
    EXPECT_EQ(TopName({350, 300}), "Board");   // 0.5 m left of the centre: on the board
    EXPECT_EQ(TopName({450, 300}), "<none>");  // the right half is empty
    canvas->SetFaceCamera(true);
    // The turn is applied as the frame advances, not by the setter.
    Frame();
    // Facing a camera behind it (at z 20) turns it half around.
    EXPECT_NEAR(std::fabs(rt->forward().z), 1, 1e-4f);
    // Together with the check above this means a forward z of -1, the same way the camera looks.
    EXPECT_LT(rt->forward().z, 0);
    // The providers are static and would otherwise stay in place for whichever test runs next.
    Canvas::SetCameraPoseProvider(nullptr);
    Canvas::SetScreenRayProvider(nullptr);
}

}  // namespace
