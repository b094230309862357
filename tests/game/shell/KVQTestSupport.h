#pragma once
// A fixture for the timed-routine library: a world stepped at a fixed 1/60 s, an owner behaviour
// that runs the routines, and helpers that count frames and sample values step by step.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/shell/routines/KVQLibrary.h"
#include "support/TestWorld.h"

namespace kvqtest {

constexpr float kDt = 1.0f / 60.0f;

class RoutineOwner : public engine::Behaviour {};

class KVQTest : public kvtest::WorldTest {
protected:
    KVQTest() {
        consoleWas_ = engine::Log::ConsoleEnabled();
        engine::Log::SetConsoleEnabled(false);
        // One frame first, so the first step of a routine sees a frame time as it would in play.
        Frame();
        ownerObject = engine::GameObject::Create("RoutineOwner");
        owner = ownerObject->AddComponent<RoutineOwner>();
    }
    ~KVQTest() override { engine::Log::SetConsoleEnabled(consoleWas_); }

    // Starts the routine on the owner: its first step runs now, in the current frame.
    engine::RoutineHandle Run(engine::Routine routine) { return owner->StartRoutine(std::move(routine)); }

    // Steps frames until the routine ended; returns how many frames that took (0 when it ended in
    // its first step), or -1 when it still runs after maxFrames.
    int FramesUntilDone(const engine::RoutineHandle& handle, int maxFrames = 100000) {
        int frames = 0;
        while (handle.IsRunning()) {
            if (frames == maxFrames) return -1;
            Frame();
            ++frames;
        }
        return frames;
    }

    // The value after the first step and after every later frame, while the routine runs and one
    // sample after it ended.
    template <class F>
    auto Trace(const engine::RoutineHandle& handle, F sample, int maxFrames = 100000) {
        std::vector<decltype(sample())> values{sample()};
        for (int i = 0; i < maxFrames && handle.IsRunning(); ++i) {
            Frame();
            values.push_back(sample());
        }
        return values;
    }

    // Runs the routine and then steps so that it has taken `steps` steps (if it runs that long).
    engine::RoutineHandle RunSteps(engine::Routine routine, int steps) {
        auto handle = Run(std::move(routine));
        if (steps > 1) Frames(steps - 1);
        return handle;
    }

    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent->transform(), false);
        return go;
    }

    engine::GameObject* ownerObject = nullptr;
    RoutineOwner* owner = nullptr;

private:
    bool consoleWas_ = true;
};

inline ::testing::AssertionResult Near(engine::Vector3 a, engine::Vector3 b, float eps = 1e-4f) {
    if (engine::Vector3::Distance(a, b) <= eps) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not within " << eps
                                         << " of (" << b.x << ", " << b.y << ", " << b.z << ")";
}

}  // namespace kvqtest
