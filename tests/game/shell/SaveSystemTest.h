#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/ContentPaths.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/TempDir.h"
#include "engine/core/Transform.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/PlayerManager.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveSystem.h"
#include "tests/game/shell/ShellTest.h"

namespace kvtest {

// A shell test with a content directory of empty scenes (the menu and two locations), so that
// scene loads can be watched, and helpers for the save file.
class SaveSystemTest : public ShellTest {
protected:
    SaveSystemTest() {
        for (const char* scene : {"Main_Menu", "SCENE_01", "SCENE_02"})
            content.Write(std::string("scenes/") + scene + ".json", R"({"objects":[]})");
        engine::ContentPaths::SetDirectory(content.path());
    }
    ~SaveSystemTest() override {
        // The events are static: what a test subscribed must not reach the next one.
        SaveSystem::OnPrepareToSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        SaveSystem::OnPlayerStateLoaded.Clear();
        SaveSystem::OnSave.Clear();
        engine::SaveStore::SetFailBeforeRenameForTest(false);
        engine::ContentPaths::SetDirectory(std::nullopt);
    }

    // The service as the Init scene makes it: it reads the file as it registers.
    SaveSystem* StartSaveSystem() { return engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>(); }

    struct Player {
        PlayerManager* manager;
        MobileController* controller;
        HealthController* health;
    };
    // The player's root as a gameplay scene holds it.
    Player MakePlayer(engine::Vector3 position, float maxHealth = 100.0f) {
        // Built as a scene builds it: the settings are in place before the parts wake.
        world->BeginConstruction();
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->transform()->SetPosition(position);
        auto* controller = go->AddComponent<MobileController>();
        auto* health = go->AddComponent<HealthController>();
        health->SetMaxHealth(maxHealth);
        auto* manager = go->AddComponent<PlayerManager>();
        manager->SetController(controller);
        manager->SetHealth(health);
        world->EndConstruction();
        return {manager, controller, health};
    }

    // From the source root, not __FILE__: a compiler cache or a build elsewhere may make
    // __FILE__ relative to a directory the test does not run in.
    static std::filesystem::path Fixture(const std::string& name) {
        return std::filesystem::path(KELVARO_SOURCE_DIR) / "tests" / "game" / "shell" / "fixtures" / name;
    }
    void PutFixture(const std::string& name) { dir.Write(SaveSystem::FileName, TempDir::ReadFile(Fixture(name))); }
    void PutSave(const std::string& text) { dir.Write(SaveSystem::FileName, text); }
    void PutSave(const SaveData& data) { PutSave(SaveDataToJson(data).Dump(2)); }

    bool HasFile() const { return std::filesystem::exists(dir / SaveSystem::FileName); }
    std::string FileText() const { return dir.Read(SaveSystem::FileName); }
    engine::Json FileJson() const { return engine::Json::Parse(FileText()); }
    // The file read back as the game reads it.
    SaveData FileData() const {
        SaveData data;
        SaveDataFromJson(FileJson(), data);
        data.EnsureInitialized();
        return data;
    }

    std::string ActiveSceneName() const { return engine::SceneManager::GetActiveScene().name; }

    TempDir content;
};

}  // namespace kvtest
