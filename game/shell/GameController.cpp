/*
 * Hands the scene's start over to the save system and answers where an arriving player enters.
 * Without a save system, starting does nothing and the lookup searches just the spawn table.
 */
#include "game/shell/GameController.h"

#include "engine/core/Transform.h"
#include "game/shell/SaveSystem.h"

void GameController::Start() { StartGame(); }

void GameController::StartGame() {
    if (SaveSystem* saves = SaveSystem::Instance()) saves->OnLoadScene();
}

engine::Transform* GameController::GetSpawnPoint(SceneNames scene) const {
    SaveSystem* saves = SaveSystem::Instance();
    if (saves && saves->IsActiveTutorial() && _tutorialSpawnPoint) return _tutorialSpawnPoint.Get();
    for (const auto& entry : _spawnPoints)
        if (entry.Scene == scene) return entry.Point.Get();
    return nullptr;
}
