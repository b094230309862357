#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"

using namespace engine;

namespace {

class HitTestTest : public kvtest::UiTest {};

TEST_F(HitTestTest, LastSiblingAndHigherCanvasAreOnTop) {
    Canvas* back = MakeCanvas("Back", 0);
    // A covers 100 to 300 and B 150 to 350 on both axes. So (120, 120) lies on A alone, (320, 320)
    // on B alone and (200, 200) on both.
    ImageWidget("A", back->transform(), {100, 100}, {200, 200});
    Image* b = ImageWidget("B", back->transform(), {150, 150}, {200, 200});
    EXPECT_EQ(TopName({120, 120}), "A");
    EXPECT_EQ(TopName({200, 200}), "B");
    // Children further down the sibling list lie on top, so moving B to the front of the list puts
    // it under A.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(TopName({200, 200}), "A");
    EXPECT_EQ(TopName({320, 320}), "B");
    EXPECT_EQ(TopName({50, 50}), "<none>");

    Canvas* front = MakeCanvas("Front", 5);
    ImageWidget("Cover", front->transform(), {0, 0}, {250, 250});
    EXPECT_EQ(TopName({200, 200}), "Cover");
    // 10 beats the 5 of the front canvas, which lifts the whole back canvas, A and B together,
    // above Cover.
    back->SetSortingOrder(10);
    EXPECT_EQ(TopName({200, 200}), "A");

    // All hits come back topmost first, across canvases.
    auto hits = events().RaycastAll({200, 200});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject->name, "A");
    EXPECT_EQ(hits[1].gameObject->name, "B");
    EXPECT_EQ(hits[2].gameObject->name, "Cover");
}

TEST_F(HitTestTest, CanvasesOfOneSortingOrderStackInHierarchyOrderWhateverTheirEnableOrder) {
    auto* screens = GameObject::Create("Screens")->transform();
    Canvas* first = MakeCanvas("First", 0);
    // Both canvases go under one parent so that their sibling order, and not the order of
    // creation, can decide between them.
    first->transform()->SetParent(screens, false);
    ImageWidget("Under", first->transform(), {0, 0}, {300, 300});
    Canvas* second = MakeCanvas("Second", 0);
    second->transform()->SetParent(screens, false);
    ImageWidget("Over", second->transform(), {0, 0}, {300, 300});
    // Enabled again last, the first canvas still stays below the second, later in the hierarchy.
    first->SetEnabled(false);
    first->SetEnabled(true);
    EXPECT_EQ(TopName({100, 100}), "Over");
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(TopName({100, 100}), "Under") << "a new sibling order is a new drawing order";
}

TEST_F(HitTestTest, RaycastTargetGroupsAndInactiveParentsLetHitsThrough) {
    Canvas* canvas = MakeCanvas();
    ImageWidget("Floor", canvas->transform(), {0, 0}, {800, 600});
    RectTransform* panel = Widget("Panel", canvas->transform(), {100, 100}, {400, 400});
    Image* top = ImageWidget("Top", panel, {0, 0}, {400, 400});
    // The point lies on both Top and Floor, so whatever takes Top out shows up as a hit on Floor
    // rather than on nothing.
    const Vector2 p{200, 200};
    EXPECT_EQ(TopName(p), "Top");

    top->SetRaycastTarget(false);
    EXPECT_EQ(TopName(p), "Floor");
    top->SetRaycastTarget(true);

    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(TopName(p), "Floor");
    // A child group cannot take back what a parent group gave away...
    auto* inner = top->gameObject()->AddComponent<CanvasGroup>();
    EXPECT_EQ(TopName(p), "Floor");
    // ...unless it ignores its parents.
    inner->SetIgnoreParentGroups(true);
    EXPECT_EQ(TopName(p), "Top");
    // Both group settings are put back before the next checks, which would otherwise find Top let
    // through for the wrong reason.
    inner->SetIgnoreParentGroups(false);
    group->SetBlocksRaycasts(true);

    top->SetEnabled(false);
    EXPECT_EQ(TopName(p), "Floor");
    top->SetEnabled(true);

    // Deactivating the panel takes its child out as well, although the child's own settings stay
    // as they were.
    panel->gameObject()->SetActive(false);
    EXPECT_EQ(TopName(p), "Floor");
    panel->gameObject()->SetActive(true);
    EXPECT_EQ(TopName(p), "Top");
}

TEST_F(HitTestTest, NonInteractableGroupStillCoversButItsButtonsDoNotClick) {
    Canvas* canvas = MakeCanvas();
    Image* floor = ImageWidget("Floor", canvas->transform(), {0, 0}, {800, 600});
    int floorClicks = 0;
    auto* floorButton = floor->gameObject()->AddComponent<Button>();
    floorButton->onClick.Add([&] { ++floorClicks; });
    RectTransform* dialog = Widget("Dialog", canvas->transform(), {100, 100}, {300, 300});
    auto* group = dialog->gameObject()->AddComponent<CanvasGroup>();
    // On screen the button covers x 150 to 250 and y 150 to 190, which makes the tap point its
    // centre.
    Image* okImage = ImageWidget("Ok", dialog, {50, 50}, {100, 40});
    auto* ok = okImage->gameObject()->AddComponent<Button>();
    int clicks = 0;
    ok->onClick.Add([&] { ++clicks; });

    Tap(3, {200, 170});
    EXPECT_EQ(clicks, 1);
    group->SetInteractable(false);
    // IsInteractable takes the groups into account, while interactable() returns the button's own
    // flag, which the group leaves alone.
    EXPECT_FALSE(ok->IsInteractable());
    EXPECT_TRUE(ok->interactable());
    EXPECT_EQ(TopName({200, 170}), "Ok");
    Tap(3, {200, 170});
    EXPECT_EQ(clicks, 1);
    // The blocked button still takes the hit, so the tap does not fall through to the floor button
    // behind it.
    EXPECT_EQ(floorClicks, 0);
    Frame();
    EXPECT_EQ(ok->currentSelectionState(), SelectionState::Disabled);
    // Now the two flags swap roles. A click needs both the button and its group to be
    // interactable, so the count still stays at 1.
    ok->SetInteractable(false);
    group->SetInteractable(true);
    Tap(3, {200, 170});
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, RectMaskClipsHitsToItsRectangle) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = Widget("View", canvas->transform(), {100, 100}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    ImageWidget("Row", view, {0, 50}, {200, 100});  // half of it sticks out at the top
    EXPECT_EQ(TopName({150, 180}), "Row");
    // The row reaches from y 150 to 250, but the view ends at 200. A point at 220 is on the row
    // and outside the mask.
    EXPECT_EQ(TopName({150, 220}), "<none>");
}

}  // namespace
