/*
 * Routes the four named pulses through the single virtual Play, so an implementation overrides
 * that alone and the shorthands follow.
 */
#pragma once

namespace engine {

enum class HapticPulse { Light, Medium, Heavy, Selection };

class IHapticsService {
public:
    virtual ~IHapticsService() = default;

    virtual void Play(HapticPulse pulse) = 0;

    void Light() { Play(HapticPulse::Light); }
    void Medium() { Play(HapticPulse::Medium); }
    void Heavy() { Play(HapticPulse::Heavy); }
    void Selection() { Play(HapticPulse::Selection); }
};

}  // namespace engine
