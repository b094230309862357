#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule, Box };

// A shape that agents avoid; when carving it cuts a hole in the navmesh. A box uses center and
// size, a capsule center, radius and height. The size and radius may change every frame (they are
// tweened by the game); the navigation system re-carves when they change.
class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacleShape shape() const { return shape_; }
    void SetShape(NavMeshObstacleShape s) { shape_ = s; ++version_; }
    Vector3 center() const { return center_; }
    void SetCenter(Vector3 c) { center_ = c; ++version_; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 s);  // each component at least 0
    float radius() const { return radius_; }
    void SetRadius(float r);  // at least 0
    float height() const { return height_; }
    void SetHeight(float h);  // at least 0
    bool carving() const { return carving_; }
    void SetCarving(bool c) { carving_ = c; ++version_; }

    // Bumped by every change of shape, so the navigation system knows when to re-carve.
    int version() const { return version_; }

private:
    NavMeshObstacleShape shape_ = NavMeshObstacleShape::Capsule;
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool carving_ = false;
    int version_ = 0;
};

inline void NavMeshObstacle::SetSize(Vector3 s) {
    size_ = {s.x > 0 ? s.x : 0, s.y > 0 ? s.y : 0, s.z > 0 ? s.z : 0};
    ++version_;
}
inline void NavMeshObstacle::SetRadius(float r) {
    radius_ = r > 0 ? r : 0;
    ++version_;
}
inline void NavMeshObstacle::SetHeight(float h) {
    height_ = h > 0 ? h : 0;
    ++version_;
}

}  // namespace engine
