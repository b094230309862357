#pragma once
#include <memory>

namespace engine {

class World;
class Camera;
class ShapeBatch;
class Texture;
struct Matrix4x4;

// What an overlay pass draws with: the renderer's 2D batch and its texture uploads.
class OverlayTarget {
public:
    virtual ShapeBatch& shapes() = 0;
    // The texture uploaded for this context (again when its version changed); 0 for none.
    virtual unsigned TextureFor(const std::shared_ptr<Texture>& texture) = 0;

protected:
    ~OverlayTarget() = default;
};

// Something drawn on top of the scene's meshes by the forward renderer, from a module above it:
// the UI registers its pass here, so the renderer knows no widget. Each renderer makes its own
// pass from every registered maker (in the order registered), so a pass may keep objects of its
// renderer's context; the renderer destroys its passes first, with the context current.
class OverlayPass {
public:
    using Maker = std::unique_ptr<OverlayPass> (*)(OverlayTarget& target);
    // A maker registered again is ignored.
    static void Register(Maker maker);

    virtual ~OverlayPass() = default;
    // Once a frame, before the first camera.
    virtual void BeginFrame(World& world) = 0;
    // Inside each camera's viewport after its transparent meshes: depth test on, depth writes
    // off, alpha blending on.
    virtual void DrawInCamera(const Camera& camera, const Matrix4x4& viewProj) = 0;
    // Over the whole screen after every camera; `pixels` maps screen pixels to clip space.
    virtual void DrawOverScreen(const Matrix4x4& pixels) = 0;
    // Once a frame, after the screen pass.
    virtual void EndFrame() = 0;
};

}  // namespace engine
