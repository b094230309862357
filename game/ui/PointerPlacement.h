#pragma once
#include <array>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Geometry.h"

// The arithmetic of a target pointer, kept apart from the component so every case can be checked
// without a camera or a screen.
namespace pointer_placement {

// The camera's four side planes, left, right, bottom, top, with inward normals.
using SidePlanes = std::array<engine::Plane, 4>;
SidePlanes SidePlanesOf(const std::array<engine::Plane, 6>& frustum);

// Where the line from the player to the target first meets a side of the view, if that comes
// before the target; the target itself otherwise. Player and target at one spot give the player.
engine::Vector3 PointedPoint(const SidePlanes& planes, engine::Vector3 player, engine::Vector3 target);

// The icon's place measured from the screen centre, held inside the screen's border, with the
// arrow's rotation (degrees, counter-clockwise) when a border holds it.
struct EdgePlacement {
    engine::Vector2 local;
    bool atEdge = false;
    float arrowDegrees = 0.0f;
};
// `halfIconWidth` is half the icon's width; the bottom, top and side margins are 1.1, 1.5 and 1.2
// of it, the top one below the `topInset` pixels that a widget at the screen's top keeps. Checks
// run bottom, top, left, right, so at a corner the side decides the arrow.
EdgePlacement ClampToScreen(engine::Vector2 local, engine::Vector2 screenSize, float halfIconWidth,
                            float topInset = 0.0f);

// The distance the label shows: the horizontal components divided by `meterCoefficient`, the
// vertical one weighed by GlobalConstants::MetersCoef, since climbing costs more than walking.
float LabelDistance(engine::Vector3 delta, float meterCoefficient);
// Empty under `hideBelow` (the target is right there); else one decimal, a space and the suffix.
std::string LabelText(float labelDistance, float hideBelow, const std::string& meterSuffix);

// x at distance 0, y at `maxDistance` or beyond, straight between.
float ByDistance(engine::Vector2 range, float distance, float maxDistance);

}  // namespace pointer_placement
