#pragma once
#include "game/shell/Interactable.h"

// A bed or sleeping place the player can choose for a sleep.
class Bed : public Interactable {};
