/*
 * Start opens the first camera listed and hands its texture to the renderer's material once;
 * Update then keeps the picture moving. An empty webcamTexture means that no camera is running.
 */
#include "game/world/WebCamController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/WebCamTexture.h"

WebCamController::WebCamController() = default;
// Defined here, where WebCamTexture is a complete type, as the unique_ptr needs that to delete it.
WebCamController::~WebCamController() = default;

void WebCamController::Start() {
    const auto devices = engine::WebCamTexture::devices();
    if (devices.empty()) {
        engine::Log::Info("[WebCamController] no camera on this device; nothing is shown");
        return;
    }
    webcamTexture = std::make_unique<engine::WebCamTexture>(devices.front(), width, height, fps);
    if (!webcamTexture->Play()) {
        // Dropped on failure, so Update has nothing to advance.
        webcamTexture.reset();
        return;
    }
    if (auto* renderer = gameObject()->GetComponent<engine::Renderer>())
        renderer->material()->SetMainTexture(webcamTexture->texture());
}

void WebCamController::Update() {
    if (webcamTexture) webcamTexture->Update();
}
