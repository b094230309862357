/*
 * Runs the bloom chain through the engine's material and blit calls. DrawBloom sets the material's
 * values, shrinks the source into a pooled texture, blurs it from one temporary into the next and
 * combines the last one with the source.
 */
#include "engine/render/BloomPasses.h"

#include <algorithm>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// A threshold of 1 and a knee of 0.5 give k of about 0.5 and a curve of about (1, 0.5, 1, 0.5).
Vector4 BloomCurve(float threshold, float softKnee) {
    const float k = threshold * softKnee + 0.00001f;
    return {threshold, threshold - k, 2.0f * k, 0.25f / k};
}

void DrawBloom(const RenderTexture* source, RenderTexture* destination, Material& material, const BloomSettings& s) {
    if (!source || !destination) return;
    const int divisor = std::max(s.downsample, 1);
    const int w = std::max(source->width() / divisor, 1), h = std::max(source->height() / divisor, 1);
    material.SetFloat("_Intensity", s.intensity);
    material.SetFloat("_Threshold", s.threshold);
    material.SetFloat("_SoftKnee", s.softKnee);
    material.SetFloat("_BlurSpread", s.blurSpread);
    material.SetVector("_Curve", BloomCurve(s.threshold, s.softKnee));

    RenderTexture* prefiltered = RenderTexture::GetTemporary(w, h);
    // Without a temporary the picture is still passed on, only without glow.
    if (!prefiltered) {
        Graphics::Blit(source, destination);
        return;
    }
    Graphics::Blit(source, prefiltered, material, 0);
    RenderTexture* current = prefiltered;
    for (int i = 0; i < s.iterations; ++i) {
        // With blurSpread 1 the rounds step 1, 2, 3 texels; dividing by w or h turns that into
        // texture coordinates.
        const float o = s.blurSpread * static_cast<float>(i) + 1.0f;
        RenderTexture* across = RenderTexture::GetTemporary(w, h);
        material.SetVector("_Offset", {o / static_cast<float>(w), 0, 0, 0});
        Graphics::Blit(current, across, material, 1);
        RenderTexture* down = RenderTexture::GetTemporary(w, h);
        material.SetVector("_Offset", {0, o / static_cast<float>(h), 0, 0});
        Graphics::Blit(across, down, material, 1);
        // The prefiltered texture is released once, after the loop; with no iterations it is
        // itself the composite's input.
        if (current != prefiltered) RenderTexture::ReleaseTemporary(current);
        RenderTexture::ReleaseTemporary(across);
        current = down;
    }
    material.SetTexture("_BloomTex", current);
    Graphics::Blit(source, destination, material, 2);
    // The material must not keep pointing at a texture that goes back to the pool.
    material.SetTexture("_BloomTex", static_cast<const RenderTexture*>(nullptr));
    RenderTexture::ReleaseTemporary(prefiltered);
    if (current != prefiltered) RenderTexture::ReleaseTemporary(current);
}

}  // namespace engine
