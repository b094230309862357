#pragma once

// The slot's winch.
class DestroyableData {
public:
    template <class A>
    void Serialize(A&) {}
};
