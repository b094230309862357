#pragma once

// The slot's trees, rocks and crates, per scene.
class BreakableObjectsSaveSystem {
public:
    template <class A>
    void Serialize(A&) {}
};
