#pragma once

// The slot's saved interaction states, per scene.
class InteractionObjectsSaveSystem {
public:
    template <class A>
    void Serialize(A&) {}
};
