#pragma once

// The slot's collectables, per scene.
class CollectablesObjectsSaveSystem {
public:
    template <class A>
    void Serialize(A&) {}
};
