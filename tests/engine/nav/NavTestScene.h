#pragma once
// A small walled field for the navigation tests: a 30 x 30 m floor with its top at y = 0, a wall
// along Z at x = 0 from z = -6 to 6 (an agent from x = -5 to x = 5 near z = 0 must go round it),
// and a 6 x 6 m island 22 m east of the floor that no path reaches.
#include <chrono>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "support/TestWorld.h"

namespace navtest {

inline engine::GameObject* Block(const char* name, engine::Vector3 at, engine::Vector3 size) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->SetSize(size);
    return go;
}

class NavSceneTest : public kvtest::WorldTest {
protected:
    // Builds the field and its navmesh (on this thread unless `background`).
    engine::NavMeshSurface* MakeField(bool background = false) {
        Block("Floor", {0, -0.5f, 0}, {30, 1, 30});
        wall = Block("Wall", {0, 1, 0}, {1, 2, 12});
        Block("Island", {40, -0.5f, 0}, {6, 1, 6});
        return MakeSurface(background);
    }
    engine::NavMeshSurface* MakeSurface(bool background = false) {
        auto* surface = engine::GameObject::Create("NavMesh")->AddComponent<engine::NavMeshSurface>();
        surface->SetBuildInBackground(background);
        Frame();  // Start builds it
        return surface;
    }
    engine::NavMeshAgent* Agent(const char* name, engine::Vector3 at) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(at);
        return go->AddComponent<engine::NavMeshAgent>();
    }
    // Steps frames until `done` or `seconds` of game time passed; returns whether it got done.
    template <class F>
    bool RunUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frame();
            if (done()) return true;
        }
        return false;
    }
    // Steps frames until `done`, for as long as a worker thread may take (a minute of wall time,
    // however many simulated seconds that is); returns whether it got done. A fast build passes
    // thirty simulated seconds in a few milliseconds, long before a worker has finished.
    template <class F>
    bool RunUntilTheWorkerIsDone(F done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (std::chrono::steady_clock::now() < deadline) {
            Frame();
            if (done()) return true;
            std::this_thread::yield();
        }
        return false;
    }

    engine::GameObject* wall = nullptr;
};

}  // namespace navtest
