#pragma once
#include "game/shell/SingletonBehaviour.h"

// The game clock of a gameplay scene.
class TimeSystem : public SingletonBehaviour<TimeSystem> {};
