#pragma once
#include <cstdint>

// A species' senses: how far it sees and hears, and how wide it looks. The multipliers of the
// slot's difficulty, the player's stealth and a blizzard are applied at each query.
class AIVisionSO {
public:
    float RayLength = 0.0f;
    // Full width of the view cone, degrees.
    float VisionAngle = 0.0f;
    // Physics layers the sight ray tests.
    std::uint32_t RayLayer = 0xFFFFFFFFu;
    float HearRange = 0.0f;

    template <class A>
    void Serialize(A& a) {
        a("RayLength", RayLength);
        a("VisionAngle", VisionAngle);
        a("RayLayer", RayLayer);
        a("HearRange", HearRange);
    }
};
