#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

class World;
class GameObject;
class Renderer;
class MeshRenderer;
class SpriteRenderer;
class Light;
class Camera;
class ParticleSystem;
class Outline;
class Mesh;

// What the renderers of a World need between frames, so that a frame touches only what moved.
// Cameras, renderers, lights, particle systems and outlines enter while they are enabled on an
// active object and leave on OnDisable. Each renderer keeps its world matrix, normal matrix and bounds,
// recomputed only when its transform's world pose stamp or its mesh changed; the bounds sit in a
// loose grid of square cells over the ground plane, each cell boxed around what it holds, so a
// camera tests a few cells and then only the renderers of the cells its frustum cuts.
class RenderScene {
public:
    struct Entry {
        Renderer* renderer = nullptr;
        MeshRenderer* meshRenderer = nullptr;  // exactly one of the two is set
        SpriteRenderer* spriteRenderer = nullptr;
        std::shared_ptr<const Mesh> mesh;      // as last seen; null or empty draws nothing
        unsigned meshVersion = 0;
        unsigned long long poseStamp = 0;      // 0: never computed
        Matrix4x4 model;
        float normalMatrix[9] = {};            // column-major, the inverse transpose of the model's 3x3
        Bounds bounds;
        int cell = -1;
        bool drawable = false;                 // has something to draw (a mesh with triangles, a sprite)
    };

    // Squares of this many metres on the ground plane. Objects belong to the square of their
    // bounds' centre; a square's box grows to hold all its members, however large.
    static constexpr float kCellSize = 32.0f;

    ~RenderScene();
    RenderScene(const RenderScene&) = delete;
    RenderScene& operator=(const RenderScene&) = delete;

    // The World's own, made on first use and ended with the World.
    static RenderScene& For(World& world);
    // The World's if it has one already.
    static RenderScene* Find(World& world);

    void Add(Renderer* r);
    void Remove(Renderer* r);
    void AddCamera(Camera* c);
    void RemoveCamera(Camera* c);
    void AddLight(Light* l);
    void RemoveLight(Light* l);
    void AddParticles(ParticleSystem* p);
    void RemoveParticles(ParticleSystem* p);
    void AddOutline(Outline* o);
    void RemoveOutline(Outline* o);

    // Brings every entry up to date with its transform and mesh; cheap when nothing moved.
    void Sync();

    // Calls f(entry, cell) for every drawable entry whose bounds may be inside the planes
    // (conservative as GeometryUtility::TestPlanesAABB), in no particular order, with the index of
    // the square it sits in (see cellBounds). Call Sync() first.
    template <class F>
    void Cull(const std::array<Plane, 6>& planes, F&& f) {
        for (size_t c = 0; c < cells_.size(); ++c) {
            Cell& cell = cells_[c];
            if (cell.members.empty()) continue;
            if (cell.dirty) RefitCell(cell);
            int side = Classify(planes, cell.bounds);
            if (side < 0) continue;
            for (int index : cell.members) {
                const Entry& e = entries_[static_cast<size_t>(index)];
                if (!e.drawable) continue;
                if (side == 0 && Classify(planes, e.bounds) < 0) continue;
                f(e, static_cast<int>(c));
            }
        }
    }
    size_t cellCount() const { return cells_.size(); }
    // The box around every member of the square, so whatever touches a member touches it.
    const Bounds& cellBounds(int cell) const { return cells_[static_cast<size_t>(cell)].bounds; }

    const std::vector<Entry>& entries() const { return entries_; }
    // Enabled cameras on active objects, in the order they were made (instance id).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particles() const { return particles_; }
    // The enabled outline on the object, if any.
    const Outline* OutlineOf(const GameObject* go) const;

    // Visibility flags: clears the flags set since the last call, then marks as asked.
    void ClearVisible();
    void MarkVisible(Renderer* r);

    // -1 wholly outside a plane, 1 wholly inside all, 0 across.
    static int Classify(const std::array<Plane, 6>& planes, const Bounds& b);

private:
    struct Cell {
        std::int64_t key = 0;
        std::vector<int> members;
        Bounds bounds;
        bool dirty = false;
    };

    RenderScene() = default;
    void Refresh(Entry& e, int index);
    void Place(int index);
    void Unplace(int index);
    void RefitCell(Cell& cell);

    std::vector<Entry> entries_;
    std::vector<Cell> cells_;
    std::unordered_map<std::int64_t, int> cellOf_;
    std::vector<Camera*> cameras_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::unordered_map<const GameObject*, Outline*> outlines_;
    std::vector<Renderer*> visible_;
    unsigned long long syncedPoses_ = 0;  // Transform::lastPoseStamp() at the last Sync
};

}  // namespace engine
