#include "game/GamePrefabs.h"

#include "game/shell/ShellPrefabs.h"

void RegisterGamePrefabs() {
    RegisterShellPrefabs();
}
