/*
 * Presses the rim, paths and pads of a scene's "shapes" value into a row-by-row height grid.
 * FromJson builds the TerrainShape and Apply edits the grid in place. The stages build on each
 * other: a path levels against ground the rim has already raised, and a pad overwrites what both
 * left. Smooth shapes the soft edges, and SampleHeight lets a path read the ground between
 * samples.
 */
#include "engine/render/TerrainShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// The slope is zero at both ends, so a blend meets its surroundings without a crease. Clamping
// lets callers pass values outside 0..1.
float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// How much a shape holds the ground at a distance from it: all of it within reach, none past the
// blend ring beyond.
float Weight(float distance, float reach, float blend) {
    if (distance <= reach) return 1;
    // A zero blend is a hard edge, and returning here avoids a division by zero below. With reach
    // 5 and blend 4, a distance of 7 gives Smooth(0.5) = 0.5, so shape and old ground count half
    // each.
    if (blend <= 0) return 0;
    return 1 - Smooth((distance - reach) / blend);
}

// resX samples span resX - 1 cells, so the last lies on the far edge: with 5 samples over 8
// metres, x = 1 is at 2 and x = 4 at 8. Both resolutions must be at least 2.
Vector2 GridPoint(int x, int z, int resX, int resZ, Vector2 size) {
    return {size.x * static_cast<float>(x) / static_cast<float>(resX - 1),
            size.y * static_cast<float>(z) / static_cast<float>(resZ - 1)};
}

// The nearest point of segment ab to p.
Vector2 Nearest(Vector2 a, Vector2 b, Vector2 p) {
    Vector2 ab = b - a;
    float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping t keeps the result on the segment, not on the endless line through it. Two equal
    // points give no direction, so t stays 0 and the answer is a.
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return {a.x + ab.x * t, a.y + ab.y * t};
}

float Distance(Vector2 a, Vector2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

Vector2 ReadPoint(const Json& j) {
    return {j.Find("x") ? j.At("x").AsFloat() : 0.0f, j.Find("z") ? j.At("z").AsFloat() : 0.0f};
}

float ReadFloat(const Json& j, const char* key, float def) {
    const Json* v = j.Find(key);
    return v && v->IsNumber() ? v->AsFloat() : def;
}

}  // namespace

float SampleHeight(const std::vector<float>& heights, int resX, int resZ, Vector2 size, Vector2 at) {
    if (resX < 2 || resZ < 2 || heights.size() < static_cast<size_t>(resX) * resZ) return 0;
    float gx = std::clamp(at.x / size.x * static_cast<float>(resX - 1), 0.0f, static_cast<float>(resX - 1));
    float gz = std::clamp(at.y / size.y * static_cast<float>(resZ - 1), 0.0f, static_cast<float>(resZ - 1));
    // The cell index stops at resX - 2, so x0 + 1 stays inside the grid at the far edge. With 5
    // samples over 8 metres, at.x = 3 gives gx = 1.5, cell 1 and fx = 0.5; at.x = 8 gives cell 3
    // and fx = 1.
    int x0 = std::min(static_cast<int>(gx), resX - 2), z0 = std::min(static_cast<int>(gz), resZ - 2);
    float fx = gx - static_cast<float>(x0), fz = gz - static_cast<float>(z0);
    auto h = [&](int x, int z) { return heights[static_cast<size_t>(z) * resX + x]; };
    float low = h(x0, z0) + (h(x0 + 1, z0) - h(x0, z0)) * fx;
    float high = h(x0, z0 + 1) + (h(x0 + 1, z0 + 1) - h(x0, z0 + 1)) * fx;
    return low + (high - low) * fz;
}

TerrainShape TerrainShape::FromJson(const Json& value, const std::string& owner) {
    TerrainShape shape;
    if (!value.IsObject()) {
        Log::Warning("[Terrain] " + owner + ": \"shapes\" is not an object; the ground keeps its noise");
        return shape;
    }
    try {
        if (const Json* rim = value.Find("rim"); rim && rim->IsObject()) {
            shape.rimHeight = ReadFloat(*rim, "height", 0);
            shape.rimWidth = std::max(0.0f, ReadFloat(*rim, "width", 0));
        }
        if (const Json* pads = value.Find("pads"); pads && pads->IsArray()) {
            for (const Json& p : pads->Elements()) {
                if (!p.IsObject()) continue;
                TerrainPad pad;
                pad.centre = ReadPoint(p);
                // Missing or non-numeric values keep the pad's defaults, and negative sizes become
                // 0. The height is not clamped, so a pad can lie below the origin.
                pad.radius = std::max(0.0f, ReadFloat(p, "radius", pad.radius));
                pad.blend = std::max(0.0f, ReadFloat(p, "blend", pad.blend));
                pad.height = ReadFloat(p, "height", pad.height);
                shape.pads.push_back(pad);
            }
        }
        if (const Json* paths = value.Find("paths"); paths && paths->IsArray()) {
            for (const Json& p : paths->Elements()) {
                const Json* points = p.IsObject() ? p.Find("points") : nullptr;
                if (!points || !points->IsArray() || points->Elements().size() < 2) {
                    Log::Warning("[Terrain] " + owner + ": a path needs two points or more; skipped");
                    continue;
                }
                TerrainPath path;
                for (const Json& pt : points->Elements()) path.points.push_back(ReadPoint(pt));
                path.width = std::max(0.0f, ReadFloat(p, "width", path.width));
                path.blend = std::max(0.0f, ReadFloat(p, "blend", path.blend));
                path.depth = ReadFloat(p, "depth", path.depth);
                shape.paths.push_back(std::move(path));
            }
        }
    } catch (const std::exception& e) {
        // The shape lives outside the try block, so entries pushed before the exception are kept.
        Log::Warning("[Terrain] " + owner + ": bad \"shapes\" value (" + e.what() + "); the rest is skipped");
    }
    return shape;
}

void TerrainShape::Apply(std::vector<float>& heights, int resX, int resZ, Vector2 size) const {
    if (resX < 2 || resZ < 2 || heights.size() < static_cast<size_t>(resX) * resZ) return;
    auto at = [&](int x, int z) -> float& { return heights[static_cast<size_t>(z) * resX + x]; };
    if (rimWidth > 0 && rimHeight != 0) {
        for (int z = 0; z < resZ; ++z) {
            for (int x = 0; x < resX; ++x) {
                Vector2 p = GridPoint(x, z, resX, resZ, size);
                // Taking the smallest of the four border distances keeps corners from being raised
                // twice. With rimHeight 6 and rimWidth 4, the border gains 6, a point 2 metres in
                // gains 3, and one 4 metres in gains nothing.
                float edge = std::min({p.x, p.y, size.x - p.x, size.y - p.y});
                at(x, z) += rimHeight * Smooth(1 - edge / rimWidth);
            }
        }
    }
    for (const TerrainPath& path : paths) {
        // Levelled against the ground as it was before this path, so crossing paths do not feed
        // on each other's cut.
        const std::vector<float> before = heights;
        const float half = path.width * 0.5f;
        for (int z = 0; z < resZ; ++z) {
            for (int x = 0; x < resX; ++x) {
                Vector2 p = GridPoint(x, z, resX, resZ, size);
                float best = 1e30f;
                Vector2 nearest;
                for (size_t i = 0; i + 1 < path.points.size(); ++i) {
                    Vector2 n = Nearest(path.points[i], path.points[i + 1], p);
                    if (float d = Distance(n, p); d < best) {
                        best = d;
                        nearest = n;
                    }
                }
                float w = Weight(best, half, path.blend);
                if (w <= 0) continue;
                // Samples straight across from one point of the middle line share its height as
                // their target, which flattens the path sideways. With a middle height of 10,
                // depth 0.1 and w = 0.5, ground at 12 moves to 12 + (9.9 - 12) * 0.5 = 10.95.
                float target = SampleHeight(before, resX, resZ, size, nearest) - path.depth;
                at(x, z) += (target - at(x, z)) * w;
            }
        }
    }
    // Samples one cell's diagonal past a pad's radius are level too, so that the ground drawn and
    // walked on between samples is level over the whole radius, not only at the samples inside it.
    const float cell = std::hypot(size.x / static_cast<float>(resX - 1), size.y / static_cast<float>(resZ - 1));
    for (const TerrainPad& pad : pads) {
        for (int z = 0; z < resZ; ++z) {
            for (int x = 0; x < resX; ++x) {
                float w = Weight(Distance(GridPoint(x, z, resX, resZ, size), pad.centre), pad.radius + cell, pad.blend);
                // Full weight assigns the height outright, so rounding cannot leave the floor
                // slightly off. Where two pads overlap at full weight, the later one in the list
                // wins.
                if (w >= 1) {
                    at(x, z) = pad.height;
                } else if (w > 0) {
                    at(x, z) += (pad.height - at(x, z)) * w;
                }
            }
        }
    }
}

}  // namespace engine
