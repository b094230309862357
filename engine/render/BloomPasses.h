#pragma once
#include "engine/core/Math.h"

namespace engine {

class Material;
class RenderTexture;

// The glow both bloom effects draw with "Hidden/MobileBloom": pass 0 keeps what is brighter than
// the threshold (with a soft knee) at a `downsample`-th of the size, pass 1 blurs it along
// "_Offset" (a horizontal and a vertical pass per iteration, spreading out by blurSpread each
// time), pass 2 adds it to the source times the intensity.
struct BloomSettings {
    float intensity = 1;
    float threshold = 1;
    float softKnee = 0.5f;
    int iterations = 2;
    int downsample = 2;
    float blurSpread = 1;
};

// "_Curve" of the prefilter: (threshold, threshold - k, 2k, 0.25 / k) with
// k = threshold x softKnee + 0.00001, so that a knee of 0 still divides by something.
Vector4 BloomCurve(float threshold, float softKnee);

// Source into destination through the material (which must use the bloom shader), with
// temporaries taken from the pool and all given back before it returns.
void DrawBloom(const RenderTexture* source, RenderTexture* destination, Material& material, const BloomSettings& s);

}  // namespace engine
