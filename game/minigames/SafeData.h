#pragma once
#include <vector>

// The slot's code safe: its code, drawn once when a scene holding the safe is first loaded, and
// whether it has been opened. One safe per slot.
class SafeData {
public:
    // False until the code has been drawn.
    bool IsInitialized = false;
    // The digits in the order they must be typed.
    std::vector<int> Code;
    int CodeLength = 0;
    bool IsOpen = false;

    template <class A>
    void Serialize(A& a) {
        a("IsInitialized", IsInitialized);
        a("Code", Code);
        a("CodeLength", CodeLength);
        a("IsOpen", IsOpen);
    }
};
