#pragma once

// Achievement progress, shared by all slots.
class AchievementsSaveData {
public:
    // Creates any of its lists that a file left out; changes nothing else.
    void EnsureInitialized() {}

    template <class A>
    void Serialize(A&) {}
};
