#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {

// xoshiro128** seeded through splitmix64: small, fast and identical on every platform, unlike
// the standard library's distributions.
struct Generator {
    uint32_t s[4];
    uint64_t seed = 0;

    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t value) {
        seed = value;
        uint64_t x = value;
        uint64_t a = SplitMix(x), b = SplitMix(x);
        s[0] = static_cast<uint32_t>(a);
        s[1] = static_cast<uint32_t>(a >> 32);
        s[2] = static_cast<uint32_t>(b);
        s[3] = static_cast<uint32_t>(b >> 32);
    }
    static uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t Next() {
        uint32_t result = Rotl(s[1] * 5, 7) * 9;
        uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 11);
        return result;
    }
    Generator() { Seed(0x4B656C7661726Full); }
};

Generator& Gen() {
    static Generator g;
    return g;
}

}  // namespace

void Random::InitState(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::Seed() { return Gen().seed; }
uint32_t Random::NextUInt() { return Gen().Next(); }

float Random::value() {
    // 24 bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(Gen().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t r = (static_cast<uint64_t>(Gen().Next()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
}

}  // namespace engine
