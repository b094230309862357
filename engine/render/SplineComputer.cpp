/*
 * Evaluates a smooth curve through a list of points by distance travelled rather than by raw curve
 * parameter. Points are stored in local space and converted on the way in and out. A cached table
 * of running world-space lengths, rebuilt when the points or the scale change, lets Locate() turn
 * a distance into a segment and a place within it; SampleAt() then computes position, direction,
 * normal and size there. Evaluate() scales its share by the total length and takes the same path.
 */
#include "engine/render/SplineComputer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Size and colour count too, so one non-finite channel makes the whole spline invalid.
bool FinitePoint(const SplinePoint& p) {
    return Finite(p.position) && Finite(p.normal) && std::isfinite(p.size) && std::isfinite(p.color.r) &&
           std::isfinite(p.color.g) && std::isfinite(p.color.b) && std::isfinite(p.color.a);
}

// Uniform Catmull-Rom between p1 and p2, with p0 and p3 their outer neighbours.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    // Gives p1 at t = 0 and p2 at t = 1. For evenly spaced values 0, 1, 2, 3 the square and cube
    // terms cancel, and t = 0.5 gives (2 + 1) * 0.5 = 1.5.
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

// The derivative of CatmullRom() by t; its length varies, so callers normalize it.
Vector3 CatmullRomTangent(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    return ((p2 - p0) + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * (2.0f * t) +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * (3.0f * t2)) *
           0.5f;
}

// Any unit vector square to `forward`, for a normal that runs along the curve.
Vector3 AnyPerpendicular(Vector3 forward) {
    // A forward close to the y axis would make the cross product nearly vanish, so x is used
    // there. For forward (0, 0, 1) the result is (0, 1, 0).
    const Vector3 axis = std::fabs(forward.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0};
    return Vector3::Cross(Vector3::Cross(forward, axis), forward).normalized();
}

}  // namespace

std::vector<SplinePoint> SplineComputer::GetPoints(SplineSpace space) const {
    std::vector<SplinePoint> out(points_.size());
    for (std::size_t i = 0; i < points_.size(); ++i) out[i] = GetPoint(static_cast<int>(i), space);
    return out;
}

SplinePoint SplineComputer::GetPoint(int index, SplineSpace space) const {
    // An index out of range gives a default point.
    if (index < 0 || index >= pointCount()) return {};
    SplinePoint p = points_[static_cast<std::size_t>(index)];
    if (space == SplineSpace::World) {
        const Transform* t = transform();
        p.position = t->TransformPoint(p.position);
        p.normal = t->TransformDirection(p.normal);
    }
    return p;
}

void SplineComputer::SetPoints(const std::vector<SplinePoint>& points, SplineSpace space) {
    points_ = points;
    if (space == SplineSpace::World) {
        const Transform* t = transform();
        for (SplinePoint& p : points_) {
            // Converted once, with the transform as it is now; later moves of the object carry the
            // curve along.
            p.position = t->InverseTransformPoint(p.position);
            p.normal = t->InverseTransformDirection(p.normal);
        }
    }
    // Makes the cached length table stale.
    ++version_;
}

bool SplineComputer::IsValid() const {
    // all_of is true for an empty list, so emptiness needs its own check.
    return !points_.empty() && std::all_of(points_.begin(), points_.end(), FinitePoint);
}

Vector3 SplineComputer::CurvePoint(int segment, float t) const {
    const int last = pointCount() - 1;
    // Past either end the end point is repeated: with three points, segment 0 uses points 0, 0, 1,
    // 2 and segment 1 uses 0, 1, 2, 2. At least one point is required, or the clamp has no valid
    // range.
    auto at = [&](int i) { return points_[static_cast<std::size_t>(std::clamp(i, 0, last))].position; };
    return CatmullRom(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
}

Vector3 SplineComputer::CurveTangent(int segment, float t) const {
    const int last = pointCount() - 1;
    // Must pick neighbours as CurvePoint() does, or the direction would not match the curve.
    auto at = [&](int i) { return points_[static_cast<std::size_t>(std::clamp(i, 0, last))].position; };
    return CatmullRomTangent(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), t);
}

void SplineComputer::BuildLengthTable() const {
    const Vector3 scale = transform()->lossyScale();
    // Moving the object leaves distances along the curve unchanged, but scaling it does not, so
    // the scale is part of the cache key.
    if (lengthsVersion_ == version_ && lengthsScale_ == scale) return;
    lengthsVersion_ = version_;
    lengthsScale_ = scale;
    // The table holds at least this zero, so CalculateLength() can read the last entry and gets 0
    // for an invalid spline or a single point.
    lengths_.assign(1, 0.0f);
    const int segments = pointCount() - 1;
    if (segments < 1 || !IsValid()) return;
    const Transform* tr = transform();
    Vector3 previous = tr->TransformPoint(CurvePoint(0, 0.0f));
    for (int s = 0; s < segments; ++s) {
        // Starts at 1 because a segment's first place is the previous one's last. The lengths are
        // sums of straight steps, slightly short of the true curve where it bends.
        for (int k = 1; k <= LengthSamplesPerSegment; ++k) {
            const Vector3 p = tr->TransformPoint(CurvePoint(s, static_cast<float>(k) / LengthSamplesPerSegment));
            lengths_.push_back(lengths_.back() + Vector3::Distance(previous, p));
            previous = p;
        }
    }
}

float SplineComputer::CalculateLength() const {
    BuildLengthTable();
    return lengths_.back();
}

void SplineComputer::Locate(float distance, int& segment, float& t) const {
    BuildLengthTable();
    segment = 0;
    t = 0.0f;
    if (lengths_.size() < 2) return;
    const float total = lengths_.back();
    distance = Mathf::Clamp(distance, 0.0f, total);
    // The first table step whose running length reaches the distance.
    const auto it = std::lower_bound(lengths_.begin() + 1, lengths_.end(), distance);
    // The search skips entry 0, so step is at least 1 and step - 1 is a valid index, even for
    // distance 0.
    const auto step = static_cast<int>(std::min<std::ptrdiff_t>(it - lengths_.begin(),
                                                                static_cast<std::ptrdiff_t>(lengths_.size()) - 1));
    const float from = lengths_[static_cast<std::size_t>(step - 1)], to = lengths_[static_cast<std::size_t>(step)];
    // Coinciding points can give a step of no length, which must not be divided by.
    const float within = to > from ? (distance - from) / (to - from) : 0.0f;
    // Position counted in segments. With 10 samples a segment, say, step 13 and within 0.5 give
    // 12.5 / 10 = 1.25: segment 1, t = 0.25.
    const float u = (static_cast<float>(step - 1) + within) / LengthSamplesPerSegment;
    // At the full length u equals the number of segments; the limit turns this into the last
    // segment with t = 1.
    segment = std::min(static_cast<int>(u), pointCount() - 2);
    t = Mathf::Clamp01(u - static_cast<float>(segment));
}

SplineSample SplineComputer::SampleAt(int segment, float t) const {
    SplineSample sample;
    const SplinePoint& a = points_[static_cast<std::size_t>(segment)];
    // With a single point, b is the same point as a.
    const SplinePoint& b = points_[static_cast<std::size_t>(std::min(segment + 1, pointCount() - 1))];
    const Transform* tr = transform();
    sample.position = tr->TransformPoint(pointCount() > 1 ? CurvePoint(segment, t) : a.position);
    sample.size = Mathf::Lerp(a.size, b.size, t);
    Vector3 forward = pointCount() > 1 ? tr->TransformDirection(CurveTangent(segment, t)) : Vector3{};
    // The tangent can vanish; the straight line between the two points then gives the direction,
    // and if they coincide too, the next line falls back to +z.
    if (forward.sqrMagnitude() < 1e-12f && pointCount() > 1)
        forward = tr->TransformPoint(b.position) - tr->TransformPoint(a.position);
    sample.forward = forward.sqrMagnitude() > 1e-12f ? forward.normalized() : Vector3{0, 0, 1};
    // The points' normals, blended and made square to the way the curve runs.
    const Vector3 blended = tr->TransformDirection(Vector3::Lerp(a.normal, b.normal, t));
    // Takes away the part along forward. If almost nothing is left, the normal ran along the curve
    // and a perpendicular is chosen instead.
    Vector3 normal = blended - sample.forward * Vector3::Dot(blended, sample.forward);
    sample.normal = normal.sqrMagnitude() > 1e-10f ? normal.normalized() : AnyPerpendicular(sample.forward);
    return sample;
}

SplineSample SplineComputer::EvaluateAtLength(float distance) const {
    // Keeps SampleAt() from indexing an empty list.
    if (!IsValid()) return {};
    int segment = 0;
    float t = 0.0f;
    Locate(distance, segment, t);
    return SampleAt(segment, t);
}

SplineSample SplineComputer::Evaluate(double percent) const {
    if (!IsValid()) return {};
    const float share = Mathf::Clamp01(static_cast<float>(percent));
    // 0.5 is half the distance, not the middle point, however unevenly the points are spaced.
    return EvaluateAtLength(share * CalculateLength());
}

}  // namespace engine
