/*
 * Draws the bloom by copying the component's fields into a settings struct and handing it to the
 * engine's bloom passes. The material is obtained on demand while drawing and let go when the
 * effect is disabled.
 */
#include "game/world/MobileBloom.h"

#include "engine/render/BloomPasses.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

void MobileBloom::OnEnable() {
    // This replaces the camera's whole depth mode, including what another effect asked for;
    // MobileSSAO asks for its own again at each image.
    if (auto* cam = camera()) cam->SetDepthTextureMode(engine::DepthTextureMode::None);
    if (!bloomShader) bloomShader = engine::Shader::Find("Hidden/MobileBloom");
    // Without a shader this device runs there is nothing to draw: the effect switches itself off.
    if (!Supported(bloomShader)) SetEnabled(false);
}

void MobileBloom::OnDisable() { bloomMaterial.reset(); }

void MobileBloom::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    // The destination must be filled even when the effect cannot run, so the picture is passed on
    // unchanged.
    if (misconfigured_ || !EnsureMaterial(bloomShader, "Hidden/MobileBloom", bloomMaterial)) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    engine::BloomSettings s;
    s.intensity = intensity;
    s.threshold = threshold;
    s.softKnee = softKnee;
    s.iterations = iterations;
    s.downsample = downsample;
    s.blurSpread = blurSpread;
    engine::DrawBloom(source, destination, *bloomMaterial, s);
}

// Keys are the field names. The fields are read afresh at each image, so new values show at the
// next one.
void MobileBloom::ReadValues(const engine::Json& v) {
    ReadShader(v, "bloomShader", bloomShader);
    ReadFloat(v, "intensity", intensity);
    ReadFloat(v, "threshold", threshold);
    ReadFloat(v, "softKnee", softKnee);
    ReadInt(v, "iterations", iterations);
    ReadInt(v, "downsample", downsample);
    ReadFloat(v, "blurSpread", blurSpread);
    ReadBool(v, "highQuality", highQuality);
}
