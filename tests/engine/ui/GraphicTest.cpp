/*
 * Checks what graphics hand to the renderer, by building draw lists from the test world and
 * reading their commands as data, with no drawing involved. Group alpha, fill geometry, canvas
 * scale, effects and tint all come together in BuildUiDrawLists, and the tests compare its output
 * with values worked out by hand. A list is a snapshot: after a setter or a frame it has to be
 * built again to show the change. With one canvas and one image, list 0 and command 0 are the ones
 * of interest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextEffects.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

// Adds up half the cross product of two edges for each group of three vertices. Taking the
// absolute value makes the winding irrelevant, but overlapping triangles count twice. An empty
// list gives 0, and vertices left over after the last full triangle are ignored. A 200 by 200
// square cut into two triangles gives 20000 + 20000 = 40000.
float Area(const std::vector<UiVertex>& tris) {
    float a = 0;
    // The test is written as i + 2 < size because size - 2 would wrap around for an unsigned size
    // below 2.
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Vector2 p = tris[i].position, q = tris[i + 1].position, r = tris[i + 2].position;
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
    }
    return a;
}

class GraphicTest : public kvtest::UiTest {};

TEST_F(GraphicTest, NestedGroupsMultiplyAlphaUpToOneThatIgnoresItsParents) {
    Canvas* canvas = MakeCanvas();
    RectTransform* outer = Widget("Outer", canvas->transform(), {0, 0}, {100, 100});
    RectTransform* inner = Widget("Inner", outer, {0, 0}, {100, 100});
    Image* img = ImageWidget("Img", inner, {0, 0}, {10, 10});
    img->SetColor(Color(1, 0, 0, 0.8f));
    auto* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
    auto* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
    g1->SetAlpha(0.5f);
    g2->SetAlpha(0.5f);
    g1->SetInteractable(false);
    // 0.8 of the image times 0.5 for each of the two groups is 0.2.
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.2f);
    CanvasGroup::State s = CanvasGroup::Resolve(img->gameObject());
    EXPECT_FALSE(s.interactable);
    EXPECT_TRUE(s.blocksRaycasts);
    // The inner group now cuts off the outer one: 0.8 * 0.5 = 0.4, and the outer group's
    // interactable flag no longer reaches the image.
    g2->SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.4f);
    EXPECT_TRUE(CanvasGroup::Resolve(img->gameObject()).interactable);
    // A disabled group counts for nothing, its ignore flag included. The alpha is 0.4 again, but
    // now from the outer group; the interactable flag tells the two cases apart.
    g2->SetEnabled(false);
    EXPECT_FLOAT_EQ(img->EffectiveColor().a, 0.4f);
    EXPECT_FALSE(CanvasGroup::Resolve(img->gameObject()).interactable);

    g1->SetAlpha(0);
    EXPECT_FALSE(img->IsVisible());
    // The canvas still has its list, but an invisible image adds no command to it.
    EXPECT_TRUE(BuildUiDrawLists(*world)[0].commands.empty());
}

TEST_F(GraphicTest, FillsAreCutIntoTheRightShare) {
    struct Case {
        const char* label;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
    } cases[] = {
        {"horizontal from the left", FillMethod::Horizontal, 0, true, 0.3f},
        {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.75f},
        {"radial 360 from the bottom", FillMethod::Radial360, 0, true, 0.625f},
        {"radial 360 anticlockwise", FillMethod::Radial360, 2, false, 0.125f},
        {"radial 180", FillMethod::Radial180, 0, true, 0.5f},
        {"radial 90 from a corner", FillMethod::Radial90, 0, true, 0.5f},
    };
    Canvas* canvas = MakeCanvas();
    Image* img = ImageWidget("Fill", canvas->transform(), {100, 100}, {200, 200});
    img->SetType(ImageType::Filled);
    for (const Case& c : cases) {
        img->SetFillMethod(c.method);
        img->SetFillOrigin(c.origin);
        img->SetFillClockwise(c.clockwise);
        img->SetFillAmount(c.amount);
        // Each 45 degree slice between a centre line and a diagonal of this square covers 5000, so
        // 0.625 of a turn is five slices, or 25000.
        auto lists = BuildUiDrawLists(*world);
        const UiDrawCommand& cmd = lists[0].commands[0];
        // On a square, a radial sweep of a share of the angle covers that share of the area
        // (the quarter and half sweeps here are symmetric about the centre lines).
        EXPECT_NEAR(Area(cmd.triangles), 40000 * c.amount, 1.0f) << c.label;
        EXPECT_FLOAT_EQ(cmd.fillAmount, c.amount);
    }
    // Where the fill is, not only how much: left 30% against right 30%.
    img->SetFillMethod(FillMethod::Horizontal);
    img->SetFillAmount(0.3f);
    img->SetFillOrigin(1);
    auto lists = BuildUiDrawLists(*world);
    // The image spans x 100 to 300, so the right 30 percent begins at 300 - 60 = 240.
    for (const UiVertex& v : lists[0].commands[0].triangles) EXPECT_GE(v.position.x, 240.0f - 1e-3f);
    // Radial 360 at a quarter from the bottom, clockwise: the bottom-left quarter.
    img->SetFillMethod(FillMethod::Radial360);
    img->SetFillOrigin(0);
    img->SetFillAmount(0.25f);
    lists = BuildUiDrawLists(*world);
    // The centre is at (200, 200), so no vertex of that quarter may lie above or to the right of
    // it.
    for (const UiVertex& v : lists[0].commands[0].triangles) {
        EXPECT_LE(v.position.x, 200.0f + 1e-3f);
        EXPECT_LE(v.position.y, 200.0f + 1e-3f);
    }
    img->SetFillAmount(0);
    // Unlike an invisible image, one filled to 0 keeps its command and merely has no triangles.
    EXPECT_TRUE(BuildUiDrawLists(*world)[0].commands[0].triangles.empty());
}

TEST_F(GraphicTest, EffectsAndTintTravelAsData) {
    Canvas* canvas = MakeCanvas();
    canvas->SetScaleFactor(2);
    Image* img = ImageWidget("Icon", canvas->transform(), {10, 10}, {20, 20});
    img->SetSprite("Heart");
    img->SetColor(Color(1, 1, 1, 0.5f));
    auto* shadow = img->gameObject()->AddComponent<Shadow>();
    shadow->SetEffectDistance({2, -2});
    img->gameObject()->AddComponent<UiOutline>()->SetEffectColor(Color(1, 1, 0, 1));
    img->CrossFadeColor(Color(0.5f, 0.5f, 0.5f, 1), 0.5f, true, true);
    // Built before any frame passes, so this snapshot still holds the colour without the fade.
    auto lists = BuildUiDrawLists(*world);
    const UiDrawCommand& cmd = lists[0].commands[0];
    EXPECT_EQ(cmd.sprite, "Heart");
    // Corners are in scaled pixels: 10 * 2 = 20, and (10 + 20) * 2 = 60 at the opposite corner.
    // The shadow offset below is doubled in the same way.
    EXPECT_EQ(cmd.corners[0], Vector2(20, 20));
    EXPECT_EQ(cmd.corners[2], Vector2(60, 60));
    ASSERT_EQ(cmd.effects.size(), 2u);
    EXPECT_EQ(cmd.effects[0].kind, UiEffect::Kind::Shadow);
    EXPECT_EQ(cmd.effects[0].offset, Vector2(4, -4));
    EXPECT_FLOAT_EQ(cmd.effects[0].color.a, 0.25f);  // 0.5 of the graphic's 0.5
    EXPECT_EQ(cmd.effects[1].kind, UiEffect::Kind::Outline);
    // The tint fades over half a second of unscaled time; the colour itself is untouched.
    EXPECT_EQ(cmd.color, Color(1, 1, 1, 0.5f));
    // 15 frames are 0.25 s, half of the fade, so red is half way between 1 and 0.5. The next 30
    // frames run past its end.
    Frames(15);
    EXPECT_NEAR(img->tintColor().r, 0.75f, 0.02f);
    Frames(30);
    EXPECT_EQ(img->tintColor(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(img->color(), Color(1, 1, 1, 0.5f));
    // The drawn colour is tint times colour, channel by channel: 0.5 * 1 for red and 1 * 0.5 for
    // alpha.
    EXPECT_EQ(BuildUiDrawLists(*world)[0].commands[0].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
}

}  // namespace
