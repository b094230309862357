#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/SceneNames.h"
#include "game/shell/SingletonBehaviour.h"

namespace engine {
class Transform;
}

// Where the player enters a location when coming from a neighbouring one.
struct SceneSpawnPoint {
    SceneNames Scene = SceneNames::SCENE_01;
    engine::Ref<engine::Transform> Point;
};

// One per gameplay scene: knows which location the scene is and starts the loaded game when the
// scene starts.
class GameController : public SingletonBehaviour<GameController> {
public:
    SceneNames Scene() const { return _sceneName; }

    // Applies the loaded game (or returns to the menu after a failed load).
    void StartGame();
    // The point for a player arriving from `scene`: during the tutorial the tutorial point when
    // set, else the first entry for that scene; nullptr when there is none.
    engine::Transform* GetSpawnPoint(SceneNames scene) const;

    // Settings of the scene object.
    void SetScene(SceneNames scene) { _sceneName = scene; }
    void SetSpawnPoints(std::vector<SceneSpawnPoint> points) { _spawnPoints = std::move(points); }
    void SetTutorialSpawnPoint(engine::Transform* point) { _tutorialSpawnPoint = point; }

    void Start() override;

private:
    SceneNames _sceneName = SceneNames::SCENE_01;
    std::vector<SceneSpawnPoint> _spawnPoints;
    engine::Ref<engine::Transform> _tutorialSpawnPoint;
};
