// The first location headless with an axe taken in hand: the axe shows in the player's picture in
// the right fist and moves when the arms swing. The pictures are kept next to the test binary
// (hands-axe.png, hands-swing.png) for a look.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screenshot.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/app/BootstrapFixture.h"

namespace {

using HandsSceneTest = kvtest::BootstrapFixture;

TEST_F(HandsSceneTest, TheAxeTakenInHandShowsAndSwings) {
    std::string error;
    ContinueAfterTheTutorial();
    ASSERT_TRUE(Boot(error)) << error;
    for (int i = 0; i < 60 * 10 && !(TimeSystem::Instance() && TimeSystem::Instance()->IsTimeStarted()); ++i)
        Frames(1);
    PlayerManager* player = PlayerManager::Instance();
    ASSERT_NE(player, nullptr);
    PlayerHandsView* hands = player->Hands();
    ASSERT_NE(hands, nullptr);
    const Item* axe = ItemsContent::Game().Find("Axe");
    ASSERT_NE(axe, nullptr);
    ASSERT_TRUE(player->Inventory()->AddFromVision(axe, 1, 80.0f));
    Frames(30);
    engine::GameObject* model = hands->CurrentObjectInHands();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->name, "Axe");
    EXPECT_TRUE(model->activeInHierarchy());

    engine::Camera* camera = hands->HandsCamera();
    ASSERT_NE(camera, nullptr);
    engine::Transform* head = model->transform()->Find("Head");
    ASSERT_NE(head, nullptr);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!engine::CaptureScreen(*world, rgba, width, height, &error)) {
        if (engine::GraphicsDevice::CaptureUnavailable()) GTEST_SKIP() << error;
        FAIL() << error;
    }
    engine::TakeScreenshot(*world, std::string(KELVARO_TEST_BINARY_DIR) + "/hands-axe.png", nullptr);
    const engine::Vector3 rest = camera->WorldToScreenPoint(head->position());
    EXPECT_GT(rest.x, width / 2.0f);
    EXPECT_GT(rest.y, 0.0f);
    EXPECT_LT(rest.y, static_cast<float>(height));

    hands->OnSingleHit();
    Frames(15);
    engine::TakeScreenshot(*world, std::string(KELVARO_TEST_BINARY_DIR) + "/hands-swing.png", nullptr);
    EXPECT_GT((camera->WorldToScreenPoint(head->position()) - rest).magnitude(), 20.0f);
}

}  // namespace
