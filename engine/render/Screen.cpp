/*
 * Keeps one screen size and dpi for the whole process in plain globals, changed through the
 * setters and put back by Reset().
 */
#include "engine/render/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {
int g_width = 1280;
int g_height = 720;
float g_dpi = 96.0f;
}  // namespace

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
float Screen::dpi() { return g_dpi; }

void Screen::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so a bad height cannot leave a new width
    // behind.
    if (width <= 0 || height <= 0) {
        Log::Warning("[Screen] ignored size " + std::to_string(width) + "x" + std::to_string(height));
        return;
    }
    g_width = width;
    g_height = height;
}

void Screen::SetDpi(float dpi) {
    if (dpi > 0) g_dpi = dpi;
}

void Screen::Reset() {
    g_width = 1280;
    g_height = 720;
    g_dpi = 96.0f;
}

}  // namespace engine
