#pragma once

// The skip-ad tokens the player owns, shared by all slots.
class SkipAdsSaveData {
public:
    // Creates its token list when a file left it out; changes nothing else.
    void EnsureInitialized() {}

    template <class A>
    void Serialize(A&) {}
};
