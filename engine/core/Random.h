#pragma once
#include <cstdint>

#include "engine/core/Vector3.h"

namespace engine {

// The one seedable generator of the game. Every ordinary random draw goes through it, so a
// headless run with a given --seed repeats exactly.
class Random {
public:
    static void InitState(uint64_t seed);
    static uint64_t Seed();
    // Uniform float in [0, 1], both ends included.
    static float value();
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform int in [min, max); returns min when max <= min.
    static int Range(int min, int max);
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    // Raw 32 bits, for code that needs its own distribution.
    static uint32_t NextUInt();
};

}  // namespace engine
