#pragma once

// The slot's action counters.
class PlayerActionsData {
public:
    template <class A>
    void Serialize(A&) {}
};
