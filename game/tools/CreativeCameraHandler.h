#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

class SplineFollower;

// A camera for promotional footage: flown by hand with W, A, S, D and turned with the mouse, or
// carried along a path by a follower. The mouse turn eases out: the reference point chases the
// mouse, so the camera keeps turning a little after the mouse stops, as a smooth pan wants.
class CreativeCameraHandler : public engine::Behaviour {
public:
    static constexpr float ReferenceChase = 0.2f;

    void SetMoveSpeed(float speed) { _moveSpeed = speed; }
    void SetRotateSpeed(float speed) { _rotateSpeed = speed; }
    void SetFollower(SplineFollower* follower) { _follower = follower; }
    bool IsFollowing() const { return _isFollow; }
    engine::Vector3 StartMousePosition() const { return _startMousePosition; }

    void StartFollowSpline();

    void Start() override;
    void Update() override;

private:
    float _moveSpeed = 5.0f;
    float _rotateSpeed = 10.0f;
    SplineFollower* _follower = nullptr;
    engine::Vector3 _startMousePosition;
    bool _isFollow = false;
    float _yaw = 0.0f;
    float _pitch = 0.0f;
};

// Marks the objects of a promotional shot; it holds nothing and does nothing.
class CreativesHandler : public engine::Behaviour {};
