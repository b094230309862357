#pragma once

// The slot's elevator: where its platform is between the lower point (0) and the upper one (1),
// and whether it was travelling (and which way) when the slot was saved.
class ElevatorData {
public:
    bool IsInitialized = false;
    bool IsMoving = false;
    bool MovingUp = false;
    float MovingValue = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("IsInitialized", IsInitialized);
        a("IsMoving", IsMoving);
        a("MovingUp", MovingUp);
        a("MovingValue", MovingValue);
    }
};
