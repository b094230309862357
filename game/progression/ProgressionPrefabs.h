#pragma once

// The tutorial's scene prefabs: "TutorialUI", "TutorialTrigger", "Cutscene", "PlaymodeWindow",
// "DifficultyWindow", "ContextTutorialPanel" and the start scene's "FTUECheck".
void RegisterProgressionPrefabs();
// The opening cutscene's prefab (CutscenePrefab.cpp).
void RegisterCutscenePrefab();
