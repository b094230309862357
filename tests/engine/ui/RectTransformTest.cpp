/*
 * Checks the arithmetic that turns anchors, pivot, offsets and canvas scale into screen pixels,
 * and the way back from a screen point or a local position. The tests start from an 800 by 600
 * screen with the origin at the bottom left. They set a rectangle up through one set of properties
 * and read it through another, so the different views of the same rectangle have to agree. Screen
 * rectangles are expected to be right straight after a change, and some transform positions are
 * read after a Frame().
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

using namespace engine;

namespace {

// Compares with a tolerance of 0.001 pixel, since scaling and rotation leave rounding errors that
// an exact comparison would reject.
void ExpectRect(const Rect& got, const Rect& want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << label;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << label;
    EXPECT_NEAR(got.width, want.width, 1e-3f) << label;
    EXPECT_NEAR(got.height, want.height, 1e-3f) << label;
}

struct AnchorCase {
    const char* label;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // screen pixels on the 800x600 screen
};

class RectTransformTest : public kvtest::UiTest {};

TEST_F(RectTransformTest, AnchorArithmeticPlacesRectanglesOnTheScreen) {
    // The size is the span between the anchors plus sizeDelta, and anchoredPosition moves the
    // pivot from its reference point within that span. For the top bar: 800 - 100 = 700 wide and 0
    // + 60 high, pivot at (400, 600 - 5), so the corner is at (400 - 350, 595 - 60) = (50, 535).
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {690, 530, 100, 50}},
        {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        {"top bar stretched across", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {-100, 60}, {50, 535, 700, 60}},
        {"stretch over the middle half", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {0, 0}, {0, 0}, {200, 150, 400, 300}},
        {"pivot at the bottom-right", {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 0}, {0, 0}, {100, 50}, {300, 300, 100, 50}},
        {"stretch shifted by the pivot", {0, 0}, {1, 0}, {0, 0}, {5, 7}, {-10, 30}, {5, 7, 790, 30}},
    };
    Canvas* canvas = MakeCanvas();
    for (const AnchorCase& c : cases) {
        auto* rt = GameObject::Create(c.label)->AddComponent<RectTransform>();
        rt->SetParent(canvas->transform(), false);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt->screenRect(), c.expected, c.label);
        // The Transform agrees: its world position is the pivot in screen pixels.
        Vector3 p = rt->position();
        // For the top-right corner this is (690 + 100, 530 + 50) = (790, 580), which is the screen
        // corner moved by the anchored position.
        Vector2 pivotOnScreen{c.expected.x + c.expected.width * c.pivot.x, c.expected.y + c.expected.height * c.pivot.y};
        EXPECT_NEAR(p.x, pivotOnScreen.x, 1e-3f) << c.label;
        EXPECT_NEAR(p.y, pivotOnScreen.y, 1e-3f) << c.label;
    }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAreTheSameRectangleSeenDifferently) {
    Canvas* canvas = MakeCanvas();
    auto* rt = GameObject::Create("Box")->AddComponent<RectTransform>();
    rt->SetParent(canvas->transform(), false);
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetOffsetMin({10, 20});
    rt->SetOffsetMax({-30, -40});
    // The offsets are measured from the anchored corners: the right edge is 800 - 30 = 770 and the
    // top 600 - 40 = 560, which leaves 760 by 540.
    ExpectRect(rt->screenRect(), {10, 20, 760, 540}, "offsets");
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));

    rt->SetInsetAndSizeFromParentEdge(RectEdge::Top, 10, 50);
    // The two calls work on different axes, so this one keeps the top inset: y = 600 - 10 - 50 =
    // 540 and x = 800 - 5 - 100 = 695.
    rt->SetInsetAndSizeFromParentEdge(RectEdge::Right, 5, 100);
    ExpectRect(rt->screenRect(), {695, 540, 100, 50}, "edge insets");

    rt->SetAnchors({0, 0}, {1, 0});
    rt->SetSizeWithCurrentAnchors(Axis::Horizontal, 200);
    EXPECT_NEAR(rt->rect().width, 200, 1e-3f);
    // The anchors still span the full 800, so a width of 200 is stored as 200 - 800 = -600.
    EXPECT_NEAR(rt->sizeDelta().x, -600, 1e-3f);
}

TEST_F(RectTransformTest, ScaleAndRotationActAroundThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* parent = Widget("Parent", canvas->transform(), {100, 100}, {200, 100});
    parent->SetLocalScale({2, 2, 1});
    RectTransform* child = Widget("Child", parent, {10, 10}, {50, 20});
    // Pivot of the parent at (100,100); the child starts 10 units in, at scale 2.
    ExpectRect(child->screenRect(), {120, 120, 100, 40}, "scaled parent");

    child->SetLocalEulerAngles({0, 0, 90});
    // Turned a quarter anticlockwise around its bottom-left pivot at (120,120).
    ExpectRect(child->screenRect(), {80, 120, 40, 100}, "rotated child");
    Vector2 local;
    // The point is (-10, 10) from the pivot. Turning it back by 90 degrees gives (10, 10), and
    // dividing by the parent's scale of 2 gives (5, 5).
    ASSERT_TRUE(child->ScreenPointToLocal({110, 130}, local));
    EXPECT_NEAR(local.x, 5, 1e-3f);
    EXPECT_NEAR(local.y, 5, 1e-3f);
    EXPECT_TRUE(child->ContainsScreenPoint({110, 130}));
    // This point would lie inside the child before its rotation, so the test must follow the
    // turned shape: its local y is -5.
    EXPECT_FALSE(child->ContainsScreenPoint({130, 130}));
}

TEST_F(RectTransformTest, ScreenSizeChangesResizeStretchedWidgets) {
    Canvas* canvas = MakeCanvas();
    auto* rt = GameObject::Create("Fill")->AddComponent<RectTransform>();
    rt->SetParent(canvas->transform(), false);
    rt->StretchToParent(10);
    RectTransform* corner = Widget("Corner", rt, {0, 0}, {20, 20});
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    ExpectRect(rt->screenRect(), {10, 10, 780, 580}, "800x600");
    Screen::SetSize(1024, 768);
    ExpectRect(rt->screenRect(), {10, 10, 1004, 748}, "1024x768");
    // The corner hangs from the Fill's top right, now (1014, 758), so its own origin is 20 less on
    // both axes.
    ExpectRect(corner->screenRect(), {994, 738, 20, 20}, "corner follows");
    Frame();
    EXPECT_NEAR(corner->position().x, 1014, 1e-3f);
}

// The match blends the width and height ratios by powers, not by averaging. At 1600x600 the ratios
// are 2 and 1, and a match of 0.5 gives the square root of 2, about 1.414, instead of 1.5.
TEST_F(RectTransformTest, ReferenceResolutionScaling) {
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {1600, 1200, 0.0f, 2.0f},  {1600, 1200, 1.0f, 2.0f}, {1600, 600, 0.0f, 2.0f},
        {1600, 600, 1.0f, 1.0f},   {1600, 600, 0.5f, std::sqrt(2.0f)}, {400, 300, 0.5f, 0.5f},
    };
    Canvas* canvas = MakeCanvas();
    canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->SetReferenceResolution({800, 600});
    RectTransform* box = Widget("Box", canvas->transform(), {10, 10}, {100, 50});
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(canvas->size().x, c.w / c.scale, 1e-2f);
        ExpectRect(box->screenRect(), {10 * c.scale, 10 * c.scale, 100 * c.scale, 50 * c.scale}, "scaled box");
    }
    // Expand: the whole reference fits, and the longer side gets the room to spare.
    struct Fit {
        int w, h;
        float scale, width, height;
    } fits[] = {{1600, 1200, 2.0f, 800, 600}, {2400, 1200, 2.0f, 1200, 600}, {800, 1200, 1.0f, 800, 1200},
                {400, 200, 1.0f / 3.0f, 1200, 600}};
    // Expand takes the smaller ratio: 2400x1200 gives 3 and 2, so the scale is 2 and the canvas
    // measures 1200 by 600 units.
    canvas->SetScaleMode(CanvasScaleMode::Expand);
    for (const Fit& f : fits) {
        Screen::SetSize(f.w, f.h);
        EXPECT_NEAR(canvas->scaleFactor(), f.scale, 1e-4f) << f.w << "x" << f.h;
        EXPECT_NEAR(canvas->size().x, f.width, 1e-2f) << f.w << "x" << f.h;
        EXPECT_NEAR(canvas->size().y, f.height, 1e-2f) << f.w << "x" << f.h;
    }
}

TEST_F(RectTransformTest, LocalPositionSetThroughTheTransformBecomesTheAnchoredPosition) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = Widget("Box", canvas->transform(), {10, 20}, {100, 50});
    // Anchored at the canvas's bottom-left, which is (-400,-300) from the canvas's pivot.
    EXPECT_NEAR(box->localPosition().x, -390, 1e-3f);
    Transform* asTransform = box;
    asTransform->SetLocalPosition({-300, -250, 0});
    // Measured from the bottom-left anchor this is -300 + 400 = 100 and -250 + 300 = 50.
    EXPECT_EQ(box->anchoredPosition(), Vector2(100, 50));
    ExpectRect(box->screenRect(), {100, 50, 100, 50}, "moved through Transform");
    // The anchored position is what stays when the parent changes size.
    Screen::SetSize(1000, 700);
    ExpectRect(box->screenRect(), {100, 50, 100, 50}, "after resize");
    Frame();
    // The canvas pivot is now 500 from the left edge, so the same anchored 100 reads as 100 - 500
    // = -400 in local space.
    EXPECT_NEAR(box->localPosition().x, -400, 1e-3f);
    EXPECT_EQ(box->anchoredPosition(), Vector2(100, 50));
}

}  // namespace
