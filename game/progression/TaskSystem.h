#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/shell/SingletonBehaviour.h"

// The open chain of tasks that follows the story, one per gameplay scene.
class TaskSystem : public SingletonBehaviour<TaskSystem> {
public:
    // A finished task's reward taken: its number in the chain (from 0) and its type's name.
    static inline engine::Event<int, const std::string&> OnTaskComplete;
    // A Story game's chain is at its end (on every load of such a slot too). Nothing raises it
    // until the chain has tasks.
    static inline engine::Event<> OnCompleteAllTasks;
};
