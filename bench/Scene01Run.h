#pragma once
// SCENE_01 started as the headless game starts it (Init, the save system, the scene with the
// player, the null renderer and the silent loopback audio), in a data directory of its own, and
// ended as the game ends, from a slot past the tutorial unless told otherwise (a new game opens
// with the intro and the lessons, where the player stands still). Shared by the walking bench
// (whole frames) and the physics bench (the scene's step beside a raw Bullet world of the same
// content).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "PlayerWalk.h"
#include "app/Bootstrap.h"
#include "app/Options.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Services.h"
#include "game/player/PlayerManager.h"
#include "game/shell/SingletonInstances.h"

namespace kvbench {

class Scene01Run {
public:
    // `keepData` leaves the data directory (with its navmesh cache) for the next run, and starts
    // on whatever the previous one left there. `save` is the save file's text the game starts
    // from; empty, the game starts as on a first run (a new game).
    explicit Scene01Run(bool keepData = false, const std::string& save = PastTutorialSave())
        : dir_(std::filesystem::temp_directory_path() / ("kelvaro-scene01-bench-" + std::to_string(::getpid()))),
          keepData_(keepData) {
        if (!keepData) std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        if (!save.empty()) std::ofstream(dir_ / "Kelvaro.Quillmere") << save;
        // As a headless run does: the navmesh built on a worker comes into use at a fixed frame,
        // so every run's animals walk the same way (else how soon the worker got the machine
        // decided where they went, and whether a wolf found the player).
        engine::NavMeshSurface::SetInstallAtNextStep(true);
        const auto start = std::chrono::steady_clock::now();
        world_.emplace();
        engine::Input::Reset();
        Options options;
        options.headless = true;
        options.dataDir = dir_.string();
        options.seed = 7;
        if (!BootstrapGame(options, *world_, error_)) return;
        engine::RenderSystem::Install(*world_);
        audio_ = engine::AudioDevice::OpenLoopback();
        audioSystem_ = engine::AudioSystem::Install(*world_, true);
        // Init, then SCENE_01 with the player; the start-up ends with the scene's first frame.
        for (int i = 0; i < 120; ++i) {
            engine::FrameLoop::Step(*world_, 1.0f / 60.0f);
            if (startSeconds_ == 0 && PlayerManager::Instance())
                startSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        if (!PlayerManager::Instance()) error_ = "no player in SCENE_01";
    }
    ~Scene01Run() {
        world_->SetSystemTimer({});
        world_->SendApplicationQuit();
        world_->RemoveSystem(audioSystem_);
        SingletonInstances::ClearAll();
        world_.reset();
        audio_.reset();
        engine::Services::Reset();
        engine::MainThreadQueue::Main().Clear();
        engine::Input::Reset();
        engine::NavMeshSurface::SetInstallAtNextStep(false);
        if (!keepData_) std::filesystem::remove_all(dir_);
    }
    Scene01Run(const Scene01Run&) = delete;
    Scene01Run& operator=(const Scene01Run&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    engine::World& world() { return *world_; }
    // Seconds from the start of the game to the first frame with the player in SCENE_01.
    double startSeconds() const { return startSeconds_; }

private:
    std::filesystem::path dir_;
    std::optional<engine::World> world_;
    std::unique_ptr<engine::AudioDevice> audio_;
    int audioSystem_ = 0;
    std::string error_;
    bool keepData_ = false;
    double startSeconds_ = 0;
};

// Resident memory of the process in MB, from the kernel's page counts.
inline double ResidentMb() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace kvbench
