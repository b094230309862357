#pragma once

// The slot's story quests.
class QuestSystemPlayerData {
public:
    template <class A>
    void Serialize(A&) {}
};
