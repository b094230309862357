#pragma once
#include "engine/core/Behaviour.h"

// The player's hands and the item in them, drawn by the hands camera.
class PlayerHandsView : public engine::Behaviour {};
