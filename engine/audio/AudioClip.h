#pragma once
#include <filesystem>
#include <memory>
#include <string_view>
#include <string>
#include <vector>

namespace engine {

// Sound data: interleaved float samples in -1..1. Clips are shared between sources, so they live
// behind shared_ptr. They come from files (WAV, Ogg Vorbis, through libsndfile) or are built from
// samples at run time. A short file is decoded whole and the audio device uploads it on its first
// play; a long one (music, ambience loops) is streamed: the clip holds only its length and its
// file, and each voice playing it decodes a piece at a time into a queue of small buffers, so
// neither a scene's load nor its memory pays for the whole sound. The clip itself never touches
// OpenAL.
class AudioClip {
public:
    // An empty (silent) clip of the given length in sample frames.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels,
                                             int frequency);
    // A clip holding the given interleaved samples (a whole number of frames; extra samples are
    // dropped).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, const std::vector<float>& interleaved,
                                                  int channels, int frequency);
    // Files at least this long are streamed rather than decoded whole.
    static constexpr float kStreamSeconds = 10.0f;
    // Decodes a sound file, or reads only its length when it is long enough to stream (unless
    // `streamLong` is false). A missing or undecodable file is logged (once per path, with its
    // name) and gives an empty clip of that name, which plays as silence; never null.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, bool streamLong = true);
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

    // Empty for a streamed clip: its samples stay in its file.
    const std::vector<float>& data() const { return data_; }
    bool streamed() const { return streamed_; }
    const std::filesystem::path& file() const { return file_; }
    // Copies interleaved samples in from the given sample frame; false (nothing written) when the
    // data would run past the clip's end or the clip is streamed.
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
    bool streamed_ = false;
    std::filesystem::path file_;
};

// Reads a streamed clip's samples from its file in order, a piece at a time, for one voice.
class AudioDecoder {
public:
    // Null (logged once per file) when the file cannot be read any more.
    static std::unique_ptr<AudioDecoder> Open(const AudioClip& clip);
    ~AudioDecoder();
    AudioDecoder(const AudioDecoder&) = delete;
    AudioDecoder& operator=(const AudioDecoder&) = delete;

    // Up to `frames` sample frames into `out` (interleaved, in -1..1); fewer at the clip's end, 0
    // past it or on a decoding error.
    int Read(float* out, int frames);
    // Moves to the given sample frame; false when the file cannot seek there.
    bool Seek(int frame);

private:
    struct Impl;
    explicit AudioDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
