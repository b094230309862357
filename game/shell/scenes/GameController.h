#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/shell/SingletonBehaviour.h"

namespace engine {
class Transform;
}

// Where the player enters a location when coming from a neighbouring one.
struct SceneSpawnPoint {
    // The location the player comes from.
    SceneNames Scene = SceneNames::SCENE_01;
    // Where the player is placed (its position and rotation).
    engine::Ref<engine::Transform> Point;
};

// One per gameplay scene: knows which location the scene is, starts the loaded game when the
// scene starts, tells the save system where a player arriving from a neighbour enters, and
// pauses and resumes the whole scene.
//
// Pausing does not stop the engine's time: every component of the scene that is IPausable is
// told, and decides for itself what a pause (or a second one) means. There is no pause counter.
class GameController : public SingletonBehaviour<GameController> {
public:
    // Raised with true when the application quits.
    static inline engine::Event<bool> OnGameMinimized;

    SceneNames Scene() const { return _sceneName; }

    // Applies the loaded game (or returns to the menu after a failed load), then the frame rate
    // of the player's settings.
    void StartGame();
    // The point for a player arriving from `scene`: during the tutorial the tutorial point when
    // set, else the first entry for that scene; nullptr when there is none (the player then goes
    // to the controller's start point).
    engine::Transform* GetSpawnPoint(SceneNames scene) const;

    // Pause or resume every IPausable component on an active object, in the order of a fresh
    // search of the scene. One that throws is logged and skipped: the rest of the scene is still
    // paused (or resumed), so a faulty component cannot leave the game half-paused.
    static void Pause();
    static void Resume();
    // Windows call these when they open and close. The game draws no cursor of its own: the
    // engine's cursor state only remembers the request.
    static void EnableCursor() { engine::Cursor::visible = true; }
    static void DisableCursor() { engine::Cursor::visible = false; }

    // Settings of the scene object.
    void SetScene(SceneNames scene) { _sceneName = scene; }
    void SetSpawnPoints(std::vector<SceneSpawnPoint> points) { _spawnPoints = std::move(points); }
    void SetTutorialSpawnPoint(engine::Transform* point) { _tutorialSpawnPoint = point; }
    const std::vector<SceneSpawnPoint>& SpawnPoints() const { return _spawnPoints; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationQuit() override;

private:
    // The event list, subscribed from OnEnable (true) and dropped from OnDisable (false).
    void BindEvents(bool on);
    void OnEnterPause();
    void OnExitPause();

    SceneNames _sceneName = SceneNames::SCENE_01;
    std::vector<SceneSpawnPoint> _spawnPoints;
    engine::Ref<engine::Transform> _tutorialSpawnPoint;
};
