#include "engine/frame/FrameLoop.h"

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Tween.h"

namespace engine {

void FrameLoop::Step(World& w, float rawDelta) {
    Time::BeginFrame(rawDelta);
    // Work finished on other threads (HTTP replies) joins the frame before any game code runs.
    MainThreadQueue::Main().Drain();
    w.RunSystems(FramePhase::FrameStart);
    w.RunSystems(FramePhase::EarlyUpdate);
    w.RunPendingStarts();

    const double step = Time::fixedDeltaTime();
    w.fixedAccumulator_ += Time::deltaTime();
    // Never more fixed steps than the capped delta can hold, so a slow frame cannot spiral.
    int maxSteps = static_cast<int>(Time::maximumDeltaTime() / step) + 1;
    while (w.fixedAccumulator_ + 1e-7 >= step && maxSteps-- > 0) {
        w.fixedAccumulator_ -= step;
        Time::BeginFixedStep();
        w.RunFixedUpdate();
        w.RunSystems(FramePhase::FixedStep);
        w.routines_.Step(RoutineScheduler::Phase::FixedUpdate);
        Time::EndFixedStep();
    }
    if (w.fixedAccumulator_ > step) w.fixedAccumulator_ = 0;

    w.RunPendingStarts();
    w.RunUpdate();
    w.RunSystems(FramePhase::Update);
    w.routines_.Step(RoutineScheduler::Phase::Update);
    w.invokes_.Step();
    Tween::Step();
    w.RunSystems(FramePhase::Animation);
    w.RunLateUpdate();
    w.RunSystems(FramePhase::PreRender);
    w.RunSystems(FramePhase::Render);
    w.routines_.Step(RoutineScheduler::Phase::EndOfFrame);
    w.ProcessDestroyQueue();
    w.EndFrameCleanup();
    w.RunSystems(FramePhase::EndOfFrame);
    Input::EndFrame();
}

void FrameLoop::StepFrames(World& w, int n, float delta) {
    for (int i = 0; i < n; ++i) Step(w, delta);
}

}  // namespace engine
