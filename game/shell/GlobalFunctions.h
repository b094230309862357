#pragma once
#include "game/shell/scenes/SceneNames.h"

class GlobalFunctions {
public:
    // A spawned object's id that stays the same between runs: scene, then kind, then number, each
    // in its own decimal places (scene * 10000 + type * 100 + number).
    static int GetSpawnID(SceneNames scene, int type, int number);
};
