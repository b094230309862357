/*
 * Each image is drawn through pass 0 of one material after its three settings are written, or
 * copied as it is when the configuration was bad or the shader is unsupported. OnEnable switches
 * the whole effect off on a device that can't run it.
 */
#include "game/world/ChromaticAberrationMobile.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace {
const char* kShader = "Hidden/ChromaticAberrationMobile";
// Looked up once for the type: these are written every frame.
const int kIntensity = engine::Shader::PropertyToID("_Intensity");
const int kEdgeStrength = engine::Shader::PropertyToID("_EdgeStrength");
const int kSampleScale = engine::Shader::PropertyToID("_SampleScale");
// The fringe needs per-pixel shading of at least this level.
constexpr int kMinShaderLevel = 20;
}  // namespace

void ChromaticAberrationMobile::Reset() { shader = engine::Shader::Find(kShader); }

void ChromaticAberrationMobile::OnEnable() {
    if (!shader) shader = engine::Shader::Find(kShader);
    // The shader level is tested only here; OnRenderImage checks just for shader support.
    if (!Supported(shader) || engine::Graphics::graphicsShaderLevel() < kMinShaderLevel) SetEnabled(false);
}

void ChromaticAberrationMobile::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    // Bad configuration is tested first, so no material is made for it. The copy is still needed,
    // as the destination would otherwise stay unwritten.
    if (misconfigured_ || !EnsureMaterial(shader, kShader, _material)) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    _material->SetFloat(kIntensity, intensity);
    _material->SetFloat(kEdgeStrength, edgeStrength);
    _material->SetFloat(kSampleScale, sampleScale);
    engine::Graphics::Blit(source, destination, *_material, 0);
}

void ChromaticAberrationMobile::ReadValues(const engine::Json& v) {
    ReadShader(v, "shader", shader);
    ReadFloat(v, "intensity", intensity);
    ReadFloat(v, "edgeStrength", edgeStrength);
    ReadFloat(v, "sampleScale", sampleScale);
}
