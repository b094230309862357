#pragma once

namespace engine {

// The size of what the player sees, in pixels. The window front end keeps it in step with the
// window's drawable size; headless runs keep the default 1280x720 unless told otherwise.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    // Front-end interface.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    static void Reset();
};

}  // namespace engine
