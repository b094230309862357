#pragma once

// The slot's mines.
class MineObjectsSaveSystem {
public:
    template <class A>
    void Serialize(A&) {}
};
