#pragma once

// The slot's built pieces, per scene.
class ConstructionSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
