#pragma once

// "DogService" (the start-up scene's persistent dog service, with content/settings/DogConfig.json),
// "Dog" (the dog's template: the actor, its focus and hit zones and its model of primitives),
// "DogSpawner" (the per-scene spawner) and "DogSpawnAnchor" (a fixed spawn point).
void RegisterDogPrefabs();
