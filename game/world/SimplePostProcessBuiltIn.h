#pragma once
#include "engine/core/Math.h"
#include "game/world/CameraEffect.h"

// Brightness, contrast and saturation, then a plain vignette, each stage switchable. A stage that
// is on but lacks a shader this device runs makes the whole effect a plain copy. With both stages
// on their built-in shaders it draws in one pass.
class SimplePostProcessBuiltIn : public CameraEffect {
public:
    std::shared_ptr<engine::Shader> colorShader;
    std::shared_ptr<engine::Shader> vignetteShader;
    float brightness = 0;
    float contrast = 1;
    float saturation = 1;
    float vignetteIntensity = 0.35f;
    float vignetteSmoothness = 0.45f;
    engine::Color vignetteColor{0, 0, 0, 1};
    bool enableColorAdjust = true;
    bool enableVignette = true;

    void OnDisable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;
    engine::Material* colorMaterial() const { return _colorMat.get(); }
    engine::Material* vignetteMaterial() const { return _vignetteMat.get(); }

protected:
    void ReadValues(const engine::Json& values) override;

private:
    std::shared_ptr<engine::Material> _colorMat;
    std::shared_ptr<engine::Material> _vignetteMat;
    std::shared_ptr<engine::Shader> combinedShader_;
    std::shared_ptr<engine::Material> _combinedMat;
};
