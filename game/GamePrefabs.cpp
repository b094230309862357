#include "game/GamePrefabs.h"

#include "game/shell/ShellPrefabs.h"
#include "game/shell/WindowPrefabs.h"

void RegisterGamePrefabs() {
    RegisterShellPrefabs();
    RegisterWindowPrefabs();
}
