/*
 * Turns sound files into clips held in memory or marked for streaming, and reads the streamed ones
 * piece by piece. Load probes the file first: a long one yields a clip that keeps only its length
 * and path, a shorter one is decoded, clamped and passed through FromSamples. AudioDecoder later
 * opens the kept path again with a handle of its own, so several voices can read one clip at
 * different positions. Failures go through one shared set of paths that limits the logging.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <mutex>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/ContentPaths.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels,
                                             int frequency) {
    return std::make_shared<AudioClip>(std::move(name), lengthSamples, channels, frequency);
}

// Members initialise in the order the header declares them, so data_ must stay declared after
// lengthSamples_ and channels_, whose clamped values size it.
AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency)
    : name_(std::move(name)),
      lengthSamples_(std::max(0, lengthSamples)),
      channels_(std::max(1, channels)),
      frequency_(std::max(1, frequency)),
      data_(static_cast<size_t>(lengthSamples_) * static_cast<size_t>(channels_), 0.0f) {}

bool AudioClip::SetData(const std::vector<float>& interleaved, int offsetSamples) {
    if (streamed_) {
        Log::Warning("[AudioClip] SetData on " + name_ + ", which is streamed from its file");
        return false;
    }
    // The offset counts frames, so 100 in a stereo clip starts at float 200. A negative one is
    // raised to 0 before the cast, which would otherwise wrap it to a huge index, and is then
    // rejected below.
    const size_t start = static_cast<size_t>(std::max(0, offsetSamples)) * static_cast<size_t>(channels_);
    if (offsetSamples < 0 || start + interleaved.size() > data_.size()) {
        Log::Warning("[AudioClip] SetData past the end of " + name_);
        return false;
    }
    std::copy(interleaved.begin(), interleaved.end(), data_.begin() + static_cast<std::ptrdiff_t>(start));
    // AudioDevice compares this number with the one it uploaded and retires the old buffer when
    // they differ.
    ++version_;
    return true;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, const std::vector<float>& interleaved,
                                                  int channels, int frequency) {
    const int ch = std::max(1, channels);
    // The division drops a partial frame: 7 floats in stereo give 3 frames, and the copy below
    // takes 6 floats, sized by the clip rather than the input.
    auto clip = Create(std::move(name), static_cast<int>(interleaved.size() / static_cast<size_t>(ch)), ch, frequency);
    std::copy_n(interleaved.begin(), clip->data_.size(), clip->data_.begin());
    return clip;
}

namespace {

// Every path that failed, so a sound asked for every footstep is reported once, not every step.
bool FirstFailure(const std::string& path) {
    static std::mutex mutex;
    static std::set<std::string> failed;
    std::lock_guard<std::mutex> lock(mutex);
    // insert reports true only when the path was new, and entries stay for the life of the
    // process.
    return failed.insert(path).second;
}

// About ten minutes of 48 kHz stereo: anything longer is not a game clip, and its size in floats
// must stay well inside int.
constexpr sf_count_t kMaxSamples = sf_count_t{1} << 25;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, bool streamLong) {
    const std::string path = file.string();
    const std::string name = file.stem().string();
    auto fail = [&](const std::string& why) {
        if (FirstFailure(path)) Log::Warning("[AudioClip] cannot play " + path + ": " + why + "; it plays as silence");
        return Create(name, 0, 1, 44100);
    };
    SF_INFO info{};
    SNDFILE* sf = sf_open(path.c_str(), SFM_READ, &info);
    if (!sf) {
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return fail("no such file");
        std::string why = sf_strerror(nullptr);
        while (!why.empty() && (why.back() == '.' || why.back() == '\n')) why.pop_back();
        return fail(why);
    }
    // Closes the handle on every return below, including the streamed one.
    std::unique_ptr<SNDFILE, int (*)(SNDFILE*)> closer(sf, sf_close);
    if (info.channels < 1 || info.channels > 8 || info.samplerate < 1 || info.frames <= 0)
        return fail("no sound in it");
    // At 48 kHz streaming starts at 480000 frames. Lengths beyond int cannot be stored in the
    // clip, so they fall through to the size limit and fail there.
    if (static_cast<double>(info.frames) >= static_cast<double>(kStreamSeconds) * info.samplerate && streamLong &&
        info.frames <= std::numeric_limits<int>::max()) {
        // Built with length 0 so no sample memory is allocated; the real length is set afterwards.
        auto clip = std::make_shared<AudioClip>(name, 0, info.channels, info.samplerate);
        clip->lengthSamples_ = static_cast<int>(info.frames);
        clip->streamed_ = true;
        clip->file_ = file;
        return clip;
    }
    // Dividing the limit avoids overflow in frames times channels; stereo may have up to 16777216
    // frames.
    if (info.frames > kMaxSamples / info.channels) return fail("too long for a clip");
    std::vector<float> data(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const sf_count_t got = sf_readf_float(sf, data.data(), info.frames);
    if (got <= 0) return fail("the data cannot be decoded");
    if (got < info.frames) {
        if (FirstFailure(path)) Log::Warning("[AudioClip] " + path + " ends early; playing what could be read");
        // Shrinks to what was decoded, so the clip's length matches its real sound.
        data.resize(static_cast<size_t>(got) * static_cast<size_t>(info.channels));
    }
    // Decoders may overshoot full scale a little; the mix expects -1..1.
    for (float& s : data) s = std::clamp(s, -1.0f, 1.0f);
    return FromSamples(name, data, info.channels, info.samplerate);
}

std::shared_ptr<AudioClip> AudioClip::LoadContent(std::string_view relative) { return Load(ContentPath(relative)); }

struct AudioDecoder::Impl {
    SNDFILE* file = nullptr;
    int channels = 1;
    ~Impl() {
        if (file) sf_close(file);
    }
};

AudioDecoder::AudioDecoder(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
AudioDecoder::~AudioDecoder() = default;

std::unique_ptr<AudioDecoder> AudioDecoder::Open(const AudioClip& clip) {
    const std::string path = clip.file().string();
    SF_INFO info{};
    SNDFILE* sf = path.empty() ? nullptr : sf_open(path.c_str(), SFM_READ, &info);
    // Callers size their buffers from the clip's channel count, so a file that now has another
    // count must not be read.
    if (!sf || info.channels != clip.channels()) {
        if (sf) sf_close(sf);
        // The prefix keeps this entry apart from Load's, so a warning there does not silence this
        // one.
        if (FirstFailure("stream:" + path)) Log::Warning("[AudioClip] cannot stream " + path + "; it plays as silence");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->file = sf;
    impl->channels = info.channels;
    return std::unique_ptr<AudioDecoder>(new AudioDecoder(std::move(impl)));
}

int AudioDecoder::Read(float* out, int frames) {
    if (frames <= 0) return 0;
    // Counts frames, not floats: out must have room for frames times channels values.
    const sf_count_t got = sf_readf_float(impl_->file, out, frames);
    if (got <= 0) return 0;
    // Decoders may overshoot full scale a little; the mix expects -1..1.
    for (float* s = out; s != out + got * impl_->channels; ++s) *s = std::clamp(*s, -1.0f, 1.0f);
    return static_cast<int>(got);
}

bool AudioDecoder::Seek(int frame) { return sf_seek(impl_->file, std::max(0, frame), SEEK_SET) >= 0; }

}  // namespace engine
