#pragma once

// The slot's story quests.
class QuestSystemPlayerData {
public:
    // The smoke marking the container of the third location still shows: cleared for good once
    // the player walked into it or chose free play.
    bool Scene03ContainerSmokeIsActive = true;

    template <class A>
    void Serialize(A& a) {
        a("Scene03ContainerSmokeIsActive", Scene03ContainerSmokeIsActive);
    }
};
