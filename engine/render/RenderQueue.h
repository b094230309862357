#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/render/Geometry.h"
#include "engine/render/RenderScene.h"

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
//
// Items point into the World's RenderScene (its kept matrices, bounds and meshes) rather than
// copying them, so a queue is good until a renderer enters or leaves the scene: build it, use it,
// refill it next frame. Keeping one queue and calling Fill reuses its storage.
struct RenderQueue {
    // The point and spot lights one object takes: indices into `lights`, the most influential
    // first, kNone past the last.
    static constexpr size_t kMaxLightsPerObject = 8;
    static constexpr std::uint8_t kNone = 0xff;
    // The frame's point and spot lights, nearest the camera first when more reach the view.
    // Small enough for a uniform block within OpenGL's guaranteed 16 KB.
    static constexpr size_t kMaxFrameLights = 128;

    struct MeshItem {
        const RenderScene::Entry* entry = nullptr;
        const Material* material = nullptr;  // never null: a default white one when unset
        const Outline* outline = nullptr;    // an enabled Outline on the object
        float distance = 0;                  // from the camera to the bounds' centre
        std::array<std::uint8_t, kMaxLightsPerObject> lights{kNone, kNone, kNone, kNone,
                                                             kNone, kNone, kNone, kNone};
        bool sunLit = false;  // the sun's culling mask has the object's layer

        MeshRenderer* renderer() const { return entry->meshRenderer; }
        const std::shared_ptr<const Mesh>& mesh() const { return entry->mesh; }
        const Matrix4x4& model() const { return entry->model; }
        // Column-major inverse transpose of the model's 3x3.
        const float* normalMatrix() const { return entry->normalMatrix; }
    };
    struct SpriteItem {
        const RenderScene::Entry* entry = nullptr;
        float distance = 0;
        SpriteRenderer* renderer() const { return entry->spriteRenderer; }
        const Matrix4x4& model() const { return entry->model; }
    };
    std::vector<MeshItem> opaque;       // by render queue, then front to back
    std::vector<MeshItem> transparent;  // by render queue, then sorting order, back to front
    std::vector<SpriteItem> sprites;    // by sorting order, then back to front
    std::vector<ParticleSystem*> particles;

    // The sun (RenderSettings::sun() when set, active and enabled, else the brightest enabled
    // directional light) and the point and spot lights whose reach meets the view.
    Light* sun = nullptr;
    std::vector<Light*> lights;

    size_t drawnCount() const { return opaque.size() + transparent.size() + sprites.size(); }

    // Renderers that are enabled, on active objects, not forced off, on a layer in the camera's
    // culling mask and inside its frustum, found through the World's RenderScene; each mesh with
    // the lights that reach its bounds and whose culling mask has its layer, the strongest there
    // first (intensity times the brightest colour channel times the fall-off at the nearest point
    // of the bounds).
    // Without chooseLights the lights are left out (the null renderer needs only what is seen).
    void Fill(World& world, const Camera& camera, bool chooseLights = true);
    static RenderQueue Build(World& world, const Camera& camera) {
        RenderQueue q;
        q.Fill(world, camera);
        return q;
    }

private:
    struct SortKey {
        std::uint64_t key;
        std::uint32_t index;
    };
    struct CellLights {
        int fill = -1;  // the Fill that worked it out
        std::uint32_t first = 0, count = 0;
    };
    struct FrameLight {
        Light* light;
        Vector3 position;
        float range;
        float strength;  // intensity times the brightest colour channel
        float nearness;  // distance from the camera to the edge of its reach
        LayerMask cullingMask;
    };
    void ChooseLights(const RenderScene& scene, MeshItem& item, int cell, int layer);
    std::vector<FrameLight> frameLights_;
    std::vector<MeshItem> unsortedOpaque_, unsortedTransparent_;
    std::vector<SpriteItem> unsortedSprites_;
    std::vector<SortKey> keys_;
    // Per square of the scene: the frame lights whose reach meets its box, found when a camera
    // first takes one of its members.
    std::vector<CellLights> cellLights_;
    std::vector<std::uint8_t> cellLightList_;
    int fill_ = 0;
};

// The sun of a World as the renderer lights with it (see RenderQueue::sun).
Light* FindSun(World& world);

// The null renderer: runs the culling of every camera each frame so that Renderer::isVisible()
// means the same with or without a GPU, and draws nothing.
void CullWorld(World& world);

}  // namespace engine
