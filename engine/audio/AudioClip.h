#pragma once
#include <filesystem>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

namespace engine {

// Sound data: interleaved float samples in -1..1. Clips are shared between sources, so they live
// behind shared_ptr. They come from files (WAV, Ogg Vorbis, decoded whole by libsndfile) or are
// built from samples at run time. The audio device uploads a clip on its first play; the clip
// itself never touches OpenAL.
class AudioClip {
public:
    // An empty (silent) clip of the given length in sample frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A clip holding the given interleaved samples (a whole number of frames; extra samples are
    // dropped).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& interleaved,
                                                  int channels, int frequency);
    // Decodes a sound file. A missing or undecodable file is logged (once per path, with its
    // name) and gives an empty clip of that name, which plays as silence; never null.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // Load of a file under the content directory: "audio/click.wav".
    static std::shared_ptr<AudioClip> LoadContent(std::string_view relative);

    AudioClip(std::string name, int lengthSamples, int channels, int frequency);

    const std::string& name() const { return name_; }
    int samples() const { return lengthSamples_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Seconds.
    float length() const {
        return frequency_ > 0 ? static_cast<float>(lengthSamples_) / static_cast<float>(frequency_) : 0.0f;
    }

    const std::vector<float>& data() const { return data_; }
    // Copies interleaved samples in from the given sample frame; false (nothing written) when the
    // data would run past the clip's end.
    bool SetData(const std::vector<float>& interleaved, int offsetSamples = 0);
    // Bumped by every SetData, so the device can re-upload a changed clip.
    int version() const { return version_; }

private:
    std::string name_;
    int lengthSamples_;
    int channels_;
    int frequency_;
    std::vector<float> data_;
    int version_ = 0;
};

}  // namespace engine
