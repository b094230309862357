#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Light;

enum class FogMode { Linear, Exponential, ExponentialSquared };

// Scene-wide look: ambient light, fog and the sky colour that cameras clearing to the sky show.
// Fog factor f (1 = no fog) at distance d: Linear (end - d) / (end - start); Exponential
// exp(-density * d); ExponentialSquared exp(-(density * d)^2).
class RenderSettings {
public:
    static Color ambientLight();
    static void SetAmbientLight(Color c);
    static float ambientIntensity();
    static void SetAmbientIntensity(float i);

    static bool fog();
    static void SetFog(bool on);
    static Color fogColor();
    static void SetFogColor(Color c);
    static FogMode fogMode();
    static void SetFogMode(FogMode m);
    static float fogDensity();
    static void SetFogDensity(float d);
    static float fogStartDistance();
    static void SetFogStartDistance(float d);
    static float fogEndDistance();
    static void SetFogEndDistance(float d);

    // The sky: cameras clearing to the sky fill with skyColor() overhead blending to
    // skyHorizonColor() at the horizon.
    static Color skyColor();
    static void SetSkyColor(Color c);
    static Color skyHorizonColor();
    static void SetSkyHorizonColor(Color c);

    // The light the sun is; when unset the renderer takes the brightest directional light.
    static Light* sun();
    static void SetSun(Light* light);

    // How much of the fog a given distance leaves (1 = clear), by the formulas above.
    static float FogFactor(float distance);

    static void Reset();
};

}  // namespace engine
