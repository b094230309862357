#pragma once
#include "game/shell/SingletonBehaviour.h"

// The points of a gameplay scene that animals flee to.
class RetreatPointsHolder : public SingletonBehaviour<RetreatPointsHolder> {};
