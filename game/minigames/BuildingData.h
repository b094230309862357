#pragma once

// The slot's bridge built from delivered items.
class BuildingData {
public:
    template <class A>
    void Serialize(A&) {}
};
