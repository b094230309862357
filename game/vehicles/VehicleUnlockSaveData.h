#pragma once

// The slot's vehicle unlock: the refuel step that brings the snowmobile to life sets it, and a
// vehicle not unlocked stays frozen where it stands.
class VehicleUnlockSaveData {
public:
    bool VehicleUnlocked = false;

    template <class A>
    void Serialize(A& a) {
        a("VehicleUnlocked", VehicleUnlocked);
    }
};
