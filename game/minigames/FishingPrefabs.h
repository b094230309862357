#pragma once
#include "engine/core/Json.h"

class MiniGame;

// The fishing hole, its templates and screen, and the dump readers of its pieces.
void RegisterFishingPrefabs();
// The hole's visit in a scene dump, after the fields every game shows.
void AppendFishingState(const MiniGame& game, engine::Json& state);
