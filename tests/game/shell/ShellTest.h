#pragma once
#include <memory>

#include "engine/scene/PrefabRegistry.h"
#include "engine/services/Services.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/TempDir.h"
#include "engine/text/Localization.h"
#include "game/shell/scenes/ShellPrefabs.h"
#include "game/shell/SingletonInstances.h"
#include "support/TestWorld.h"

namespace kvtest {

// A fresh World, data directory, prefs, save store, text table and service doubles per test;
// every singleton forgotten afterwards, as a new process would start.
class ShellTest : public WorldTest {
protected:
    ShellTest() {
        engine::DataDirectory::Set(dir.path());
        engine::Prefs::SetCurrent(std::make_unique<engine::Prefs>(dir.path()));
        engine::SaveStore::SetCurrent(std::make_unique<engine::SaveStore>(dir.path()));
        engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
        doubles = engine::Services::InstallTestDoubles();
        if (!engine::PrefabRegistry::Has("Initializer")) RegisterShellPrefabs();
    }
    ~ShellTest() override {
        SingletonInstances::ClearAll();
        engine::Services::Reset();
    }

    TempDir dir;
    engine::TestDoubles doubles;
};

}  // namespace kvtest
