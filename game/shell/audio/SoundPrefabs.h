#pragma once

// The prefabs of the options, sound, music, vibration and graphics quality services.
void RegisterSoundPrefabs();
