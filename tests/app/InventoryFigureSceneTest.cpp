// The first location headless with the inventory open: the player's figure stands out from its
// area by day and by night, and a note opened from the grid shows over the screen. The pictures
// are kept next to the test binary (inventory-noon.png, inventory-midnight.png,
// inventory-note.png) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/InventoryCharacter.h"
#include "game/inventory/InventoryItemContextMenu.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/Slot.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/app/BootstrapFixture.h"

namespace {

struct Picture {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    // Mean of red, green and blue at a screen point (from the bottom left), 0..255.
    double At(engine::Vector2 p) const {
        // Screen points count up from the bottom while the pixel rows run down from the top, so
        // the row is flipped: in a picture 720 high, p.y = 0 reads row 719 and p.y = 700 reads row
        // 19. Nothing is clamped, so the point must lie inside the picture.
        const int x = static_cast<int>(p.x), y = height - 1 - static_cast<int>(p.y);
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return (rgba[i] + rgba[i + 1] + rgba[i + 2]) / 3.0;
    }
};

class InventoryFigureSceneTest : public kvtest::BootstrapFixture {
protected:
    // False has two meanings: with no capture available it stays silent so that the caller can
    // skip, while any other failure is recorded here first.
    bool Shoot(const char* name, Picture& picture) {
        std::string why;
        if (!engine::CaptureScreen(*world, picture.rgba, picture.width, picture.height, &why)) {
            if (!engine::GraphicsDevice::CaptureUnavailable()) ADD_FAILURE() << why;
            return false;
        }
        // The checks read the pixels captured above; this file is only for a look.
        engine::TakeScreenshot(*world, std::string(KELVARO_TEST_BINARY_DIR) + "/" + name, nullptr);
        return true;
    }
    engine::Transform* Find(const char* path) {
        engine::GameObject* go = world->FindByPath(path);
        return go ? go->transform() : nullptr;
    }
};

TEST_F(InventoryFigureSceneTest, TheFigureStandsOutByDayAndNightAndANoteOpensOverTheScreen) {
    std::string error;
    ASSERT_TRUE(Boot(error)) << error;
    // Waits up to 600 frames and stops as soon as the clock runs.
    for (int i = 0; i < 60 * 10 && !(TimeSystem::Instance() && TimeSystem::Instance()->IsTimeStarted()); ++i)
        Frames(1);
    InventoryView* screen = nullptr;
    for (auto* v : world->FindObjectsOfType<InventoryView>()) screen = v;
    ASSERT_NE(screen, nullptr);
    // This test writes no finished-tutorial save, so the access is opened by hand before the
    // screen is asked to show.
    screen->TutorialAccessOpen = true;
    screen->TryToShow();
    Frames(30);
    engine::Transform* face = Find("InventoryCamera/InventoryCharacterModel/Head/Face");
    engine::Transform* zone = Find("InventoryScreen/Screen/CharacterPanel/Figure");
    ASSERT_NE(face, nullptr);
    ASSERT_NE(zone, nullptr);
    // The figure is projected with the camera at the root of its own hierarchy, which gives the
    // screen point where the picture is sampled.
    const auto* camera = face->root()->gameObject()->GetComponent<engine::Camera>();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 body = camera->WorldToScreenPoint(face->position());
    const engine::Rect area = dynamic_cast<engine::RectTransform*>(zone)->screenRect();
    // 12 px in from the area's lower left corner, to sample the background beside the figure.
    const engine::Vector2 corner{area.xMin() + 12.0f, area.yMin() + 12.0f};

    // Minutes run on across days: 2160 is noon after one full day and 2880 the midnight twelve
    // hours later, so the clock moves forward between the pictures.
    for (const auto& [minutes, name] : {std::pair{24 * 60 + 12 * 60, "inventory-noon.png"},
                                        std::pair{2 * 24 * 60, "inventory-midnight.png"}}) {
        TimeSystem::Instance()->SetTime(minutes);
        Frames(2);
        Picture picture;
        if (!Shoot(name, picture)) GTEST_SKIP() << "no OpenGL context for a picture";
        // The figure is compared with its own background in the same picture, so one margin of 30
        // out of 255 serves both times of day.
        EXPECT_GT(picture.At({body.x, body.y}), picture.At(corner) + 30.0)
            << name << ": the figure " << picture.At({body.x, body.y}) << " against its area " << picture.At(corner);
    }

    // The slot is made here and sent straight through the menu's event, with no click in the grid.
    auto note = std::make_shared<Slot>(ItemsContent::Game().Find("Note_01"), 1, 100.0f);
    ASSERT_NE(note->Item(), nullptr);
    InventoryItemContextMenu::OnTryToShowNote.Invoke(note);
    Frames(30);
    Picture picture;
    // A capture has already worked in the loop above, so a failure here is no reason to skip.
    ASSERT_TRUE(Shoot("inventory-note.png", picture));
    engine::Transform* window = Find("InventoryScreen/Screen/NoteWindow");
    ASSERT_NE(window, nullptr);
    const engine::Rect page = dynamic_cast<engine::RectTransform*>(window)->screenRect();
    EXPECT_GT(picture.At({page.xMin() + 8.0f, page.yMin() + 8.0f}), 180.0) << "the paper shows";
}

}  // namespace
