#pragma once

namespace engine {

// The clocks of the frame loop. Scaled time follows timeScale; unscaled time follows the capped
// frame delta; realtimeSinceStartup follows the raw deltas the front end measured (a headless run
// steps a fixed delta, so all three clocks repeat exactly).
class Time {
public:
    static float deltaTime();  // fixedDeltaTime inside FixedUpdate
    static float unscaledDeltaTime();
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static double realtimeSinceStartup();
    static float fixedTime();
    static float timeSinceLevelLoad();
    static int frameCount();
    static bool inFixedTimeStep();

    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float cap);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // Frame driver interface.
    static void Reset();
    static void BeginFrame(float rawDelta);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void MarkLevelLoaded();
};

}  // namespace engine
