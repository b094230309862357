#pragma once
#include "game/shell/SingletonBehaviour.h"

// Who can fight whom in a gameplay scene, grouped by threat.
class CombatActorRegistry : public SingletonBehaviour<CombatActorRegistry> {};
