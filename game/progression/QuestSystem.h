#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "game/shell/SingletonBehaviour.h"

namespace engine {
class Transform;
}
class Quest;

// The story quest chain of a gameplay scene; what outlives the scene is in the slot's record.
class QuestSystem : public SingletonBehaviour<QuestSystem> {
public:
    // A story quest completed, with its number in the chain.
    static inline engine::Event<const Quest*, int> OnCompleteQuest;
    // The current quest's active marker targets when it starts (empty when it has none).
    static inline engine::Event<const std::vector<engine::Transform*>&> OnQuestMarkersInitialized;
    // The targets still active after one marker's point was reached.
    static inline engine::Event<const std::vector<engine::Transform*>&> OnQuestMarkersUpdated;
    // The current quest completed and its markers were reset.
    static inline engine::Event<> OnQuestMarkersCleared;

    // The quest under way, or nullptr.
    const Quest* CurrentQuest() const { return _currentQuest; }
    void SetCurrentQuest(const Quest* quest) { _currentQuest = quest; }

private:
    const Quest* _currentQuest = nullptr;
};
