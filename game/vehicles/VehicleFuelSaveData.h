#pragma once

// The slot's vehicle fuel.
class VehicleFuelSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
