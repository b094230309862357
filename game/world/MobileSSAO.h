#pragma once
#include "game/world/CameraEffect.h"

// Darkens creases and contacts from the camera's depth and normals: the occlusion is drawn into a
// single-channel target (at half size when `downsample`), blurred across and down, then laid over
// the image. Without a shader this device runs, the image passes through.
class MobileSSAO : public CameraEffect {
public:
    std::shared_ptr<engine::Shader> ssaoShader;
    float intensity = 1.5f;
    float radius = 0.25f;
    float bias = 0.0015f;
    int sampleCount = 4;
    float blurSize = 1;
    bool downsample = true;
    bool debugAOOnly = false;

    void OnEnable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void ReadValues(const engine::Json& values) override;

private:
    void AskForDepthNormals();
    engine::Camera* _cam = nullptr;
};
