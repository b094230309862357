#pragma once
#include "game/world/CameraEffect.h"

// A soft glow around what is brighter than the threshold, worked out at a fraction of the
// screen's size (prefilter, `iterations` separable blurs spreading by blurSpread, combine).
class MobileBloom : public CameraEffect {
public:
    std::shared_ptr<engine::Shader> bloomShader;
    std::shared_ptr<engine::Material> bloomMaterial;
    float intensity = 1;
    float threshold = 1;
    float softKnee = 0.5f;
    int iterations = 2;
    int downsample = 2;
    float blurSpread = 1;
    bool highQuality = false;  // kept for the scenes that set it; the passes are the same

    void OnEnable() override;
    void OnDisable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void ReadValues(const engine::Json& values) override;
};
