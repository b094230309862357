#pragma once

// The slot's thawing object: game minutes of fire it still needs (-1 until a scene holding it
// first loads the slot).
class HeatableData {
public:
    int LeftTime = -1;
    bool IsInitialized = false;

    template <class A>
    void Serialize(A& a) {
        a("LeftTime", LeftTime);
        a("IsInitialized", IsInitialized);
    }
};
