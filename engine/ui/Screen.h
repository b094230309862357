#pragma once
// The screen's size belongs to the renderer, which sizes cameras by it; widgets and the game's
// screens have always reached it through the UI.
#include "engine/render/Screen.h"
