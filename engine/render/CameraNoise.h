#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "engine/core/Vector3.h"

namespace engine {

// One layer of a noise channel: how fast (cycles per second) and how far (world units for
// position, degrees for rotation) it wanders.
struct NoiseOctave {
    float frequency = 0;
    float amplitude = 0;
};

// A shake's character: octaves of smooth noise on each axis of position and rotation. Read from
// content/camera/noise/<Name>.json:
//   {"position": {"x": [[frequency, amplitude], ...], "y": [...], "z": [...]},
//    "rotation": {"x": [...], "y": [...], "z": [...]}}
struct NoiseProfile {
    std::string name;
    std::array<std::vector<NoiseOctave>, 3> position;
    std::array<std::vector<NoiseOctave>, 3> rotation;

    // Throws std::runtime_error naming the problem.
    static std::shared_ptr<NoiseProfile> FromJson(std::string name, const Json& json);
    // Cached by name; nullptr (logged with the file) when missing or broken.
    static std::shared_ptr<const NoiseProfile> Load(const std::string& name);
};

// The noise stage of a virtual camera (a component on its object): an offset of position (in
// the camera's own axes) and rotation (Euler degrees) added on top of the pose the camera
// computes, scaled by amplitudeGain, its time running at frequencyGain. Without a profile, or at
// amplitude gain 0, the offset is zero.
//
// The pattern is gradient noise driven by a seed: the same seed, profile and time steps give the
// same offsets on every machine; ReSeed() draws a new seed from the game's generator (a new
// pattern for each shake). The stage's time advances in CameraBrain's update by scaled time, so
// a paused game holds the shake.
class CameraNoise : public Behaviour {
public:
    CameraNoise();

    const std::shared_ptr<const NoiseProfile>& profile() const { return profile_; }
    void SetProfile(std::shared_ptr<const NoiseProfile> p) { profile_ = std::move(p); }
    float amplitudeGain() const { return amplitudeGain_; }
    void SetAmplitudeGain(float g) { amplitudeGain_ = g; }
    float frequencyGain() const { return frequencyGain_; }
    void SetFrequencyGain(float g) { frequencyGain_ = g; }

    std::uint32_t seed() const { return seed_; }
    void SetSeed(std::uint32_t seed);
    void ReSeed();

    // Moves the noise's own time by deltaTime * frequencyGain.
    void Advance(float deltaTime);
    Vector3 positionOffset() const;
    Vector3 rotationOffset() const;

private:
    float Channel(const std::vector<NoiseOctave>& octaves, int channel) const;

    std::shared_ptr<const NoiseProfile> profile_;
    float amplitudeGain_ = 1;
    float frequencyGain_ = 1;
    std::uint32_t seed_ = 0;
    double time_ = 0;
    std::array<float, 6> offsets_{};  // per channel: where in the noise field it starts
};

}  // namespace engine
