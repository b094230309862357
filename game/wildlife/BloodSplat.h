#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

// A drop of blood: thrown off with a start velocity, it lands in the snow and goes back to its
// pool after its lifetime.
class BloodSplat : public engine::Behaviour {
public:
    // Flies while it is above the height it lands at (`fallHeight` below where it starts).
    void Play(engine::Vector3 velocity, float lifetime, float fallHeight = 0.0f);
    engine::Vector3 Velocity() const { return _velocity; }

    void Update() override;
    void OnDisable() override;

private:
    engine::Vector3 _velocity;
    float _landY = 0.0f;
    bool _flying = false;
};
