#pragma once
#include "game/shell/SingletonBehaviour.h"

// Applies the graphics preset of the options in each gameplay scene.
class QualitySystem : public SingletonBehaviour<QualitySystem> {};
