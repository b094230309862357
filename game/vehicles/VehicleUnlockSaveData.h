#pragma once

// The slot's unlocked vehicles.
class VehicleUnlockSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
