#pragma once
#include "game/shell/SingletonBehaviour.h"

// The player's trigger sensor: which triggers the player's body is inside. One per gameplay scene.
class CollisionHandler : public SingletonBehaviour<CollisionHandler> {};
