/*
 * Checks where layout groups place children and how a content size fitter sizes the object around
 * them, against screen rectangles worked out by hand. A test builds widgets on a canvas, sets up
 * the group, runs Frame() so that layout happens, and reads the rectangles back. Later steps
 * change the children or the settings and look again, so relayout is covered too. Screen y grows
 * upwards, which is why stacked children have falling y values.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

using namespace engine;

namespace {

class LayoutTest : public kvtest::UiTest {
protected:
    // The widget starts at 10 by 10, unlike any preferred size used here, so a child that its
    // group failed to resize shows up in the checks.
    RectTransform* Child(RectTransform* parent, const std::string& name, float prefW, float prefH) {
        RectTransform* rt = Widget(name, parent, {0, 0}, {10, 10});
        auto* le = rt->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(prefW);
        le->SetPreferredHeight(prefH);
        return rt;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Canvas* canvas = MakeCanvas();
    RectTransform* box = Widget("List", canvas->transform(), {250, 100}, {300, 400});
    auto* v = box->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({10, 10, 20, 20});
    v->SetSpacing(5);
    // With forced height off the children keep their preferred 50, 30 and 40, and the rest of the
    // 400 stays empty below them.
    v->SetChildForceExpandHeight(false);
    RectTransform* a = Child(box, "A", -1, 50);
    RectTransform* b = Child(box, "B", -1, 30);
    RectTransform* c = Child(box, "C", -1, 40);
    Frame();
    // Top edge of the list is at y 500: children run down from 480 with 5 between.
    EXPECT_EQ(a->screenRect(), Rect(260, 430, 280, 50));
    EXPECT_EQ(b->screenRect(), Rect(260, 395, 280, 30));
    EXPECT_EQ(c->screenRect(), Rect(260, 350, 280, 40));

    b->gameObject()->SetActive(false);
    Frame();
    // C closes up to A: 430 - 5 - 40 = 385, so an inactive child takes neither height nor spacing.
    EXPECT_EQ(c->screenRect(), Rect(260, 385, 280, 40));

    // Taking a child out of layout works the same; and a hit test before the next frame
    // already sees the new layout.
    c->gameObject()->AddComponent<Image>();
    a->gameObject()->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    // With A ignored C spans y 440 to 480 and holds the point at 470; at its old place, 385 to
    // 425, it would be missed.
    EXPECT_EQ(TopName({300, 470}), "C");
    EXPECT_EQ(c->screenRect(), Rect(260, 440, 280, 40));
}

TEST_F(LayoutTest, HorizontalGroupSharesSpareRoomOrAlignsTheRow) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = Widget("Row", canvas->transform(), {250, 100}, {300, 60});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetChildForceExpandHeight(false);
    RectTransform* items[3] = {Child(row, "A", 50, 20), Child(row, "B", 50, 30), Child(row, "C", 50, 40)};
    Frame();
    // The three ask for 150 of the 300, and the spare 150 is split evenly: 50 + 50 = 100 wide.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(items[i]->screenRect().x, 250 + 100 * i) << i;
        EXPECT_FLOAT_EQ(items[i]->screenRect().width, 100) << i;
    }
    EXPECT_FLOAT_EQ(items[2]->screenRect().height, 40);
    EXPECT_FLOAT_EQ(items[2]->screenRect().yMax(), 160);  // top-aligned

    h->SetChildForceExpandWidth(false);
    h->SetSpacing(10);
    h->SetChildAlignment(TextAnchor::MiddleCenter);
    Frame();
    // 3 x 50 + 2 x 10 = 170 wide, centred in 300: starts 65 in.
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(items[i]->screenRect().x, 315 + 60 * i) << i;
    EXPECT_FLOAT_EQ(items[0]->screenRect().center().y, 130);  // centred vertically
}

struct GridCase {
    const char* label;
    GridLayoutGroup::Constraint constraint;
    int count;
    float width;
    int children;
    int columns, rows;
};

TEST_F(LayoutTest, GridWrapsByWidthOrByTheFixedCount) {
    // A width of 250 holds 2 columns (2 x 100 + 10 = 210) and 330 holds 3 (320). With a fixed
    // count the other number rounds up: 7 children in 3 columns need 3 rows, 5 children in 2 rows
    // need 3 columns.
    const GridCase cases[] = {
        {"flexible wraps at the width", GridLayoutGroup::Constraint::Flexible, 0, 250, 5, 2, 3},
        {"flexible, room for three", GridLayoutGroup::Constraint::Flexible, 0, 330, 5, 3, 2},
        {"fixed three columns", GridLayoutGroup::Constraint::FixedColumnCount, 3, 100, 7, 3, 3},
        {"fixed two rows", GridLayoutGroup::Constraint::FixedRowCount, 2, 100, 5, 3, 2},
    };
    Canvas* canvas = MakeCanvas();
    for (const GridCase& gc : cases) {
        RectTransform* grid = Widget(gc.label, canvas->transform(), {0, 600}, {gc.width, 0});
        grid->SetPivot({0, 1});  // grows down from the top-left
        auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
        g->SetCellSize({100, 50});
        g->SetSpacing({10, 10});
        g->SetConstraint(gc.constraint);
        g->SetConstraintCount(gc.count > 0 ? gc.count : 1);
        auto* fit = grid->gameObject()->AddComponent<ContentSizeFitter>();
        fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
        // A flexible grid derives its columns from its width, so that width must stay as given. In
        // the fixed cases the fitter replaces the starting 100 with 3 x 100 + 2 x 10 = 320.
        if (gc.constraint != GridLayoutGroup::Constraint::Flexible)
            fit->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
        std::vector<RectTransform*> cells;
        for (int i = 0; i < gc.children; ++i) cells.push_back(Widget("Cell", grid, {0, 0}, {1, 1}));
        Frame();
        EXPECT_FLOAT_EQ(grid->rect().height, gc.rows * 50 + (gc.rows - 1) * 10) << gc.label;
        if (gc.constraint != GridLayoutGroup::Constraint::Flexible) {
            EXPECT_FLOAT_EQ(grid->rect().width, gc.columns * 100 + (gc.columns - 1) * 10) << gc.label;
        }
        for (int i = 0; i < gc.children; ++i) {
            // Cells run row by row even when the row count is the fixed one: cell 4 of 3 columns
            // is at column 1, row 1, screen (110, 490).
            int col = i % gc.columns, row = i / gc.columns;
            EXPECT_EQ(cells[i]->screenRect(), Rect(110.0f * col, 550.0f - 60.0f * row, 100, 50)) << gc.label << " " << i;
        }
        grid->gameObject()->SetActive(false);
    }
}

TEST_F(LayoutTest, FitterSizesToANestedGroupAndFollowsItsChildren) {
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = Widget("Panel", canvas->transform(), {0, 600}, {200, 0});
    panel->SetPivot({0, 1});
    auto* v = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetPadding({5, 5, 5, 5});
    v->SetSpacing(2);
    panel->gameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    RectTransform* row = Widget("Row", panel, {0, 0}, {0, 0});
    row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    Child(row, "Icon", 30, 30);
    Child(row, "Tall", 30, 45);
    Child(panel, "Footer", -1, 20);
    Frame();
    // The row was created with no height; its own group passes up the tallest child, 45, which the
    // panel then uses.
    EXPECT_FLOAT_EQ(row->rect().height, 45);
    EXPECT_FLOAT_EQ(panel->rect().height, 5 + 45 + 2 + 20 + 5);

    row->Find("Tall")->gameObject()->SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(panel->rect().height, 5 + 30 + 2 + 20 + 5);

    // A disabled group leaves its children as they are.
    RectTransform* footer = dynamic_cast<RectTransform*>(panel->Find("Footer"));
    Rect footerRect = footer->screenRect();
    v->SetEnabled(false);
    RectTransform* extra = Child(panel, "Extra", -1, 100);
    Frame();
    // Extra asks for a height of 100 but keeps its starting size, as the disabled group does not
    // touch it.
    EXPECT_EQ(extra->rect().size(), Vector2(10, 10));
    EXPECT_EQ(footer->rect().size(), footerRect.size());
}

}  // namespace
