#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

enum class PrimitiveType {
    Box,       // 1 x 1 x 1, centred
    Sphere,    // diameter 1
    Capsule,   // height 2, radius 0.5, along Y
    Cylinder,  // height 2, diameter 1, along Y
    Cone,      // height 1 from its base at y = -0.5, base diameter 1
    Plane,     // 10 x 10 in XZ, facing +Y
    Quad,      // 1 x 1 in XY, facing -Z
};

// A shape the mesh can blend towards: one position delta per vertex, added at a renderer's weight
// (0..100, 100 the full delta).
struct BlendShape {
    std::string name;
    std::vector<Vector3> deltaVertices;
};

// Triangles in the engine's left-handed space. A triangle's front is the side from which its
// corners run clockwise: Cross(b - a, c - a) points out of the front.
class Mesh {
public:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    std::vector<BlendShape> blendShapes;

    Bounds bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    // Adds a shape that is the mesh scaled by `scale` about `pivot` (both in the mesh's own space):
    // a rope scaled to nothing about its knot, ice shrunk about its core.
    void AddScaleBlendShape(std::string shapeName, Vector3 scale, Vector3 pivot);
    // Renderers re-upload a mesh when its version changes; call after editing the arrays.
    void MarkModified() { ++version_; }
    unsigned version() const { return version_; }

    // Shared, immutable meshes of the built-in shapes.
    static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
    static std::shared_ptr<Mesh> CreatePrimitive(PrimitiveType type);
    // A terrain surface: heights row by row (x fastest, then z), resolutionX * resolutionZ samples
    // spread over size.x by size.z starting at the origin; height values are in world units.
    static std::shared_ptr<Mesh> Heightfield(const std::vector<float>& heights, int resolutionX,
                                             int resolutionZ, Vector2 size);

private:
    Bounds bounds_;
    unsigned version_ = 1;
};

}  // namespace engine
