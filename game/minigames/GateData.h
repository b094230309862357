#pragma once

// The slot's gates.
class GateData {
public:
    template <class A>
    void Serialize(A&) {}
};
