#include "engine/render/Terrain.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// How far below a tile's lowest sample its skirts reach: only needs to be strictly below anything
// a neighbour draws on the shared edge, which never goes under the edge's own samples.
constexpr float kSkirtMargin = 0.5f;
// A tile goes coarser only this factor past its level's threshold.
constexpr float kCoarserPast = 1.1f;
// Grids up to this many samples (257 x 257, about 2 MB of vertices) start at their full grid.
constexpr size_t kFullAtStart = 257 * 257;

// The samples a level keeps along one side of a tile: every step-th, and always the last, so that
// a tile whose side is not a multiple of the step still meets its neighbour's corner.
std::vector<int> Samples(int first, int quads, int step) {
    std::vector<int> out;
    for (int i = 0; i < quads; i += step) out.push_back(first + i);
    out.push_back(first + quads);
    return out;
}
}  // namespace

Vector3 Terrain::Position(int x, int z) const {
    // The same expressions as Mesh::Heightfield, so that level 0 lands on the same floats.
    float u = static_cast<float>(x) / static_cast<float>(resX_ - 1);
    float v = static_cast<float>(z) / static_cast<float>(resZ_ - 1);
    return {u * size_.x, Height(x, z), v * size_.y};
}

Vector3 Terrain::Normal(int x, int z) const {
    // Each cell (a at its low corner, b +x, c +z, d both) is split into (a, d, b) and (a, c, d);
    // a sample gathers the face normals of the triangles that touch it, cell by cell in the order
    // the whole grid's mesh visits them, so the sum rounds the same way.
    Vector3 n = Vector3::zero();
    auto cell = [&](int cx, int cz, bool first, bool second) {
        if (cx < 0 || cz < 0 || cx + 1 >= resX_ || cz + 1 >= resZ_) return;
        Vector3 a = Position(cx, cz), b = Position(cx + 1, cz), c = Position(cx, cz + 1),
                d = Position(cx + 1, cz + 1);
        if (first) n += Vector3::Cross(d - a, b - a);
        if (second) n += Vector3::Cross(c - a, d - a);
    };
    cell(x - 1, z - 1, true, true);  // the sample is d
    cell(x, z - 1, false, true);     // c
    cell(x - 1, z, true, false);     // b
    cell(x, z, true, true);          // a
    return n.normalized();
}

void Terrain::SetHeights(std::vector<float> heights, int resolutionX, int resolutionZ, Vector2 size, int tileQuads) {
    for (Tile& t : tiles_)
        if (t.renderer) gameObject()->world().DestroyImmediate(t.renderer->gameObject());
    tiles_.clear();
    tileLayer_ = -1;
    tilesX_ = tilesZ_ = 0;
    if (resolutionX < 2 || resolutionZ < 2 ||
        heights.size() < static_cast<size_t>(resolutionX) * static_cast<size_t>(resolutionZ)) {
        Log::Warning("[Terrain] " + gameObject()->name + " needs at least 2 x 2 samples and one height per sample");
        heights_.clear();
        resX_ = resZ_ = 0;
        return;
    }
    int quads = 4;
    while (quads < tileQuads && quads < (1 << 12)) quads *= 2;
    if (quads != tileQuads) Log::Warning("[Terrain] tile size " + std::to_string(tileQuads) + " is not a power of two of 4 or more; using " + std::to_string(quads));
    heights_ = std::move(heights);
    resX_ = resolutionX;
    resZ_ = resolutionZ;
    size_ = size;
    tileQuads_ = quads;
    maxLevel_ = 0;
    while ((tileQuads_ >> (maxLevel_ + 1)) >= 4) ++maxLevel_;
    tilesX_ = (resX_ - 1 + tileQuads_ - 1) / tileQuads_;
    tilesZ_ = (resZ_ - 1 + tileQuads_ - 1) / tileQuads_;
    tiles_.resize(static_cast<size_t>(tilesX_) * tilesZ_);
    for (int tz = 0; tz < tilesZ_; ++tz)
        for (int tx = 0; tx < tilesX_; ++tx) {
            Tile& t = tiles_[static_cast<size_t>(tz) * tilesX_ + tx];
            t.x0 = tx * tileQuads_;
            t.z0 = tz * tileQuads_;
            t.quadsX = std::min(tileQuads_, resX_ - 1 - t.x0);
            t.quadsZ = std::min(tileQuads_, resZ_ - 1 - t.z0);
            // Skirts only where another tile meets this one: the outer rim has no neighbour to
            // part from, and a skirt there would show from outside.
            t.skirtSides = (tx > 0 ? 1 : 0) | (tx + 1 < tilesX_ ? 2 : 0) | (tz > 0 ? 4 : 0) | (tz + 1 < tilesZ_ ? 8 : 0);
            t.minY = t.maxY = Height(t.x0, t.z0);
            for (int z = t.z0; z <= t.z0 + t.quadsZ; ++z)
                for (int x = t.x0; x <= t.x0 + t.quadsX; ++x) {
                    t.minY = std::min(t.minY, Height(x, z));
                    t.maxY = std::max(t.maxY, Height(x, z));
                }
            t.meshes.resize(static_cast<size_t>(maxLevel_) + 1);
            auto* go = GameObject::Create("Tile " + std::to_string(tx) + "_" + std::to_string(tz), gameObject()->world());
            go->transform()->SetParent(transform(), false);
            go->SetLayer(gameObject()->layer());
            t.renderer = go->AddComponent<MeshRenderer>();
            t.renderer->SetSharedMaterial(material_);
            t.renderer->SetEnabled(isActiveAndEnabled());
            // A large location starts at its coarsest until a viewer is known: its full grid at
            // once could be hundreds of megabytes. A small one starts as it will be seen.
            SetLevel(t, lodDistance_ > 0 && static_cast<size_t>(resX_) * resZ_ > kFullAtStart ? maxLevel_ : 0);
        }
}

void Terrain::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    for (Tile& t : tiles_) t.renderer->SetSharedMaterial(material_);
}

int Terrain::TileLevel(int tileX, int tileZ) const {
    if (tileX < 0 || tileZ < 0 || tileX >= tilesX_ || tileZ >= tilesZ_) return -1;
    return tiles_[static_cast<size_t>(tileZ) * tilesX_ + tileX].level;
}

MeshRenderer* Terrain::TileRenderer(int tileX, int tileZ) const {
    if (tileX < 0 || tileZ < 0 || tileX >= tilesX_ || tileZ >= tilesZ_) return nullptr;
    return tiles_[static_cast<size_t>(tileZ) * tilesX_ + tileX].renderer;
}

int Terrain::LevelForDistance(float distance) const {
    if (lodDistance_ <= 0 || distance < lodDistance_) return 0;
    int level = 1;
    float reach = lodDistance_ * 2;
    while (level < maxLevel_ && distance >= reach) {
        ++level;
        reach *= 2;
    }
    return std::min(level, maxLevel_);
}

void Terrain::SetLevel(Tile& t, int level) {
    if (t.level == level) return;
    auto& mesh = t.meshes[static_cast<size_t>(level)];
    if (!mesh) mesh = BuildTileMesh(t.x0, t.z0, t.quadsX, t.quadsZ, level, t.skirtSides, t.minY - kSkirtMargin);
    t.renderer->SetMesh(mesh);
    t.level = level;
}

void Terrain::UpdateLevels(Vector3 viewerWorld) {
    if (tiles_.empty()) return;
    const Vector3 p = transform()->InverseTransformPoint(viewerWorld);
    const float cellX = size_.x / static_cast<float>(resX_ - 1), cellZ = size_.y / static_cast<float>(resZ_ - 1);
    for (Tile& t : tiles_) {
        // Distance to the tile's box: the tile under the viewer is always at level 0.
        float x0 = static_cast<float>(t.x0) * cellX, x1 = static_cast<float>(t.x0 + t.quadsX) * cellX;
        float z0 = static_cast<float>(t.z0) * cellZ, z1 = static_cast<float>(t.z0 + t.quadsZ) * cellZ;
        float dx = std::max({x0 - p.x, 0.0f, p.x - x1});
        float dy = std::max({t.minY - p.y, 0.0f, p.y - t.maxY});
        float dz = std::max({z0 - p.z, 0.0f, p.z - z1});
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        int level = LevelForDistance(d);
        // Coarser only a tenth past the threshold, finer as soon as it is crossed, so that a
        // viewer standing on a threshold (a bobbing head) does not make a tile flicker.
        if (t.level >= 0 && level > t.level) level = std::max(t.level, LevelForDistance(d / kCoarserPast));
        SetLevel(t, level);
    }
}

void Terrain::OnEnable() {
    for (Tile& t : tiles_) t.renderer->SetEnabled(true);
}

void Terrain::OnDisable() {
    for (Tile& t : tiles_) t.renderer->SetEnabled(false);
}

void Terrain::LateUpdate() {
    if (tiles_.empty()) return;
    // A scene file sets the object's layer after the prefab made the tiles: cameras' culling
    // masks must see the ground on the layer it was given.
    const int layer = gameObject()->layer();
    if (layer != tileLayer_) {
        tileLayer_ = layer;
        for (Tile& t : tiles_) t.renderer->gameObject()->SetLayer(layer);
    }
    if (lodDistance_ <= 0) {
        for (Tile& t : tiles_) SetLevel(t, 0);
        return;
    }
    // The terrain's own World's camera: another World may be the current one.
    if (Camera* cam = Camera::MainOf(gameObject()->world())) UpdateLevels(cam->transform()->position());
}

std::shared_ptr<Mesh> Terrain::BuildTileMesh(int x0, int z0, int quadsX, int quadsZ, int level, int skirtSides,
                                             float skirtBottom) const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Terrain";
    const int step = 1 << std::max(0, level);
    const std::vector<int> xs = Samples(x0, quadsX, step), zs = Samples(z0, quadsZ, step);
    const auto nx = static_cast<uint32_t>(xs.size()), nz = static_cast<uint32_t>(zs.size());
    mesh->vertices.reserve(static_cast<size_t>(nx) * nz + 2 * (nx + nz));
    auto add = [&](int x, int z, float y) {
        Vector3 p = Position(x, z);
        mesh->vertices.push_back({p.x, y, p.z});
        mesh->normals.push_back(Normal(x, z));
        mesh->uv.push_back({static_cast<float>(x) / static_cast<float>(resX_ - 1),
                            static_cast<float>(z) / static_cast<float>(resZ_ - 1)});
        return static_cast<uint32_t>(mesh->vertices.size() - 1);
    };
    for (int z : zs)
        for (int x : xs) add(x, z, Height(x, z));
    for (uint32_t j = 0; j + 1 < nz; ++j)
        for (uint32_t i = 0; i + 1 < nx; ++i) {
            uint32_t a = j * nx + i, b = a + 1, c = a + nx, d = c + 1;
            // As Mesh::Heightfield: fronts face the sky.
            mesh->triangles.insert(mesh->triangles.end(), {a, d, b, a, c, d});
        }
    // A skirt is a wall from the edge's samples straight down, its front facing out of the tile
    // (towards the neighbour, whose side of a crack is the one seen); it keeps the edge's normals
    // so it shades like the ground it stands in for.
    auto skirt = [&](bool alongX, uint32_t fixed, bool outwardPositive) {
        const uint32_t n = alongX ? nx : nz;
        std::vector<uint32_t> top(n), bottom(n);
        for (uint32_t k = 0; k < n; ++k) {
            uint32_t idx = alongX ? fixed * nx + k : k * nx + fixed;
            top[k] = idx;
            int x = alongX ? xs[k] : xs[fixed], z = alongX ? zs[fixed] : zs[k];
            bottom[k] = add(x, z, skirtBottom);
        }
        for (uint32_t k = 0; k + 1 < n; ++k) {
            uint32_t t0 = top[k], t1 = top[k + 1], b0 = bottom[k], b1 = bottom[k + 1];
            // Front is where Cross(b - a, c - a) points. Along +x with the outside at -z: t0, t1,
            // b1 gives Cross(+x, -y) = -z. The other cases flip it.
            bool flip = alongX ? outwardPositive : !outwardPositive;
            if (!flip)
                mesh->triangles.insert(mesh->triangles.end(), {t0, t1, b1, t0, b1, b0});
            else
                mesh->triangles.insert(mesh->triangles.end(), {t0, b1, t1, t0, b0, b1});
        }
    };
    if (skirtSides & 4) skirt(true, 0, false);        // -z side
    if (skirtSides & 8) skirt(true, nz - 1, true);    // +z side
    if (skirtSides & 1) skirt(false, 0, false);       // -x side
    if (skirtSides & 2) skirt(false, nx - 1, true);   // +x side
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace engine
