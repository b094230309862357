#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/time/Time.h"
#include "engine/time/Tween.h"

namespace kvtest {

// A fresh World and clocks for each test; steps frames of a fixed delta.
class WorldTest : public ::testing::Test {
protected:
    WorldTest() {
        engine::Time::Reset();
        engine::Tween::KillAll();
        world = std::make_unique<engine::World>();
    }
    ~WorldTest() override {
        world.reset();
        engine::Tween::KillAll();
        engine::Time::Reset();
    }
    void Frames(int n, float dt = 1.0f / 60.0f) { engine::FrameLoop::StepFrames(*world, n, dt); }
    void Frame(float dt = 1.0f / 60.0f) { engine::FrameLoop::Step(*world, dt); }

    std::unique_ptr<engine::World> world;
};

}  // namespace kvtest
