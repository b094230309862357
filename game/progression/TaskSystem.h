#pragma once
#include "game/shell/SingletonBehaviour.h"

// The open chain of tasks that follows the story, one per gameplay scene.
class TaskSystem : public SingletonBehaviour<TaskSystem> {};
