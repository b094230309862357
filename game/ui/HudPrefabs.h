#pragma once

// The on-foot HUD of a gameplay scene ("HUD").
void RegisterHudPrefabs();
