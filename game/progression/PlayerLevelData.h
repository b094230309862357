#pragma once

// The slot's player level.
class PlayerLevelData {
public:
    template <class A>
    void Serialize(A&) {}
};
