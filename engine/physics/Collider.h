#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {

class Rigidbody;
class GameObject;

// A collision shape on an object. A trigger reports overlaps instead of blocking. A disabled
// collider takes no part in contacts, triggers or ray casts.
class Collider : public Behaviour {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool t) { isTrigger_ = t; }
    // The body the collider moves with: its own object's, else the nearest ancestor's.
    Rigidbody* attachedRigidbody() const;

protected:
    Collider() = default;

private:
    bool isTrigger_ = false;
};

class BoxCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s) { size_ = s; }

private:
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }

private:
    Vector3 center_{};
    float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; }
    // The capsule's axis: 0 = X, 1 = Y, 2 = Z.
    int direction() const { return direction_; }
    void SetDirection(int d) { direction_ = d < 0 || d > 2 ? 1 : d; }

private:
    Vector3 center_{};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

// A collider shaped by triangles (static level geometry), or by their convex hull when convex.
class MeshCollider : public Collider {
public:
    bool convex() const { return convex_; }
    void SetConvex(bool c) { convex_ = c; }
    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void SetTriangles(std::vector<Vector3> vertices, std::vector<int> triangles) {
        vertices_ = std::move(vertices);
        triangles_ = std::move(triangles);
    }

private:
    bool convex_ = false;
    std::vector<Vector3> vertices_;
    std::vector<int> triangles_;
};

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // pointing away from the other collider
    float separation = 0;
};

// What OnCollisionEnter receives: the other side of the contact.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Vector3 relativeVelocity;
    Vector3 impulse;
    std::vector<ContactPoint> contacts;
};

}  // namespace engine
