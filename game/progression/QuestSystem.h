#pragma once
#include "engine/core/Event.h"
#include "game/shell/SingletonBehaviour.h"

class Quest;

// The story quest chain of a gameplay scene; what outlives the scene is in the slot's record.
class QuestSystem : public SingletonBehaviour<QuestSystem> {
public:
    // A story quest completed, with its number in the chain.
    static inline engine::Event<const Quest*, int> OnCompleteQuest;
};
