#pragma once
#include "game/shell/SingletonBehaviour.h"

// The story quest chain of a gameplay scene; what outlives the scene is in the slot's record.
class QuestSystem : public SingletonBehaviour<QuestSystem> {};
