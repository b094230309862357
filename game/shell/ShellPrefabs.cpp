#include "game/shell/ShellPrefabs.h"

void RegisterShellPrefabs() {}
