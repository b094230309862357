#pragma once

namespace engine {

class World;

// The frame loop. It sits above the areas it drives (the object model's phases, the clocks,
// routines and timed callbacks, tweens, input, work posted from other threads), so none of them
// needs to know about the others; engine systems (physics, animation, audio, UI, rendering) join
// through World::AddSystem and the FramePhase they name.
class FrameLoop {
public:
    // One whole frame with the given raw delta (capped by Time::maximumDeltaTime).
    static void Step(World& world, float rawDelta);
    // Steps n frames of the given delta.
    static void StepFrames(World& world, int n, float delta = 1.0f / 60.0f);
};

}  // namespace engine
