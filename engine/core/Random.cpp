/*
 * Produces repeatable random numbers from one shared generator plus separately seeded named
 * streams. InitState reseeds the generator and the existing streams, and Stream applies the same
 * mix of seed and name hash when it creates one, so a stream starts alike whether it is created
 * before or after seeding. Draws through Random's own methods consume the shared sequence, so
 * adding or removing one shifts the results after it.
 */
#include "engine/core/Random.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must stay within 1 to 31, because k = 0 would shift a 32-bit value by 32, which is undefined.
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

constexpr uint64_t DefaultSeed = 0x4B656C7661726Full;

RandomStream& Gen() {
    static RandomStream g(DefaultSeed);
    return g;
}

// FNV-1a: a fixed mix of the stream's name into its seed, the same on every platform.
uint64_t NameHash(std::string_view name) {
    uint64_t h = 0xCBF29CE484222325ull;
    for (char c : name) {
        // The cast stops a signed char from sign-extending, which would make the hash differ
        // between platforms.
        h ^= static_cast<unsigned char>(c);
        h *= 0x100000001B3ull;
    }
    return h;
}

// Held by pointer so a reference handed out survives later streams being added.
std::map<std::string, std::unique_ptr<RandomStream>, std::less<>>& Streams() {
    static std::map<std::string, std::unique_ptr<RandomStream>, std::less<>> streams;
    return streams;
}

}  // namespace

// State that is all zero would yield zeros forever. SplitMix maps two different counter values to
// two different results, so a and b cannot both be zero.
void RandomStream::Seed(uint64_t value) {
    _seed = value;
    uint64_t x = value;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    _s[0] = static_cast<uint32_t>(a);
    _s[1] = static_cast<uint32_t>(a >> 32);
    _s[2] = static_cast<uint32_t>(b);
    _s[3] = static_cast<uint32_t>(b >> 32);
}

uint32_t RandomStream::NextUInt() {
    uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float RandomStream::value() {
    // 24 bits spread over [0, 1] with both ends reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomStream::Range(float min, float max) { return min + (max - min) * value(); }

// Scales the draw by multiplying and keeping the high half: for min -2 and max 3 the span is 5,
// and a draw of 0x80000000 gives 2, hence 0. The 64-bit span holds even the full int range. An
// empty range consumes no draw.
int RandomStream::Range(int min, int max) {
    if (max <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    uint64_t r = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

void Random::InitState(uint64_t seed) {
    Gen().Seed(seed);
    for (auto& [name, stream] : Streams()) stream->Seed(seed ^ NameHash(name));
}

uint64_t Random::Seed() { return Gen().seed(); }
uint32_t Random::NextUInt() { return Gen().NextUInt(); }
float Random::value() { return Gen().value(); }
float Random::Range(float min, float max) { return Gen().Range(min, max); }
int Random::Range(int min, int max) { return Gen().Range(min, max); }

RandomStream& Random::Stream(std::string_view name) {
    auto& streams = Streams();
    auto it = streams.find(name);
    if (it == streams.end())
        it = streams.emplace(std::string(name), std::make_unique<RandomStream>(Seed() ^ NameHash(name))).first;
    return *it->second;
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        // Braces fix the evaluation order, x before y, so a seed gives the same point everywhere.
        // Points in the square's corners are redrawn, so the number of draws varies.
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
        // Points within 0.001 of the centre are redrawn, since they are too short to normalize
        // reliably.
        if (p.sqrMagnitude() > 1e-6f) return p.normalized();
    }
}

}  // namespace engine
