#pragma once

// The slot's experience points.
class PlayerLevelPointsData {
public:
    template <class A>
    void Serialize(A&) {}
};
