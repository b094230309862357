#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// The image effects of the camera on the same object. Enabled, with a bloom intensity above 0,
// the forward renderer adds a glow around what is brighter than the threshold (the brightest
// channel, 0..1) after the camera has drawn its scene; disabled it costs nothing. Quality levels
// switch it (QualitySettings), and game code may hold the bloom at another value for a while.
class PostProcessing : public Behaviour {
public:
    float bloomIntensity() const { return bloomIntensity_; }
    void SetBloomIntensity(float v) { bloomIntensity_ = v < 0 ? 0 : v; }
    float bloomThreshold() const { return bloomThreshold_; }
    void SetBloomThreshold(float v) { bloomThreshold_ = v; }

private:
    float bloomIntensity_ = 1.0f;
    float bloomThreshold_ = 0.8f;
};

}  // namespace engine
