#pragma once

// The slot's checkpoint gate: whether a scene holding it has initialised the record, and whether
// it stands open.
class GateData {
public:
    bool IsInitialized = false;
    bool IsOpen = false;

    template <class A>
    void Serialize(A& a) {
        a("IsInitialized", IsInitialized);
        a("IsOpen", IsOpen);
    }
};
