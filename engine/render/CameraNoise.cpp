/*
 * Turns a seed, a profile of octaves and a running time into smooth position and rotation offsets.
 * Load reads and caches profiles; Advance moves the time; the two offset getters sum the octaves
 * of their channels at that time and change nothing, so asking twice gives the same answer.
 * SetSeed restarts the pattern.
 */
#include "engine/render/CameraNoise.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/ContentPaths.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {
// Scrambles the bits without losing any: each step can be undone, so different inputs give
// different outputs.
std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// Smooth 1-D gradient noise in about [-1, 1], 0 at every integer.
float Gradient(std::uint32_t seed, double x) {
    const double cell = std::floor(x);
    const float f = static_cast<float>(x - cell);
    // Goes through a signed 64-bit integer so that a negative cell wraps in a defined way;
    // converting a negative double straight to unsigned is undefined.
    const auto i = static_cast<std::uint32_t>(static_cast<std::int64_t>(cell));
    auto grad = [&](std::uint32_t k) {
        // The low 16 bits, 0 to 65535, become a slope from -1 to 1 that depends only on the seed
        // and the cell.
        return static_cast<float>(Mix(k * 0x9e3779b9u ^ seed) & 0xffffu) / 32767.5f - 1.0f;
    };
    const float a = grad(i) * f;
    const float b = grad(i + 1) * (f - 1.0f);
    // This fade has zero slope at 0 and 1, so neighbouring cells join without a kink.
    const float s = f * f * f * (f * (f * 6.0f - 15.0f) + 10.0f);
    return 2.0f * (a + (b - a) * s);
}

// A missing section or axis gives an empty list, meaning no movement there. A malformed octave
// throws, which rejects the whole profile.
std::vector<NoiseOctave> ReadAxis(const Json* axes, const char* axis) {
    std::vector<NoiseOctave> out;
    const Json* list = axes ? axes->Find(axis) : nullptr;
    if (!list) return out;
    for (const Json& o : list->Elements()) {
        if (!o.IsArray() || o.size() != 2) throw std::runtime_error(std::string("axis ") + axis + ": an octave is [frequency, amplitude]");
        NoiseOctave oct{o[0].AsFloat(), o[1].AsFloat()};
        if (!std::isfinite(oct.frequency) || !std::isfinite(oct.amplitude) || oct.frequency < 0)
            throw std::runtime_error(std::string("axis ") + axis + ": bad octave");
        out.push_back(oct);
    }
    return out;
}
}  // namespace

std::shared_ptr<NoiseProfile> NoiseProfile::FromJson(std::string name, const Json& json) {
    if (!json.IsObject()) throw std::runtime_error("a noise profile must be a JSON object");
    auto p = std::make_shared<NoiseProfile>();
    p->name = std::move(name);
    const char* axes[] = {"x", "y", "z"};
    for (int i = 0; i < 3; ++i) {
        p->position[static_cast<size_t>(i)] = ReadAxis(json.Find("position"), axes[i]);
        p->rotation[static_cast<size_t>(i)] = ReadAxis(json.Find("rotation"), axes[i]);
    }
    return p;
}

// Only successes are cached, so a missing or broken profile is read and logged again at the next
// call. The name is checked before it becomes part of a path.
std::shared_ptr<const NoiseProfile> NoiseProfile::Load(const std::string& name) {
    static std::map<std::string, std::shared_ptr<const NoiseProfile>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!IsPlainName(name)) {
        Log::Error("[NoiseProfile] bad profile name '" + name + "'");
        return nullptr;
    }
    const auto path = ContentPath("camera/noise/" + name + ".json");
    std::string error;
    auto json = LoadContentJson("camera/noise/" + name + ".json", error);
    if (!json) {
        Log::Error("[NoiseProfile] " + error);
        return nullptr;
    }
    try {
        auto p = FromJson(name, *json);
        cache[name] = p;
        return p;
    } catch (const std::exception& e) {
        Log::Error("[NoiseProfile] " + path.string() + ": " + e.what());
        return nullptr;
    }
}

// A fixed starting seed makes new stages move alike until they are given another one.
CameraNoise::CameraNoise() { SetSeed(0x4b656c76u); }

void CameraNoise::SetSeed(std::uint32_t seed) {
    seed_ = seed;
    time_ = 0;
    // Starts each channel somewhere from 0 to 999.99 in the noise, so the axes don't move in step.
    for (size_t c = 0; c < offsets_.size(); ++c)
        offsets_[c] = static_cast<float>(Mix(seed ^ static_cast<std::uint32_t>(c * 0x632be5abu)) % 100000u) * 0.01f;
}

void CameraNoise::ReSeed() { SetSeed(Random::NextUInt()); }

void CameraNoise::Advance(float deltaTime) {
    // Skips non-finite steps, since one NaN added to time_ would stay until the next SetSeed. A
    // delta of 0.02 at gain 2 adds 0.04.
    if (std::isfinite(deltaTime) && std::isfinite(frequencyGain_)) time_ += static_cast<double>(deltaTime) * frequencyGain_;
}

float CameraNoise::Channel(const std::vector<NoiseOctave>& octaves, int channel) const {
    float sum = 0;
    for (size_t o = 0; o < octaves.size(); ++o) {
        // Shifting each octave by 17 cells lets two octaves of equal frequency read different
        // parts of the noise.
        const double x = time_ * octaves[o].frequency + offsets_[static_cast<size_t>(channel)] + 17.0 * static_cast<double>(o);
        sum += octaves[o].amplitude * Gradient(seed_ + static_cast<std::uint32_t>(channel), x);
    }
    return sum * amplitudeGain_;
}

Vector3 CameraNoise::positionOffset() const {
    if (!profile_ || amplitudeGain_ == 0) return {};
    return {Channel(profile_->position[0], 0), Channel(profile_->position[1], 1), Channel(profile_->position[2], 2)};
}

// Channels 3 to 5 follow the position's 0 to 2, giving rotation its own seeds and offsets;
// offsets_ has room for exactly these six.
Vector3 CameraNoise::rotationOffset() const {
    if (!profile_ || amplitudeGain_ == 0) return {};
    return {Channel(profile_->rotation[0], 3), Channel(profile_->rotation[1], 4), Channel(profile_->rotation[2], 5)};
}

}  // namespace engine
