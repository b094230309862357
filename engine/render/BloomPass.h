#pragma once
#include <string>

namespace engine {

// The glow of PostProcessing: copies a camera's viewport out of the bound framebuffer, keeps
// what is brighter than the threshold at half resolution, blurs it twice each way and adds it
// back scaled by the intensity. Owned by the ForwardRenderer; its GL objects live in the
// renderer's context, are made on first use and resized with the viewport.
class BloomPass {
public:
    BloomPass() = default;
    ~BloomPass();
    BloomPass(const BloomPass&) = delete;
    BloomPass& operator=(const BloomPass&) = delete;

    // Leaves the framebuffer binding, viewport and scissor as they were; blending, depth test
    // and culling end disabled.
    // Returns the draw calls it made.
    int Apply(int x, int y, int width, int height, float threshold, float intensity);

private:
    bool Ensure(int width, int height);

    unsigned prefilter_ = 0, blur_ = 0, composite_ = 0, vao_ = 0;
    unsigned source_ = 0;
    unsigned half_[2] = {0, 0};
    unsigned fbo_[2] = {0, 0};
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace engine
