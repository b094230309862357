#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/render/RenderSettings.h"
#include "engine/services/Services.h"
#include "game/shell/SingletonInstances.h"
#include "support/TestWorld.h"
#include "support/TutorialDoneSave.h"

namespace kvtest {

// The game started headless as the front end starts it, in a data directory of its own that goes
// with the test; every singleton, service and scene-wide look forgotten afterwards.
class BootstrapFixture : public WorldTest {
protected:
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("kelvaro-bootstrap-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override {
        // The world goes first, as when the game quits: a navmesh still being built on its worker
        // writes its cache into the data directory until its surface goes and joins it.
        world.reset();
        SingletonInstances::ClearAll();
        engine::Services::Reset();
        engine::MainThreadQueue::Main().Clear();
        engine::RenderSettings::Reset();
        std::filesystem::remove_all(dir);
    }
    // The slot the game starts has finished its tutorial.
    void ContinueAfterTheTutorial() { WriteTutorialDoneSave(dir); }
    bool Boot(std::string& error) {
        Options options;
        options.headless = true;
        options.dataDir = dir.string();
        return BootstrapGame(options, *world, error);
    }
};

}  // namespace kvtest
