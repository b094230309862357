#pragma once
#include <string_view>

namespace engine {

class Material;
class RenderTexture;

// Full-screen passes for image effects. Each call draws a triangle over the whole destination
// with the material's shader pass, the source bound as "_MainTex"; state it changes (blending,
// depth, culling, scissor, viewport, the bound framebuffer) is left as the pass needs it, so the
// renderer sets its own again after the effects. Needs the GL context current.
class Graphics {
public:
    // A plain copy (bilinear when the sizes differ).
    static void Blit(const RenderTexture* source, RenderTexture* destination);
    // Pass `pass` of the material's shader; source may be nullptr for a pass that reads no image.
    // Without a usable shader or pass the source is copied, logged once per shader and pass.
    static void Blit(const RenderTexture* source, RenderTexture* destination, const Material& material, int pass = 0);
    // Whether image effects can run at all here: a GL context is current.
    static bool supportsImageEffects();
    // The shading level of the device in the usual tens (35 for OpenGL 3.3), 0 without a context.
    static int graphicsShaderLevel();
    // A texture every pass may sample by name ("_CameraDepthNormalsTexture"); nullptr clears it.
    static void SetGlobalTexture(std::string_view name, const RenderTexture* texture);
    // Draw calls made since the last call (the renderer's frame statistics).
    static int TakeDrawCalls();
    // Frees the programs, the uploaded textures and the pool: the renderer's context is going.
    static void ReleaseContextObjects();
};

}  // namespace engine
