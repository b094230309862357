#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

// Moves its object along a path of world points at a steady speed, looping back to the first
// point after the last, facing the way it goes. The promotional camera rides on one.
class SplineFollower : public engine::Behaviour {
public:
    void SetPoints(std::vector<engine::Vector3> points) { _points = std::move(points); }
    const std::vector<engine::Vector3>& Points() const { return _points; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Metres travelled from the first point.
    float Travelled() const { return _travelled; }

    void Update() override;

private:
    std::vector<engine::Vector3> _points;
    float _speed = 0.0f;
    float _travelled = 0.0f;
};
