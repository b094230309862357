/*
 * Records a scene move; PreviousScene must take CurrentScene before that is overwritten, or the
 * scene being left is lost.
 */
#include "game/shell/save/PlayerLocationData.h"

void PlayerLocationData::OnTransite(SceneNames scene) {
    IsTransite = true;
    PreviousScene = CurrentScene;
    CurrentScene = scene;
}
