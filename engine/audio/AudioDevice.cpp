#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

AudioDevice* g_current = nullptr;
int g_nextVoice = 1;

// Our frame is Unity-like (x right, y up, z ahead); OpenAL's looks down -z.
void ToAl(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

struct AudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int frequency = 0;
    bool floatBuffers = false;
    std::string description;
    LPALCRENDERSAMPLESSOFT render = nullptr;
    bool paused = false;

    Vector3 listenerPosition{};
    Quaternion listenerRotation = Quaternion::identity();
    Vector3 listenerVelocity{};

    struct Buffer {
        const AudioClip* key;
        std::weak_ptr<AudioClip> clip;
        int version;
        ALuint name;
        int users = 0;
        bool retired = false;
    };
    std::vector<Buffer> buffers;

    // A streamed clip's playback: its decoder and the small buffers queued on the source, each
    // refilled with the next piece once the mixer has played it.
    struct Stream {
        std::unique_ptr<AudioDecoder> decoder;
        std::vector<ALuint> buffers;
        std::vector<int> queuedFrames;  // frames in each queued buffer, oldest first
        long long headFrame = 0;         // the clip frame where the oldest queued buffer starts
        long long nextFrame = 0;         // the clip frame the decoder reads next
        bool loop = false;
        bool ended = false;  // everything up to the clip's end is queued
        int framesPerBuffer = 0;
        std::vector<float> samples;
        std::vector<ALshort> pcm;
    };

    struct Voice {
        ALuint source = 0;
        ALuint buffer = 0;  // attached buffer, 0 for none (a stream's first buffer while it plays)
        std::shared_ptr<AudioClip> clip;  // keeps the clip (and so its buffer) while attached
        VoiceMix applied;                 // what OpenAL was last given
        std::unique_ptr<Stream> stream;
    };
    std::unordered_map<int, Voice> voices;
    bool warnedNoSource = false;

    ~Impl() {
        if (context) {
            alcMakeContextCurrent(context);
            for (auto& [id, v] : voices) {
                alSourceStop(v.source);
                alSourcei(v.source, AL_BUFFER, 0);
                alDeleteSources(1, &v.source);
                // A stream's pieces are its voice's own, in no clip's buffer.
                if (v.stream) alDeleteBuffers(static_cast<ALsizei>(v.stream->buffers.size()), v.stream->buffers.data());
            }
            for (auto& b : buffers) alDeleteBuffers(1, &b.name);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    Voice* Find(int id) {
        auto it = voices.find(id);
        return it == voices.end() ? nullptr : &it->second;
    }

    Buffer* BufferByName(ALuint name) {
        for (auto& b : buffers)
            if (b.name == name) return &b;
        return nullptr;
    }

    void Detach(Voice& v) {
        alSourceStop(v.source);
        alSourcei(v.source, AL_BUFFER, 0);
        if (v.stream) {
            alDeleteBuffers(static_cast<ALsizei>(v.stream->buffers.size()), v.stream->buffers.data());
            v.stream.reset();
        } else if (Buffer* b = BufferByName(v.buffer)) {
            --b->users;
        }
        v.buffer = 0;
        v.clip.reset();
    }

    // Pieces of a quarter second, four queued: a second of sound ahead of the mixer, refilled
    // every frame, in a few kilobytes per voice.
    static constexpr int kStreamBuffers = 4;

    // Decodes the next piece into `buffer`; the frames it holds, 0 once the clip has ended.
    int FillStream(Stream& st, const AudioClip& clip, ALuint buffer) {
        if (st.ended) return 0;
        const int channels = clip.channels();
        st.samples.resize(static_cast<size_t>(st.framesPerBuffer) * static_cast<size_t>(channels));
        int got = 0;
        bool fromStart = false;  // rewound for a loop and nothing read since
        while (got < st.framesPerBuffer) {
            const int want = static_cast<int>(
                std::min<long long>(st.framesPerBuffer - got, std::max<long long>(0, clip.samples() - st.nextFrame)));
            const int n = want > 0 ? st.decoder->Read(st.samples.data() + static_cast<size_t>(got) * channels, want) : 0;
            got += n;
            st.nextFrame += n;
            if (n > 0) fromStart = false;
            if (n > 0 && st.nextFrame < clip.samples()) continue;
            // The clip's end (or a file that ends early): a loop goes on from its start, unless
            // nothing at all can be read from there.
            if (!st.loop || fromStart || !st.decoder->Seek(0)) {
                st.ended = true;
                break;
            }
            st.nextFrame = 0;
            fromStart = true;
        }
        if (got == 0) return 0;
        const size_t count = static_cast<size_t>(got) * static_cast<size_t>(channels);
        const ALenum format = channels == 1 ? (floatBuffers ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_MONO16)
                                            : (floatBuffers ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_STEREO16);
        if (floatBuffers) {
            alBufferData(buffer, format, st.samples.data(), static_cast<ALsizei>(count * sizeof(float)), clip.frequency());
        } else {
            st.pcm.resize(count);
            for (size_t i = 0; i < count; ++i) st.pcm[i] = static_cast<ALshort>(std::lround(st.samples[i] * 32767.0f));
            alBufferData(buffer, format, st.pcm.data(), static_cast<ALsizei>(count * sizeof(ALshort)), clip.frequency());
        }
        return got;
    }

    // Queues the first pieces of a streamed clip on the voice, from `offsetFrame`.
    bool StartStream(Voice& v, const std::shared_ptr<AudioClip>& clip, bool loop, int offsetFrame) {
        auto st = std::make_unique<Stream>();
        st->decoder = AudioDecoder::Open(*clip);
        if (!st->decoder) return false;
        if (clip->channels() != 1 && clip->channels() != 2) {
            Log::Warning("[Audio] " + clip->name() + ": only mono and stereo clips can play");
            return false;
        }
        offsetFrame = std::clamp(offsetFrame, 0, std::max(0, clip->samples() - 1));
        if (offsetFrame > 0 && !st->decoder->Seek(offsetFrame)) offsetFrame = 0;
        st->headFrame = st->nextFrame = offsetFrame;
        st->loop = loop;
        st->framesPerBuffer = std::max(256, clip->frequency() / 4);
        alGetError();
        st->buffers.resize(kStreamBuffers);
        alGenBuffers(kStreamBuffers, st->buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("[Audio] no buffer left for " + clip->name());
            return false;
        }
        for (ALuint b : st->buffers) {
            const int frames = FillStream(*st, *clip, b);
            if (frames == 0) break;
            alSourceQueueBuffers(v.source, 1, &b);
            st->queuedFrames.push_back(frames);
        }
        if (st->queuedFrames.empty()) {
            alDeleteBuffers(kStreamBuffers, st->buffers.data());
            return false;
        }
        v.buffer = st->buffers.front();
        v.stream = std::move(st);
        return true;
    }

    // Refills the buffers the mixer has played; a source that ran dry before its refill plays on.
    void Feed(Voice& v) {
        Stream& st = *v.stream;
        ALint processed = 0;
        alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !st.queuedFrames.empty(); --processed) {
            ALuint b = 0;
            alSourceUnqueueBuffers(v.source, 1, &b);
            st.headFrame += st.queuedFrames.front();
            if (st.loop) st.headFrame %= std::max(1, v.clip->samples());
            st.queuedFrames.erase(st.queuedFrames.begin());
            const int frames = FillStream(st, *v.clip, b);
            if (frames == 0) continue;
            alSourceQueueBuffers(v.source, 1, &b);
            st.queuedFrames.push_back(frames);
        }
        ALint state = 0;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && !st.queuedFrames.empty() && !st.ended) alSourcePlay(v.source);
    }

    // The buffer holding the clip's current data, uploaded now if there is none; 0 on failure.
    ALuint Upload(const std::shared_ptr<AudioClip>& clip) {
        for (auto& b : buffers) {
            if (b.key != clip.get() || b.retired) continue;
            if (b.version == clip->version() && !b.clip.expired()) return b.name;
            b.retired = true;  // changed since, or an old clip's address reused
        }
        const int channels = clip->channels();
        if (channels != 1 && channels != 2) {
            Log::Warning("[Audio] " + clip->name() + ": only mono and stereo clips can play");
            return 0;
        }
        alGetError();
        ALuint name = 0;
        alGenBuffers(1, &name);
        if (alGetError() != AL_NO_ERROR) {
            Log::Warning("[Audio] no buffer left for " + clip->name());
            return 0;
        }
        const std::vector<float>& data = clip->data();
        if (floatBuffers) {
            alBufferData(name, channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32, data.data(),
                         static_cast<ALsizei>(data.size() * sizeof(float)), clip->frequency());
        } else {
            std::vector<ALshort> pcm(data.size());
            for (size_t i = 0; i < data.size(); ++i)
                pcm[i] = static_cast<ALshort>(std::lround(std::clamp(data[i], -1.0f, 1.0f) * 32767.0f));
            alBufferData(name, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, pcm.data(),
                         static_cast<ALsizei>(pcm.size() * sizeof(ALshort)), clip->frequency());
        }
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &name);
            Log::Warning("[Audio] OpenAL refused the data of " + clip->name());
            return 0;
        }
        buffers.push_back({clip.get(), clip, clip->version(), name});
        return name;
    }

    // Only what changed goes to OpenAL: every set marks the source for a new panning and gain
    // computation on the mixer, and most sources change little from frame to frame.
    static void Apply(Voice& v, const VoiceMix& mix, bool force = false) {
        const float gain = std::max(0.0f, mix.gain);
        // OpenAL takes no zero or negative pitch; the playback model runs a reversed pitch
        // forward at its magnitude, and so does the mix.
        const float pitch = std::max(0.001f, std::fabs(mix.pitch));
        if (force || gain != v.applied.gain) alSourcef(v.source, AL_GAIN, gain);
        if (force || pitch != v.applied.pitch) alSourcef(v.source, AL_PITCH, pitch);
        // A stream loops in its decoder: the source only plays its queue through.
        if (v.stream) v.stream->loop = mix.loop;
        else if (force || mix.loop != v.applied.loop) alSourcei(v.source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
        if (force || mix.direction != v.applied.direction) {
            ALfloat p[3];
            ToAl(mix.direction, p);
            alSourcefv(v.source, AL_POSITION, p);
        }
        v.applied = {gain, pitch, mix.direction, mix.loop};
    }
};

AudioDevice::AudioDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {
    previous_ = g_current;
    g_current = this;
    alcMakeContextCurrent(impl_->context);
    // Distance, roll-off and Doppler are computed by our layer (see AudioSource); OpenAL only
    // pans by the direction it is given.
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    impl_->floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32") == AL_TRUE;
}

AudioDevice::~AudioDevice() {
    impl_.reset();
    if (g_current == this) {
        g_current = previous_;
        if (g_current) alcMakeContextCurrent(g_current->impl_->context);
    }
}

AudioDevice* AudioDevice::Current() { return g_current; }

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(int frequency) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        Log::Warning("[Audio] OpenAL has no loopback device");
        return nullptr;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    impl->device = open ? open(nullptr) : nullptr;
    if (!impl->device || !impl->render) {
        Log::Warning("[Audio] the loopback device could not be opened");
        return nullptr;
    }
    // No HRTF and no output limiter: what is measured is the plain mix.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                            ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE, 0};
    impl->context = alcCreateContext(impl->device, attrs);
    if (!impl->context) {
        Log::Warning("[Audio] the loopback device refused stereo float output");
        return nullptr;
    }
    impl->loopback = true;
    impl->frequency = frequency;
    impl->description = "loopback, " + std::to_string(frequency) + " Hz stereo";
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (impl->device) impl->context = alcCreateContext(impl->device, nullptr);
    if (!impl->context) {
        Log::Warning("[Audio] no sound device could be opened; the game plays silently");
        return OpenLoopback();
    }
    ALCint freq = 0;
    alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &freq);
    impl->frequency = freq;
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    impl->description = std::string(name ? name : "sound device") + ", " + std::to_string(freq) + " Hz";
    return std::unique_ptr<AudioDevice>(new AudioDevice(std::move(impl)));
}

bool AudioDevice::isLoopback() const { return impl_->loopback; }
int AudioDevice::frequency() const { return impl_->frequency; }
const std::string& AudioDevice::description() const { return impl_->description; }

void AudioDevice::SetPaused(bool paused) {
    if (paused == impl_->paused) return;
    impl_->paused = paused;
    if (impl_->loopback || alcIsExtensionPresent(impl_->device, "ALC_SOFT_pause_device") != ALC_TRUE) return;
    const char* name = paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
    if (auto fn = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(impl_->device, name))) fn(impl_->device);
}

bool AudioDevice::paused() const { return impl_->paused; }

void AudioDevice::Render(float* out, int frames) {
    if (!impl_->loopback || frames <= 0) return;
    if (impl_->paused) {
        std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
        return;
    }
    // In pieces shorter than a stream's queue, refilling between them, so a long render plays
    // streamed clips through as the speakers would.
    constexpr int kPiece = 2048;
    for (int done = 0; done < frames; done += kPiece) {
        FeedStreams();
        impl_->render(impl_->device, out + static_cast<size_t>(done) * 2, std::min(kPiece, frames - done));
    }
}

std::vector<float> AudioDevice::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(0, frames)) * 2, 0.0f);
    Render(out.data(), frames);
    return out;
}

void AudioDevice::SetListener(Vector3 position, Quaternion rotation, Vector3 velocity) {
    impl_->listenerPosition = position;
    impl_->listenerRotation = rotation;
    impl_->listenerVelocity = velocity;
}
Vector3 AudioDevice::listenerPosition() const { return impl_->listenerPosition; }
Quaternion AudioDevice::listenerRotation() const { return impl_->listenerRotation; }
Vector3 AudioDevice::listenerVelocity() const { return impl_->listenerVelocity; }

int AudioDevice::CreateVoice() {
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!impl_->warnedNoSource) Log::Warning("[Audio] OpenAL has no source left; sounds are dropped");
        impl_->warnedNoSource = true;
        return 0;
    }
    // Positions are always given relative to the listener (see VoiceMix).
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    const int id = g_nextVoice++;
    impl_->voices[id].source = source;
    return id;
}

void AudioDevice::ReleaseVoice(int voice) {
    Impl::Voice* v = impl_->Find(voice);
    if (!v) return;
    impl_->Detach(*v);
    alDeleteSources(1, &v->source);
    impl_->voices.erase(voice);
}

bool AudioDevice::Prepare(const std::shared_ptr<AudioClip>& clip) {
    if (!clip || clip->samples() == 0 || clip->streamed()) return true;
    return impl_->Upload(clip) != 0;
}

bool AudioDevice::StartVoice(int voice, const std::shared_ptr<AudioClip>& clip, const VoiceMix& mix,
                             float offsetSeconds) {
    Impl::Voice* v = impl_->Find(voice);
    if (!v) return false;
    impl_->Detach(*v);
    if (!clip || clip->samples() == 0) return false;
    if (clip->streamed()) {
        alSourcei(v->source, AL_LOOPING, AL_FALSE);
        v->applied.loop = false;
        const int offsetFrame = static_cast<int>(std::min(std::max(0.0f, offsetSeconds), clip->length()) *
                                                 static_cast<float>(clip->frequency()));
        if (!impl_->StartStream(*v, clip, mix.loop, offsetFrame)) return false;
        v->clip = clip;
        Impl::Apply(*v, mix, true);
        alSourcePlay(v->source);
        return true;
    }
    ALuint buffer = impl_->Upload(clip);
    if (!buffer) return false;
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    ++impl_->BufferByName(buffer)->users;
    v->buffer = buffer;
    v->clip = clip;
    Impl::Apply(*v, mix, true);
    if (offsetSeconds > 0) alSourcef(v->source, AL_SEC_OFFSET, std::min(offsetSeconds, clip->length()));
    alSourcePlay(v->source);
    return true;
}

void AudioDevice::MixVoice(int voice, const VoiceMix& mix) {
    if (Impl::Voice* v = impl_->Find(voice)) Impl::Apply(*v, mix);
}

void AudioDevice::StopVoice(int voice) {
    if (Impl::Voice* v = impl_->Find(voice)) impl_->Detach(*v);
}

void AudioDevice::PauseVoice(int voice) {
    if (Impl::Voice* v = impl_->Find(voice); v && v->buffer) alSourcePause(v->source);
}

void AudioDevice::ResumeVoice(int voice) {
    Impl::Voice* v = impl_->Find(voice);
    if (!v || !v->buffer) return;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) alSourcePlay(v->source);
}

AudioDevice::VoiceState AudioDevice::voiceState(int voice) const {
    Impl::Voice* v = impl_->Find(voice);
    if (!v || !v->buffer) return VoiceState::Stopped;
    ALint state = 0;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    // A stream that ran dry before its refill is still playing: the next feed restarts it.
    if (v->stream && !v->stream->ended && state == AL_STOPPED) return VoiceState::Playing;
    return VoiceState::Stopped;
}

float AudioDevice::voiceOffset(int voice) const {
    Impl::Voice* v = impl_->Find(voice);
    if (!v || !v->buffer) return 0.0f;
    if (const Impl::Stream* st = v->stream.get()) {
        ALint played = 0;
        alGetSourcei(v->source, AL_SAMPLE_OFFSET, &played);
        const long long length = std::max(1, v->clip->samples());
        const long long frame = st->loop ? (st->headFrame + played) % length : std::min(st->headFrame + played, length);
        return static_cast<float>(static_cast<double>(frame) / v->clip->frequency());
    }
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioDevice::FeedStreams() {
    for (auto& [id, v] : impl_->voices)
        if (v.stream) impl_->Feed(v);
}

int AudioDevice::voiceCount() const { return static_cast<int>(impl_->voices.size()); }
int AudioDevice::bufferCount() const { return static_cast<int>(impl_->buffers.size()); }

void AudioDevice::CollectBuffers() {
    auto& buffers = impl_->buffers;
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->users <= 0 && (it->retired || it->clip.expired())) {
            alDeleteBuffers(1, &it->name);
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
