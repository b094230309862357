/*
 * Measures the real inventory screen at several screen sizes and checks that its panels and labels
 * fit. The fixture replaces the small test inventory with one of default layout, loads the shipped
 * texts and runs the load step. The test then opens the screen by both routes at every size, lets
 * it settle, compares panel rectangles in screen pixels and label sizes in canvas units, and
 * closes it again. Screen size and texts are global state, so the fixture puts them back at the
 * end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/inventory/Container.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/Misc.h"
#include "game/player/InteractionHandler.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

// The screen as the game builds it (its own grid sizes) with the shipped texts, past the tutorial.
class InventoryLayoutTest : public kvtest::InventoryManagerTest {
protected:
    InventoryLayoutTest() {
        engine::Localization::Current().LoadDefault();
        CompleteTutorial();
        // The small inventory goes first, so that only one screen exists and no second one listens
        // to the load.
        engine::DestroyImmediate(inventory->gameObject());
        world->BeginConstruction();
        inventory = BuildPlayerInventory(engine::GameObject::Create("Inventory"), InventoryLayout{}, Config(), {});
        world->EndConstruction();
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
        screen = world->FindObjectsOfType<InventoryView>().back();
        rope = Def<Misc>("Rope", ItemFilterType::Other, true, 0.2f);
    }
    // The base fixture clears the inventory and save events but not these. A screen size, a text
    // table or a container listener left behind would reach the next test.
    ~InventoryLayoutTest() override {
        InteractionHandler::OnOpenContainer.Clear();
        engine::Screen::Reset();
        engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
    }

    // The path must exist: a missing object is not checked for and would crash here.
    engine::Rect RectOf(const std::string& path) const {
        return OnScreen(path)->GetComponent<engine::RectTransform>()->screenRect();
    }

    InventoryView* screen = nullptr;
    Misc* rope = nullptr;
};

// Two boxes overlap only if they do so on both axes. With a from 0 to 100 and b starting at 100,
// the test 100.5 < 100 fails, so they are apart; with b starting at 98, 98.5 < 100 holds and the
// other axis decides.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Half a pixel of touching edges is no overlap.
    return a.x + 0.5f < b.x + b.width && b.x + 0.5f < a.x + a.width && a.y + 0.5f < b.y + b.height &&
           b.y + 0.5f < a.y + a.height;
}

// Readable at the sizes a player meets: every panel wholly on the screen and apart from the
// others, every label at least 12 pixels tall and inside its own box, with the craft panel and
// with a container's panel in its place; on 16:9 screens, a phone's wide one and a 4:3 one.
TEST_F(InventoryLayoutTest, AtEveryScreenShapeThePanelsFitApartAndEveryLabelFitsItsBox) {
    for (const auto& [width, height] :
         std::vector<std::pair<int, int>>{{1280, 720}, {1920, 1080}, {2400, 1080}, {1440, 1080}}) {
        engine::Screen::SetSize(width, height);
        for (const bool withContainer : {false, true}) {
            SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height) + (withContainer ? " container" : " craft"));
            // Rope is added in each of the eight rounds and grows to 24 pieces. At 0.2 each that
            // is 4.8, far below the carry weight, so no round is refused.
            inventory->Add(rope, 3, 100.0f);
            if (withContainer) {
                auto* box = engine::GameObject::Create("Box")->AddComponent<Container>();
                box->SetContainerType(ContainerTypes::Predefined);
                box->SetContainerName("Container_SupplyCrate");
                box->AddSlot(Slot(rope, 2, 100.0f));
                InteractionHandler::OnOpenContainer.Invoke(box);
            } else {
                screen->OpenInventoryButtonPressed();
            }
            // Half a second for the opening and the layout to finish; rectangles read earlier
            // could still be changing.
            Frames(30);
            ASSERT_TRUE(screen->IsOpen());

            const std::vector<std::string> panels = {"Screen/TopBar", "Screen/CharacterPanel", "Screen/InventoryPanel",
                                                     withContainer ? "Screen/ContainerPanel" : "Screen/CraftPanel",
                                                     "HotbarPanel"};
            std::vector<engine::Rect> rects;
            for (const std::string& path : panels) {
                const engine::Rect r = RectOf(path);
                EXPECT_GE(r.x, -0.5f) << path;
                EXPECT_GE(r.y, -0.5f) << path;
                EXPECT_LE(r.x + r.width, width + 0.5f) << path;
                EXPECT_LE(r.y + r.height, height + 0.5f) << path;
                rects.push_back(r);
            }
            // Starts j after i, so each pair is tested once and no panel against itself.
            for (std::size_t i = 0; i < rects.size(); ++i)
                for (std::size_t j = i + 1; j < rects.size(); ++j)
                    EXPECT_FALSE(Overlap(rects[i], rects[j])) << panels[i] << " and " << panels[j];

            // Font sizes are in canvas units, and the scale turns them into pixels: size 18 at
            // scale 0.5 would be 9 pixels and fail. The box checks need no scale, since both sides
            // are in canvas units.
            const float scale = ScreenRoot()->GetComponent<engine::Canvas>()->scaleFactor();
            for (engine::Text* text : ScreenRoot()->GetComponentsInChildren<engine::Text>()) {
                if (text->text().empty()) continue;
                const engine::Rect box = text->rectTransform()->rect();
                const std::string what = text->gameObject()->name + " \"" + text->text() + "\"";
                EXPECT_GE(text->fontSize() * scale, 12.0f) << what;
                EXPECT_LE(text->preferredHeight(), box.height + 1.0f) << what;
                // Only labels that don't wrap can run out sideways. In a wrapping label, text that
                // is too long adds lines and is caught by the height check.
                if (text->horizontalOverflow() == engine::HorizontalWrapMode::Overflow) {
                    EXPECT_LE(text->preferredWidth(), box.width + 1.0f) << what;
                }
            }
            // Closed after every round, so the next one opens the screen afresh with the other
            // panel or at the new size.
            screen->CloseInventoryButtonPressed();
            Frames(15);
        }
    }
}

}  // namespace
