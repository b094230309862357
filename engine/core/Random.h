#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Vector3.h"

namespace engine {

// One generator with a sequence of its own (xoshiro128** seeded through splitmix64: small, fast and
// identical on every platform, unlike the standard library's distributions).
class RandomStream {
public:
    RandomStream() = default;
    explicit RandomStream(uint64_t seed) { Seed(seed); }

    void Seed(uint64_t value);
    uint64_t seed() const { return _seed; }
    uint32_t NextUInt();
    // Uniform float in [0, 1], both ends included.
    float value();
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform int in [min, max); returns min when max <= min.
    int Range(int min, int max);

private:
    uint32_t _s[4] = {};
    uint64_t _seed = 0;
};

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

    // A named sequence apart from the shared one, for a subsystem whose number of draws depends on
    // what happens to be in the scene (how many animals walk it): its draws never shift the chance
    // rolls of the rest of the game. Seeded from the game's seed and the name, and seeded again at
    // every InitState, so runs still repeat. Main thread only; the reference stays valid.
    static RandomStream& Stream(std::string_view name);
};

}  // namespace engine
