#pragma once
// The Recast/Detour side of navigation. Internal to engine/nav.
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace engine {

class World;

// Triangles of a scene's static colliders in world space, each with its Recast area
// (NavMesh area index + 1, or 0 where nothing may be walked).
struct NavGeometry {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    int triangleCount() const { return static_cast<int>(areas.size()); }
};

// Tile layers pass through the cache uncompressed: they are small, and reading them back must
// be cheap.
struct NavPassCompressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// One buffer reused by every tile rebuild, so carving allocates nothing in Recast's own steps.
struct NavLinearAlloc : dtTileCacheAlloc {
    explicit NavLinearAlloc(size_t capacity);
    ~NavLinearAlloc() override;
    void reset() override;
    void* alloc(const size_t size) override;
    void free(void*) override {}
    unsigned char* buffer = nullptr;
    size_t capacity = 0, top = 0, high = 0;
};

// Tile polygons come out with the Recast area (index + 1): make it the Detour area and the
// flag bit the query filters test against an area mask.
struct NavMeshProcess : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

// A navmesh ready to use: the tile cache that carves it, the mesh and a query on it.
struct NavMeshData {
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    NavMeshBuildSettings settings;
    NavPassCompressor compressor;
    NavLinearAlloc alloc{1 << 20};
    NavMeshProcess process;
    dtTileCache* tileCache = nullptr;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    float bmin[3] = {0, 0, 0}, bmax[3] = {0, 0, 0};
    int tiles = 0;
    int polys = 0;
};

struct NavBuildResult {
    std::unique_ptr<NavMeshData> data;  // null when the build failed
    bool fromCache = false;
    double seconds = 0;
    std::vector<std::string> messages;  // told on the main thread
};

// Gathers the static collision geometry of one scene of a World.
NavGeometry CollectNavGeometry(World& world, int sceneHandle);
// The cache key: the scene file's bytes (if there is one), the geometry and the settings.
std::uint64_t NavCacheKey(const std::filesystem::path& sceneFile, const NavGeometry& geometry,
                          const NavMeshBuildSettings& settings);
// Reads the mesh from `cacheFile` when it holds `key`, else builds it (and writes the file when
// a path is given). Safe on a worker thread: it touches nothing but its arguments.
NavBuildResult RunNavBuild(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                           const std::filesystem::path& cacheFile, std::uint64_t key,
                           const std::atomic<bool>* cancel);

// 64-bit FNV-1a, for cache keys and checksums.
std::uint64_t NavHash(const void* data, size_t size, std::uint64_t seed = 14695981039346656037ull);

}  // namespace engine
