#pragma once

// The prefabs of the game shell (start-up objects, service singletons).
void RegisterShellPrefabs();
