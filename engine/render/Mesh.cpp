/*
 * Fills in mesh data on the CPU: bounds, normals, scaling blend shapes, the built-in solids and
 * terrain from a height array. The solids go through a small builder that appends vertices with
 * their normals and then orients triangles by those normals, so vertices must be added before the
 * faces that index them. Terrain goes the other way: its triangles are wound by hand and the
 * normals derived from them. Both paths end by computing the bounds, which are stored and do not
 * follow later vertex edits.
 */
#include "engine/render/Mesh.h"

#include <array>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// An empty mesh gets default bounds, since the scan seeds both corners from vertex 0. The version
// is left unchanged.
void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = Bounds();
        return;
    }
    Vector3 mn = vertices[0], mx = vertices[0];
    for (const Vector3& v : vertices) {
        mn = Vector3::Min(mn, v);
        mx = Vector3::Max(mx, v);
    }
    bounds_.SetMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::zero());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // A triangle with an index past the vertex array is skipped whole, and the loop bound
        // drops one or two leftover indices at the end.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) continue;
        // The cross product's length is twice the triangle's area, so large faces pull a shared
        // normal harder than slivers do.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vector3& n : normals) n = n.normalized();
    MarkModified();
}

void Mesh::AddScaleBlendShape(std::string shapeName, Vector3 scale, Vector3 pivot) {
    BlendShape shape;
    shape.name = std::move(shapeName);
    shape.deltaVertices.reserve(vertices.size());
    for (const Vector3& v : vertices) {
        const Vector3 off = v - pivot;
        // Scaled position minus the current one, so later vertex edits do not update the delta.
        // With v.x = 3, pivot.x = 1 and scale.x = 0.5, off.x is 2 and the delta is 1 + 1 - 3 = -1:
        // full weight moves the vertex to x = 2.
        shape.deltaVertices.push_back(pivot + Vector3(off.x * scale.x, off.y * scale.y, off.z * scale.z) - v);
    }
    blendShapes.push_back(std::move(shape));
    MarkModified();
}

namespace {

constexpr float kPi = Mathf::PI;

// Appends positions, normals and uv in step, so one index addresses all three. It refers to the
// mesh without owning it.
struct Builder {
    Mesh& m;
    uint32_t Add(Vector3 p, Vector3 n, Vector2 t) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(t);
        return static_cast<uint32_t>(m.vertices.size() - 1);
    }
    // Adds the triangle with its front towards the side its vertex normals point to, so that the
    // generators need not track winding by hand.
    void Tri(uint32_t a, uint32_t b, uint32_t c) {
        if (a == b || b == c || a == c) return;
        Vector3 face = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
        // Catches triangles whose indices differ but whose corners coincide, such as half of each
        // quad touching a sphere's pole, where a whole ring collapses to a point.
        if (face.sqrMagnitude() < 1e-14f) return;
        Vector3 n = m.normals[a] + m.normals[b] + m.normals[c];
        // Swapping two corners reverses the face. The Quad primitive's first triangle 0, 1, 2 has
        // its cross product along +Z while its normals point to -Z, so it is stored as 0, 2, 1.
        if (Vector3::Dot(face, n) < 0) std::swap(b, c);
        m.triangles.insert(m.triangles.end(), {a, b, c});
    }
    // The corners must follow the outline, in either direction, because the split runs from a to
    // c.
    void QuadFace(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
};

void BuildBox(Builder& b) {
    const std::array<Vector3, 6> normals = {Vector3{1, 0, 0},  Vector3{-1, 0, 0}, Vector3{0, 1, 0},
                                            Vector3{0, -1, 0}, Vector3{0, 0, 1},  Vector3{0, 0, -1}};
    for (Vector3 n : normals) {
        // u must not be parallel to n, or the cross product would vanish; the Y faces therefore
        // take X.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3{1, 0, 0} : Vector3{0, 1, 0};
        Vector3 v = Vector3::Cross(n, u);
        Vector3 c = n * 0.5f;
        u = u * 0.5f;
        v = v * 0.5f;
        uint32_t i0 = b.Add(c - u - v, n, {0, 0});
        uint32_t i1 = b.Add(c + u - v, n, {1, 0});
        uint32_t i2 = b.Add(c + u + v, n, {1, 1});
        uint32_t i3 = b.Add(c - u + v, n, {0, 1});
        b.QuadFace(i0, i1, i2, i3);
    }
}

// Rings of a sphere of radius r from the north pole down; a capsule lifts the northern half by
// halfSpan and lowers the southern half, duplicating the equator so the wall gets flat normals.
void BuildSphereLike(Builder& b, float r, float halfSpan, int stacks, int slices) {
    std::vector<std::vector<uint32_t>> rings;
    auto ring = [&](float phi, float yOffset) {
        std::vector<uint32_t> idx;
        // One vertex more than slices: the last repeats the first position with u = 1, so the
        // texture does not run backwards across the final quad.
        for (int s = 0; s <= slices; ++s) {
            float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
            Vector3 n{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
            idx.push_back(b.Add(n * r + Vector3{0, yOffset, 0}, n,
                                {static_cast<float>(s) / static_cast<float>(slices), 1.0f - phi / kPi}));
        }
        rings.push_back(std::move(idx));
    };
    for (int i = 0; i <= stacks; ++i) {
        float phi = kPi * static_cast<float>(i) / static_cast<float>(stacks);
        bool north = i * 2 < stacks;
        // With 16 stacks the equator is i = 8. A capsule emits it twice, giving 18 rings against
        // the sphere's 17; an odd stack count would have no equator ring to duplicate.
        if (halfSpan > 0 && i * 2 == stacks) {
            ring(phi, halfSpan);
            ring(phi, -halfSpan);
            continue;
        }
        ring(phi, halfSpan > 0 ? (north ? halfSpan : -halfSpan) : 0.0f);
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i)
        for (int s = 0; s < slices; ++s)
            b.QuadFace(rings[i][s], rings[i][s + 1], rings[i + 1][s + 1], rings[i + 1][s]);
}

void BuildCylinder(Builder& b, float radius, float yBottom, float yTop, float topRadius, int slices) {
    float height = yTop - yBottom;
    // Tilts the wall normal upwards as the radius shrinks: 0 for the cylinder, 0.5 / 1 = 0.5 for
    // the cone. yTop must differ from yBottom.
    float slope = (radius - topRadius) / height;
    std::vector<uint32_t> bottom, top;
    for (int s = 0; s <= slices; ++s) {
        float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
        float c = std::cos(theta), sn = std::sin(theta);
        Vector3 n = Vector3{c, slope, sn}.normalized();
        float u = static_cast<float>(s) / static_cast<float>(slices);
        bottom.push_back(b.Add({c * radius, yBottom, sn * radius}, n, {u, 0}));
        top.push_back(b.Add({c * topRadius, yTop, sn * topRadius}, n, {u, 1}));
    }
    for (int s = 0; s < slices; ++s) {
        if (topRadius > 0) {
            b.QuadFace(bottom[s], bottom[s + 1], top[s + 1], top[s]);
        } else {
            // At an apex top[s] and top[s + 1] coincide, so one triangle fills the slice. The apex
            // vertices stay separate to carry a normal per column.
            b.Tri(bottom[s], bottom[s + 1], top[s]);
        }
    }
    // Caps add their own rim vertices because the wall's carry sideways normals; a zero radius, as
    // at the cone's tip, adds nothing.
    auto cap = [&](float y, float r, Vector3 n) {
        if (r <= 0) return;
        uint32_t centre = b.Add({0, y, 0}, n, {0.5f, 0.5f});
        std::vector<uint32_t> rim;
        for (int s = 0; s <= slices; ++s) {
            float theta = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
            float c = std::cos(theta), sn = std::sin(theta);
            rim.push_back(b.Add({c * r, y, sn * r}, n, {0.5f + c * 0.5f, 0.5f + sn * 0.5f}));
        }
        for (int s = 0; s < slices; ++s) b.Tri(centre, rim[s], rim[s + 1]);
    };
    cap(yBottom, radius, {0, -1, 0});
    cap(yTop, topRadius, {0, 1, 0});
}

void BuildGrid(Builder& b, Vector2 size, int cells, Vector3 origin) {
    std::vector<uint32_t> idx;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells);
            float v = static_cast<float>(z) / static_cast<float>(cells);
            idx.push_back(b.Add(origin + Vector3{u * size.x, 0, v * size.y}, {0, 1, 0}, {u, v}));
        }
    int row = cells + 1;
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            b.QuadFace(idx[z * row + x], idx[z * row + x + 1], idx[(z + 1) * row + x + 1],
                       idx[(z + 1) * row + x]);
}

}  // namespace

std::shared_ptr<Mesh> Mesh::CreatePrimitive(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>();
    Builder b{*mesh};
    switch (type) {
        case PrimitiveType::Box:
            mesh->name = "Box";
            BuildBox(b);
            break;
        case PrimitiveType::Sphere:
            mesh->name = "Sphere";
            BuildSphereLike(b, 0.5f, 0.0f, 16, 24);
            break;
        case PrimitiveType::Capsule:
            mesh->name = "Capsule";
            BuildSphereLike(b, 0.5f, 0.5f, 16, 24);
            break;
        case PrimitiveType::Cylinder:
            mesh->name = "Cylinder";
            BuildCylinder(b, 0.5f, -1.0f, 1.0f, 0.5f, 24);
            break;
        case PrimitiveType::Cone:
            mesh->name = "Cone";
            BuildCylinder(b, 0.5f, -0.5f, 0.5f, 0.0f, 24);
            break;
        case PrimitiveType::Plane:
            mesh->name = "Plane";
            BuildGrid(b, {10, 10}, 10, {-5, 0, -5});
            break;
        case PrimitiveType::Quad: {
            mesh->name = "Quad";
            Vector3 n{0, 0, -1};
            uint32_t i0 = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
            uint32_t i1 = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
            uint32_t i2 = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
            uint32_t i3 = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
            b.QuadFace(i0, i1, i2, i3);
            break;
        }
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
    // One slot per PrimitiveType, indexed by its value, so a new enumerator needs a larger array.
    // A slot is filled on first request and then reused.
    static std::array<std::shared_ptr<const Mesh>, 7> cache;
    auto& slot = cache[static_cast<size_t>(type)];
    if (!slot) slot = CreatePrimitive(type);
    return slot;
}

std::shared_ptr<Mesh> Mesh::Heightfield(const std::vector<float>& heights, int resolutionX,
                                        int resolutionZ, Vector2 size) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Terrain";
    // Bad input gives an empty mesh, not null. Two samples per axis also keep the divisions by
    // resolution - 1 below defined; surplus heights are ignored.
    if (resolutionX < 2 || resolutionZ < 2 ||
        heights.size() < static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ)) {
        Log::Warning("[Mesh] heightfield needs at least 2 x 2 samples and one height per sample");
        return mesh;
    }
    for (int z = 0; z < resolutionZ; ++z)
        for (int x = 0; x < resolutionX; ++x) {
            // Dividing by resolution - 1 puts the last sample on the far edge: 5 samples over a
            // size of 8 land at 0, 2, 4, 6 and 8.
            float u = static_cast<float>(x) / static_cast<float>(resolutionX - 1);
            float v = static_cast<float>(z) / static_cast<float>(resolutionZ - 1);
            mesh->vertices.push_back({u * size.x, heights[static_cast<size_t>(z) * resolutionX + x],
                                      v * size.y});
            mesh->uv.push_back({u, v});
        }
    for (int z = 0; z + 1 < resolutionZ; ++z)
        for (int x = 0; x + 1 < resolutionX; ++x) {
            uint32_t a = static_cast<uint32_t>(z * resolutionX + x), b = a + 1;
            uint32_t c = a + static_cast<uint32_t>(resolutionX), d = c + 1;
            // Cross(d - a, b - a) points up for x right and z forward: fronts face the sky.
            mesh->triangles.insert(mesh->triangles.end(), {a, d, b, a, c, d});
        }
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
