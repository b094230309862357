#pragma once

namespace engine {

// The size of what the player sees, in pixels (origin at the bottom left, as pointer positions).
// The window front end keeps it in step with the drawable size; headless runs keep 1280x720
// unless told otherwise. Canvases compare against it every frame and rescale when it changes.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Front-end interface. Non-positive sizes are ignored with a warning.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to 1280x720 at 96 dpi (tests).
    static void Reset();
};

}  // namespace engine
