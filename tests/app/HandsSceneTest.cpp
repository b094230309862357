// The first location headless with an axe taken in hand: the axe shows in the player's picture in
// the right fist and moves when the arms swing; a bow or gun raised to aim leaves the view's centre
// clear, and the cross-hair shows there. The pictures are kept next to the test binary (hands-axe.png, hands-swing.png,
// hands-aim-<weapon>.png) for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Screenshot.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/shell/time/TimeSystem.h"
#include "game/wildlife/ShootHandler.h"
#include "tests/app/BootstrapFixture.h"

namespace {

class HandsSceneTest : public kvtest::BootstrapFixture {
protected:
    // Free play past the tutorial with the clock running; the player's hands, or null with ERROR.
    PlayerHandsView* BootIntoFreePlay(std::string& error) {
        ContinueAfterTheTutorial();
        if (!Boot(error)) return nullptr;
        for (int i = 0; i < 60 * 10 && !(TimeSystem::Instance() && TimeSystem::Instance()->IsTimeStarted()); ++i)
            Frames(1);
        PlayerManager* player = PlayerManager::Instance();
        if (!player || !player->Hands()) error = "no player with hands in free play";
        return player ? player->Hands() : nullptr;
    }
};

TEST_F(HandsSceneTest, TheAxeTakenInHandShowsAndSwings) {
    std::string error;
    PlayerHandsView* hands = BootIntoFreePlay(error);
    ASSERT_NE(hands, nullptr) << error;
    PlayerManager* player = PlayerManager::Instance();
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

// The arms and what they hold are drawn by the hands' own camera: the centre of the picture with that
// camera on and off must be the same, or the raised weapon covers the cross-hair.
TEST_F(HandsSceneTest, ARaisedBowOrGunLeavesTheCentreOfTheViewClearUnderTheCrossHair) {
    std::string error;
    PlayerHandsView* hands = BootIntoFreePlay(error);
    ASSERT_NE(hands, nullptr) << error;
    engine::Camera* camera = hands->HandsCamera();
    ASSERT_NE(camera, nullptr);
    auto capture = [&](std::vector<uint8_t>& rgba, int& width, int& height) {
        return engine::CaptureScreen(*world, rgba, width, height, &error);
    };
    for (const char* name : {"Bow", "CompoundBow", "Pistol", "Rifle", "Shotgun"}) {
        SCOPED_TRACE(name);
        const Item* item = ItemsContent::Game().Find(name);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->GetWeapon(), nullptr);
        hands->OnGettingWeapon(item->GetWeapon());
        Frames(40);
        hands->OnStartAim();
        Frames(40);
        std::vector<uint8_t> with, without;
        int width = 0, height = 0;
        if (!capture(with, width, height)) {
            if (engine::GraphicsDevice::CaptureUnavailable()) GTEST_SKIP() << error;
            FAIL() << error;
        }
        engine::TakeScreenshot(*world, std::string(KELVARO_TEST_BINARY_DIR) + "/hands-aim-" + name + ".png", nullptr);
        camera->SetEnabled(false);
        ASSERT_TRUE(capture(without, width, height)) << error;
        camera->SetEnabled(true);
        // A square of 60 px round the centre of a 1280 x 720 picture, scaled with the picture:
        // the cross-hair and a little of what it is on.
        const int half = std::max(4, height * 30 / 720);
        int covered = 0;
        for (int y = height / 2 - half; y < height / 2 + half; ++y)
            for (int x = width / 2 - half; x < width / 2 + half; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                int diff = 0;
                for (int c = 0; c < 3; ++c) diff = std::max(diff, std::abs(int(with[i + c]) - int(without[i + c])));
                if (diff > 12) ++covered;
            }
        EXPECT_EQ(covered, 0) << "pixels of the arms or the weapon near the centre";
        hands->OnCancelAim();
        Frames(30);
    }

    // The HUD's cross-hair is drawn at the centre while aiming, with strokes lighter and a backing
    // darker than whatever it covers, so it reads on snow and sky as on the dark: a thin white mark
    // alone vanished on the snow.
    std::vector<uint8_t> aimed, plain;
    int width = 0, height = 0;
    ShootHandler::OnStartAim.Invoke(WeaponTypes::Bow);
    Frames(5);
    ASSERT_TRUE(capture(aimed, width, height)) << error;
    ShootHandler::OnFinishAim.Invoke(WeaponTypes::Bow);
    Frames(5);
    ASSERT_TRUE(capture(plain, width, height)) << error;
    const int half = std::max(4, height * 22 / 720);
    int lighter = 0, darker = 0;
    for (int y = height / 2 - half; y < height / 2 + half; ++y)
        for (int x = width / 2 - half; x < width / 2 + half; ++x) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            int change = 0;
            for (int c = 0; c < 3; ++c) change += int(aimed[i + c]) - int(plain[i + c]);
            if (change > 3 * 40) ++lighter;
            if (change < -3 * 40) ++darker;
        }
    EXPECT_GT(lighter, 20) << "no light strokes of the cross-hair at the centre";
    EXPECT_GT(darker, 20) << "no dark backing of the cross-hair at the centre";
}

}  // namespace
