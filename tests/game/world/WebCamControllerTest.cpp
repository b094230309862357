/*
 * Checks that a WebCamController on a quad, with no camera present, leaves both its own texture
 * and the quad's material texture null.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WebCamTexture.h"
#include "game/world/WebCamController.h"
#include "support/TestWorld.h"

namespace {

class WebCamTest : public kvtest::WorldTest {};

TEST_F(WebCamTest, WithoutACameraTheDemoSaysSoOnceAndShowsNothing) {
    // Skips before the component is created, so a real camera is left alone.
    if (!engine::WebCamTexture::devices().empty()) GTEST_SKIP() << "this machine has a camera; it is not switched on by tests";
    engine::GameObject* screen = engine::CreatePrimitive(engine::PrimitiveType::Quad, "Screen");
    auto* demo = screen->AddComponent<WebCamController>();
    engine::LogCapture log;
    // Several frames, so a message repeated on each would count 3 and fail.
    Frames(3);
    EXPECT_EQ(demo->webcamTexture, nullptr);
    EXPECT_EQ(screen->GetComponent<engine::MeshRenderer>()->sharedMaterial()->mainTexture(), nullptr);
    EXPECT_EQ(log.Count("[WebCamController] no camera on this device"), 1);
}

}  // namespace
