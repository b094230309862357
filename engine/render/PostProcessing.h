#pragma once
#include <memory>

#include "engine/render/ImageEffect.h"

namespace engine {

class Material;

// The camera's effect stack. Enabled, with a bloom intensity above 0, it adds a glow around what
// is brighter than the threshold (the brightest channel, 0..1) to the camera's image, through the
// image-effect hook; disabled, or at intensity 0, it costs nothing. Quality levels switch it
// (QualitySettings), and game code may hold the bloom at another value for a while.
class PostProcessing : public ImageEffect {
public:
    PostProcessing();
    ~PostProcessing() override;

    float bloomIntensity() const { return bloomIntensity_; }
    void SetBloomIntensity(float v) { bloomIntensity_ = v < 0 ? 0 : v; }
    float bloomThreshold() const { return bloomThreshold_; }
    void SetBloomThreshold(float v) { bloomThreshold_ = v; }

    bool WantsImage() const override { return bloomIntensity_ > 0; }
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override;
    void OnDisable() override;

private:
    float bloomIntensity_ = 1.0f;
    float bloomThreshold_ = 0.8f;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
