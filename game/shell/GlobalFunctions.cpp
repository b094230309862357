/*
 * Packs three numbers into one decimal id: scene value 2, type 3, number 7 gives 20307. Ids stay
 * distinct while type and number are within 0 to 99.
 */
#include "game/shell/GlobalFunctions.h"

int GlobalFunctions::GetSpawnID(SceneNames scene, int type, int number) {
    return static_cast<int>(scene) * 10000 + type * 100 + number;
}
