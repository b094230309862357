/*
 * Holds one process-wide set of look settings behind static getters and setters, and turns
 * distance into fog visibility. Every call goes through S(), so a setter's value is what the next
 * getter or FogFactor sees. Nothing here locks, so callers must not change settings on one thread
 * while another reads them.
 */
#include "engine/render/RenderSettings.h"

#include <cmath>

#include "engine/render/Light.h"

namespace engine {

namespace {
struct State {
    Color ambient{0.212f, 0.227f, 0.259f, 1.0f};
    float ambientIntensity = 1.0f;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Color sky{0.32f, 0.52f, 0.82f, 1.0f};
    Color skyHorizon{0.70f, 0.80f, 0.90f, 1.0f};
    // Held through a Ref and not owned here, unlike the skybox below, which this state shares
    // ownership of.
    Ref<Light> sun;
    std::shared_ptr<Material> skybox;
    AmbientMode ambientMode = AmbientMode::Trilight;
    int environmentUpdates = 0;
    // Serves as an identity only; nothing in this file dereferences it.
    const void* skyController = nullptr;
    Color fogOverride{0, 0, 0, 1};
    float fogOverrideWeight = 0;
};
// The state is built on the first call, so other static initialisers may use the settings whatever
// order they run in.
State& S() {
    static State s;
    return s;
}
}  // namespace

Color RenderSettings::ambientLight() { return S().ambient; }
void RenderSettings::SetAmbientLight(Color c) { S().ambient = c; }
float RenderSettings::ambientIntensity() { return S().ambientIntensity; }
void RenderSettings::SetAmbientIntensity(float i) { S().ambientIntensity = i; }
bool RenderSettings::fog() { return S().fog; }
void RenderSettings::SetFog(bool on) { S().fog = on; }
Color RenderSettings::fogColor() { return S().fogColor; }
void RenderSettings::SetFogColor(Color c) { S().fogColor = c; }
FogMode RenderSettings::fogMode() { return S().fogMode; }
void RenderSettings::SetFogMode(FogMode m) { S().fogMode = m; }
float RenderSettings::fogDensity() { return S().fogDensity; }
void RenderSettings::SetFogDensity(float d) { S().fogDensity = d; }
float RenderSettings::fogStartDistance() { return S().fogStart; }
void RenderSettings::SetFogStartDistance(float d) { S().fogStart = d; }
float RenderSettings::fogEndDistance() { return S().fogEnd; }
void RenderSettings::SetFogEndDistance(float d) { S().fogEnd = d; }
Color RenderSettings::skyColor() { return S().sky; }
void RenderSettings::SetSkyColor(Color c) { S().sky = c; }
Color RenderSettings::skyHorizonColor() { return S().skyHorizon; }
void RenderSettings::SetSkyHorizonColor(Color c) { S().skyHorizon = c; }
std::shared_ptr<Material> RenderSettings::skybox() { return S().skybox; }
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) { S().skybox = std::move(material); }
AmbientMode RenderSettings::ambientMode() { return S().ambientMode; }
void RenderSettings::SetAmbientMode(AmbientMode mode) { S().ambientMode = mode; }
void RenderSettings::UpdateEnvironment() { ++S().environmentUpdates; }
int RenderSettings::environmentUpdates() { return S().environmentUpdates; }
const void* RenderSettings::skyController() { return S().skyController; }
void RenderSettings::SetSkyController(const void* owner) { S().skyController = owner; }
Color RenderSettings::fogOverrideColor() { return S().fogOverride; }
float RenderSettings::fogOverrideWeight() { return S().fogOverrideWeight; }
// The weight is clamped on the way in, so 1.5 is stored as 1 and readers can blend with it
// directly.
void RenderSettings::SetFogOverride(Color color, float weight) {
    S().fogOverride = color;
    S().fogOverrideWeight = Mathf::Clamp01(weight);
}
Light* RenderSettings::sun() { return S().sun.Get(); }
void RenderSettings::SetSun(Light* light) { S().sun = Ref<Light>(light); }

float RenderSettings::FogFactor(float d) {
    const State& s = S();
    if (!s.fog) return 1.0f;
    float f = 1.0f;
    switch (s.fogMode) {
        case FogMode::Linear:
            // With start 0 and end 300, distance 150 gives 0.5 and 400 gives -0.33, which the
            // final clamp makes 0. When end is not beyond start the division is skipped and fog
            // becomes a hard step at end.
            f = s.fogEnd > s.fogStart ? (s.fogEnd - d) / (s.fogEnd - s.fogStart)
                                      : (d < s.fogEnd ? 1.0f : 0.0f);
            break;
        case FogMode::Exponential:
            f = std::exp(-s.fogDensity * d);
            break;
        case FogMode::ExponentialSquared: {
            // At density 0.01, distance 50 gives exp(-0.25), about 0.78, where Exponential gives
            // about 0.61; at 100 both give about 0.37.
            float x = s.fogDensity * d;
            f = std::exp(-x * x);
            break;
        }
    }
    return Mathf::Clamp01(f);
}

// Also drops the skybox reference, the sun, the sky controller and the update count.
void RenderSettings::Reset() { S() = State{}; }

}  // namespace engine
