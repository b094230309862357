#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

// One point a spline passes through. The size scales whatever is drawn along the spline there
// (a tube's radius); the normal is the way "up" for that drawing.
struct SplinePoint {
    Vector3 position{};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float size = 1.0f;
    Color color = Color::white();

    SplinePoint() = default;
    explicit SplinePoint(Vector3 p, Vector3 n = {0.0f, 1.0f, 0.0f}, float s = 1.0f) : position(p), normal(n), size(s) {}
};

enum class SplineSpace { World, Local };

// Where a spline is at one place along it: the position, the unit direction it runs in, the unit
// normal square to that direction, and the size there.
struct SplineSample {
    Vector3 position{};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    Vector3 normal{0.0f, 1.0f, 0.0f};
    float size = 1.0f;
};

// A curve through a list of points: a Catmull-Rom curve whose ends are its first and last points,
// evaluated by the share of its length. The points are kept in the object's local space, so the
// spline moves with its object; they can be read and set in either space.
class SplineComputer : public Behaviour {
public:
    // Curve steps per segment in the length table; cables and ropes bend gently enough for it.
    static constexpr int LengthSamplesPerSegment = 16;

    std::vector<SplinePoint> GetPoints(SplineSpace space = SplineSpace::World) const;
    void SetPoints(const std::vector<SplinePoint>& points, SplineSpace space = SplineSpace::World);
    SplinePoint GetPoint(int index, SplineSpace space = SplineSpace::World) const;
    int pointCount() const { return static_cast<int>(points_.size()); }

    // At least one point, every value finite.
    bool IsValid() const;
    // The curve's length in world units (0 for fewer than two points or an invalid spline).
    float CalculateLength() const;
    // The place at the share `percent` (held to 0..1) of the curve's length, in world space.
    SplineSample Evaluate(double percent) const;
    // The place `distance` world units along the curve (held to its length).
    SplineSample EvaluateAtLength(float distance) const;
    // Bumped at every change of the points, so that what is drawn from them knows to rebuild.
    unsigned version() const { return version_; }

private:
    // The curve at parameter `t` of segment `segment` (points segment..segment+1), local space.
    Vector3 CurvePoint(int segment, float t) const;
    Vector3 CurveTangent(int segment, float t) const;
    SplineSample SampleAt(int segment, float t) const;
    void BuildLengthTable() const;
    // The segment and its parameter at `distance` along the curve (local units of the table).
    void Locate(float distance, int& segment, float& t) const;

    std::vector<SplinePoint> points_;
    unsigned version_ = 1;
    // Cumulative world length at each table step, built on demand for the current points and pose.
    mutable std::vector<float> lengths_;
    mutable unsigned lengthsVersion_ = 0;
    mutable Vector3 lengthsScale_{};
};

}  // namespace engine
