#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"

namespace engine {
class Camera;
}

// Pictures of one camera with a clear background, for store art and trailers: the camera alone
// (no HUD, no other camera) at a chosen size, written as a PNG under the data directory. The
// camera is always left as it was, whether the picture was written or not.
class AlphaCameraScreenshot : public engine::Behaviour {
public:
    // Draws the camera at width x height into RGBA (the top row first); false and a reason when
    // it cannot.
    using Capture = std::function<bool(engine::Camera& camera, int width, int height, std::vector<uint8_t>& rgba,
                                       std::string* error)>;

    engine::Camera* targetCamera = nullptr;
    int width = 1920;
    int height = 1080;
    std::string fileNamePrefix = "alpha_shot";
    std::string folderRelativeToProject = "Screenshots";
    bool overwriteSameName = false;
    bool restoreCameraTargetTexture = true;
    bool forceTransparentBackground = true;

    engine::Camera* TargetCamera() const { return targetCamera; }

    // The one file name with overwriting on, else one per second of the local clock
    // ("alpha_shot_2026-12-28_18-42-07.png").
    static std::string FileName(const std::string& prefix, bool overwrite, const engine::DateTime& now);

    // The path written, or empty when nothing was (the reason is in the log).
    std::string CaptureScreenshot();

    // Tests draw without OpenGL; the game draws with the renderer.
    void SetCapture(Capture capture) { _capture = std::move(capture); }

private:
    Capture _capture;
};
