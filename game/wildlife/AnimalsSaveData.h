#pragma once

// The slot's animals, per scene.
class AnimalsSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
