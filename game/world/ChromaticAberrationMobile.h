#pragma once
#include "game/world/CameraEffect.h"

// Colour fringes towards the screen's edges, as a cheap lens shows them.
class ChromaticAberrationMobile : public CameraEffect {
public:
    std::shared_ptr<engine::Shader> shader;
    float intensity = 0.75f;
    float edgeStrength = 1;
    float sampleScale = 1;

    void Reset();
    void OnEnable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void ReadValues(const engine::Json& values) override;
};
