/*
 * Turns the direction of the sun light into a night and a sunset weight and mixes light, fog and
 * ambient colours by them. Apply runs the whole chain: direction into the sky material, palette
 * out of it, weights from the sun's height, then each output whose switch is on. The mixing
 * methods change no state and share one order, day towards sunset and then towards night, so full
 * night at full influence hides the sunset. The light is set before the sky's sun colour, which is
 * read back from it.
 */
#include "game/world/SkyboxSunControllerV2.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"

using engine::Color;
using engine::Mathf;

namespace {
// Looked up once for the type.
const int kSunDir = engine::Shader::PropertyToID("_SunDir");
const int kSunColor = engine::Shader::PropertyToID("_SunColor");
const int kNightTexIntensity = engine::Shader::PropertyToID("_NightTexIntensity");

// Eases both ends of 0..1: 0, 0.5 and 1 stay, 0.25 becomes about 0.16. The input must already be
// within 0..1.
float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }
// The clamp lets an influence above 1 reach the target colour sooner without overshooting it.
Color Lerp(Color a, Color b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Opaque(Color c) { return {c.r, c.g, c.b, 1}; }
Color Rgb(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// The sky's colour at a height (0 horizon, 1 zenith), as the sky shader draws it.
Color Gradient(float y01, Color horizon, Color mid, Color zenith) {
    // The lower half runs from horizon to mid, the upper from mid to zenith, and the two are then
    // mixed. At the fog's 0.08 the lower is about 23% of the way to mid and the upper is still
    // mid; with a mix of about 0.36 that gives roughly half horizon, half mid and no zenith.
    const Color lower = Lerp(horizon, mid, std::pow(Mathf::Clamp01(2 * y01), 0.8f));
    const Color upper = Lerp(mid, zenith, std::pow(Mathf::Clamp01(2 * (y01 - 0.5f)), 0.8f));
    return Lerp(lower, upper, 0.35f + 0.3f * Smooth(Mathf::Clamp01(y01)));
}
// Fog sits just above the horizon: the sky a little way up is what it blends into.
constexpr float kFogHeight = 0.08f;
}  // namespace

// Night rises from 0 at height ts to 1 at tn; with 0.1 and -0.1, a sun at 0 gives 0.5. The floor
// under the divisor prevents a division by zero when both heights are equal. Sunset peaks at the
// horizon and is gone at 0.25 above or below it: a height of 0.125 gives 0.5.
SkyboxSunControllerV2::Weights SkyboxSunControllerV2::WeightsFor(float y, float ts, float tn) {
    Weights w;
    w.nightT = Mathf::Clamp01((ts - y) / std::max(ts - tn, 0.0001f));
    w.night = Smooth(w.nightT);
    w.sunsetT = Mathf::Clamp01(1 - 4 * std::fabs(y));
    w.sunset = Smooth(w.sunsetT);
    return w;
}

// Night is applied last: at a night weight of 1 the result is nightLightIntensity whatever the
// sunset weight.
float SkyboxSunControllerV2::LightIntensity(const Weights& w) const {
    return Mathf::Lerp(Mathf::Lerp(dayLightIntensity, sunsetLightIntensity, w.sunset), nightLightIntensity, w.night);
}

Color SkyboxSunControllerV2::LightColor(const Weights& w, const engine::SkyPalette& sky) const {
    Color day = dayLightColor, sunset = sunsetLightColor, night = nightLightColor;
    // The palette replaces all three colour fields together; they count only with this switch off.
    if (useSkyboxColorsForLight) {
        day = Lerp(sky.horizonDay, Lerp(sky.midDay, sky.zenithDay, 0.35f), 0.5f);
        sunset = Lerp(sky.sunsetSecondary, sky.sunset, 0.65f);
        night = Lerp(sky.horizonNight, Lerp(sky.midNight, sky.zenithNight, 0.5f), 0.4f);
    }
    Color c = Lerp(day, sunset, w.sunset * directionalSunsetInfluence);
    c = Lerp(c, night, w.night * directionalNightInfluence);
    return Rgb(c, directionalColorMultiplier);
}

Color SkyboxSunControllerV2::FogColor(const Weights& w, const engine::SkyPalette& sky) const {
    const Color dayFog = Gradient(kFogHeight, sky.horizonDay, sky.midDay, sky.zenithDay);
    const Color nightFog = Gradient(kFogHeight, sky.horizonNight, sky.midNight, sky.zenithNight);
    const Color sunsetFog = Lerp(sky.sunsetSecondary, sky.sunset, 0.5f);
    // Sunset enters the fog by its linear weight, unlike the light and the ambient: at a sun
    // height of 0.1875 that is 0.25, where the smoothed one is about 0.16.
    Color c = Lerp(dayFog, sunsetFog, w.sunsetT * fogSunsetInfluence);
    c = Lerp(c, nightFog, w.night * fogNightInfluence);
    return Rgb(c, fogColorMultiplier);
}

Color SkyboxSunControllerV2::AmbientColor(const Weights& w) const {
    Color c = Lerp(dayAmbientColor, sunsetAmbientColor, w.sunset * ambientSunsetInfluence);
    c = Lerp(c, nightAmbientColor, w.night * ambientNightInfluence);
    return Rgb(c, ambientColorMultiplier);
}

// Applied at once, so the colours are right before the first Update.
void SkyboxSunControllerV2::OnEnable() {
    engine::RenderSettings::SetSkyController(this);
    Apply();
}

void SkyboxSunControllerV2::OnDisable() {
    // The claim is given up only if it is still this one's; a controller that has taken over since
    // keeps it.
    if (engine::RenderSettings::skyController() == this) engine::RenderSettings::SetSkyController(nullptr);
}

void SkyboxSunControllerV2::Update() { Apply(); }

void SkyboxSunControllerV2::Apply() {
    engine::Light* light = sun.Get();
    engine::Material* sky = skyboxMaterial.get();
    // Without a sun or a sky material nothing is written, and the render settings keep their last
    // values.
    if (!light || !sky) return;
    using engine::RenderSettings;
    if (syncAsGlobalSkybox && RenderSettings::skybox() != skyboxMaterial) RenderSettings::SetSkybox(skyboxMaterial);

    // The light shines along its forward, so the reverse points at the sun, and d.y is its height:
    // 1 overhead, 0 on the horizon, negative below it.
    const engine::Vector3 d = -light->transform()->forward();
    sky->SetVector(kSunDir, {d.x, d.y, d.z, 0});
    const engine::SkyPalette palette = engine::SkyPalette::From(*sky);
    const Weights w = WeightsFor(d.y, palette.twilightStart, palette.nightStart);

    if (syncDirectionalLightColorByTime) light->SetColor(Opaque(LightColor(w, palette)));
    if (syncDirectionalLightIntensityByTime) light->SetIntensity(LightIntensity(w));
    // Must follow the two light updates above, or the sky's sun would show the previous step's
    // colour. With those switches off it takes whatever the light holds.
    if (syncSunColor) {
        Color c = light->color();
        if (syncSunIntensity) c = c * light->intensity();
        sky->SetColor(kSunColor, c * sunColorMultiplier);
    }
    sky->SetFloat(kNightTexIntensity, starsIntensityMultiplier);
    if (syncFogColor) {
        Color fog = FogColor(w, palette);
        // A weight of 1 replaces the derived fog entirely, 0.5 meets it halfway. The override
        // comes after fogColorMultiplier and so is not scaled by it.
        if (RenderSettings::fogOverrideWeight() > 0)
            fog = Lerp(fog, RenderSettings::fogOverrideColor(), RenderSettings::fogOverrideWeight());
        RenderSettings::SetFogColor(Opaque(fog));
    }
    if (syncAmbientColor) {
        RenderSettings::SetAmbientMode(engine::AmbientMode::Flat);
        RenderSettings::SetAmbientLight(Opaque(AmbientColor(w)));
    }
    // Comes last, once the sky, fog and ambient of this step are in place.
    RenderSettings::UpdateEnvironment();
}
