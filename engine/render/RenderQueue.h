#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

class World;
class Camera;
class Light;
class Renderer;
class MeshRenderer;
class SpriteRenderer;
class ParticleSystem;
class Material;
class Mesh;
class Outline;

// What one camera draws in one frame, decided without touching the GPU: the null renderer of
// headless runs and the forward renderer share it, so culling behaves the same in both.
struct RenderQueue {
    struct MeshItem {
        MeshRenderer* renderer = nullptr;
        std::shared_ptr<const Mesh> mesh;
        std::shared_ptr<Material> material;  // never null: a default white one when unset
        Matrix4x4 model;
        float normalMatrix[9] = {};  // column-major inverse transpose of the model's 3x3
        float distance = 0;  // from the camera to the bounds' centre
        const Outline* outline = nullptr;  // an enabled Outline on the object
    };
    struct SpriteItem {
        SpriteRenderer* renderer = nullptr;
        Matrix4x4 model;
        float distance = 0;
    };
    std::vector<MeshItem> opaque;       // by render queue, then front to back
    std::vector<MeshItem> transparent;  // by render queue, then sorting order, back to front
    std::vector<SpriteItem> sprites;    // by sorting order, then back to front
    std::vector<ParticleSystem*> particles;

    size_t drawnCount() const { return opaque.size() + transparent.size() + sprites.size(); }

    // Renderers that are enabled, on active objects, not forced off, on a layer in the camera's
    // culling mask and inside its frustum, found through the World's RenderScene.
    static RenderQueue Build(World& world, const Camera& camera);
};

// The lights of a frame: the sun (RenderSettings::sun() when set, active and enabled, else the
// brightest enabled directional light) and the point and spot lights nearest to a position.
struct LightSet {
    Light* sun = nullptr;
    std::vector<Light*> points;
    static constexpr size_t kMaxPointLights = 8;
    static LightSet Gather(World& world, Vector3 viewer);
};

// The null renderer: runs the culling of every camera each frame so that Renderer::isVisible()
// means the same with or without a GPU, and draws nothing.
void CullWorld(World& world);

}  // namespace engine
