#pragma once
#include <vector>

#include "game/shell/GlobalConstants.h"

// The slot's story: how far the chain has come and the current quest's progress.
class QuestSystemPlayerData {
public:
    // Equals the story's length once it is over or free play was chosen.
    int CurrentQuestNumber = 0;
    int CurrentQuestCounter = 0;
    // What the current quest needs; a completion leaves it as it was.
    int CurrentQuestTotalCounter = 0;
    // Per walk point or quest item of the current quest: reached or picked up.
    std::vector<bool> CurrentFinishedPoints = std::vector<bool>(GlobalConstants::MAX_MARKER_AMOUNT, false);
    // Reset to -1 at every completion; not read.
    std::vector<int> CurrentQuestPoints = std::vector<int>(GlobalConstants::MAX_MARKER_AMOUNT, 0);
    // Per marker of the current quest: still shown.
    std::vector<bool> CurrentQuestMarkersStates;
    // Not read or written by the quests.
    int CurrentQuestSubTargetNumber = -1;
    bool IsQuestSystemCompleted = false;
    // The story-complete window was acknowledged.
    bool IsCompletionWindowShown = false;
    // The smoke marking the container of the third location still shows: cleared for good once
    // the player walked into it or chose free play.
    bool Scene03ContainerSmokeIsActive = true;

    template <class A>
    void Serialize(A& a) {
        a("CurrentQuestNumber", CurrentQuestNumber);
        a("CurrentQuestCounter", CurrentQuestCounter);
        a("CurrentQuestTotalCounter", CurrentQuestTotalCounter);
        a("CurrentFinishedPoints", CurrentFinishedPoints);
        a("CurrentQuestPoints", CurrentQuestPoints);
        a("CurrentQuestMarkersStates", CurrentQuestMarkersStates);
        a("CurrentQuestSubTargetNumber", CurrentQuestSubTargetNumber);
        a("IsQuestSystemCompleted", IsQuestSystemCompleted);
        a("IsCompletionWindowShown", IsCompletionWindowShown);
        a("Scene03ContainerSmokeIsActive", Scene03ContainerSmokeIsActive);
    }
};
