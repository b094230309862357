#pragma once

// The slot's thawing objects.
class HeatableData {
public:
    template <class A>
    void Serialize(A&) {}
};
