#pragma once
#include "game/shell/scenes/SceneNames.h"

class SaveData;
class SaveSlotData;

// What a tree read from a file needs before the game can play it: older formats brought up to the
// current one, and what no version may hold mended. Pure work on the tree, apart from the file
// and the save system's state.

// A new tree only takes the current version; a read one is migrated step by step from its own.
void MigrateSaveData(SaveData& data, bool isNewData, bool isGlobalSettingsMissing);
// A slot whose scene is no location was still played somewhere: it goes to SCENE_01 (logged).
void ValidateSaveData(SaveData& data);
// A slot holds a game by the look of it (old files had no reliable flag).
bool IsLegacySlotLikelyUsed(const SaveSlotData* slot);
// A saved position closer to the origin than this is "no position": the scene's own placement stays.
inline constexpr float kMinSavedPositionSqr = 1e-10f;
