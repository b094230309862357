#pragma once

namespace engine {

// Something the physics world moves once a frame, after every Update and before interpolated
// bodies are posed: the walking character sweeps its capsule here. Physics knows it by this
// alone, so the modules built on it stay above it.
class FrameMover {
public:
    virtual void MoveInFrame(float deltaTime) = 0;

protected:
    ~FrameMover() = default;
};

}  // namespace engine
