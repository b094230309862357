#pragma once

// The slot's antenna demolition.
class AntennaObjectsSaveSystem {
public:
    template <class A>
    void Serialize(A&) {}
};
