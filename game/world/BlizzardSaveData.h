#pragma once

// The slot's blizzard state.
class BlizzardSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
