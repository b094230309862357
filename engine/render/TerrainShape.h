#pragma once
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace engine {

// How a location's ground is shaped on top of its rolling noise, read from the scene file's
// "shapes" value of a Terrain. Every place and height is in the terrain object's own space
// (metres from its corner, heights above its origin), as the height grid is.
//
// - pads: flat ground under a building or a lake's ice. Inside the radius the ground is exactly
//   at the pad's height (between samples too); over the blend ring it eases back to the ground.
// - paths: a polyline the ground is levelled across (to the height along its middle, sunk by
//   depth), so that a trail runs flat from side to side wherever the slope takes it.
// - rim: the border raised by height over width, too steep to climb: the exits are the only ways
//   out of a location.
struct TerrainPad {
    Vector2 centre;
    float radius = 5;
    float blend = 4;
    float height = 0;
};

struct TerrainPath {
    std::vector<Vector2> points;
    float width = 3;
    float blend = 2;
    float depth = 0.1f;
};

struct TerrainShape {
    float rimHeight = 0;
    float rimWidth = 0;
    std::vector<TerrainPad> pads;
    std::vector<TerrainPath> paths;

    // Reads the scene value; a malformed entry is logged with the owner's name and skipped.
    static TerrainShape FromJson(const Json& value, const std::string& owner);
    // Applies rim, paths and pads in that order (a pad levels a path that crosses it, so a
    // building's floor stays flat where its path arrives).
    void Apply(std::vector<float>& heights, int resolutionX, int resolutionZ, Vector2 size) const;
};

// The ground height of a grid at a point of the object's space, between its samples (bilinear;
// clamped at the edges).
float SampleHeight(const std::vector<float>& heights, int resolutionX, int resolutionZ, Vector2 size, Vector2 at);

}  // namespace engine
