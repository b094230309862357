#pragma once

// The slot's wheel of fortune.
class WheelOfFortuneSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
