#pragma once

// The slot's ice fishing.
class FishingData {
public:
    template <class A>
    void Serialize(A&) {}
};
