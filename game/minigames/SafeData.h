#pragma once

// The slot's code safe.
class SafeData {
public:
    template <class A>
    void Serialize(A&) {}
};
