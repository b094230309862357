/*
 * Shifts the current scene into the previous one before overwriting it, so the scene being left is
 * not lost.
 */
#include "game/shell/PlayerLocationData.h"

void PlayerLocationData::OnTransite(SceneNames scene) {
    IsTransite = true;
    PreviousScene = CurrentScene;
    CurrentScene = scene;
}
