#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SkyPalette.h"

namespace engine {
class Light;
class Material;
}  // namespace engine

// Keeps the sky, the sun light, the fog colour and the flat ambient in step with the sun's
// height, every frame. The day-night cycle only turns the sun; everything else follows from
// where it points. While enabled it is the scene's one writer of fog and ambient colours (and of
// the sun's colour and intensity): it claims RenderSettings::skyController(), and the day-night
// cycle then leaves them alone. A weather's fog (RenderSettings::SetFogOverride, the blizzard)
// is blended over the fog colour it derives, so the two never fight over the same value.
class SkyboxSunControllerV2 : public engine::Behaviour {
public:
    engine::Ref<engine::Light> sun;
    std::shared_ptr<engine::Material> skyboxMaterial;
    bool syncAsGlobalSkybox = true;
    bool syncSunColor = true;
    bool syncSunIntensity = true;
    float sunColorMultiplier = 1;
    float starsIntensityMultiplier = 1;
    bool syncFogColor = true;
    float fogColorMultiplier = 1;
    float fogNightInfluence = 1;
    float fogSunsetInfluence = 1;
    bool syncDirectionalLightColorByTime = true;
    bool useSkyboxColorsForLight = true;
    float directionalColorMultiplier = 1;
    float directionalNightInfluence = 1;
    float directionalSunsetInfluence = 1;
    engine::Color dayLightColor{1, 0.98f, 0.92f, 1};
    engine::Color sunsetLightColor{1, 0.55f, 0.3f, 1};
    engine::Color nightLightColor{0.2f, 0.28f, 0.45f, 1};
    bool syncDirectionalLightIntensityByTime = true;
    float dayLightIntensity = 1;
    float sunsetLightIntensity = 0.65f;
    float nightLightIntensity = 0.05f;
    bool syncAmbientColor = true;
    float ambientColorMultiplier = 1;
    float ambientNightInfluence = 1;
    float ambientSunsetInfluence = 1;
    engine::Color dayAmbientColor{0.55f, 0.6f, 0.7f, 1};
    engine::Color sunsetAmbientColor{0.75f, 0.45f, 0.3f, 1};
    engine::Color nightAmbientColor{0.08f, 0.1f, 0.16f, 1};

    // How far into night and sunset the sun's height y is, with the sky's two heights.
    struct Weights {
        float nightT = 0, night = 0;    // linear and smoothed
        float sunsetT = 0, sunset = 0;  // linear and smoothed
    };
    static Weights WeightsFor(float sunHeight, float twilightStart, float nightStart);
    float LightIntensity(const Weights& w) const;
    engine::Color LightColor(const Weights& w, const engine::SkyPalette& sky) const;
    engine::Color FogColor(const Weights& w, const engine::SkyPalette& sky) const;
    engine::Color AmbientColor(const Weights& w) const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // One step of the sync (also run when enabled).
    void Apply();
};
