#pragma once

// The slot's vehicle pose and state.
class VehicleRuntimeSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
