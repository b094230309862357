#pragma once
#include "engine/core/Math.h"
#include "game/world/CameraEffect.h"

namespace engine {
class Texture;
}

// A vignette shaped by a texture, its inner edge bent by a scrolling normal map and glinting where
// the map catches the light: frost creeping in from the screen's edges, say.
class MobileTextureVignette : public CameraEffect {
public:
    std::shared_ptr<engine::Shader> shader;
    std::shared_ptr<engine::Texture> vignetteTexture;
    std::shared_ptr<engine::Texture> normalMap;
    std::shared_ptr<engine::Texture> effectMask;
    float intensity = 0.75f;                  // 0..1
    float textureInfluence = 1;               // 0..1
    engine::Color tintColor{0, 0, 0, 1};
    float distortionIntensity = 1;            // 0..1
    float distortionStrength = 0.02f;         // 0..0.1
    engine::Vector2 normalTiling{1, 1};
    engine::Vector2 normalSpeed{0, 0};
    float specularIntensity = 0.5f;           // 0..2
    float specularPower = 16;                 // 1..64
    engine::Color specularColor{1, 1, 1, 1};

    // Clamps every ranged value into its range; run whenever the values are edited.
    void OnValidate();
    void OnEnable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

protected:
    void ReadValues(const engine::Json& values) override;
};
