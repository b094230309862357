#pragma once

// The on-foot HUD of a gameplay scene ("HUD"), its pooled resource line, and the difficulty
// window's template ("DifficultyWindow").
void RegisterHudPrefabs();
