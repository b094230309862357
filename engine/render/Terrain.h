#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;

// A ground drawn from a grid of heights in square tiles, each on a child object with its own
// MeshRenderer, so that culling drops the tiles out of view and a location may be far larger than
// one mesh could hold. A tile far from the viewer draws a coarser grid: level L takes every 2^L-th
// sample. Along edges shared with another tile each tile hangs a skirt down to below the lowest
// point the neighbour could draw, so tiles of different levels never show a crack between them.
// Level 0 is exactly the full grid (positions, normals and uvs of Mesh::Heightfield).
//
// Heights are row by row (x fastest, then z), in the object's own space from its origin, as for
// Mesh::Heightfield and TerrainCollider. Collision is not drawn from here: the prefab gives the
// object a TerrainCollider over the same heights.
class Terrain : public Behaviour {
public:
    static constexpr int kDefaultTileQuads = 64;

    // Rebuilds the tiles. tileQuads is a tile's side in grid cells (a power of two, 4 or more).
    void SetHeights(std::vector<float> heights, int resolutionX, int resolutionZ, Vector2 size,
                    int tileQuads = kDefaultTileQuads);
    void SetSharedMaterial(std::shared_ptr<Material> material);
    std::shared_ptr<Material> sharedMaterial() const { return material_; }

    // Tiles nearer than this (metres, in the object's space) draw the full grid; each doubling of
    // the distance past it draws one level coarser (a tile moving away changes a tenth past the
    // threshold, so that it does not flicker on it). 0 or less keeps every tile at level 0.
    float lodDistance() const { return lodDistance_; }
    void SetLodDistance(float metres) { lodDistance_ = metres; }

    int resolutionX() const { return resX_; }
    int resolutionZ() const { return resZ_; }
    Vector2 size() const { return size_; }
    int tileQuads() const { return tileQuads_; }
    int tileCountX() const { return tilesX_; }
    int tileCountZ() const { return tilesZ_; }
    // The coarsest level: a tile keeps at least 4 x 4 cells.
    int maxLevel() const { return maxLevel_; }
    int TileLevel(int tileX, int tileZ) const;
    MeshRenderer* TileRenderer(int tileX, int tileZ) const;
    // The level a tile at this distance from the viewer draws.
    int LevelForDistance(float distance) const;

    // Chooses every tile's level for a viewer at a world position (LateUpdate does it for the
    // main camera each frame). Tile meshes are built the first time their level is needed; a grid
    // of more than 257 x 257 samples with levels in use starts at the coarsest until then.
    void UpdateLevels(Vector3 viewerWorld);

    // One tile's mesh at a level, in the object's space: cells [x0, x0 + quadsX] x [z0, z0 +
    // quadsZ] of the grid. Skirts hang on the sides flagged in skirtSides (1 -x, 2 +x, 4 -z,
    // 8 +z) down to skirtBottom.
    std::shared_ptr<Mesh> BuildTileMesh(int x0, int z0, int quadsX, int quadsZ, int level, int skirtSides,
                                        float skirtBottom) const;

    // Levels for the main camera; the tiles take the object's layer (a scene file sets it after
    // the prefab made them).
    void LateUpdate() override;
    // The tiles draw while the terrain does.
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Tile {
        MeshRenderer* renderer = nullptr;
        int x0 = 0, z0 = 0, quadsX = 0, quadsZ = 0;
        int skirtSides = 0;
        float minY = 0, maxY = 0;
        int level = -1;
        std::vector<std::shared_ptr<Mesh>> meshes;  // by level, built on first use
    };
    float Height(int x, int z) const { return heights_[static_cast<size_t>(z) * resX_ + x]; }
    Vector3 Position(int x, int z) const;
    // The full grid's normal at a sample, summed in the order Mesh::RecalculateNormals sums it.
    Vector3 Normal(int x, int z) const;
    void SetLevel(Tile& tile, int level);

    std::vector<float> heights_;
    int resX_ = 0, resZ_ = 0;
    Vector2 size_;
    int tileQuads_ = kDefaultTileQuads;
    int tilesX_ = 0, tilesZ_ = 0;
    int maxLevel_ = 0;
    float lodDistance_ = 0;
    std::vector<Tile> tiles_;
    int tileLayer_ = -1;  // the layer the tiles were last given; -1 until they have one
    std::shared_ptr<Material> material_;
};

}  // namespace engine
