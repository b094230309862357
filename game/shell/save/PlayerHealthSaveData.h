#pragma once
#include <array>

#include "game/player/NeedTypes.h"

// The player's health and the four need levels of one slot.
class PlayerHealthSaveData {
public:
    float Health = 100.0f;
    // Indexed by NeedTypes: a new game starts cold but fed, watered and rested.
    std::array<float, 4> Needs{0.25f, 0.75f, 0.75f, 0.75f};

    void SetHealth(float value) { Health = value; }
    // A value outside NeedTypes is logged and ignored (reads give 0).
    void SetNeed(NeedTypes type, float value);
    float GetNeed(NeedTypes type) const;

    template <class A>
    void Serialize(A& a) {
        a("Health", Health);
        a("Needs", Needs);
    }
};
