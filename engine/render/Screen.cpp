#include "engine/render/Screen.h"

namespace engine {

namespace {
int gWidth = 1280;
int gHeight = 720;
float gDpi = 96.0f;
}  // namespace

int Screen::width() { return gWidth; }
int Screen::height() { return gHeight; }
float Screen::dpi() { return gDpi; }
void Screen::SetSize(int w, int h) {
    gWidth = w > 0 ? w : 1;
    gHeight = h > 0 ? h : 1;
}
void Screen::SetDpi(float d) { gDpi = d; }
void Screen::Reset() {
    gWidth = 1280;
    gHeight = 720;
    gDpi = 96.0f;
}

}  // namespace engine
