#pragma once

// The slot's elevator.
class ElevatorData {
public:
    template <class A>
    void Serialize(A&) {}
};
