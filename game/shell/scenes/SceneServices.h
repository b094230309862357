#pragma once

// The per-scene services (the location's controller, the player and its trigger sensor, the item
// list, the combat registry, tasks and quests, retreat points, quality, the clock) forget their
// instances before a scene change, so that nothing of the old scene is reached through them.
void ForgetSceneServices();
// A new save: the per-scene services forgotten and the skills learnt dropped.
void ForgetServicesForNewSave();
