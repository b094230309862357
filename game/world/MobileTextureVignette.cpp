/*
 * Draws a textured vignette over the camera image in one shader pass. ReadValues loads the fields
 * and ends in OnValidate, so ranges hold before drawing; OnEnable settles the shader or switches
 * the component off; OnRenderImage then copies the fields to the material each time it draws, so
 * an edited value shows in the next image.
 */
#include "game/world/MobileTextureVignette.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace {
const char* kShader = "Hidden/MobileTextureVignetteFast";
}

// Holds only the scalar settings; colours, tiling and scroll speed have no range here and pass
// through as given.
void MobileTextureVignette::OnValidate() {
    intensity = engine::Mathf::Clamp(intensity, 0.0f, 1.0f);
    textureInfluence = engine::Mathf::Clamp(textureInfluence, 0.0f, 1.0f);
    distortionIntensity = engine::Mathf::Clamp(distortionIntensity, 0.0f, 1.0f);
    distortionStrength = engine::Mathf::Clamp(distortionStrength, 0.0f, 0.1f);
    specularIntensity = engine::Mathf::Clamp(specularIntensity, 0.0f, 2.0f);
    specularPower = engine::Mathf::Clamp(specularPower, 1.0f, 64.0f);
}

void MobileTextureVignette::OnEnable() {
    if (auto* cam = camera()) cam->SetDepthTextureMode(engine::DepthTextureMode::None);
    // A shader that was already given is kept; the lookup by name only fills an empty one.
    if (!shader) shader = engine::Shader::Find(kShader);
    if (!Supported(shader)) SetEnabled(false);
}

void MobileTextureVignette::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    // The image must reach the destination even when the effect cannot run, hence the plain copy.
    if (misconfigured_ || !EnsureMaterial(shader, kShader, _material)) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    engine::Material& m = *_material;
    // An unset texture is not written, so the material keeps whatever that slot already holds.
    if (vignetteTexture) m.SetTexture("_VignetteTex", vignetteTexture);
    if (normalMap) m.SetTexture("_NormalMap", normalMap);
    if (effectMask) m.SetTexture("_EffectMask", effectMask);
    m.SetFloat("_Intensity", intensity);
    m.SetFloat("_TextureInfluence", textureInfluence);
    m.SetColor("_TintColor", tintColor);
    m.SetFloat("_DistortionIntensity", distortionIntensity);
    m.SetFloat("_DistortionStrength", distortionStrength);
    m.SetVector("_NormalTiling", {normalTiling.x, normalTiling.y, 0, 0});
    m.SetVector("_NormalSpeed", {normalSpeed.x, normalSpeed.y, 0, 0});
    m.SetFloat("_SpecularIntensity", specularIntensity);
    m.SetFloat("_SpecularPower", specularPower);
    m.SetColor("_SpecularColor", specularColor);
    engine::Graphics::Blit(source, destination, m, 0);
}

void MobileTextureVignette::ReadValues(const engine::Json& v) {
    ReadShader(v, "shader", shader);
    ReadTexture(v, "vignetteTexture", vignetteTexture);
    ReadTexture(v, "normalMap", normalMap);
    ReadTexture(v, "effectMask", effectMask);
    ReadFloat(v, "intensity", intensity);
    ReadFloat(v, "textureInfluence", textureInfluence);
    ReadColor(v, "tintColor", tintColor);
    ReadFloat(v, "distortionIntensity", distortionIntensity);
    ReadFloat(v, "distortionStrength", distortionStrength);
    ReadVector2(v, "normalTiling", normalTiling);
    ReadVector2(v, "normalSpeed", normalSpeed);
    ReadFloat(v, "specularIntensity", specularIntensity);
    ReadFloat(v, "specularPower", specularPower);
    ReadColor(v, "specularColor", specularColor);
    // Loaded values obey the same limits as edited ones: a specularPower of 200 becomes 64.
    OnValidate();
}
