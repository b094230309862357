#pragma once
#include <vector>

// The slot's bridge built from delivered items: the units delivered so far, one count per
// requirement in the builder's order (filled with zeros the first time a scene holding the bridge
// loads the slot).
class BuildingData {
public:
    bool IsInitialized = false;
    std::vector<int> CurrentCounts;

    template <class A>
    void Serialize(A& a) {
        a("IsInitialized", IsInitialized);
        a("CurrentCounts", CurrentCounts);
    }
};
