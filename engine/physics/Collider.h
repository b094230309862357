#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Physics.h"

namespace engine {

class Rigidbody;
class GameObject;

// A collision shape on an object. A trigger reports overlaps instead of blocking. A disabled
// collider takes no part in contacts, triggers or ray casts. While enabled it is in the physics
// world of its object's World; changing its shape or trigger flag rebuilds it at the next step.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t);
    // A trigger that only bodies enter (a fire's warm zone waits for the player and the animals):
    // standing colliders and other triggers never reach its tests, so a crowd of such volumes
    // round one spot costs the step nothing. Off, a trigger also meets standing colliders.
    bool bodiesOnly() const { return bodiesOnly_; }
    void SetBodiesOnly(bool only);
    // A trigger that also meets other trigger volumes (those not kept for bodies only): a
    // placement ghost has to learn that it stands in a zone that forbids building. Off, two
    // volumes never meet.
    bool meetsTriggers() const { return meetsTriggers_; }
    void SetMeetsTriggers(bool meets);
    // The body the collider moves with: its own object's, else the nearest ancestor's.
    Rigidbody* attachedRigidbody() const;
    // The point on the collider nearest to `position` (the position itself when inside). Meshes
    // and terrain answer with their bounding box.
    Vector3 ClosestPoint(Vector3 position) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider() = default;
    // The nearest point in the shape's own space (unscaled, about its centre).
    virtual Vector3 LocalClosest(Vector3 local) const = 0;
    // Setters of derived shapes call this so the physics world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorld::Impl;
    bool isTrigger_ = false;
    bool bodiesOnly_ = false;
    bool meetsTriggers_ = false;
    ColliderProxy* proxy_ = nullptr;
    PhysicsWorld* physics_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; ShapeChanged(); }

private:
    Vector3 LocalClosest(Vector3 local) const override;
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }

private:
    Vector3 LocalClosest(Vector3 local) const override;
    Vector3 center_{};
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    // End to end, the hemispheres included.
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; ShapeChanged(); }
    // The capsule's axis: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void SetDirection(int d) { direction_ = d < 0 || d > 2 ? 1 : d; ShapeChanged(); }

private:
    Vector3 LocalClosest(Vector3 local) const override;
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A collider shaped by triangles (static level geometry), or by their convex hull when convex.
// A triangle mesh on a dynamic body is simulated as its hull.
class MeshCollider : public Collider {
public:
    bool convex() const { return convex_; }
    void SetConvex(bool c) { convex_ = c; ShapeChanged(); }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> triangles) {
        vertices_ = std::move(vertices);
        triangles_ = std::move(triangles);
        ShapeChanged();
    }

private:
    Vector3 LocalClosest(Vector3 local) const override;
    bool convex_ = false;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

// A height grid laid out like the terrain mesh: heights row by row (x fastest, then z),
// resolutionX * resolutionZ samples spread over size.x by size.z from the object's origin.
class TerrainCollider : public Collider {
public:
    void SetHeights(std::vector<float> heights, int resolutionX, int resolutionZ, float sizeX, float sizeZ);
    const std::vector<float>& heights() const { return heights_; }
    int resolutionX() const { return resolutionX_; }
    int resolutionZ() const { return resolutionZ_; }
    float sizeX() const { return sizeX_; }
    float sizeZ() const { return sizeZ_; }
    // The surface height under a local (x, z), interpolated over the grid's triangles; 0 outside.
    float SampleHeight(float x, float z) const;
    // The world height of the first active terrain lying under a world point; none beside every
    // terrain.
    static std::optional<float> SurfaceHeightAt(Vector3 world);

private:
    Vector3 LocalClosest(Vector3 local) const override;
    std::vector<float> heights_;
    int resolutionX_ = 0, resolutionZ_ = 0;
    float sizeX_ = 0, sizeZ_ = 0;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // pointing away from the other collider
    float separation = 0;
};

// What OnCollisionEnter and OnCollisionExit receive: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity;
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
