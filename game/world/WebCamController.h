#pragma once
#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class WebCamTexture;
}

// Shows the device camera's live picture on its object's surface (a demonstration for the screen
// filters). It opens the first camera when it starts, so it belongs in no scene a player gets:
// switching someone's camera on is never a side effect of playing. With no camera it says so
// once and shows nothing.
class WebCamController : public engine::Behaviour {
public:
    int width = 1920;
    int height = 1080;
    int fps = 60;
    std::unique_ptr<engine::WebCamTexture> webcamTexture;

    WebCamController();
    ~WebCamController() override;
    void Start() override;
    void Update() override;
};
