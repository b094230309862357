/*
 * Draws the camera image through a colour stage and a vignette stage, choosing anew for each image
 * between a plain copy, one combined pass and separate passes. The colour stage comes first and
 * the vignette reads its result, so the vignette colour is not itself adjusted. Every path ends
 * with a blit into the destination, so the image gets through whichever stages are on.
 */
#include "game/world/SimplePostProcessBuiltIn.h"

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace {
// These names both find the default shaders and decide on the single pass, which is taken only
// when both stages' shaders bear them.
const char* kColorShader = "Hidden/SimpleColorAdjust";
const char* kVignetteShader = "Hidden/SimpleVignette";
const char* kCombinedShader = "Hidden/SimpleColorAdjustVignette";
}  // namespace

// Only the materials are let go; the shaders stay, so those found or named earlier are used again
// after enabling.
void SimplePostProcessBuiltIn::OnDisable() {
    _colorMat.reset();
    _vignetteMat.reset();
    _combinedMat.reset();
}

void SimplePostProcessBuiltIn::OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) {
    using engine::Graphics;
    // Looked up only while unset, so a shader named in the settings is not replaced by the
    // default.
    if (!colorShader) colorShader = engine::Shader::Find(kColorShader);
    if (!vignetteShader) vignetteShader = engine::Shader::Find(kVignetteShader);
    if (Supported(colorShader)) EnsureMaterial(colorShader, kColorShader, _colorMat);
    if (Supported(vignetteShader)) EnsureMaterial(vignetteShader, kVignetteShader, _vignetteMat);
    if (misconfigured_ || !Graphics::supportsImageEffects() || (enableColorAdjust && !Supported(colorShader)) ||
        (enableVignette && !Supported(vignetteShader))) {
        Graphics::Blit(source, destination);
        return;
    }
    // Both stages with their own shaders are one pass: the image is read and written once, with
    // no temporary between them. Shaders the scene names instead keep their two passes.
    if (enableColorAdjust && enableVignette && colorShader->name() == kColorShader &&
        vignetteShader->name() == kVignetteShader && EnsureMaterial(combinedShader_, kCombinedShader, _combinedMat)) {
        // The values are copied for every image, so a changed field shows in the next one.
        _combinedMat->SetFloat("_Brightness", brightness);
        _combinedMat->SetFloat("_Contrast", contrast);
        _combinedMat->SetFloat("_Saturation", saturation);
        _combinedMat->SetFloat("_Intensity", vignetteIntensity);
        _combinedMat->SetFloat("_Smoothness", vignetteSmoothness);
        _combinedMat->SetColor("_VignetteColor", vignetteColor);
        Graphics::Blit(source, destination, *_combinedMat, 0);
        return;
    }
    // Follows the newest image: the source at first, the adjusted copy once that is drawn.
    const engine::RenderTexture* current = source;
    engine::RenderTexture* adjusted = nullptr;
    if (enableColorAdjust && _colorMat) {
        _colorMat->SetFloat("_Brightness", brightness);
        _colorMat->SetFloat("_Contrast", contrast);
        _colorMat->SetFloat("_Saturation", saturation);
        // Same size and format as the source, with no depth buffer. If none is given, current
        // stays at the source and the vignette is still drawn, just without the colour adjustment.
        adjusted = engine::RenderTexture::GetTemporary(source->width(), source->height(), 0, source->format());
        if (adjusted) {
            Graphics::Blit(source, adjusted, *_colorMat, 0);
            current = adjusted;
        }
    } else if (!enableColorAdjust && !enableVignette) {
        Graphics::Blit(source, destination);
        return;
    }
    if (enableVignette && _vignetteMat) {
        _vignetteMat->SetFloat("_Intensity", vignetteIntensity);
        _vignetteMat->SetFloat("_Smoothness", vignetteSmoothness);
        _vignetteMat->SetColor("_VignetteColor", vignetteColor);
        Graphics::Blit(current, destination, *_vignetteMat, 0);
    } else {
        // Reached with the vignette off: the adjusted image still has to be brought to the
        // destination.
        Graphics::Blit(current, destination);
    }
    // Given back only after the last blit has read from it. The early returns above need no
    // release, as they leave before a temporary is taken.
    engine::RenderTexture::ReleaseTemporary(adjusted);
}

// The combined shader has no key of its own: whether it is used follows from the two shaders read
// here and the two switches.
void SimplePostProcessBuiltIn::ReadValues(const engine::Json& v) {
    ReadShader(v, "colorShader", colorShader);
    ReadShader(v, "vignetteShader", vignetteShader);
    ReadFloat(v, "brightness", brightness);
    ReadFloat(v, "contrast", contrast);
    ReadFloat(v, "saturation", saturation);
    ReadFloat(v, "vignetteIntensity", vignetteIntensity);
    ReadFloat(v, "vignetteSmoothness", vignetteSmoothness);
    ReadColor(v, "vignetteColor", vignetteColor);
    ReadBool(v, "enableColorAdjust", enableColorAdjust);
    ReadBool(v, "enableVignette", enableVignette);
}
