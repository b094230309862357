#pragma once
#include <vector>

#include "engine/services/IHapticsService.h"

namespace engine {

// The desktop has no vibration motor: pulses are kept in order so tests can read them.
class RecordedHapticsService : public IHapticsService {
public:
    void Play(HapticPulse pulse) override { pulses_.push_back(pulse); }

    const std::vector<HapticPulse>& Pulses() const { return pulses_; }
    void Clear() { pulses_.clear(); }

private:
    std::vector<HapticPulse> pulses_;
};

}  // namespace engine
