#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Geometry.h"
#include "engine/render/OverlayPass.h"
#include "engine/render/RenderQueue.h"

namespace engine {

class World;
class Camera;
class Mesh;
class Texture;
class ShapeBatch;
class ParticleBatch;
class ImageEffect;
class RenderTexture;

// Draws a World the way the player sees it with OpenGL 3.3 core: every enabled camera in order of
// depth into its viewport (sky or clear colour, opaque meshes front to back with per-pixel light
// and fog, then sprites, particles and transparent meshes back to front, then each overlay pass's
// part inside that camera), then the overlay passes over the whole screen (the UI registers one).
// Needs its context current for every call, construction and destruction included.
class ForwardRenderer : private OverlayTarget {
public:
    struct Stats {
        int cameras = 0;
        int drawCalls = 0;
        int triangles = 0;
    };

    ForwardRenderer();
    ~ForwardRenderer();
    ForwardRenderer(const ForwardRenderer&) = delete;
    ForwardRenderer& operator=(const ForwardRenderer&) = delete;

    bool Initialize(std::string* error);

    // Into the framebuffer bound now, which must be Screen::width() x Screen::height().
    void Render(World& world);
    // Renders into a target of its own at Screen::width() x Screen::height() and reads it back:
    // RGBA, 8 bits a channel, the top row first.
    bool Capture(World& world, std::vector<uint8_t>& rgba, int& width, int& height, std::string* error);
    // Renders `camera` alone, without the passes over the whole screen (no UI), into a target of
    // its own at width x height, and reads it back with the alpha the camera left: a camera
    // clearing to a colour of alpha 0 gives a picture with a clear background. The top row first.
    bool CaptureCamera(World& world, Camera& camera, int width, int height, std::vector<uint8_t>& rgba,
                       std::string* error);

    const Stats& lastStats() const { return stats_; }

    // Repeated meshes of one material are drawn with one instanced call (on by default). Off, every
    // object is a call of its own: the same pixels, for comparisons.
    void SetInstancing(bool on) { instancing_ = on; }
    bool instancing() const { return instancing_; }
    // Particles are instances of one quad shaped in the vertex shader (on by default). Off, they
    // are built on the CPU as six vertices each into the shape batch: the same look, for
    // comparisons.
    void SetParticleInstancing(bool on) { particleInstancing_ = on; }
    bool particleInstancing() const { return particleInstancing_; }

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        unsigned version = 0;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct GpuTexture {
        std::weak_ptr<const Texture> source;
        unsigned version = 0;
        unsigned id = 0;
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };

    void RenderCamera(World& world, Camera& camera, int screenWidth, int screenHeight);
    void DrawSky(const Matrix4x4& viewProj, Vector3 eye, int x, int y, int w, int h);
    void UploadFrameLights(const RenderQueue& q);
    // depthNormals draws the opaque pass's view normals and depth instead of its colours.
    void DrawMeshes(const RenderQueue& q, const Matrix4x4& viewProj, Vector3 eye, bool transparentPass,
                    const Camera* depthNormals = nullptr);
    // The camera's image through the image effects on its object, back into its viewport: from
    // `drawn` when the scene was drawn there (a temporary, given back), else copied from the viewport.
    void ApplyImageEffects(Camera& camera, const std::vector<ImageEffect*>& effects, const Matrix4x4& viewProj,
                           Vector3 eye, int x, int y, int w, int h, RenderTexture* drawn);
    // Orders the pass's items into batches_ (runs of batchOrder_ sharing mesh and material).
    void BuildBatches(const std::vector<RenderQueue::MeshItem>& items, bool transparentPass);
    void DrawBillboards(const RenderQueue& q, const Camera& camera, const Matrix4x4& viewProj);
    // A pass for every maker registered since the last frame.
    void MakeOverlayPasses();
    ShapeBatch& shapes() override;
    // The texture uploaded (again when its version changed); 0 for none.
    unsigned TextureFor(const std::shared_ptr<Texture>& texture) override;
    GpuMesh* Upload(const std::shared_ptr<const Mesh>& mesh);
    void SweepMeshes();
    bool EnsureTarget(int width, int height, std::string* error);

    unsigned litProgram_ = 0;
    unsigned skyProgram_ = 0;
    unsigned emptyVao_ = 0;
    std::unique_ptr<ShapeBatch> shapes_;
    std::unique_ptr<ParticleBatch> particles_;
    std::vector<std::unique_ptr<OverlayPass>> overlays_;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::vector<ImageEffect*> effects_;  // the camera's, refilled each pass
    Target target_;
    Stats stats_;
    int frame_ = 0;
    bool instancing_ = true;
    bool particleInstancing_ = true;
    struct Batch {
        size_t first = 0, count = 0;
    };
    struct PairHash {
        size_t operator()(const std::pair<const void*, const void*>& p) const {
            return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
        }
    };
    // Kept between frames so that batching allocates nothing once warm.
    std::vector<const RenderQueue::MeshItem*> batchOrder_;
    std::vector<Batch> batches_;
    std::vector<std::vector<const RenderQueue::MeshItem*>> groups_;
    std::unordered_map<std::pair<const void*, const void*>, size_t, PairHash> groupOf_;
    // One instance as the lit shader reads it.
    struct Instance {
        float model[16];
        float normal[9];
        std::uint8_t lights[RenderQueue::kMaxLightsPerObject];
        float sunLit;
    };
    std::vector<Instance> instanceData_;
    unsigned instanceVbo_ = 0;
    std::vector<float> lightBlock_;
    unsigned lightUbo_ = 0;
    RenderQueue queue_;  // the camera's, refilled each pass
};

}  // namespace engine
