/*
 * Opens each overlay prefab alone in a test world, raises the static inventory and cutscene events
 * by hand, and reads the enabled flag of the overlay's canvas straight after each one. The fixture
 * sets the screen size before a prefab is instantiated and resets it at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "game/inventory/InventoryView.h"
#include "game/progression/CutsceneController.h"
#include "game/shell/scenes/ShellPrefabs.h"
#include "game/ui/HudPrefabs.h"
#include "support/TestWorld.h"

namespace {

class HiddenUnderInventoryTest : public kvtest::WorldTest {
protected:
    HiddenUnderInventoryTest() {
        engine::Screen::SetSize(1280, 720);
        // The registry can already hold these prefabs from an earlier test in the same process, so
        // each set is registered only when its name is absent.
        if (!engine::PrefabRegistry::Has("HUD")) RegisterHudPrefabs();
        if (!engine::PrefabRegistry::Has("InfoPanel")) RegisterShellPrefabs();
    }
    ~HiddenUnderInventoryTest() override { engine::Screen::Reset(); }
};

// The open inventory draws through its own camera, under every screen overlay: each overlay of a
// gameplay scene has to step aside while it is open, and come back when it closes.
TEST_F(HiddenUnderInventoryTest, NoScreenOverlayIsDrawnWhileTheInventoryIsOpen) {
    for (const char* prefab : {"HUD", "InfoPanel"}) {
        SCOPED_TRACE(prefab);
        engine::GameObject* overlay = engine::Instantiate(prefab, engine::Vector3{});
        auto* canvas = overlay->GetComponent<engine::Canvas>();
        ASSERT_NE(canvas, nullptr);
        Frames(2);
        ASSERT_TRUE(canvas->isActiveAndEnabled());

        InventoryView::OnOpenInventory.Invoke();
        EXPECT_FALSE(canvas->enabled());
        InventoryView::OnCloseInventory.Invoke();
        EXPECT_TRUE(canvas->enabled());
        engine::DestroyImmediate(overlay);
    }
}

TEST_F(HiddenUnderInventoryTest, TheInfoPanelStaysOffTheOpeningCutsceneUntilBothScreensHaveGone) {
    engine::GameObject* overlay = engine::Instantiate("InfoPanel", engine::Vector3{});
    auto* canvas = overlay->GetComponent<engine::Canvas>();
    Frames(2);
    CutsceneController::OnStartCutscene.Invoke();
    EXPECT_FALSE(canvas->enabled());
    // Two reasons to hide overlap here. Closing the inventory removes just one of them, so the
    // canvas must stay off until the cutscene finishes too.
    InventoryView::OnOpenInventory.Invoke();
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_FALSE(canvas->enabled()) << "the cutscene still runs";
    CutsceneController::OnFinishCutscene.Invoke();
    EXPECT_TRUE(canvas->enabled());
}

}  // namespace
