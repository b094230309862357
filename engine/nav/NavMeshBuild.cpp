/*
 * Turns a scene's static colliders into a Detour navmesh, or loads one from a cache file.
 * Colliders become world-space triangles with an area each; these are sorted into tile columns,
 * voxelised and eroded by Recast into layers, and the layers go into a tile cache that makes the
 * mesh tiles. The layers stay with the mesh because carving rebuilds tiles from them.
 * CollectNavGeometry has to run first, since the cache key and the build both take its result.
 * RunNavBuild then tries the cache, builds if that fails, and hands problems back as messages
 * instead of logging them.
 */
#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavInternal.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// ---------------------------------------------------------------------------------------------
// Recast's helpers for the tile cache.

dtStatus NavPassCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                     const int maxCompressedSize, int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus NavPassCompressor::decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                                       const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

NavLinearAlloc::NavLinearAlloc(size_t cap) : buffer(static_cast<unsigned char*>(dtAlloc(cap, DT_ALLOC_PERM))), capacity(cap) {}
NavLinearAlloc::~NavLinearAlloc() { dtFree(buffer); }

void NavLinearAlloc::reset() {
    // A rebuild that ran out grows the buffer once, before the next one starts.
    if (high > capacity) {
        dtFree(buffer);
        // Half as much again as the peak leaves room for later tiles: a peak of 1,100,000 bytes
        // gives 1,650,000. Nothing is copied over, since a reset drops all earlier allocations
        // anyway.
        capacity = high + high / 2;
        buffer = static_cast<unsigned char*>(dtAlloc(capacity, DT_ALLOC_PERM));
    }
    top = 0;
    high = 0;
}

void* NavLinearAlloc::alloc(const size_t size) {
    // Sizes round up so that every offset in the buffer is a multiple of 16: 20 becomes 32, and 32
    // stays 32.
    const size_t aligned = (size + 15) & ~size_t(15);
    // The peak also counts a request that does not fit; that is how reset() learns the buffer was
    // too small.
    high = std::max(high, top + aligned);
    if (!buffer || top + aligned > capacity) return nullptr;
    void* p = buffer + top;
    top += aligned;
    return p;
}

void NavMeshProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    // Recast areas 1 to 16 become indices 0 to 15; 0 and anything higher fall back to index 0.
    // Area 3, say, becomes index 2 with flag 1 << 2 = 4.
    for (int i = 0; i < params->polyCount; ++i) {
        const int area = polyAreas[i] > 0 && polyAreas[i] <= NavMesh::MaxAreas ? polyAreas[i] - 1 : 0;
        polyAreas[i] = static_cast<unsigned char>(area);
        polyFlags[i] = static_cast<unsigned short>(1u << area);
    }
}

NavMeshData::NavMeshData() = default;

NavMeshData::~NavMeshData() {
    // The query points into the mesh, and the tile cache into the alloc, compressor and process
    // members. Those are destroyed after this body, so they outlive the cache.
    dtFreeNavMeshQuery(query);
    dtFreeTileCache(tileCache);
    dtFreeNavMesh(mesh);
}

std::uint64_t NavHash(const void* data, size_t size, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        // XOR before multiply is the FNV-1a order. Passing an earlier result as h carries the hash
        // on, so hashing A and then B gives the same value as hashing A and B joined; size 0
        // returns h unchanged.
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// ---------------------------------------------------------------------------------------------
// Geometry.

namespace {

// Collects one collider's triangles into the shared NavGeometry. Begin() notes where the shape's
// vertices start, so the shape can number its own from 0 and Tri() adds the offset. Begin()
// therefore has to come before the first Vertex() of a shape. One area is pushed per triangle,
// which is what triangleCount() counts.
struct Sink {
    NavGeometry& g;
    const Transform* t;
    unsigned char area;
    bool mirrored;
    int base = 0;
    void Begin() { base = static_cast<int>(g.verts.size() / 3); }
    void Vertex(Vector3 local) {
        const Vector3 w = t->TransformPoint(local);
        g.verts.push_back(w.x);
        g.verts.push_back(w.y);
        g.verts.push_back(w.z);
    }
    void Tri(int a, int b, int c) {
        // A mirroring scale turns every triangle over; swapping two corners turns it back.
        if (mirrored) std::swap(b, c);
        g.tris.push_back(base + a);
        g.tris.push_back(base + b);
        g.tris.push_back(base + c);
        g.areas.push_back(area);
    }
};

void AddBox(Sink& s, Vector3 center, Vector3 size) {
    s.Begin();
    const Vector3 h = size * 0.5f;
    // Each face as a quad whose triangles turn so that Cross(b - a, c - a) points out.
    for (int axis = 0; axis < 3; ++axis) {
        for (int sign = -1; sign <= 1; sign += 2) {
            Vector3 n, u, v;
            n[axis] = static_cast<float>(sign);
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            // Swapping u and v reverses their cross product, so the face on the negative side also
            // points outwards.
            if (sign < 0) std::swap(u, v);
            const int first = static_cast<int>(s.g.verts.size() / 3) - s.base;
            const Vector3 c = center + Vector3::Scale(n, h);
            const Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
            s.Vertex(c - hu - hv);
            s.Vertex(c + hu - hv);
            s.Vertex(c - hu + hv);
            s.Vertex(c + hu + hv);
            s.Tri(first, first + 1, first + 2);
            s.Tri(first + 1, first + 3, first + 2);
        }
    }
}

// A capsule along `axis` (a sphere when halfLength is 0): rings from one pole to the other.
void AddCapsule(Sink& s, Vector3 center, float radius, float halfLength, int axis) {
    constexpr int kSides = 12, kCapRings = 3;
    s.Begin();
    auto place = [&](float along, float ringRadius, float angle) {
        // Local frame: `along` on the axis, the ring in the other two axes (in an order that keeps
        // the triangles facing out).
        Vector3 p;
        p[axis] = along;
        p[(axis + 2) % 3] = ringRadius * std::cos(angle);
        p[(axis + 1) % 3] = ringRadius * std::sin(angle);
        return center + p;
    };
    std::vector<std::pair<float, float>> rings;  // (along, ring radius), bottom to top
    for (int i = 1; i <= kCapRings; ++i) {
        // The poles are left out of the rings: with 3 cap rings the angles are -67.5, -45 and
        // -22.5 degrees, and the equator follows as its own ring.
        const float a = -static_cast<float>(M_PI) / 2 + static_cast<float>(M_PI) / 2 * i / (kCapRings + 1);
        rings.push_back({-halfLength + radius * std::sin(a), radius * std::cos(a)});
    }
    rings.push_back({-halfLength, radius});
    // A capsule needs a second equator where the straight part ends. For a sphere it would
    // coincide with the first, so a sphere has 7 rings and a capsule 8.
    if (halfLength > 0) rings.push_back({halfLength, radius});
    for (int i = kCapRings; i >= 1; --i) {
        const float a = static_cast<float>(M_PI) / 2 - static_cast<float>(M_PI) / 2 * i / (kCapRings + 1);
        rings.push_back({halfLength + radius * std::sin(a), radius * std::cos(a)});
    }
    const int ringCount = static_cast<int>(rings.size());
    s.Vertex(place(-halfLength - radius, 0, 0));  // bottom pole: 0
    for (auto [along, r] : rings)
        for (int j = 0; j < kSides; ++j) s.Vertex(place(along, r, 2 * static_cast<float>(M_PI) * j / kSides));
    s.Vertex(place(halfLength + radius, 0, 0));  // top pole
    // Vertex 0 is the bottom pole and the rings follow with 12 vertices each, so a sphere's top
    // pole is 1 + 7 * 12 = 85.
    const int top = 1 + ringCount * kSides;
    auto at = [&](int ring, int j) { return 1 + ring * kSides + (j % kSides); };
    for (int j = 0; j < kSides; ++j) s.Tri(0, at(0, j + 1), at(0, j));
    for (int i = 0; i + 1 < ringCount; ++i)
        for (int j = 0; j < kSides; ++j) {
            s.Tri(at(i, j), at(i + 1, j), at(i, j + 1));
            s.Tri(at(i, j + 1), at(i + 1, j), at(i + 1, j + 1));
        }
    for (int j = 0; j < kSides; ++j) s.Tri(top, at(ringCount - 1, j), at(ringCount - 1, j + 1));
}

void AddMesh(Sink& s, const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    s.Begin();
    for (const Vector3& v : vertices) s.Vertex(v);
    const int n = static_cast<int>(vertices.size());
    // Leftover indices that make no full triangle are ignored, and a triangle naming a vertex that
    // is not there is dropped, as BuildLayers looks vertices up by these indices directly.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        s.Tri(a, b, c);
    }
}

void AddTerrain(Sink& s, const TerrainCollider& t) {
    const int rx = t.resolutionX(), rz = t.resolutionZ();
    const auto& h = t.heights();
    if (rx < 2 || rz < 2 || h.size() < static_cast<size_t>(rx) * rz) return;
    s.Begin();
    // Samples are stored row by row along x. The first lies at 0 and the last at the full size: 5
    // samples over 100 m stand at 0, 25, 50, 75 and 100.
    for (int z = 0; z < rz; ++z)
        for (int x = 0; x < rx; ++x)
            s.Vertex({t.sizeX() * x / (rx - 1), h[static_cast<size_t>(z) * rx + x], t.sizeZ() * z / (rz - 1)});
    for (int z = 0; z + 1 < rz; ++z)
        for (int x = 0; x + 1 < rx; ++x) {
            const int p00 = z * rx + x, p10 = p00 + 1, p01 = p00 + rx, p11 = p01 + 1;
            s.Tri(p00, p01, p10);
            s.Tri(p10, p01, p11);
        }
}

}  // namespace

// Adds each active, non-trigger collider of the scene by its concrete type; a collider of any
// other type adds nothing. This step reads live game objects, unlike RunNavBuild, which works from
// the finished result and so can run on a worker.
NavGeometry CollectNavGeometry(World& world, int sceneHandle) {
    NavGeometry g;
    const auto& areaTable = NavMesh::Areas();
    for (Collider* c : world.FindObjectsOfType<Collider>()) {
        GameObject* go = c->gameObject();
        if (!c->isActiveAndEnabled() || c->isTrigger() || go->sceneHandle() != sceneHandle) continue;
        // Bodies move; an obstacle stands for its object and carves instead.
        if (c->attachedRigidbody() || c->GetComponentInParent<NavMeshObstacle>()) continue;
        int area = 0;
        if (auto* m = c->GetComponentInParent<NavMeshModifier>()) {
            if (m->ignoreFromBuild()) continue;
            area = m->area() < static_cast<int>(areaTable.size()) ? m->area() : 0;
        }
        const bool walkable = area < static_cast<int>(areaTable.size()) ? areaTable[area].walkable : true;
        const Transform* t = go->transform();
        const Vector3 sc = t->lossyScale();
        // Areas are stored one higher because 0 is Recast's null area. Surfaces that may not be
        // walked still go in with 0, so they take up space and block what is under them. Three
        // scale factors with a negative product mirror the shape: (-1, 1, 1) does, while (-1, -1,
        // 1) is only a half turn.
        Sink s{g, t, static_cast<unsigned char>(walkable ? area + 1 : RC_NULL_AREA), sc.x * sc.y * sc.z < 0};
        if (auto* b = dynamic_cast<BoxCollider*>(c)) {
            AddBox(s, b->center(), b->size());
        } else if (auto* sp = dynamic_cast<SphereCollider*>(c)) {
            AddCapsule(s, sp->center(), sp->radius(), 0, 1);
        } else if (auto* cap = dynamic_cast<CapsuleCollider*>(c)) {
            // Half the straight part between the caps: height 2 and radius 0.5 give 0.5. A height
            // below the diameter gives 0, which makes it a sphere.
            AddCapsule(s, cap->center(), cap->radius(), std::max(0.0f, cap->height() / 2 - cap->radius()), cap->direction());
        } else if (auto* mesh = dynamic_cast<MeshCollider*>(c)) {
            AddMesh(s, mesh->vertices(), mesh->triangles());
        } else if (auto* terrain = dynamic_cast<TerrainCollider*>(c)) {
            AddTerrain(s, *terrain);
        }
    }
    // rcCalcBounds starts from the first vertex, so it must not be given an empty list.
    if (!g.verts.empty()) {
        rcCalcBounds(g.verts.data(), static_cast<int>(g.verts.size() / 3), g.bmin, g.bmax);
    }
    return g;
}

std::uint64_t NavCacheKey(const std::filesystem::path& sceneFile, const NavGeometry& g, const NavMeshBuildSettings& s) {
    // Bump when the build or the file layout changes: old caches are then rebuilt.
    constexpr std::uint32_t kBuildVersion = 2;
    // The hash is chained, so the order of the steps is part of the key. maxAgents and the area
    // costs stay out because the mesh does not depend on them; an area's walkable flag comes in
    // through g.areas.
    std::uint64_t h = NavHash(&kBuildVersion, sizeof kBuildVersion);
    std::error_code ec;
    if (!sceneFile.empty() && std::filesystem::is_regular_file(sceneFile, ec)) {
        std::ifstream in(sceneFile, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        h = NavHash(bytes.data(), bytes.size(), h);
    }
    // The ground's shape also comes from code (terrain noise, primitive meshes): a change there
    // must not leave a stale mesh behind an unchanged scene file.
    h = NavHash(g.verts.data(), g.verts.size() * sizeof(float), h);
    h = NavHash(g.tris.data(), g.tris.size() * sizeof(int), h);
    h = NavHash(g.areas.data(), g.areas.size(), h);
    const float fs[] = {s.agentRadius, s.agentHeight, s.agentClimb, s.agentSlope, s.cellSize, s.cellHeight};
    const int is[] = {s.tileSize, s.maxObstacles};
    h = NavHash(fs, sizeof fs, h);
    return NavHash(is, sizeof is, h);
}

// ---------------------------------------------------------------------------------------------
// Building.

namespace {

constexpr char kMagic[8] = {'K', 'V', 'N', 'A', 'V', 'C', '2', '\0'};
constexpr int kMaxLayers = 32;
constexpr int kExpectedLayersPerTile = 4;

using Blob = std::vector<unsigned char>;

struct Grid {
    int tw = 0, th = 0;
    float tileWorld = 0;
};

Grid TileGrid(const NavGeometry& g, const NavMeshBuildSettings& s) {
    int gw = 0, gh = 0;
    rcCalcGridSize(g.bmin, g.bmax, s.cellSize, &gw, &gh);
    Grid grid;
    // Rounded up so that a part tile at the far side still gets a column. With the default
    // settings a 50 m side is 200 cells, and (200 + 63) / 64 gives 4 columns of 16 m.
    grid.tw = (gw + s.tileSize - 1) / s.tileSize;
    grid.th = (gh + s.tileSize - 1) / s.tileSize;
    grid.tileWorld = s.tileSize * s.cellSize;
    return grid;
}

rcConfig TileConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentSlope;
    // Metres become voxels, rounded to the cautious side: height and radius up, climb down. The
    // defaults give 10 for height, 2 for climb and 2 for radius; a radius of 0.6 m would take 3
    // cells and keep 0.75 m from walls.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.tileSize = s.tileSize;
    // The border takes in neighbouring geometry so that erosion and the ledge filter see across
    // the tile's edge; without it a gap would open along the seams. With a radius of 2 cells it is
    // 5, so a 64-cell tile is voxelised as 74 by 74.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    return cfg;
}

// The layers of one tile column, appended to `out`.
bool BuildTile(rcContext& ctx, const NavGeometry& g, const std::vector<int>& tileTris, const NavMeshBuildSettings& s,
               const Grid& grid, int tx, int ty, NavPassCompressor& comp, std::vector<Blob>& out) {
    rcConfig cfg = TileConfig(s);
    // Only x and z are narrowed to the tile below. The height range stays that of the whole scene,
    // so voxel heights in every tile count from the same floor.
    rcVcopy(cfg.bmin, g.bmin);
    rcVcopy(cfg.bmax, g.bmax);
    cfg.bmin[0] = g.bmin[0] + tx * grid.tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmin[2] = g.bmin[2] + ty * grid.tileWorld - cfg.borderSize * cfg.cs;
    cfg.bmax[0] = g.bmin[0] + (tx + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;
    cfg.bmax[2] = g.bmin[2] + (ty + 1) * grid.tileWorld + cfg.borderSize * cfg.cs;

    struct Freer {
        rcHeightfield* hf = nullptr;
        rcCompactHeightfield* chf = nullptr;
        rcHeightfieldLayerSet* lset = nullptr;
        ~Freer() {
            rcFreeHeightField(hf);
            rcFreeCompactHeightfield(chf);
            rcFreeHeightfieldLayerSet(lset);
        }
    } f;
    f.hf = rcAllocHeightfield();
    if (!f.hf || !rcCreateHeightfield(&ctx, *f.hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return false;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(tileTris.size() * 3);
    areas.reserve(tileTris.size());
    for (int t : tileTris) {
        tris.insert(tris.end(), g.tris.begin() + t * 3, g.tris.begin() + t * 3 + 3);
        areas.push_back(g.areas[t]);
    }
    const int nt = static_cast<int>(areas.size());
    // The climb height is also the merge threshold: where two span tops lie that close, the higher
    // area number wins, so a walkable surface is not lost to an unwalkable one at the same height.
    if (nt > 0 && !rcRasterizeTriangles(&ctx, g.verts.data(), static_cast<int>(g.verts.size() / 3), tris.data(),
                                        areas.data(), nt, *f.hf, cfg.walkableClimb))
        return false;
    // The filters change span areas, so they run before the compact heightfield, which takes over
    // walkable spans only. The first lets a low kerb within climb height be stepped on, the second
    // drops spans beside a ledge, the third those without standing room.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *f.hf);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *f.hf);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *f.hf);
    f.chf = rcAllocCompactHeightfield();
    if (!f.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *f.hf, *f.chf)) return false;
    // Agents are treated as points in the finished mesh, so the walkable area shrinks by their
    // radius here.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *f.chf)) return false;
    f.lset = rcAllocHeightfieldLayerSet();
    if (!f.lset || !rcBuildHeightfieldLayers(&ctx, *f.chf, cfg.borderSize, cfg.walkableHeight, *f.lset)) return false;
    // Layers are the walkable floors stacked in this column, such as a bridge and the ground below
    // it; those past kMaxLayers are left out. Width and height go into single bytes of the header,
    // so tileSize has to stay at or below 255.
    for (int i = 0; i < std::min(f.lset->nlayers, kMaxLayers); ++i) {
        const rcHeightfieldLayer& layer = f.lset->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        header.tx = tx;
        header.ty = ty;
        header.tlayer = i;
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&comp, &header, layer.heights, layer.areas, layer.cons, &data, &size)))
            return false;
        out.emplace_back(data, data + size);
        dtFree(data);
    }
    return true;
}

bool BuildLayers(const NavGeometry& g, const NavMeshBuildSettings& s, const Grid& grid, const std::atomic<bool>* cancel,
                 std::vector<Blob>& out) {
    // Triangles by the tiles their bounds (with the tile border) touch.
    const rcConfig cfg = TileConfig(s);
    const float border = cfg.borderSize * cfg.cs;
    std::vector<std::vector<int>> perTile(static_cast<size_t>(grid.tw) * grid.th);
    for (int t = 0; t < g.triangleCount(); ++t) {
        float minx = 1e30f, maxx = -1e30f, minz = 1e30f, maxz = -1e30f;
        for (int k = 0; k < 3; ++k) {
            const float* v = &g.verts[static_cast<size_t>(g.tris[t * 3 + k]) * 3];
            minx = std::min(minx, v[0]);
            maxx = std::max(maxx, v[0]);
            minz = std::min(minz, v[2]);
            maxz = std::max(maxz, v[2]);
        }
        // The border widens the bounds, so a triangle can land in several tiles. With 16 m tiles
        // and a 1.25 m border, one spanning x 15 to 15.5 from the origin goes to floor(13.75 / 16)
        // = 0 and floor(16.75 / 16) = 1.
        const int x0 = std::max(0, static_cast<int>(std::floor((minx - border - g.bmin[0]) / grid.tileWorld)));
        const int x1 = std::min(grid.tw - 1, static_cast<int>(std::floor((maxx + border - g.bmin[0]) / grid.tileWorld)));
        const int z0 = std::max(0, static_cast<int>(std::floor((minz - border - g.bmin[2]) / grid.tileWorld)));
        const int z1 = std::min(grid.th - 1, static_cast<int>(std::floor((maxz + border - g.bmin[2]) / grid.tileWorld)));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) perTile[static_cast<size_t>(z) * grid.tw + x].push_back(t);
    }
    rcContext ctx(false);
    NavPassCompressor comp;
    for (int ty = 0; ty < grid.th; ++ty)
        for (int tx = 0; tx < grid.tw; ++tx) {
            // Cancelling is looked at once per tile column, so a column under way is finished
            // first. It returns false just as a failure does; RunNavBuild reads the flag again to
            // tell them apart.
            if (cancel && cancel->load()) return false;
            const auto& list = perTile[static_cast<size_t>(ty) * grid.tw + tx];
            if (list.empty()) continue;
            if (!BuildTile(ctx, g, list, s, grid, tx, ty, comp, out)) return false;
        }
    return true;
}

// The tile cache and mesh over the layers; the mesh tiles are built from them unless `navTiles`
// holds them already (read from the cache). Null when Detour refuses them.
std::unique_ptr<NavMeshData> Assemble(const NavGeometry& g, const NavMeshBuildSettings& s, const Grid& grid,
                                      const std::vector<Blob>& layers, const std::vector<Blob>& navTiles,
                                      std::string& error) {
    // The tile cache keeps pointers to d's alloc, compressor and process, so they live in the
    // NavMeshData, which cannot be copied. An early return frees what was made so far through d.
    auto d = std::make_unique<NavMeshData>();
    d->settings = s;
    dtVcopy(d->bmin, g.bmin);
    dtVcopy(d->bmax, g.bmax);
    dtTileCacheParams tcp{};
    dtVcopy(tcp.orig, g.bmin);
    tcp.cs = s.cellSize;
    tcp.ch = s.cellHeight;
    tcp.width = s.tileSize;
    tcp.height = s.tileSize;
    // Unlike the voxel counts in rcConfig, these are in metres.
    tcp.walkableHeight = s.agentHeight;
    tcp.walkableRadius = s.agentRadius;
    tcp.walkableClimb = s.agentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = std::max(1, grid.tw * grid.th * kExpectedLayersPerTile);
    tcp.maxObstacles = std::max(1, s.maxObstacles);
    d->tileCache = dtAllocTileCache();
    if (!d->tileCache || dtStatusFailed(d->tileCache->init(&tcp, &d->alloc, &d->compressor, &d->process))) {
        error = "the tile cache could not be made";
        return nullptr;
    }
    dtNavMeshParams np{};
    dtVcopy(np.orig, g.bmin);
    np.tileWidth = grid.tileWorld;
    np.tileHeight = grid.tileWorld;
    // Tile and polygon numbers share 22 bits, leaving 10 of a 32-bit reference for the salt, the
    // least Detour accepts. A 4 by 4 grid allows 64 tiles, so 6 bits go to tiles and 16 to the
    // polygons of each. The cap of 14 keeps at least 8 bits, or 256 polygons, per tile.
    const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned>(tcp.maxTiles)))), 14);
    np.maxTiles = 1 << tileBits;
    np.maxPolys = 1 << (22 - tileBits);
    d->mesh = dtAllocNavMesh();
    if (!d->mesh || dtStatusFailed(d->mesh->init(&np))) {
        error = "the navmesh could not be made";
        return nullptr;
    }
    for (const Blob& b : layers) {
        if (b.size() < sizeof(dtTileCacheLayerHeader)) {
            error = "a tile layer is cut short";
            return nullptr;
        }
        dtTileCacheLayerHeader header;
        std::memcpy(&header, b.data(), sizeof header);
        // A layer may come from a cache file, so its place and size are checked before Detour uses
        // it. The body is three bytes per cell (height, area, connections): 64 by 64 cells make
        // 12288 bytes after the padded header.
        if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION || header.tx < 0 ||
            header.ty < 0 || header.tx >= grid.tw || header.ty >= grid.th ||
            b.size() != static_cast<size_t>(dtAlign4(static_cast<int>(sizeof(dtTileCacheLayerHeader)))) +
                            static_cast<size_t>(header.width) * header.height * 3) {
            error = "a tile layer does not fit the mesh";
            return nullptr;
        }
        // Detour takes over this block and frees it with dtFree, while the caller still needs the
        // original for the cache file. When addTile fails, the block is still ours to free.
        auto* copy = static_cast<unsigned char*>(dtAlloc(b.size(), DT_ALLOC_PERM));
        std::memcpy(copy, b.data(), b.size());
        if (dtStatusFailed(d->tileCache->addTile(copy, static_cast<int>(b.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(copy);
            error = "the tile cache refused a tile";
            return nullptr;
        }
    }
    for (const Blob& b : navTiles) {
        dtMeshHeader header;
        if (b.size() < sizeof header) {
            error = "a mesh tile is cut short";
            return nullptr;
        }
        std::memcpy(&header, b.data(), sizeof header);
        if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION || header.x < 0 || header.y < 0 ||
            header.x >= grid.tw || header.y >= grid.th) {
            error = "a mesh tile does not fit the mesh";
            return nullptr;
        }
        auto* copy = static_cast<unsigned char*>(dtAlloc(b.size(), DT_ALLOC_PERM));
        std::memcpy(copy, b.data(), b.size());
        if (dtStatusFailed(d->mesh->addTile(copy, static_cast<int>(b.size()), DT_TILE_FREE_DATA, 0, nullptr))) {
            dtFree(copy);
            error = "the navmesh refused a tile";
            return nullptr;
        }
    }
    for (int ty = 0; ty < grid.th && navTiles.empty(); ++ty)
        for (int tx = 0; tx < grid.tw; ++tx) {
            // A tile too big for the rebuild buffer grows it (at the next reset) and goes again.
            if (dtStatusDetail(d->tileCache->buildNavMeshTilesAt(tx, ty, d->mesh), DT_OUT_OF_MEMORY)) {
                d->alloc.reset();
                d->tileCache->buildNavMeshTilesAt(tx, ty, d->mesh);
            }
        }
    // Detour's public getTile is the const one, so the mesh is read through a const pointer. Slots
    // not in use have no header.
    const dtNavMesh* mesh = d->mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        if (!tile || !tile->header) continue;
        ++d->tiles;
        d->polys += tile->header->polyCount;
    }
    d->query = dtAllocNavMeshQuery();
    if (!d->query || dtStatusFailed(d->query->init(d->mesh, 4096))) {
        error = "the navmesh query could not be made";
        return nullptr;
    }
    return d;
}

// The cache file: magic, key, the tile layers and the mesh tiles (each a count, then sizes and
// bytes), and a checksum of all before it.
struct CacheReader {
    const std::string& bytes;
    // at never passes end, so end - at cannot wrap below zero, and comparing sizes with it avoids
    // the overflow that at + size could have.
    size_t at, end;
    bool Blobs(std::vector<Blob>& out) {
        std::uint32_t count = 0;
        if (!Take(&count, sizeof count)) return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            std::uint32_t size = 0;
            if (!Take(&size, sizeof size) || size > end - at) return false;
            out.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
            at += size;
        }
        return true;
    }
    bool Take(void* out, size_t n) {
        if (n > end - at) return false;
        std::memcpy(out, bytes.data() + at, n);
        at += n;
        return true;
    }
};

bool ReadCache(const std::filesystem::path& file, std::uint64_t key, std::vector<Blob>& layers,
               std::vector<Blob>& navTiles, std::string& why) {
    std::ifstream in(file, std::ios::binary);
    // No file is the normal first run: why stays empty, and RunNavBuild then says nothing.
    if (!in) return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t tail = sizeof(std::uint64_t);
    // The shortest file that can be read holds magic, key and checksum, 24 bytes. Checking this
    // first keeps the subtraction below and the two fixed reads within the data.
    if (bytes.size() < sizeof kMagic + sizeof key + tail || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        why = "is not a navmesh cache";
        return false;
    }
    CacheReader r{bytes, sizeof kMagic, bytes.size() - tail};
    std::uint64_t stored = 0, sum = 0;
    r.Take(&stored, sizeof stored);
    if (stored != key) {
        why = "was built from another version of the scene";
        return false;
    }
    std::memcpy(&sum, bytes.data() + bytes.size() - tail, tail);
    // The lists are read in the order WriteCache puts them, and bytes left over count as damage
    // too. Both are cleared so that the caller is not left with half a list.
    if (NavHash(bytes.data(), bytes.size() - tail) != sum || !r.Blobs(layers) || !r.Blobs(navTiles) || r.at != r.end) {
        layers.clear();
        navTiles.clear();
        why = "is damaged";
        return false;
    }
    return true;
}

void AppendBlobs(std::string& bytes, const std::vector<Blob>& blobs) {
    const auto count = static_cast<std::uint32_t>(blobs.size());
    bytes.append(reinterpret_cast<const char*>(&count), sizeof count);
    for (const Blob& b : blobs) {
        const auto size = static_cast<std::uint32_t>(b.size());
        bytes.append(reinterpret_cast<const char*>(&size), sizeof size);
        bytes.append(reinterpret_cast<const char*>(b.data()), b.size());
    }
}

bool WriteCache(const std::filesystem::path& file, std::uint64_t key, const std::vector<Blob>& layers,
                const dtNavMesh& mesh, std::string& why) {
    std::vector<Blob> navTiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // The finished mesh tiles are stored beside the layers, so a later load can add them
        // directly instead of building them; carving still needs the layers.
        if (tile && tile->header && tile->data) navTiles.emplace_back(tile->data, tile->data + tile->dataSize);
    }
    std::string bytes(kMagic, sizeof kMagic);
    bytes.append(reinterpret_cast<const char*>(&key), sizeof key);
    AppendBlobs(bytes, layers);
    AppendBlobs(bytes, navTiles);
    const std::uint64_t sum = NavHash(bytes.data(), bytes.size());
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed over, so a crash mid-write leaves the old file or none.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    {
        // The inner block closes the stream before the rename, which some systems refuse for an
        // open file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            why = "cannot write " + tmp.string();
            return false;
        }
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message is made before the remove, which overwrites ec.
        why = "cannot write " + file.string() + ": " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace

NavBuildResult RunNavBuild(const NavGeometry& g, const NavMeshBuildSettings& s, const std::filesystem::path& cacheFile,
                           std::uint64_t key, const std::atomic<bool>* cancel) {
    const auto started = std::chrono::steady_clock::now();
    NavBuildResult r;
    // Stamps the time and moves r out, since its unique_ptr cannot be copied. It leaves r emptied,
    // so it has to be the last step on each way out.
    auto done = [&] {
        r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        return std::move(r);
    };
    if (g.triangleCount() == 0) return done();
    const Grid grid = TileGrid(g, s);
    // Bounds narrower than half a cell along x or z round to 0 cells and so to no tiles; data then
    // stays null without a message.
    if (grid.tw <= 0 || grid.th <= 0) return done();
    std::string why;
    if (!cacheFile.empty()) {
        std::vector<Blob> layers, navTiles;
        if (ReadCache(cacheFile, key, layers, navTiles, why)) {
            r.data = Assemble(g, s, grid, layers, navTiles, why);
            if (r.data) {
                r.fromCache = true;
                return done();
            }
            why = "is damaged (" + why + ")";
        }
        if (!why.empty()) r.messages.push_back("the cache " + cacheFile.filename().string() + " " + why + "; building again");
    }
    std::vector<Blob> layers;
    if (!BuildLayers(g, s, grid, cancel, layers)) {
        if (!(cancel && cancel->load())) r.messages.push_back("Recast could not build the tiles");
        return done();
    }
    r.data = Assemble(g, s, grid, layers, {}, why);
    if (!r.data) {
        r.messages.push_back(why);
        return done();
    }
    // A mesh without polygons is not written, and a failed write only adds a message: the mesh is
    // still returned.
    if (!cacheFile.empty() && r.data->polys > 0 && !WriteCache(cacheFile, key, layers, *r.data->mesh, why))
        r.messages.push_back(why);
    return done();
}

}  // namespace engine
