// What the UI pass redoes after a change: only the canvas (and layout root) the change is on,
// and nothing on a frame where nothing changed; and what the cached results must still follow.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

class UiPassTest : public kvtest::UiTest {
protected:
    // A row of labels sized by their text, on its own canvas or beside another row.
    RectTransform* LabelRow(Transform* parent, const std::string& name, float y) {
        RectTransform* row = Widget(name, parent, {10, y}, {700, 40});
        auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetChildForceExpandWidth(false);
        for (const char* word : {"Axe", "Rope", "Flint"}) {
            auto* t = Widget(word, row, {0, 0}, {10, 10})->gameObject()->AddComponent<Text>();
            t->SetText(word);
            t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
        }
        return row;
    }
    EventSystem::PassCounters Work() {
        events().drawLists();
        return events().counters();
    }
};

TEST_F(UiPassTest, AnUnchangedFrameOrAnObjectOutsideTheCanvasesRedoesNothing) {
    Canvas* canvas = MakeCanvas();
    LabelRow(canvas->transform(), "Row", 100);
    Frame();
    auto before = Work();
    Frame();
    GameObject::Create("Rock")->transform()->SetPosition({3, 0, 1});
    Frame();
    auto after = Work();
    EXPECT_EQ(after.layoutRuns, before.layoutRuns);
    EXPECT_EQ(after.canvasWalks, before.canvasWalks);
    EXPECT_EQ(after.listBuilds, before.listBuilds);
}

TEST_F(UiPassTest, ATextChangeLaysOutOnlyItsLayoutRootAndRedrawsOnlyItsCanvas) {
    Canvas* hud = MakeCanvas("Hud");
    RectTransform* changed = LabelRow(hud->transform(), "Changed", 100);
    RectTransform* beside = LabelRow(hud->transform(), "Beside", 300);
    Canvas* other = MakeCanvas("Other", 1);
    LabelRow(other->transform(), "Elsewhere", 100);
    Frame();
    auto before = Work();
    // Moved by hand: a layout of its row would put it back.
    RectTransform* marker = dynamic_cast<RectTransform*>(beside->GetChild(1));
    Vector2 placed = marker->anchoredPosition();
    marker->SetAnchoredPosition(placed + Vector2{0, -7});
    float ropeBefore = changed->GetChild(1)->position().x;

    changed->GetChild(0)->gameObject()->GetComponent<Text>()->SetText("Hatchet and saw");
    Frame();
    auto after = Work();
    EXPECT_EQ(after.layoutRuns - before.layoutRuns, 1) << "one layout root";
    EXPECT_EQ(after.listBuilds - before.listBuilds, 1) << "one canvas redrawn";
    EXPECT_GT(changed->GetChild(1)->position().x, ropeBefore + 20) << "its row made room for the longer text";
    EXPECT_EQ(marker->anchoredPosition(), (placed + Vector2{0, -7})) << "the other row was not laid out";
}

// A canvas switched off in the same frame as a colour change elsewhere: the pass redraws the
// changed graphic without touching what the switched-off canvas left behind.
TEST_F(UiPassTest, ACanvasSwitchedOffBesideAChangedGraphicIsDroppedFromTheDrawOrder) {
    Canvas* hud = MakeCanvas("Hud");
    auto* mark = Widget("Mark", hud->transform(), {10, 10}, {40, 40})->gameObject()->AddComponent<Image>();
    Canvas* skip = MakeCanvas("Skip", 5);
    Widget("Button", skip->transform(), {100, 10}, {80, 40})->gameObject()->AddComponent<Image>();
    Frame();
    ASSERT_EQ(events().drawLists().size(), 2u);
    skip->gameObject()->SetActive(false);
    mark->SetColor(Color(1, 0, 0, 1));
    Frame();
    Frame();
    ASSERT_EQ(events().drawLists().size(), 1u);
    EXPECT_EQ(events().drawLists()[0]->canvas, hud);
}

TEST_F(UiPassTest, CachedResultsFollowMovesActivationAndTheScreen) {
    Canvas* canvas = MakeCanvas();
    RectTransform* row = LabelRow(canvas->transform(), "Row", 100);
    Image* box = ImageWidget("Box", canvas->transform(), {500, 400}, {50, 50});
    Frame();
    // A tween writes the local position through the plain Transform interface.
    box->transform()->SetLocalPosition(box->transform()->localPosition() + Vector3{30, 0, 0});
    Frame();
    EXPECT_EQ(TopName({560, 420}), "Box");
    auto lists = BuildUiDrawLists(*world);
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_FLOAT_EQ(lists[0].commands.back().corners[0].x, 530);

    // A bare child of a layout group leaving: the row closes up.
    float flintBefore = row->GetChild(2)->position().x;
    row->GetChild(1)->gameObject()->SetActive(false);
    Frame();
    EXPECT_LT(row->GetChild(2)->position().x, flintBefore - 10);

    // A stretched panel follows the screen.
    RectTransform* panel = Widget("Panel", canvas->transform(), {0, 0}, {0, 0});
    panel->StretchToParent();
    Frame();
    Screen::SetSize(1000, 500);
    Frame();
    EXPECT_EQ(panel->screenRect(), Rect(0, 0, 1000, 500));
}

TEST_F(UiPassTest, WidgetsAMaskHidesWhollyAreNotInTheDrawList) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = Widget("View", canvas->transform(), {100, 100}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 30; ++i) ImageWidget("Row", view, {0, 100.0f - 40.0f * static_cast<float>(i)}, {200, 30});
    auto lists = BuildUiDrawLists(*world);
    ASSERT_EQ(lists.size(), 1u);
    // Only the rows at 60, 20 and -20 (half inside) reach into the view; the one at 100 only touches it.
    EXPECT_EQ(lists[0].commands.size(), 3u);
}

}  // namespace

namespace {

TEST_F(UiPassTest, ALabelOutsideAnyLayoutRemakesOnlyItsOwnCommands) {
    Canvas* canvas = MakeCanvas();
    ImageWidget("Back", canvas->transform(), {0, 0}, {400, 100});
    auto* clock = Widget("Clock", canvas->transform(), {10, 10}, {300, 40})->gameObject()->AddComponent<Text>();
    clock->SetText("07:15");
    ImageWidget("Front", canvas->transform(), {350, 0}, {50, 50});
    Frame();
    auto before = Work();
    clock->SetText("Day 3 07:16");
    Frame();
    auto after = Work();
    EXPECT_EQ(after.canvasWalks, before.canvasWalks);
    EXPECT_EQ(after.listBuilds, before.listBuilds);
    EXPECT_EQ(after.graphicPatches - before.graphicPatches, 1);

    auto lists = BuildUiDrawLists(*world);
    ASSERT_EQ(lists[0].commands.size(), 3u);
    EXPECT_EQ(lists[0].commands[0].source->name, "Back");
    EXPECT_EQ(lists[0].commands[2].source->name, "Front");
    size_t quads = 0;
    for (const UiTextRun& run : lists[0].commands[1].text) quads += run.quads.size();
    if (FontLibrary::Get().Face(FontLibrary::kDefaultFamily)) {
        EXPECT_EQ(quads, 9u) << "the new text, spaces drawing nothing";
    }
}

}  // namespace
