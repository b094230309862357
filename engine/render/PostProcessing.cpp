/*
 * Draws a glow over the camera's image with a material that is built from the bloom shader when
 * first needed and dropped when the component is disabled.
 */
#include "engine/render/PostProcessing.h"

#include "engine/render/BloomPasses.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"

namespace engine {

PostProcessing::PostProcessing() = default;
PostProcessing::~PostProcessing() = default;

void PostProcessing::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    if (!material_) {
        auto shader = Shader::Find("Hidden/MobileBloom");
        if (shader && shader->isSupported()) {
            material_ = Material::Create(shader);
            material_->hideFlags = HideFlags::HideAndDontSave;
        }
    }
    // With no usable shader the image still has to reach the destination, so it is copied
    // unchanged, and the next image tries the shader again.
    if (!material_) {
        Graphics::Blit(source, destination);
        return;
    }
    // A hard threshold (no knee) and two blurs each way at half size: the stack's plain glow.
    BloomSettings s;
    s.intensity = bloomIntensity_;
    s.threshold = bloomThreshold_;
    s.softKnee = 0;
    s.iterations = 2;
    s.downsample = 2;
    s.blurSpread = 1;
    DrawBloom(source, destination, *material_, s);
}

void PostProcessing::OnDisable() { material_.reset(); }

}  // namespace engine
