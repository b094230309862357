/*
 * Keeps each collider's settings and answers geometric questions about its shape without running a
 * physics query. OnEnable registers the collider with its World's physics. After that, setters
 * store a value and go through ShapeChanged, which tells the physics world only while physics_ is
 * set. ClosestPoint moves a world point into the object's space, lets the derived shape's
 * LocalClosest answer there, and moves the result back. Terrain also interpolates surface heights
 * from its grid.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    // The world was given a raw pointer, so a collider still linked to it must leave before its
    // memory goes.
    if (physics_) physics_->RemoveCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? gameObject()->GetComponentInParent<Rigidbody>(true) : nullptr;
}

void Collider::SetIsTrigger(bool t) {
    // An unchanged flag returns early, sparing the physics world a rebuild.
    if (t == isTrigger_) return;
    isTrigger_ = t;
    ShapeChanged();
}

void Collider::SetBodiesOnly(bool only) {
    if (only == bodiesOnly_) return;
    bodiesOnly_ = only;
    // Pairs are sorted out as they are found: a new object finds them again under the new rule.
    ShapeChanged();
}

void Collider::SetMeetsTriggers(bool meets) {
    if (meets == meetsTriggers_) return;
    meetsTriggers_ = meets;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    // Without a physics world the new value simply stays in the fields until the collider is
    // enabled.
    if (physics_) physics_->ColliderChanged(this);
}

void Collider::OnEnable() { PhysicsWorld::Of(gameObject()->world()).AddCollider(this); }

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(this);
}

Vector3 Collider::ClosestPoint(Vector3 position) const {
    Transform* t = transform();
    if (!t) return position;
    // The nearest point is chosen in local space, so under non-uniform scale it may not be the
    // nearest in world distance.
    return t->TransformPoint(LocalClosest(t->InverseTransformPoint(position)));
}

namespace {
Vector3 ClampBox(Vector3 p, Vector3 lo, Vector3 hi) {
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}
}  // namespace

Vector3 BoxCollider::LocalClosest(Vector3 p) const {
    // Absolute sizes keep lo <= hi, which std::clamp requires; a size of -2 acts as 2.
    Vector3 half = Vector3{std::fabs(size_.x), std::fabs(size_.y), std::fabs(size_.z)} * 0.5f;
    return ClampBox(p, center_ - half, center_ + half);
}

Vector3 SphereCollider::LocalClosest(Vector3 p) const {
    Vector3 d = p - center_;
    float r = std::fabs(radius_);
    // A point at the centre also returns here, so normalized() below never gets a zero vector.
    if (d.sqrMagnitude() <= r * r) return p;
    return center_ + d.normalized() * r;
}

Vector3 CapsuleCollider::LocalClosest(Vector3 p) const {
    float r = std::fabs(radius_);
    // Half the length of the segment between the sphere centres: height 2 and radius 0.5 give 0.5.
    // A height below the diameter gives 0, leaving a sphere.
    float half = std::max(0.0f, std::fabs(height_) * 0.5f - r);
    Vector3 axis{};
    axis[direction_] = 1;
    float along = std::clamp(Vector3::Dot(p - center_, axis), -half, half);
    Vector3 onAxis = center_ + axis * along;
    Vector3 d = p - onAxis;
    if (d.sqrMagnitude() <= r * r) return p;
    return onAxis + d.normalized() * r;
}

Vector3 MeshCollider::LocalClosest(Vector3 p) const {
    // Without vertices there is no box to start from, so the point comes back unchanged.
    if (vertices_.empty()) return p;
    Vector3 lo = vertices_[0], hi = vertices_[0];
    for (auto& v : vertices_) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    return ClampBox(p, lo, hi);
}

Vector3 TerrainCollider::LocalClosest(Vector3 p) const {
    if (heights_.empty()) return p;
    auto [lo, hi] = std::minmax_element(heights_.begin(), heights_.end());
    return ClampBox(p, {0, *lo, 0}, {sizeX_, *hi, sizeZ_});
}

void TerrainCollider::SetHeights(std::vector<float> heights, int resolutionX, int resolutionZ, float sizeX,
                                 float sizeZ) {
    heights_ = std::move(heights);
    resolutionX_ = resolutionX;
    resolutionZ_ = resolutionZ;
    sizeX_ = sizeX;
    sizeZ_ = sizeZ;
    ShapeChanged();
}

std::optional<float> TerrainCollider::SurfaceHeightAt(Vector3 world) {
    for (TerrainCollider* terrain : FindObjectsOfType<TerrainCollider>()) {
        if (!terrain->isActiveAndEnabled()) continue;
        const Vector3 local = terrain->transform()->InverseTransformPoint(world);
        // Only the footprint counts, edges included; the point's height above or below the terrain
        // does not matter.
        if (local.x < 0 || local.z < 0 || local.x > terrain->sizeX() || local.z > terrain->sizeZ()) continue;
        return terrain->transform()->TransformPoint({local.x, terrain->SampleHeight(local.x, local.z), local.z}).y;
    }
    return std::nullopt;
}

float TerrainCollider::SampleHeight(float x, float z) const {
    // Interpolation needs at least one cell, and SetHeights stores its input unchecked, so the
    // grid is validated here. The negated comparisons also reject NaN sizes.
    if (resolutionX_ < 2 || resolutionZ_ < 2 || !(sizeX_ > 0) || !(sizeZ_ > 0) ||
        heights_.size() < static_cast<size_t>(resolutionX_) * static_cast<size_t>(resolutionZ_))
        return 0;
    const float gx = x / sizeX_ * static_cast<float>(resolutionX_ - 1);
    const float gz = z / sizeZ_ * static_cast<float>(resolutionZ_ - 1);
    if (!(gx >= 0) || !(gz >= 0) || gx > static_cast<float>(resolutionX_ - 1) ||
        gz > static_cast<float>(resolutionZ_ - 1))
        return 0;
    // The far edge belongs to the last cell: with 5 samples over 8 units, x = 8 gives gx = 4, ix =
    // 3 and fx = 1, so ix + 1 stays inside the row.
    const int ix = std::min(static_cast<int>(gx), resolutionX_ - 2);
    const int iz = std::min(static_cast<int>(gz), resolutionZ_ - 2);
    const float fx = gx - static_cast<float>(ix), fz = gz - static_cast<float>(iz);
    auto at = [&](int i, int k) { return heights_[static_cast<size_t>(k) * resolutionX_ + i]; };
    const float a = at(ix, iz), b = at(ix + 1, iz), c = at(ix, iz + 1), d = at(ix + 1, iz + 1);
    // The cell is split along its a-d diagonal, as the terrain mesh is.
    if (fx >= fz) return a + (b - a) * fx + (d - b) * fz;
    return a + (c - a) * fz + (d - c) * fx;
}

}  // namespace engine
