#pragma once

// The slot's shelters, per scene.
class SheltersSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
