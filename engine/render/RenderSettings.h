#pragma once
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {

class Light;
class Material;

enum class AmbientMode { Trilight, Flat };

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

    // A sky material ("Kelvaro/Sky" properties, see SkyPalette.h) replaces the two colours above
    // for cameras clearing to the sky; nullptr (the default) keeps them.
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);

    // How the ambient is given; the renderer lights with ambientLight() either way.
    static AmbientMode ambientMode();
    static void SetAmbientMode(AmbientMode mode);
    // Asks for the environment lighting to be refreshed after its colours changed. The renderer
    // reads them every frame, so this only counts the asks (for tests and logs).
    static void UpdateEnvironment();
    static int environmentUpdates();

    // The scene's sky controller, while one is enabled: it alone writes fog and ambient colours
    // (and the sun's colour and intensity), so the day-night cycle then only turns the sun.
    static const void* skyController();
    static void SetSkyController(const void* owner);
    // A weather's own fog colour over the sky's: the sky controller blends its fog colour towards
    // this by `weight` (0..1) every frame. A blizzard sets it as it thickens and clears it (0).
    static Color fogOverrideColor();
    static float fogOverrideWeight();
    static void SetFogOverride(Color color, float weight);

    // The light the sun is; when unset the renderer takes the brightest directional light.
    static Light* sun();
    static void SetSun(Light* light);

    // How much of the fog a given distance leaves (1 = clear), by the formulas above.
    static float FogFactor(float distance);

    static void Reset();
};

}  // namespace engine
