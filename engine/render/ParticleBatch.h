#pragma once
#include <string>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

class ParticleSystem;

// Particles drawn as instances of one camera-facing quad: each particle is a centre, a half size
// and a colour in an instance buffer, and the vertex shader spreads the quad along the camera's
// right and up, so a frame uploads 32 bytes a particle instead of six full vertices. They look as
// the shape batch's round dots do (the same smooth edge and fade). Needs the GL context current.
class ParticleBatch {
public:
    ParticleBatch() = default;
    ~ParticleBatch();
    ParticleBatch(const ParticleBatch&) = delete;
    ParticleBatch& operator=(const ParticleBatch&) = delete;

    bool Initialize(std::string* error);
    // Every live particle of the systems in one call; returns the draw calls made (0 or 1).
    int Draw(const std::vector<ParticleSystem*>& systems, const Matrix4x4& viewProj, Vector3 cameraRight,
             Vector3 cameraUp);

private:
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int viewProj_ = -1, right_ = -1, up_ = -1;
    std::vector<float> data_;  // kept between frames so that a warm frame allocates nothing
};

// What a particle shows this frame: its colour with the fade over the last fifth of its life.
Color ParticleColor(float lifetime, float startLifetime, Color color);

}  // namespace engine
