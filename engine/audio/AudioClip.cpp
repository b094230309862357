#include "engine/audio/AudioClip.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)),
      lengthSamples_(std::max(0, lengthSamples)),
      channels_(std::max(1, channels)),
      frequency_(std::max(1, frequency)),
      data_(static_cast<size_t>(lengthSamples_) * static_cast<size_t>(channels_), 0.0f) {}

bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetSamples) {
    const size_t start = static_cast<size_t>(std::max(0, offsetSamples)) * static_cast<size_t>(channels_);
    if (offsetSamples < 0 || start + interleaved.size() > data_.size()) {
        Log::Warning("[AudioClip] SetData past the end of " + name_);
        return false;
    }
    std::copy(interleaved.begin(), interleaved.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
    ++version_;
    return true;
}

}  // namespace engine
