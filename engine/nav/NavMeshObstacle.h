#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class NavMeshObstacleShape { Capsule, Box };

// A shape that agents path around: when carving, it cuts a hole in the navmesh through Detour's
// tile cache. A box uses center and size (turned with the object about Y), a capsule carves an
// upright cylinder of its radius and height about the centre. Size, radius and centre may change
// every frame (they are tweened by the game); each change re-carves the tiles under it. A moving
// obstacle re-carves once it moved `carvingMoveThreshold`; with `carveOnlyStationary` its hole
// is lifted while it moves and cut again once it stood still `carvingTimeToStationary` seconds.
class NavMeshObstacle : public Behaviour {
public:
    ~NavMeshObstacle() override;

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
    float carvingMoveThreshold() const { return moveThreshold_; }
    void SetCarvingMoveThreshold(float t) { moveThreshold_ = t > 0 ? t : 0; }
    float carvingTimeToStationary() const { return timeToStationary_; }
    void SetCarvingTimeToStationary(float t) { timeToStationary_ = t > 0 ? t : 0; }
    bool carveOnlyStationary() const { return carveOnlyStationary_; }
    void SetCarveOnlyStationary(bool c) { carveOnlyStationary_ = c; }
    // Metres within which an agent must stand for a move to re-carve (0, the default: always). A
    // hole no agent is near matters to nobody: farther off it stays where it was cut, and it
    // catches up in the frame an agent comes within reach. A change of shape re-carves at once.
    float carvingFollowRange() const { return followRange_; }
    void SetCarvingFollowRange(float metres) { followRange_ = metres > 0 ? metres : 0; }

    // Bumped by every change of shape, so the navigation system knows when to re-carve.
    int version() const { return version_; }
    // Whether a hole is cut in the navmesh for it now.
    bool isCarved() const { return carvedRef_ != 0; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavWorld;
    NavMeshObstacleShape shape_ = NavMeshObstacleShape::Capsule;
    Vector3 center_{};
    Vector3 size_{1, 1, 1};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool carving_ = false;
    float moveThreshold_ = 0.1f;
    float timeToStationary_ = 0.5f;
    bool carveOnlyStationary_ = true;
    float followRange_ = 0;
    int version_ = 0;

    unsigned int carvedRef_ = 0;
    int carvedVersion_ = -1;
    Vector3 carvedPosition_;
    float carvedYaw_ = 0;
    Vector3 lastPosition_;
    float stillTime_ = 0;
    bool moving_ = false;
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
