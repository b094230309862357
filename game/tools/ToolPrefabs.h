#pragma once

// Registers the developer tools' prefabs (developer builds only; see DeveloperPrefabs.h).
void RegisterToolPrefabs();
