/*
 * Counts frames and their unscaled time until half a second has passed, then shows the rounded
 * average: 31 frames in 0.51 s read "61 FPS".
 */
#include "game/shell/windows/FPSCounter.h"

#include <cmath>
#include <string>

#include "engine/time/Time.h"
#include "engine/ui/Text.h"

void FPSCounter::Update() {
    _elapsed += engine::Time::unscaledDeltaTime();
    ++_frames;
    if (_elapsed < RefreshInterval) return;
    _shown = static_cast<int>(std::lround(_frames / _elapsed));
    _elapsed = 0.0f;
    _frames = 0;
    if (auto* text = _text.Get()) text->SetText(std::to_string(_shown) + " FPS");
}
