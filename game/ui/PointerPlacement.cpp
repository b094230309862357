/*
 * Holds the geometry and text behind a target pointer as functions without state. SidePlanesOf and
 * PointedPoint find the point to project, and ClampToScreen then holds the projected point inside
 * the border and picks the arrow's angle. The label and blend functions stand apart from that path
 * and work from the distance.
 */
#include "game/ui/PointerPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "game/shell/GlobalConstants.h"

namespace pointer_placement {

SidePlanes SidePlanesOf(const std::array<engine::Plane, 6>& frustum) {
    // The order of the array matters: the first four planes must be the sides.
    return {frustum[0], frustum[1], frustum[2], frustum[3]};
}

engine::Vector3 PointedPoint(const SidePlanes& planes, engine::Vector3 player, engine::Vector3 target) {
    const engine::Vector3 delta = target - player;
    const float distance = delta.magnitude();
    const engine::Vector3 direction = distance > 0.00001f ? delta / distance : engine::Vector3{};
    // Eight times the smallest positive float, so a ray along a plane never divides by noise.
    const float parallel = 8.0f * std::numeric_limits<float>::denorm_min();
    float nearest = std::numeric_limits<float>::infinity();
    for (const engine::Plane& plane : planes) {
        const float e = engine::Vector3::Dot(direction, plane.normal);
        if (std::fabs(e) < parallel) continue;
        const float t = (-engine::Vector3::Dot(player, plane.normal) - plane.distance) / e;
        // Crossings behind the player have a negative t and do not count.
        if (t > 0.0f) nearest = std::min(nearest, t);
    }
    // For a target 10 units away, crossings at 4 and 25 give the point 4 units out. With the
    // nearest at 15, or with none at all, the clamp gives the target itself.
    return player + direction * std::clamp(nearest, 0.0f, distance);
}

namespace {
float Clamp01(float u) { return std::clamp(u, 0.0f, 1.0f); }
}  // namespace

EdgePlacement ClampToScreen(engine::Vector2 local, engine::Vector2 screenSize, float halfIconWidth,
                            float topInset) {
    EdgePlacement out;
    out.local = local;
    const float w = halfIconWidth;
    const float halfW = screenSize.x * 0.5f;
    const float halfH = screenSize.y * 0.5f;
    auto alongX = [&] { return screenSize.x > 0.0f ? (out.local.x + halfW) / screenSize.x : 0.0f; };
    auto alongY = [&] { return screenSize.y > 0.0f ? (out.local.y + halfH) / screenSize.y : 0.0f; };
    // The checks run in turn, so in a corner the left or right one sets the final angle, from a y
    // already clamped.
    if (out.local.y < 1.1f * w - halfH) {
        out.local.y = 1.1f * w - halfH;
        out.atEdge = true;
        // From 150 at the left end through 180 in the middle to 210 at the right; x may still lie
        // off the screen here, hence Clamp01.
        out.arrowDegrees = 150.0f + Clamp01(alongX()) * 60.0f;
    }
    // The top margin is the widest: the distance label hangs under the icon.
    if (out.local.y > halfH - topInset - 1.5f * w) {
        out.local.y = halfH - topInset - 1.5f * w;
        out.atEdge = true;
        out.arrowDegrees = 390.0f - Clamp01(alongX()) * 60.0f;
    }
    if (out.local.x < 1.2f * w - halfW) {
        out.local.x = 1.2f * w - halfW;
        out.atEdge = true;
        out.arrowDegrees = 60.0f + Clamp01(alongY()) * 60.0f;
    }
    if (out.local.x > halfW - 1.2f * w) {
        out.local.x = halfW - 1.2f * w;
        out.atEdge = true;
        out.arrowDegrees = 240.0f + Clamp01(alongY()) * 60.0f;
    }
    return out;
}

float LabelDistance(engine::Vector3 delta, float meterCoefficient) {
    // A zero coefficient counts as 1 to avoid a division by zero. With 2, a delta of (6, 0, 8)
    // becomes (3, 0, 4) and the label 5.
    const float k = meterCoefficient != 0.0f ? meterCoefficient : 1.0f;
    const float x = delta.x / k;
    const float y = delta.y * GlobalConstants::MetersCoef;
    const float z = delta.z / k;
    return std::sqrt(x * x + y * y + z * z);
}

std::string LabelText(float labelDistance, float hideBelow, const std::string& meterSuffix) {
    if (labelDistance < hideBelow) return {};
    char number[32];
    std::snprintf(number, sizeof number, "%.1f", static_cast<double>(labelDistance));
    return std::string(number) + " " + meterSuffix;
}

float ByDistance(engine::Vector2 range, float distance, float maxDistance) {
    // A range of (1, 0.5) at 50 of 200 gives t = 0.25 and 0.875; without a positive maximum the
    // far end applies.
    const float t = maxDistance > 0.0f ? Clamp01(distance / maxDistance) : 1.0f;
    return range.x + (range.y - range.x) * t;
}

}  // namespace pointer_placement
