/*
 * Darkens the image with screen-space ambient occlusion, using the camera's depth and normals.
 * Each image goes through four draws with one material: occlusion, a blur in each direction, and a
 * combine with the source. The two working targets are temporary and handed back on each path that
 * requested them. When the material or a target cannot be had, the source is copied through
 * unchanged.
 */
#include "game/world/MobileSSAO.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace {
const char* kShader = "Hidden/Custom/MobileSSAO";
const int kIntensity = engine::Shader::PropertyToID("_Intensity");
const int kRadius = engine::Shader::PropertyToID("_Radius");
const int kBias = engine::Shader::PropertyToID("_Bias");
const int kSampleCount = engine::Shader::PropertyToID("_SampleCount");
const int kBlurSize = engine::Shader::PropertyToID("_BlurSize");
const int kAOOnly = engine::Shader::PropertyToID("_AOOnly");
const int kBlurDir = engine::Shader::PropertyToID("_BlurDir");
}  // namespace

// Adds its flag to the mode already set, so the needs of other effects stay. OnRenderImage calls
// it again because another component can overwrite the mode, as MobileBloom does when enabled.
void MobileSSAO::AskForDepthNormals() {
    if (!_cam) _cam = camera();
    if (_cam) _cam->SetDepthTextureMode(_cam->depthTextureMode() | engine::DepthTextureMode::DepthNormals);
}

void MobileSSAO::OnEnable() {
    AskForDepthNormals();
    if (!ssaoShader) ssaoShader = engine::Shader::Find(kShader);
    // Gets the material ready ahead of the first image. Without support the component stays
    // enabled, and OnRenderImage makes its own check.
    if (Supported(ssaoShader)) EnsureMaterial(ssaoShader, kShader, _material);
}

void MobileSSAO::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    AskForDepthNormals();
    if (misconfigured_ || !EnsureMaterial(ssaoShader, kShader, _material)) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    engine::Material& m = *_material;
    m.SetFloat(kIntensity, intensity);
    m.SetFloat(kRadius, radius);
    m.SetFloat(kBias, bias);
    m.SetInt(kSampleCount, sampleCount);
    m.SetFloat(kBlurSize, blurSize);
    m.SetFloat(kAOOnly, debugAOOnly ? 1.0f : 0.0f);

    // Half size means a quarter of the pixels: 1920 x 1080 becomes 960 x 540. The floor of 1
    // matters for a source one pixel wide or high, where the integer division gives 0.
    const int w = downsample ? std::max(source->width() / 2, 1) : source->width();
    const int h = downsample ? std::max(source->height() / 2, 1) : source->height();
    // One 8-bit channel is enough, as occlusion is a single value per pixel.
    auto* occlusion = engine::RenderTexture::GetTemporary(w, h, 0, engine::RenderTextureFormat::R8);
    auto* blurred = engine::RenderTexture::GetTemporary(w, h, 0, engine::RenderTextureFormat::R8);
    if (!occlusion || !blurred) {
        engine::RenderTexture::ReleaseTemporary(occlusion);
        engine::RenderTexture::ReleaseTemporary(blurred);
        engine::Graphics::Blit(source, destination);
        return;
    }
    // Pass 0 gets no source image; it writes the raw occlusion.
    engine::Graphics::Blit(nullptr, occlusion, m, 0);
    // The blur is split into a horizontal and a vertical draw that swap the two targets. The
    // second one ends in occlusion, which is why that target and not blurred goes to the combine
    // pass.
    m.SetVector(kBlurDir, {1, 0, 0, 0});
    engine::Graphics::Blit(occlusion, blurred, m, 1);
    m.SetVector(kBlurDir, {0, 1, 0, 0});
    engine::Graphics::Blit(blurred, occlusion, m, 1);
    m.SetTexture("_AOTex", occlusion);
    engine::Graphics::Blit(source, destination, m, 2);
    // The material outlives this call while the targets do not, so the reference is cleared before
    // they are released.
    m.SetTexture("_AOTex", static_cast<const engine::RenderTexture*>(nullptr));
    engine::RenderTexture::ReleaseTemporary(occlusion);
    engine::RenderTexture::ReleaseTemporary(blurred);
}

void MobileSSAO::ReadValues(const engine::Json& v) {
    ReadShader(v, "ssaoShader", ssaoShader);
    ReadFloat(v, "intensity", intensity);
    ReadFloat(v, "radius", radius);
    ReadFloat(v, "bias", bias);
    ReadInt(v, "sampleCount", sampleCount);
    ReadFloat(v, "blurSize", blurSize);
    ReadBool(v, "downsample", downsample);
    ReadBool(v, "debugAOOnly", debugAOOnly);
}
