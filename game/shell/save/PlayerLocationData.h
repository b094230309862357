#pragma once
#include "game/shell/save/PlayerTransfromData.h"
#include "game/shell/scenes/SceneNames.h"

// Which location a slot is in, where it came from and where the player stands.
class PlayerLocationData {
public:
    SceneNames PreviousScene = SceneNames::SCENE_01;
    SceneNames CurrentScene = SceneNames::SCENE_01;
    PlayerTransfromData Position;
    // True from the save that precedes a scene move until the player is placed in the new scene.
    bool IsTransite = false;

    void OnTransite(SceneNames scene);

    template <class A>
    void Serialize(A& a) {
        a("PreviousScene", PreviousScene);
        a("CurrentScene", CurrentScene);
        a("Position", Position);
        a("IsTransite", IsTransite);
    }
};
