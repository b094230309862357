#pragma once
#include "engine/core/Math.h"

namespace engine {

class Material;

// The colours and heights of a sky material, each read from its property or, where the material
// lacks it, from the fallback beside it: a plain blue day, an orange sunset, a deep blue night.
// The sky drawn by the renderer and the scene's sky controller read the same palette, so the
// light and fog they derive match the sky the player sees.
struct SkyPalette {
    Color horizonDay{0.7f, 0.85f, 1, 1};           // "_HorizonDayColor"
    Color midDay{0.35f, 0.6f, 1, 1};               // "_MidDayColor"
    Color zenithDay{0.15f, 0.45f, 0.95f, 1};       // "_ZenithDayColor"
    Color sunset{1, 0.45f, 0.18f, 1};              // "_SunsetColor"
    Color sunsetSecondary{1, 0.72f, 0.35f, 1};     // "_SunsetSecondaryColor"
    Color horizonNight{0.03f, 0.05f, 0.12f, 1};    // "_HorizonNightColor"
    Color midNight{0.02f, 0.04f, 0.1f, 1};         // "_MidNightColor"
    Color zenithNight{0.01f, 0.03f, 0.08f, 1};     // "_ZenithNightColor"
    float twilightStart = 0.1f;                    // "_TwilightStart": the sun's height where night begins to fall
    float nightStart = -0.1f;                      // "_NightStart": the height where it is full night

    static SkyPalette From(const Material& material);
};

}  // namespace engine
