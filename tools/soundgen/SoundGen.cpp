// Writes the game's sound content. There are no recordings: every clip is synthesised here from
// noise, filters, resonators, envelopes and tones, with fixed seeds, so running it again gives
// the same files. Short effects are 44.1 kHz mono WAV (sample-exact); loops and music are
// 22.05 kHz mono Ogg Vorbis (small). Loops are rendered circularly (a tail that runs past the
// end sounds again at the start), so they repeat without a seam.
//
//   kelvaro_soundgen OUTDIR     writes every clip and prints its length, peak and RMS
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
using Buffer = std::vector<float>;

// xorshift32: the same noise on every machine and standard library.
struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }  // 0..1
    float Bipolar() { return Uniform() * 2.0f - 1.0f; }
    float Range(float a, float b) { return a + (b - a) * Uniform(); }
};

// RBJ cookbook biquads.
struct Biquad {
    float b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
    static Biquad BandPass(float rate, float hz, float q) {
        Biquad f;
        f.SetBandPass(rate, hz, q);
        return f;
    }
    static Biquad LowPass(float rate, float hz, float q = 0.707f) {
        const float w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        Biquad f;
        f.b0 = (1 - c) / 2 / a0;
        f.b1 = (1 - c) / a0;
        f.b2 = (1 - c) / 2 / a0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    static Biquad HighPass(float rate, float hz, float q = 0.707f) {
        const float w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        Biquad f;
        f.b0 = (1 + c) / 2 / a0;
        f.b1 = -(1 + c) / a0;
        f.b2 = (1 + c) / 2 / a0;
        f.a1 = -2 * c / a0;
        f.a2 = (1 - alpha) / a0;
        return f;
    }
    // Constant 0 dB peak gain, so a resonator's level does not depend on its Q.
    void SetBandPass(float rate, float hz, float q) {
        const float w = 2 * kPi * hz / rate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
        b0 = alpha / a0;
        b1 = 0;
        b2 = -alpha / a0;
        a1 = -2 * c / a0;
        a2 = (1 - alpha) / a0;
    }
    float operator()(float x) {
        const float y = b0 * x + z1;
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

float Db(float linear) { return 20.0f * std::log10(std::max(linear, 1e-9f)); }
float FromDb(float db) { return std::pow(10.0f, db / 20.0f); }

float Peak(const Buffer& b) {
    float p = 0;
    for (float s : b) p = std::max(p, std::fabs(s));
    return p;
}

float Rms(const Buffer& b) {
    double sum = 0;
    for (float s : b) sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(1, b.size())));
}

void Normalise(Buffer& b, float peakDb) {
    const float p = Peak(b);
    if (p <= 0) return;
    const float g = FromDb(peakDb) / p;
    for (float& s : b) s *= g;
}

// Short linear fades so a one-shot neither starts nor ends on a step.
void Fades(Buffer& b, int rate, float inMs = 1.0f, float outMs = 8.0f) {
    const int in = std::min<int>(static_cast<int>(b.size()), static_cast<int>(rate * inMs / 1000));
    const int out = std::min<int>(static_cast<int>(b.size()), static_cast<int>(rate * outMs / 1000));
    for (int i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / out;
}

constexpr int kFx = 44100;  // effects
constexpr int kLoop = 22050;  // loops and music

// An effect's last step: its fades, then its peak level.
Buffer Finished(Buffer& b, float inMs, float outMs, float peakDb) {
    Fades(b, kFx, inMs, outMs);
    Normalise(b, peakDb);
    return std::move(b);
}

// An exponential decay with time constant tau seconds, starting at t = 0.
float Decay(float t, float tau) { return t < 0 ? 0.0f : std::exp(-t / tau); }

// Adds `sound(t)` for t in [0, seconds) at `start`, wrapping past the end when `wrap` (loops).
void AddAt(Buffer& b, int rate, float start, float seconds, const std::function<float(float)>& sound,
           bool wrap = false) {
    const int begin = static_cast<int>(start * rate), n = static_cast<int>(seconds * rate);
    const int size = static_cast<int>(b.size());
    for (int i = 0; i < n; ++i) {
        int at = begin + i;
        if (wrap) at = ((at % size) + size) % size;
        if (at < 0 || at >= size) continue;
        b[at] += sound(static_cast<float>(i) / rate);
    }
}

// ---- Effects (44.1 kHz) ----------------------------------------------------------------------


Buffer Click() {
    Buffer b(static_cast<size_t>(0.04f * kFx));
    Rng rng(11);
    auto band = Biquad::BandPass(kFx, 3500, 2.0f);
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kFx;
        b[i] = band(rng.Bipolar()) * Decay(t, 0.004f) * 3.0f + 0.5f * std::sin(2 * kPi * 1800 * t) * Decay(t, 0.006f);
    }
    return Finished(b, 0.2f, 5.0f, -6.0f);
}

// Granular crunch: sparse impulses whose rate follows an envelope, through a band of the given
// centre. Snow and chewing are both many tiny fractures.
void Crunch(Buffer& b, Rng& rng, float start, float length, float centre, float q, float density, float gain) {
    auto band = Biquad::BandPass(kFx, centre, q);
    auto high = Biquad::HighPass(kFx, centre * 0.35f);
    const int begin = static_cast<int>(start * kFx), n = static_cast<int>(length * kFx);
    for (int i = 0; i < n && begin + i < static_cast<int>(b.size()); ++i) {
        const float t = static_cast<float>(i) / kFx;
        const float env = std::min(1.0f, t / 0.025f) * Decay(t - 0.025f, length * 0.3f);
        float x = 0;
        if (rng.Uniform() < density * env) x = rng.Bipolar() * rng.Range(0.3f, 1.0f);
        b[begin + i] += high(band(x)) * gain * (0.6f + 0.4f * env);
    }
}

// A struck body: a burst of noise ringing through a few resonators.
struct Mode {
    float hz, q, gain;
};
void Knock(Buffer& b, Rng& rng, float start, std::initializer_list<Mode> modes, float burstMs, float gain) {
    std::vector<Biquad> filters;
    for (const Mode& m : modes) filters.push_back(Biquad::BandPass(kFx, m.hz, m.q));
    const int begin = static_cast<int>(start * kFx);
    const int burst = static_cast<int>(burstMs * kFx / 1000);
    for (int i = 0; begin + i < static_cast<int>(b.size()); ++i) {
        const float x = i < burst ? rng.Bipolar() * (1.0f - static_cast<float>(i) / burst) : 0.0f;
        float y = 0;
        size_t k = 0;
        for (const Mode& m : modes) y += filters[k++](x) * m.gain;
        b[begin + i] += y * gain;
    }
}

// A low, soft thud under a step: the weight landing.
void Thump(Buffer& b, Rng& rng, float start, float hz, float tau, float gain) {
    auto low = Biquad::LowPass(kFx, hz);
    AddAt(b, kFx, start, tau * 6, [&](float t) { return low(rng.Bipolar()) * Decay(t, tau) * gain; });
}

Buffer FootstepSnow(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.38f * kFx));
    Crunch(b, rng, 0.0f, 0.36f, rng.Range(2200, 2800), 0.7f, 0.08f, 1.0f);
    Crunch(b, rng, 0.01f, 0.25f, rng.Range(5000, 6000), 1.0f, 0.04f, 0.4f);
    Thump(b, rng, 0.0f, 160, 0.035f, 0.8f);
    return Finished(b, 1.0f, 30.0f, -4.0f);
}

Buffer FootstepWood(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.32f * kFx));
    const float tune = rng.Range(0.92f, 1.08f);
    Knock(b, rng, 0.0f, {{140 * tune, 9, 1.0f}, {310 * tune, 10, 0.7f}, {720 * tune, 7, 0.4f}, {1650 * tune, 5, 0.15f}},
          4, 6.0f);
    Knock(b, rng, 0.065f, {{150 * tune, 9, 0.6f}, {330 * tune, 10, 0.5f}, {760 * tune, 7, 0.3f}}, 3, 3.0f);
    return Finished(b, 0.5f, 40.0f, -4.0f);
}

Buffer FootstepMetal(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.6f * kFx));
    const float tune = rng.Range(0.95f, 1.05f);
    // Inharmonic partials of a plate, each with its own phase and decay.
    const Mode partials[] = {{410, 0.30f, 0.5f}, {1090, 0.22f, 0.35f}, {1870, 0.15f, 0.3f}, {2950, 0.09f, 0.2f},
                             {4230, 0.05f, 0.12f}};
    for (const Mode& p : partials) {
        const float phase = rng.Range(0, 2 * kPi), hz = p.hz * tune;
        AddAt(b, kFx, 0.002f, 0.59f, [&](float t) { return std::sin(2 * kPi * hz * t + phase) * Decay(t, p.q) * p.gain; });
    }
    Knock(b, rng, 0.0f, {{2500, 1.5f, 1.0f}}, 2, 2.0f);
    Thump(b, rng, 0.0f, 200, 0.03f, 0.7f);
    return Finished(b, 0.5f, 60.0f, -5.0f);
}

Buffer FootstepIce(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.28f * kFx));
    Knock(b, rng, 0.0f, {{4200, 2.0f, 1.0f}}, 1.5f, 3.0f);
    const float ring[] = {rng.Range(2200, 2500), rng.Range(3600, 3900)};
    for (float hz : ring)
        AddAt(b, kFx, 0.001f, 0.2f, [&](float t) { return std::sin(2 * kPi * hz * t) * Decay(t, 0.03f) * 0.25f; });
    Crunch(b, rng, 0.004f, 0.09f, 6500, 1.2f, 0.05f, 0.8f);
    Thump(b, rng, 0.0f, 250, 0.02f, 0.5f);
    return Finished(b, 0.3f, 30.0f, -5.0f);
}

// A boot on rock: a hard, dry knock whose ring sits high (a boulder is too massive to boom and too
// stiff to ring low), a scrape of grit under the sole, and a firm but short thump.
Buffer FootstepStone(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.2f * kFx));
    const float tune = rng.Range(0.94f, 1.06f);
    Knock(b, rng, 0.0f, {{620 * tune, 5, 0.6f}, {1900 * tune, 6, 1.0f}, {3400 * tune, 6, 0.5f}}, 2.5f, 3.5f);
    Crunch(b, rng, 0.008f, 0.14f, rng.Range(3200, 3800), 1.1f, 0.08f, 0.9f);
    Thump(b, rng, 0.0f, 220, 0.018f, 0.7f);
    return Finished(b, 0.3f, 30.0f, -5.0f);
}

// A boot on concrete: a flat, dull slap, heel then toe 55 ms apart, with a broad low-mid body
// that dies fast (no boards to ring) and a faint sandy scuff.
Buffer FootstepConcrete(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.2f * kFx));
    const float tune = rng.Range(0.95f, 1.05f);
    Knock(b, rng, 0.0f, {{380 * tune, 2, 1.0f}, {1150 * tune, 2.5f, 0.6f}, {2600 * tune, 2, 0.25f}}, 5, 3.0f);
    Knock(b, rng, 0.055f, {{420 * tune, 2, 0.6f}, {1250 * tune, 2.5f, 0.35f}}, 4, 2.0f);
    Crunch(b, rng, 0.06f, 0.1f, 5200, 0.9f, 0.03f, 0.3f);
    Thump(b, rng, 0.0f, 180, 0.02f, 0.6f);
    return Finished(b, 0.3f, 25.0f, -5.0f);
}

// Pushing through a bush: dry leaves and twigs brushing the legs (noise in a 1.5-4 kHz band whose
// level flickers with every leaf), one or two twigs snapping, and no heavy landing: the branches
// take the weight. Longer and softer than a step on open ground.
Buffer FootstepBush(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.45f * kFx));
    Biquad leaves;
    float flutter = 0;
    AddAt(b, kFx, 0.0f, 0.43f, [&](float t) {
        leaves.SetBandPass(kFx, 1500 + 2500 * (0.5f + 0.5f * std::sin(2 * kPi * 3.0f * t)), 1.2f);
        if (rng.Uniform() < 0.004f) flutter = rng.Range(0.4f, 1.0f);
        flutter *= 0.9992f;
        const float env = std::min(1.0f, t / 0.04f) * Decay(t - 0.04f, 0.14f);
        return leaves(rng.Bipolar()) * (0.3f + flutter) * env * 1.6f;
    });
    const int snaps = 1 + static_cast<int>(rng.Uniform() * 2);
    for (int k = 0; k < snaps; ++k)
        Knock(b, rng, rng.Range(0.03f, 0.18f), {{rng.Range(1800, 2600), 8, 1.0f}, {4800, 6, 0.4f}}, 0.8f, 1.6f);
    Thump(b, rng, 0.0f, 140, 0.03f, 0.25f);
    return Finished(b, 3.0f, 40.0f, -6.0f);
}

// A boot into shallow water: the sole breaking the surface (a burst through a 1.2 kHz band
// decaying over 0.1 s), the air pocket's plop (a tone rising 250 to 700 Hz as a bubble closes),
// and droplets falling back (short rising chirps at 1.4-3 kHz over the next 0.3 s).
Buffer FootstepWater(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.42f * kFx));
    auto splash = Biquad::BandPass(kFx, rng.Range(1100, 1300), 0.9f);
    AddAt(b, kFx, 0.0f, 0.4f, [&](float t) { return splash(rng.Bipolar()) * std::min(1.0f, t / 0.006f) * Decay(t, 0.1f); });
    float phase = 0;
    AddAt(b, kFx, 0.015f, 0.09f, [&](float t) {
        phase += 2 * kPi * (250 + 450 * (t / 0.09f)) / kFx;
        return std::sin(phase) * std::sin(kPi * t / 0.09f) * 0.6f;
    });
    for (int k = 0; k < 6; ++k) {
        const float at = rng.Range(0.08f, 0.38f), hz = rng.Range(1400, 3000), gain = rng.Range(0.08f, 0.2f);
        float drop = 0;
        AddAt(b, kFx, at, 0.03f, [&](float t) {
            drop += 2 * kPi * hz * (1.0f + 0.8f * t / 0.03f) / kFx;
            return std::sin(drop) * Decay(t, 0.008f) * gain;
        });
    }
    Thump(b, rng, 0.0f, 120, 0.04f, 0.5f);
    return Finished(b, 0.5f, 50.0f, -5.0f);
}

Buffer Eat() {
    Rng rng(41);
    Buffer b(static_cast<size_t>(1.0f * kFx));
    for (float at : {0.02f, 0.34f, 0.67f}) {
        Crunch(b, rng, at, 0.16f, rng.Range(1100, 1500), 0.9f, 0.1f, 1.0f);
        Thump(b, rng, at, 380, 0.05f, 0.35f);
    }
    return Finished(b, 1.0f, 30.0f, -4.0f);
}

// A gulp: a falling low tone with a watery resonance rising over it.
Buffer Drink() {
    Rng rng(43);
    Buffer b(static_cast<size_t>(1.1f * kFx));
    for (float at : {0.05f, 0.42f, 0.78f}) {
        float phase = 0;
        AddAt(b, kFx, at, 0.14f, [&](float t) {
            const float hz = 230 - 120 * (t / 0.14f);
            phase += 2 * kPi * hz / kFx;
            const float env = std::sin(kPi * std::min(1.0f, t / 0.14f));
            return std::sin(phase) * env * 0.9f;
        });
        Biquad water;
        AddAt(b, kFx, at + 0.06f, 0.09f, [&](float t) {
            water.SetBandPass(kFx, 650 + 900 * (t / 0.09f), 12);
            return water(rng.Bipolar()) * std::sin(kPi * t / 0.09f) * 2.5f;
        });
    }
    auto low = Biquad::LowPass(kFx, 900);
    for (float& s : b) s += low(rng.Bipolar()) * 0.02f;
    return Finished(b, 2.0f, 40.0f, -4.0f);
}

// A cloth swish and a small rising chime: something taken into the pack.
Buffer PickUp() {
    Rng rng(47);
    Buffer b(static_cast<size_t>(0.32f * kFx));
    Biquad swish;
    AddAt(b, kFx, 0.0f, 0.14f, [&](float t) {
        swish.SetBandPass(kFx, 800 + 2400 * (t / 0.14f), 1.5f);
        return swish(rng.Bipolar()) * std::sin(kPi * t / 0.14f) * 1.2f;
    });
    for (auto [at, hz] : {std::pair{0.06f, 880.0f}, std::pair{0.12f, 1320.0f}})
        AddAt(b, kFx, at, 0.2f, [hz = hz](float t) {
            return (std::sin(2 * kPi * hz * t) + 0.3f * std::sin(4 * kPi * hz * t)) * Decay(t, 0.06f) * 0.35f;
        });
    return Finished(b, 1.0f, 20.0f, -5.0f);
}

// Three taps of a tool on wood with a rasp between them.
Buffer Craft() {
    Rng rng(53);
    Buffer b(static_cast<size_t>(1.0f * kFx));
    for (float at : {0.04f, 0.36f, 0.66f})
        Knock(b, rng, at, {{620, 12, 1.0f}, {1480, 14, 0.6f}, {2650, 10, 0.35f}, {180, 6, 0.5f}}, 3, 5.0f);
    auto band = Biquad::BandPass(kFx, 2100, 1.2f);
    AddAt(b, kFx, 0.13f, 0.2f, [&](float t) {
        const float stroke = 0.6f + 0.4f * std::sin(2 * kPi * 14 * t);
        return band(rng.Bipolar()) * stroke * std::sin(kPi * t / 0.2f) * 0.5f;
    });
    return Finished(b, 1.0f, 40.0f, -4.0f);
}

// A hinge creaking open (stick-slip pulses through the door's resonances), then the door meeting
// its frame and the latch.
Buffer Door() {
    Rng rng(59);
    Buffer b(static_cast<size_t>(1.25f * kFx));
    auto r1 = Biquad::BandPass(kFx, 720, 6), r2 = Biquad::BandPass(kFx, 1450, 7), r3 = Biquad::BandPass(kFx, 2300, 5);
    float phase = 0;
    AddAt(b, kFx, 0.0f, 0.8f, [&](float t) {
        const float hz = 55 + 60 * std::sin(kPi * t / 0.8f) + 10 * std::sin(2 * kPi * 3.1f * t);
        phase += hz * (1.0f + 0.15f * rng.Bipolar()) / kFx;
        float x = 0;
        if (phase >= 1) {
            phase -= 1;
            x = rng.Range(0.6f, 1.0f);
        }
        const float env = std::sin(kPi * t / 0.8f) * (0.7f + 0.3f * std::sin(2 * kPi * 1.7f * t));
        return (r1(x) * 1.0f + r2(x) * 0.7f + r3(x) * 0.3f) * env * 4.0f;
    });
    Knock(b, rng, 0.86f, {{95, 6, 1.0f}, {210, 7, 0.6f}, {480, 6, 0.3f}}, 6, 7.0f);
    Thump(b, rng, 0.86f, 280, 0.05f, 0.8f);
    Knock(b, rng, 0.885f, {{2600, 15, 1.0f}, {3900, 15, 0.5f}}, 1, 2.0f);
    return Finished(b, 2.0f, 60.0f, -3.0f);
}

// A hinge creaking while a door swings, without the door meeting its frame: stick-slip pulses
// whose rate climbs and falls through the door's resonances. Each seed, pitch and length gives one
// of the creaks a pushed door takes in turn.
Buffer DoorCreak(uint32_t seed, float baseHz, float sweepHz, float seconds, float resonance) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>((seconds + 0.05f) * kFx));
    auto r1 = Biquad::BandPass(kFx, resonance, 6), r2 = Biquad::BandPass(kFx, resonance * 2.05f, 7),
         r3 = Biquad::BandPass(kFx, resonance * 3.2f, 5);
    float phase = 0;
    AddAt(b, kFx, 0.0f, seconds, [&](float t) {
        const float u = t / seconds;
        const float hz = baseHz + sweepHz * std::sin(kPi * u) + 8 * std::sin(2 * kPi * 4.3f * t);
        phase += hz * (1.0f + 0.2f * rng.Bipolar()) / kFx;
        float x = 0;
        if (phase >= 1) {
            phase -= 1;
            x = rng.Range(0.5f, 1.0f);
        }
        const float env = std::sin(kPi * u) * (0.65f + 0.35f * std::sin(2 * kPi * 2.3f * t));
        return (r1(x) * 1.0f + r2(x) * 0.6f + r3(x) * 0.25f) * env * 4.0f;
    });
    return Finished(b, 2.0f, 40.0f, -5.0f);
}

// ---- Loops and music (22.05 kHz) -------------------------------------------------------------


// Runs `sample(i)` for the loop and half a second more, after half a second to let the filters
// settle, and folds the extra half second over the start with an equal-power cross-fade: the
// first sample then follows on from the last as if the sound had gone on.
Buffer Looped(int samples, const std::function<float(int)>& sample) {
    const int fade = kLoop / 2;
    for (int i = 0; i < fade; ++i) sample(samples - fade + i);
    Buffer b(static_cast<size_t>(samples)), tail(static_cast<size_t>(fade));
    for (int i = 0; i < samples; ++i) b[i] = sample(i);
    for (int i = 0; i < fade; ++i) tail[i] = sample(i);
    for (int i = 0; i < fade; ++i) {
        const float x = 0.5f * kPi * static_cast<float>(i) / fade;
        b[i] = b[i] * std::sin(x) + tail[i] * std::cos(x);
    }
    return b;
}

Buffer Fire() {
    const float seconds = 6.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(61);
    auto roarLow = Biquad::LowPass(kLoop, 420), roarHigh = Biquad::HighPass(kLoop, 50);
    float brown = 0;
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        brown = brown * 0.995f + rng.Bipolar() * 0.1f;
        // Flicker at whole cycles per loop (0.5 and 1.5 Hz over 6 s).
        const float flicker = 0.75f + 0.15f * std::sin(2 * kPi * 0.5f * t) + 0.1f * std::sin(2 * kPi * 1.5f * t + 1.0f);
        return roarHigh(roarLow(brown)) * flicker * 1.6f;
    });
    // Crackles: wood splitting and sap popping, scattered, wrapping over the seam.
    for (int k = 0; k < 70; ++k) {
        const float at = rng.Range(0, seconds), gain = rng.Range(0.15f, 1.0f);
        auto band = Biquad::BandPass(kLoop, rng.Range(1800, 4800), rng.Range(2, 5));
        const float ms = rng.Range(1.5f, 5.0f);
        AddAt(b, kLoop, at, 0.03f, [&](float t) {
            const float x = t < ms / 1000 ? rng.Bipolar() : 0.0f;
            return band(x) * gain * 2.5f;
        }, true);
    }
    for (int k = 0; k < 9; ++k) {
        const float at = rng.Range(0, seconds), gain = rng.Range(0.4f, 0.8f);
        auto band = Biquad::BandPass(kLoop, rng.Range(600, 1000), 4);
        AddAt(b, kLoop, at, 0.08f, [&](float t) { return band(t < 0.004f ? rng.Bipolar() : 0.0f) * gain * 4.0f; }, true);
    }
    Normalise(b, -4.0f);
    return b;
}

Buffer Wind() {
    const float seconds = 12.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(67);
    Biquad howl;
    auto rumble = Biquad::LowPass(kLoop, 110);
    auto hiss = Biquad::HighPass(kLoop, 2500);
    // Wind is a dark sound: what the band lets through above 1.8 kHz is rolled off again.
    auto dark = Biquad::LowPass(kLoop, 1800);
    return [&] {
        Buffer b = Looped(n, [&](int i) {
            const float t = static_cast<float>(i) / kLoop;
            // Every modulation has a whole number of cycles in the loop.
            const float centre = 520 + 260 * std::sin(2 * kPi * t * 2 / seconds) + 120 * std::sin(2 * kPi * t * 5 / seconds + 0.7f);
            howl.SetBandPass(kLoop, centre, 2.2f);
            const float gust = 0.55f + 0.3f * std::sin(2 * kPi * t * 1 / seconds) + 0.15f * std::sin(2 * kPi * t * 4 / seconds + 1.3f);
            const float x = rng.Bipolar();
            return dark(howl(x)) * gust * 1.4f + rumble(x) * 0.9f + hiss(x) * 0.012f * gust;
        });
        Normalise(b, -5.0f);
        return b;
    }();
}

// A closed room: a low, even hum of air and timber with a faint tick now and then, so that an
// interior is not dead silent once the wind is shut out.
Buffer RoomTone() {
    const float seconds = 10.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(71);
    auto low = Biquad::LowPass(kLoop, 160), air = Biquad::BandPass(kLoop, 700, 0.8f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float breathe = 0.85f + 0.15f * std::sin(2 * kPi * t * 1 / seconds);
        const float x = rng.Bipolar();
        return low(x) * 1.2f * breathe + air(x) * 0.05f;
    });
    for (int k = 0; k < 5; ++k) {
        const float at = rng.Range(0, seconds);
        auto band = Biquad::BandPass(kLoop, rng.Range(900, 1600), 6);
        AddAt(b, kLoop, at, 0.05f, [&](float t) { return band(t < 0.003f ? rng.Bipolar() : 0.0f) * 0.6f; }, true);
    }
    Normalise(b, -16.0f);
    return b;
}

// A mine gallery: a deep rumble of still air and drops falling into pools at uneven intervals,
// each a short falling tone with a little echo.
Buffer Drips() {
    const float seconds = 12.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(73);
    auto low = Biquad::LowPass(kLoop, 90);
    Buffer b = Looped(n, [&](int) { return low(rng.Bipolar()) * 1.0f; });
    for (int k = 0; k < 14; ++k) {
        const float at = rng.Range(0, seconds), hz = rng.Range(900, 1700), gain = rng.Range(0.3f, 0.8f);
        for (int echo = 0; echo < 3; ++echo) {
            float phase = 0;
            const float g = gain * std::pow(0.35f, static_cast<float>(echo));
            AddAt(b, kLoop, at + 0.11f * static_cast<float>(echo), 0.12f, [&](float t) {
                phase += 2 * kPi * hz * (1.0f - 2.5f * t) / kLoop;
                return std::sin(phase) * Decay(t, 0.025f) * g;
            }, true);
        }
    }
    Normalise(b, -10.0f);
    return b;
}

// An exposed summit: the wind's howl higher and harder than in the valley, with a whistle that
// rises in the gusts.
Buffer SummitWind() {
    const float seconds = 12.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(79);
    Biquad howl, whistle;
    auto hiss = Biquad::HighPass(kLoop, 3000);
    auto dark = Biquad::LowPass(kLoop, 2600);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float gust = 0.5f + 0.35f * std::sin(2 * kPi * t * 2 / seconds) + 0.15f * std::sin(2 * kPi * t * 6 / seconds + 0.4f);
        howl.SetBandPass(kLoop, 760 + 380 * gust, 2.6f);
        whistle.SetBandPass(kLoop, 1900 + 700 * gust, 18.0f);
        const float x = rng.Bipolar();
        return dark(howl(x)) * gust * 1.5f + whistle(x) * gust * gust * 0.9f + hiss(x) * 0.02f;
    });
    Normalise(b, -5.0f);
    return b;
}

// A blizzard: a roaring bed of driven snow under two howls that swell and moan against each other,
// with gusts much faster and deeper than the valley wind's and a hiss of snow on every gust.
Buffer BlizzardWind() {
    const float seconds = 16.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(83);
    Biquad howl, moan;
    auto roar = Biquad::LowPass(kLoop, 240);
    auto snow = Biquad::BandPass(kLoop, 4200, 0.9f);
    auto dark = Biquad::LowPass(kLoop, 2200);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        // Whole numbers of cycles in the loop, so it repeats without a seam.
        const float gust = 0.5f + 0.3f * std::sin(2 * kPi * t * 3 / seconds) + 0.2f * std::sin(2 * kPi * t * 11 / seconds + 0.9f);
        howl.SetBandPass(kLoop, 430 + 420 * gust, 3.2f);
        moan.SetBandPass(kLoop, 260 + 140 * std::sin(2 * kPi * t * 2 / seconds + 2.1f), 7.0f);
        const float x = rng.Bipolar();
        return dark(howl(x)) * gust * 1.6f + moan(x) * 0.9f + roar(x) * (0.8f + 0.5f * gust) + snow(x) * gust * gust * 0.12f;
    });
    Normalise(b, -4.0f);
    return b;
}

// A failing tube's buzz: mains hum with its harsh odd harmonics, cut into stutters.
Buffer LampBuzz() {
    Rng rng(1301);
    const float seconds = 1.6f;
    Buffer b(static_cast<size_t>(seconds * kFx));
    auto edge = Biquad::BandPass(kFx, 2400, 1.2f);
    float gate = 1.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kFx;
        if (i % 1100 == 0) gate = rng.Uniform() < 0.35f ? 0.05f : 1.0f;
        float y = 0;
        for (int k = 1; k <= 9; k += 2) y += std::sin(2 * kPi * 100.0f * k * t) / static_cast<float>(k);
        b[i] = (y * 0.6f + edge(rng.Bipolar()) * 0.4f) * gate;
    }
    return Finished(b, 2.0f, 40.0f, -9.0f);
}

// A healthy tube's steady hum (a loop: 100 Hz and its harmonics fit the loop exactly).
Buffer LampHum() {
    const float seconds = 4.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(1302);
    auto hiss = Biquad::BandPass(kLoop, 3000, 0.8f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        return std::sin(2 * kPi * 100 * t) * 0.6f + std::sin(2 * kPi * 200 * t) * 0.25f +
               std::sin(2 * kPi * 300 * t) * 0.12f + hiss(rng.Bipolar()) * 0.05f;
    });
    Normalise(b, -14.0f);
    return b;
}

// A tube bursting: a pop, then a shower of thin glass.
Buffer GlassBreak() {
    Rng rng(1303);
    Buffer b(static_cast<size_t>(1.0f * kFx));
    AddAt(b, kFx, 0.0f, 0.05f, [&](float t) { return rng.Bipolar() * Decay(t, 0.01f); });
    for (int i = 0; i < 26; ++i) {
        const float at = 0.02f + rng.Range(0.0f, 0.7f);
        const float hz = rng.Range(2800, 7200);
        const float gain = rng.Range(0.2f, 0.6f) * (1.0f - at);
        AddAt(b, kFx, at, 0.12f, [=](float t) { return std::sin(2 * kPi * hz * t) * Decay(t, 0.02f) * gain; });
    }
    return Finished(b, 0.3f, 40.0f, -3.0f);
}

// A small bird's call: quick rising and falling chirps.
Buffer BirdCall(uint32_t seed, int chirps, float baseHz) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>((0.16f * static_cast<float>(chirps) + 0.3f) * kFx));
    for (int c = 0; c < chirps; ++c) {
        const float at = 0.05f + 0.16f * static_cast<float>(c) + rng.Range(0.0f, 0.03f);
        const float hz = baseHz * rng.Range(0.9f, 1.15f);
        float phase = 0;
        AddAt(b, kFx, at, 0.1f, [=](float t) mutable {
            const float f = hz * (1.0f + 0.6f * std::sin(kPi * t / 0.1f));
            phase += 2 * kPi * f / kFx;
            return std::sin(phase) * std::sin(kPi * t / 0.1f);
        });
    }
    return Finished(b, 1.0f, 30.0f, -8.0f);
}

// Snow sliding off a branch: a soft rush ending in a muffled thump.
Buffer SnowSlide() {
    Rng rng(1305);
    Buffer b(static_cast<size_t>(1.3f * kFx));
    auto soft = Biquad::LowPass(kFx, 1600);
    auto low = Biquad::LowPass(kFx, 180);
    AddAt(b, kFx, 0.0f, 0.9f, [&](float t) { return soft(rng.Bipolar()) * std::sin(kPi * t / 0.9f) * 0.7f; });
    AddAt(b, kFx, 0.85f, 0.4f, [&](float t) { return low(rng.Bipolar()) * Decay(t, 0.08f) * 2.5f; });
    return Finished(b, 2.0f, 60.0f, -9.0f);
}

// The night's colder wind over the ridge: lower and slower than the day's.
Buffer NightWind() {
    const float seconds = 14.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(1306);
    Biquad howl;
    auto rumble = Biquad::LowPass(kLoop, 90);
    auto dark = Biquad::LowPass(kLoop, 1200);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float gust = 0.5f + 0.35f * std::sin(2 * kPi * t * 2 / seconds + 0.4f) + 0.15f * std::sin(2 * kPi * t * 5 / seconds);
        howl.SetBandPass(kLoop, 300 + 160 * gust, 4.0f);
        const float x = rng.Bipolar();
        return dark(howl(x)) * gust * 1.5f + rumble(x) * 0.7f;
    });
    Normalise(b, -8.0f);
    return b;
}

float MidiHz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A soft pad: a few harmonics falling off as 1/k^2, two voices a few cents apart, slow attack and
// release. Notes wrap around the loop's end.
void Pad(Buffer& b, float start, float length, int note, float gain) {
    const float hz = MidiHz(note);
    AddAt(b, kLoop, start, length + 1.2f, [=](float t) {
        const float env = std::min(1.0f, t / 0.6f) * (t < length ? 1.0f : Decay(t - length, 0.35f));
        float y = 0;
        for (int k = 1; k <= 6; ++k) {
            const float a = 1.0f / (k * k);
            y += a * (std::sin(2 * kPi * hz * k * t * 1.002f) + std::sin(2 * kPi * hz * k * t * 0.998f + 0.5f));
        }
        return y * env * gain;
    }, true);
}

// A plucked string (Karplus-Strong): a burst of noise through a tuned, slowly damped delay.
void Pluck(Buffer& b, Rng& rng, float start, int note, float gain, float damping = 0.996f) {
    const float hz = MidiHz(note);
    std::vector<float> line(static_cast<size_t>(std::max(2.0f, kLoop / hz)));
    for (float& s : line) s = rng.Bipolar();
    size_t pos = 0;
    auto soften = Biquad::LowPass(kLoop, 3500);
    AddAt(b, kLoop, start, 2.5f, [&](float) {
        const size_t next = (pos + 1) % line.size();
        const float out = line[pos];
        line[pos] = damping * 0.5f * (line[pos] + line[next]);
        pos = next;
        return soften(out) * gain;
    }, true);
}

// A bell: inharmonic partials decaying at their own rates.
void Bell(Buffer& b, float start, int note, float gain) {
    const float hz = MidiHz(note);
    const Mode partials[] = {{1.0f, 2.0f, 1.0f}, {2.0f, 1.2f, 0.5f}, {2.76f, 0.8f, 0.35f}, {5.4f, 0.35f, 0.2f}};
    AddAt(b, kLoop, start, 5.0f, [=](float t) {
        float y = 0;
        for (const Mode& p : partials) y += std::sin(2 * kPi * hz * p.hz * t) * Decay(t, p.q) * p.gain;
        return y * std::min(1.0f, t / 0.004f) * gain;
    }, true);
}

// A drum: a sine falling in pitch, with a click of noise on top.
void Drum(Buffer& b, Rng& rng, float start, float gain, float noise = 0.2f) {
    float phase = 0;
    auto high = Biquad::HighPass(kLoop, 1500);
    AddAt(b, kLoop, start, 0.6f, [&](float t) {
        phase += 2 * kPi * (45 + 70 * Decay(t, 0.03f)) / kLoop;
        return (std::sin(phase) * Decay(t, 0.16f) + high(rng.Bipolar()) * Decay(t, 0.02f) * noise) * gain;
    }, true);
}

// Day: D major, unhurried, a plucked tune over held chords. 8 bars of 4/4 at 84 beats a minute.
Buffer MusicDay() {
    const float beat = 60.0f / 84.0f;
    const int bars = 8;
    Buffer b(static_cast<size_t>(bars * 4 * beat * kLoop));
    Rng rng(71);
    const int chords[bars][3] = {{50, 57, 62}, {45, 57, 61}, {47, 54, 62}, {43, 55, 59},
                                 {50, 57, 62}, {45, 57, 61}, {43, 55, 62}, {45, 57, 64}};
    for (int bar = 0; bar < bars; ++bar)
        for (int note : chords[bar]) Pad(b, bar * 4 * beat, 4 * beat - 0.1f, note, 0.05f);
    // Eighth notes, 0 is a rest: D major pentatonic.
    const int tune[bars][8] = {{74, 0, 76, 78, 0, 76, 74, 0}, {73, 0, 76, 0, 81, 0, 78, 76},
                               {78, 0, 74, 0, 71, 73, 74, 0}, {71, 0, 74, 76, 0, 74, 71, 0},
                               {74, 78, 81, 0, 78, 0, 76, 74}, {76, 0, 73, 0, 69, 71, 73, 0},
                               {74, 0, 71, 0, 67, 0, 71, 74}, {73, 0, 76, 0, 69, 0, 0, 0}};
    for (int bar = 0; bar < bars; ++bar)
        for (int e = 0; e < 8; ++e)
            if (tune[bar][e]) Pluck(b, rng, (bar * 4 + e * 0.5f) * beat, tune[bar][e], 0.35f);
    // A low pluck on each bar's root, beats 1 and 3.
    for (int bar = 0; bar < bars; ++bar)
        for (int beatInBar : {0, 2}) Pluck(b, rng, (bar * 4 + beatInBar) * beat, chords[bar][0] - 12, 0.3f, 0.994f);
    Normalise(b, -5.0f);
    return b;
}

// Night: A minor, slow and sparse, a dark pad and far-off bells. 4 bars of 4/4 at 56.
Buffer MusicNight() {
    const float beat = 60.0f / 56.0f;
    const int bars = 4;
    Buffer b(static_cast<size_t>(bars * 4 * beat * kLoop));
    const int chords[bars][3] = {{45, 52, 57}, {41, 48, 57}, {43, 50, 55}, {40, 47, 55}};
    for (int bar = 0; bar < bars; ++bar)
        for (int note : chords[bar]) Pad(b, bar * 4 * beat, 4 * beat - 0.2f, note, 0.07f);
    // Half notes, 0 a rest: A minor pentatonic, high and quiet.
    const int bells[bars * 2] = {76, 0, 72, 74, 0, 79, 76, 0};
    for (int i = 0; i < bars * 2; ++i)
        if (bells[i]) Bell(b, i * 2 * beat, bells[i], 0.18f);
    Normalise(b, -6.0f);
    return b;
}

// Danger: E Phrygian, driving: a low ostinato on the minor second, drums, trembling strings.
// 8 bars of 4/4 at 132.
Buffer MusicDanger() {
    const float beat = 60.0f / 132.0f;
    const int bars = 8;
    Buffer b(static_cast<size_t>(bars * 4 * beat * kLoop));
    Rng rng(73);
    const int bass[8] = {40, 40, 41, 40, 40, 43, 41, 40};
    for (int bar = 0; bar < bars; ++bar)
        for (int e = 0; e < 8; ++e) Pluck(b, rng, (bar * 4 + e * 0.5f) * beat, bass[e] + (bar % 4 == 3 ? 1 : 0), 0.4f, 0.99f);
    for (int bar = 0; bar < bars; ++bar) {
        Drum(b, rng, (bar * 4 + 0) * beat, 0.8f);
        Drum(b, rng, (bar * 4 + 1.5f) * beat, 0.5f);
        Drum(b, rng, (bar * 4 + 2) * beat, 0.8f);
        Drum(b, rng, (bar * 4 + 3) * beat, 0.35f, 1.2f);
    }
    // Strings: a bare fifth on E, then on F, two bars each, trembling at 8 per second.
    Buffer strings(b.size(), 0.0f);
    for (int bar = 0; bar < bars; bar += 2) {
        const int root = (bar / 2) % 2 == 0 ? 52 : 53;
        for (int note : {root, root + 7, root + 12}) Pad(strings, bar * 4 * beat, 8 * beat - 0.1f, note, 0.04f);
    }
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kLoop;
        b[i] += strings[i] * (0.65f + 0.35f * std::sin(2 * kPi * 8 * t));
    }
    Normalise(b, -5.0f);
    return b;
}

// ---- The player's effects (44.1 kHz) -----------------------------------------------------------

// A filtered noise burst whose band sweeps from one centre to another: swishes, whooshes, cloth.
void Sweep(Buffer& b, Rng& rng, float start, float length, float fromHz, float toHz, float q, float gain) {
    Biquad band;
    AddAt(b, kFx, start, length, [&, length, fromHz, toHz, q, gain](float t) {
        const float u = t / length;
        band.SetBandPass(kFx, fromHz + (toHz - fromHz) * u, q);
        return band(rng.Bipolar()) * std::sin(kPi * u) * gain;
    });
}

// A pitched tone with a few harmonics and an exponential decay.
void Tone(Buffer& b, float start, float length, float hz, float tau, float gain, float endHz = 0) {
    float phase = 0;
    AddAt(b, kFx, start, length, [&, length, hz, tau, gain, endHz](float t) {
        const float f = endHz > 0 ? hz + (endHz - hz) * (t / length) : hz;
        phase += 2 * kPi * f / kFx;
        return (std::sin(phase) + 0.35f * std::sin(2 * phase) + 0.15f * std::sin(3 * phase)) * Decay(t, tau) * gain;
    });
}

// A grunt of pain: a short voiced tone falling in pitch through a throat resonance.
Buffer Hurt(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.45f * kFx));
    const float base = rng.Range(150, 190);
    Biquad throat = Biquad::BandPass(kFx, rng.Range(650, 850), 2.0f);
    float phase = 0;
    AddAt(b, kFx, 0.0f, 0.42f, [&](float t) {
        phase += 2 * kPi * (base * (1.0f - 0.35f * t / 0.42f)) / kFx;
        const float buzz = std::sin(phase) > 0 ? 1.0f : -1.0f;  // a rough, voiced source
        const float env = std::min(1.0f, t / 0.02f) * Decay(t, 0.14f);
        return (throat(buzz) * 1.5f + 0.3f * std::sin(phase) + 0.1f * rng.Bipolar()) * env;
    });
    return Finished(b, 2.0f, 30.0f, -4.0f);
}

Buffer Whoosh() {
    Rng rng(61);
    Buffer b(static_cast<size_t>(0.35f * kFx));
    Sweep(b, rng, 0.0f, 0.32f, 400, 2200, 1.2f, 1.5f);
    return Finished(b, 2.0f, 30.0f, -5.0f);
}

// A log dropped on embers: a wooden knock and a short burst of crackles.
Buffer AddFuel(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.7f * kFx));
    Knock(b, rng, 0.01f, {{180, 6, 1.0f}, {420, 9, 0.6f}, {980, 12, 0.3f}}, 4, 5.0f);
    Thump(b, rng, 0.01f, 90, 0.05f, 0.6f);
    for (int i = 0; i < 12; ++i) {
        const float at = rng.Range(0.1f, 0.6f), hz = rng.Range(1800, 4200);
        Biquad crack = Biquad::BandPass(kFx, hz, 3.0f);
        AddAt(b, kFx, at, 0.004f, [&](float) { return crack(rng.Bipolar()) * 1.2f; });
    }
    return Finished(b, 1.0f, 40.0f, -5.0f);
}

// Fuel poured from a jerrycan into a tank: the cap's knock, a steady pour whose pitch rises as the
// tank fills, glugs of air going back into the can, and the cap again.
Buffer FuelPour() {
    Rng rng(1801);
    Buffer b(static_cast<size_t>(2.2f * kFx));
    Knock(b, rng, 0.0f, {{700, 10, 1.0f}, {1600, 12, 0.5f}}, 3, 3.0f);
    Biquad stream;
    AddAt(b, kFx, 0.15f, 1.7f, [&](float t) {
        stream.SetBandPass(kFx, 420 + 380 * (t / 1.7f), 3.5f);
        const float env = std::min(1.0f, t / 0.12f) * std::min(1.0f, (1.7f - t) / 0.25f);
        return stream(rng.Bipolar()) * env * 1.1f;
    });
    for (int i = 0; i < 6; ++i) {
        const float at = 0.3f + i * 0.26f + rng.Range(-0.04f, 0.04f);
        float phase = 0;
        AddAt(b, kFx, at, 0.09f, [&](float t) {
            const float hz = 180 + 140 * (t / 0.09f) + 20.0f * i;
            phase += 2 * kPi * hz / kFx;
            return std::sin(phase) * std::sin(kPi * t / 0.09f) * 0.7f;
        });
    }
    Knock(b, rng, 2.0f, {{650, 10, 1.0f}, {1500, 12, 0.5f}}, 3, 2.5f);
    return Finished(b, 1.0f, 40.0f, -5.0f);
}

// A lid or a door of a box: a wooden creak and a knock.
Buffer OpenContainer() {
    Rng rng(67);
    Buffer b(static_cast<size_t>(0.5f * kFx));
    Biquad creak = Biquad::BandPass(kFx, 900, 4.0f);
    AddAt(b, kFx, 0.0f, 0.3f, [&](float t) {
        const float pulses = std::sin(2 * kPi * (60 + 40 * t / 0.3f) * t) > 0.95f ? 1.0f : 0.0f;
        return creak(pulses + 0.05f * rng.Bipolar()) * std::sin(kPi * t / 0.3f) * 2.0f;
    });
    Knock(b, rng, 0.32f, {{220, 8, 1.0f}, {540, 10, 0.5f}}, 3, 4.0f);
    return Finished(b, 1.0f, 30.0f, -5.0f);
}

// Lying down: a long, soft rustle of a sleeping bag and a low hum going down.
Buffer StartSleep() {
    Rng rng(71);
    Buffer b(static_cast<size_t>(1.2f * kFx));
    Sweep(b, rng, 0.0f, 0.8f, 1600, 600, 0.8f, 0.8f);
    Tone(b, 0.3f, 0.9f, 330, 0.5f, 0.25f, 220);
    return Finished(b, 5.0f, 80.0f, -6.0f);
}

// Putting a garment on: two cloth swishes.
Buffer WearCloth() {
    Rng rng(73);
    Buffer b(static_cast<size_t>(0.5f * kFx));
    Sweep(b, rng, 0.0f, 0.2f, 700, 2600, 1.0f, 1.0f);
    Sweep(b, rng, 0.22f, 0.24f, 2400, 900, 1.0f, 0.8f);
    return Finished(b, 2.0f, 30.0f, -5.0f);
}

// A rising three-note chime.
Buffer QuestComplete() {
    Buffer b(static_cast<size_t>(1.1f * kFx));
    int i = 0;
    for (int note : {74, 78, 81}) Tone(b, 0.12f * static_cast<float>(i++), 0.8f, MidiHz(note), 0.3f, 0.35f);
    return Finished(b, 1.0f, 60.0f, -5.0f);
}

// The backpack: its flap and a zip, opening upwards, closing downwards.
Buffer Backpack(bool open) {
    Rng rng(open ? 79 : 83);
    Buffer b(static_cast<size_t>(0.4f * kFx));
    Sweep(b, rng, 0.0f, 0.3f, open ? 900.0f : 2600.0f, open ? 2600.0f : 900.0f, 1.2f, 1.0f);
    Biquad zip = Biquad::BandPass(kFx, 3800, 2.0f);
    AddAt(b, kFx, 0.05f, 0.25f, [&](float t) {
        const float teeth = std::sin(2 * kPi * 90 * t) > 0.6f ? 1.0f : 0.0f;
        return zip(teeth * rng.Bipolar()) * 0.8f;
    });
    return Finished(b, 1.0f, 30.0f, -5.0f);
}

// A cut cable's fault: a harsh mains buzz with the crackle of sparks jumping the gap (a loop: the
// buzz's harmonics and the crackle's beat fit it exactly).
Buffer FaultBuzz() {
    const float seconds = 3.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(1906);
    auto crackle = Biquad::BandPass(kLoop, 3400, 1.1f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        float y = 0;
        for (int k = 1; k <= 7; k += 2) y += std::sin(2 * kPi * 100.0f * k * t) / static_cast<float>(k);
        // Sparks come in bursts six times over the loop, with a ragged edge of their own.
        const float burst = std::max(0.0f, std::sin(2 * kPi * t * 6 / seconds));
        const float spark = rng.Uniform() < 0.02f + 0.2f * burst ? rng.Bipolar() : 0.0f;
        return y * 0.45f + crackle(spark) * (0.3f + 1.4f * burst);
    });
    Normalise(b, -8.0f);
    return b;
}

// The mended board: the transformer's relay clacks in and two notes rise.
Buffer BoardFixed() {
    Rng rng(1907);
    Buffer b(static_cast<size_t>(1.0f * kFx));
    Knock(b, rng, 0.0f, {{420, 30, 1.0f}, {980, 35, 0.6f}, {2100, 40, 0.3f}}, 1, 3.0f);
    Tone(b, 0.12f, 0.45f, MidiHz(69), 0.2f, 0.35f);
    Tone(b, 0.32f, 0.6f, MidiHz(76), 0.25f, 0.35f);
    return Finished(b, 0.5f, 60.0f, -5.0f);
}

// A built piece: three knocks of a hammer on a plank, each a little different, the last the
// firmest.
Buffer HammerKnocks(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.95f * kFx));
    for (int i = 0; i < 3; ++i) {
        const float at = 0.27f * static_cast<float>(i) + rng.Range(0.0f, 0.03f);
        const float body = rng.Range(330, 380);
        Knock(b, rng, at, {{body, 18, 1.0f}, {body * 2.6f, 22, 0.5f}, {3100, 30, 0.25f}}, 2, 2.2f + 0.5f * i);
        Thump(b, rng, at, 140, 0.02f, 0.6f);
    }
    return Finished(b, 0.5f, 50.0f, -4.0f);
}

// A wrong code: two short low beeps from the pad.
Buffer SafeWrong() {
    Buffer b(static_cast<size_t>(0.5f * kFx));
    Tone(b, 0.0f, 0.12f, MidiHz(50), 0.02f, 0.5f);
    Tone(b, 0.18f, 0.14f, MidiHz(47), 0.02f, 0.5f);
    return Finished(b, 0.5f, 30.0f, -6.0f);
}

// A low need: a soft two-note signal, each need its own interval.
Buffer LowNeed(int first, int second) {
    Buffer b(static_cast<size_t>(0.7f * kFx));
    Tone(b, 0.0f, 0.35f, MidiHz(first), 0.12f, 0.4f);
    Tone(b, 0.25f, 0.45f, MidiHz(second), 0.15f, 0.4f);
    return Finished(b, 1.0f, 40.0f, -6.0f);
}

// Handling a weapon: metal clicks (a bolt, a hammer, a slide) or a bowstring's creak.
Buffer MetalClicks(uint32_t seed, std::initializer_list<float> times, float hz) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>((std::max(times) + 0.2f) * kFx));
    for (float at : times) Knock(b, rng, at, {{hz, 20, 1.0f}, {hz * 2.3f, 25, 0.6f}, {hz * 3.9f, 30, 0.3f}}, 1, 3.0f);
    return Finished(b, 0.5f, 20.0f, -5.0f);
}

Buffer BowString(bool draw) {
    Rng rng(draw ? 89 : 97);
    Buffer b(static_cast<size_t>((draw ? 0.6f : 0.3f) * kFx));
    Biquad creak = Biquad::BandPass(kFx, draw ? 700.0f : 500.0f, 5.0f);
    const float length = draw ? 0.55f : 0.25f;
    AddAt(b, kFx, 0.0f, length, [&](float t) {
        const float stick = std::sin(2 * kPi * (draw ? 45 + 30 * t : 70 - 40 * t) * t) > 0.9f ? 1.0f : 0.0f;
        return creak(stick + 0.03f * rng.Bipolar()) * std::sin(kPi * t / length) * 2.0f;
    });
    return Finished(b, 2.0f, 30.0f, -6.0f);
}

// A shot: a sharp noise crack, a low boom of the given size and a tail of the valley's echo.
Buffer Shot(uint32_t seed, float boomHz, float tail, float crack) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>((tail * 4 + 0.3f) * kFx));
    auto high = Biquad::HighPass(kFx, 1200);
    AddAt(b, kFx, 0.0f, 0.03f, [&](float t) { return high(rng.Bipolar()) * Decay(t, 0.006f) * crack; });
    auto low = Biquad::LowPass(kFx, boomHz * 4);
    AddAt(b, kFx, 0.0f, tail * 4, [&](float t) {
        return (low(rng.Bipolar()) * 1.5f + std::sin(2 * kPi * boomHz * t)) * Decay(t, tail);
    });
    auto echo = Biquad::BandPass(kFx, 400, 0.7f);
    AddAt(b, kFx, 0.18f, tail * 3, [&](float t) { return echo(rng.Bipolar()) * Decay(t, tail) * 0.25f; });
    return Finished(b, 0.1f, 40.0f, -3.0f);
}

Buffer BowShot(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.4f * kFx));
    Tone(b, 0.0f, 0.25f, rng.Range(105, 125), 0.06f, 0.8f);  // the string's twang
    Sweep(b, rng, 0.01f, 0.3f, 2500, 700, 1.5f, 0.6f);       // the arrow leaving
    return Finished(b, 0.5f, 30.0f, -5.0f);
}

// Something struck far off: a dull thud (a bullet into snow and wood) or an arrow's thunk and
// quiver.
Buffer Impact(bool arrow) {
    Rng rng(arrow ? 101 : 103);
    Buffer b(static_cast<size_t>(0.35f * kFx));
    Thump(b, rng, 0.0f, arrow ? 140.0f : 90.0f, 0.04f, 1.0f);
    Knock(b, rng, 0.0f, {{arrow ? 320.0f : 240.0f, 8, 1.0f}, {arrow ? 900.0f : 700.0f, 10, 0.4f}}, 2, 3.0f);
    if (arrow) Tone(b, 0.01f, 0.3f, 95, 0.08f, 0.3f);
    return Finished(b, 0.3f, 30.0f, -5.0f);
}

// Inventory handling: a soft lift, a set-down tap, a crumple into the bin.
Buffer DragStart() {
    Rng rng(107);
    Buffer b(static_cast<size_t>(0.15f * kFx));
    Sweep(b, rng, 0.0f, 0.12f, 1200, 2800, 1.5f, 1.0f);
    return Finished(b, 1.0f, 20.0f, -7.0f);
}

Buffer DragFinish() {
    Rng rng(109);
    Buffer b(static_cast<size_t>(0.18f * kFx));
    Knock(b, rng, 0.0f, {{400, 10, 1.0f}, {1100, 12, 0.5f}}, 2, 3.0f);
    return Finished(b, 0.5f, 20.0f, -7.0f);
}

// ---- Animal voices (44.1 kHz) -------------------------------------------------------------------

// A voiced call: a buzzing source (a blend of sine and rough pulse) whose pitch follows `hz`,
// with vibrato, shaped by one throat resonance and a breath of noise; rises over `attack` seconds
// and falls away over the last `release`.
struct Call {
    float length;
    std::function<float(float)> hz;  // pitch over time (seconds)
    float formant;
    float q;
    float rough;  // 0 a pure tone .. 1 a harsh buzz
    float vibratoHz;
    float vibratoDepth;  // fraction of the pitch
    float noise;
    float attack;
    float release;
};

void Voice(Buffer& b, Rng& rng, float start, const Call& c, float gain) {
    Biquad throat = Biquad::BandPass(kFx, c.formant, c.q);
    float phase = 0;
    AddAt(b, kFx, start, c.length, [&](float t) {
        const float f = c.hz(t) * (1.0f + c.vibratoDepth * std::sin(2 * kPi * c.vibratoHz * t));
        phase += 2 * kPi * f / kFx;
        const float pulse = std::sin(phase) > 0.3f ? 1.0f : -0.4f;
        const float src = (1.0f - c.rough) * std::sin(phase) + c.rough * pulse + c.noise * rng.Bipolar();
        const float env = std::min(1.0f, t / c.attack) * std::min(1.0f, (c.length - t) / c.release);
        return (throat(src) * 2.0f + 0.4f * (1.0f - c.rough) * std::sin(phase)) * std::max(env, 0.0f) * gain;
    });
}

// Pitch gliding from a to b, optionally through a peak m at fraction p.
std::function<float(float)> Glide(float length, float a, float b, float m = 0, float p = 0.5f) {
    return [=](float t) {
        const float u = std::clamp(t / length, 0.0f, 1.0f);
        if (m <= 0) return a + (b - a) * u;
        return u < p ? a + (m - a) * (u / p) : m + (b - m) * ((u - p) / (1 - p));
    };
}

Buffer WolfHowl(uint32_t seed) {
    Rng rng(seed);
    const float len = rng.Range(2.0f, 2.6f), top = rng.Range(540, 620);
    Buffer b(static_cast<size_t>((len + 0.2f) * kFx));
    Voice(b, rng, 0.0f, {len, Glide(len, 380, 420, top, 0.35f), 900, 3.0f, 0.1f, 5.0f, 0.012f, 0.03f, 0.25f, 0.7f}, 1.0f);
    return Finished(b, 5.0f, 60.0f, -4.0f);
}

// A growl that loops: rough low buzz with a throb, the same at both ends.
Buffer WolfGrowl(uint32_t seed, float hz, float seconds) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(seconds * kFx));
    Biquad throat = Biquad::BandPass(kFx, 420, 1.5f);
    float phase = 0;
    AddAt(b, kFx, 0.0f, seconds, [&](float t) {
        const float throb = 0.6f + 0.4f * std::sin(2 * kPi * 6.0f * t);
        phase += 2 * kPi * hz * (1.0f + 0.05f * rng.Bipolar()) / kFx;
        const float src = (std::sin(phase) > 0 ? 1.0f : -1.0f) * 0.7f + 0.5f * rng.Bipolar();
        return throat(src) * 2.5f * throb;
    });
    return Finished(b, 20.0f, 20.0f, -5.0f);
}

Buffer Snap(uint32_t seed, float hz) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.25f * kFx));
    Knock(b, rng, 0.0f, {{hz, 6.0f, 1.0f}, {hz * 2.3f, 4.0f, 0.5f}}, 4.0f, 1.0f);
    Crunch(b, rng, 0.01f, 0.08f, 2600, 1.2f, 0.6f, 0.6f);
    return Finished(b, 0.5f, 20.0f, -3.0f);
}

Buffer AnimalCall(uint32_t seed, const Call& c, float tail = 0.1f) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>((c.length + tail) * kFx));
    Voice(b, rng, 0.0f, c, 1.0f);
    return Finished(b, 3.0f, 30.0f, -4.0f);
}

Buffer Clucks(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(1.2f * kFx));
    const int n = 4 + static_cast<int>(rng.Uniform() * 3);
    for (int i = 0; i < n; ++i)
        Knock(b, rng, 0.05f + i * rng.Range(0.14f, 0.2f), {{rng.Range(900, 1200), 12.0f, 1.0f}, {2400, 6.0f, 0.4f}}, 2.0f, 0.8f);
    return Finished(b, 0.5f, 30.0f, -4.0f);
}

Buffer WingBeats(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.9f * kFx));
    for (int i = 0; i < 7; ++i) Sweep(b, rng, 0.02f + i * 0.11f, 0.09f, 500, 1400, 0.8f, 0.9f);
    return Finished(b, 1.0f, 40.0f, -5.0f);
}

Buffer Hoot(uint32_t seed) {
    Rng rng(seed);
    const float hz = rng.Range(340, 380);
    Buffer b(static_cast<size_t>(1.4f * kFx));
    Voice(b, rng, 0.0f, {0.3f, Glide(0.3f, hz, hz * 0.96f), 700, 2.0f, 0.0f, 0.0f, 0.0f, 0.01f, 0.05f, 0.12f}, 1.0f);
    Voice(b, rng, 0.55f, {0.6f, Glide(0.6f, hz * 1.04f, hz * 0.94f), 700, 2.0f, 0.0f, 3.0f, 0.01f, 0.01f, 0.06f, 0.3f}, 1.0f);
    return Finished(b, 3.0f, 40.0f, -5.0f);
}

Buffer TrashItem() {
    Rng rng(113);
    Buffer b(static_cast<size_t>(0.5f * kFx));
    Crunch(b, rng, 0.0f, 0.4f, 2400, 1.0f, 900, 1.0f);
    Thump(b, rng, 0.3f, 110, 0.04f, 0.4f);
    return Finished(b, 1.0f, 30.0f, -6.0f);
}

// Repairs: stitches for cloth, file strokes for tools, oiled clicks for weapons.
Buffer RepairCloth() {
    Rng rng(127);
    Buffer b(static_cast<size_t>(0.9f * kFx));
    for (float at : {0.0f, 0.3f, 0.6f}) Sweep(b, rng, at, 0.22f, 1800, 3400, 2.0f, 0.9f);
    return Finished(b, 1.0f, 30.0f, -6.0f);
}

Buffer RepairTool() {
    Rng rng(131);
    Buffer b(static_cast<size_t>(0.9f * kFx));
    auto band = Biquad::BandPass(kFx, 3200, 1.5f);
    for (float at : {0.0f, 0.3f, 0.6f})
        AddAt(b, kFx, at, 0.22f, [&](float t) {
            const float rasp = 0.6f + 0.4f * std::sin(2 * kPi * 40 * t);
            return band(rng.Bipolar()) * rasp * std::sin(kPi * t / 0.22f) * 1.2f;
        });
    return Finished(b, 1.0f, 30.0f, -6.0f);
}

Buffer RepairWeapon() { return MetalClicks(137, {0.0f, 0.25f, 0.4f, 0.7f}, 1900); }

// A food's own sound: a bandage's tear, a pill box.
Buffer Heal() {
    Rng rng(139);
    Buffer b(static_cast<size_t>(0.7f * kFx));
    Crunch(b, rng, 0.0f, 0.35f, 3000, 1.2f, 1400, 1.0f);
    Sweep(b, rng, 0.4f, 0.25f, 900, 2000, 1.0f, 0.6f);
    return Finished(b, 1.0f, 30.0f, -6.0f);
}

// An axe biting into a trunk: a dull knock of the wood's low modes under a short splintering.
Buffer Chop(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.4f * kFx));
    const float tune = rng.Range(0.94f, 1.06f);
    Knock(b, rng, 0.0f, {{95 * tune, 7, 1.0f}, {230 * tune, 8, 0.8f}, {520 * tune, 6, 0.45f}, {1300 * tune, 4, 0.2f}},
          6, 7.0f);
    Crunch(b, rng, 0.005f, 0.12f, 3200, 1.0f, 0.25f, 0.5f);
    Thump(b, rng, 0.0f, 120, 0.04f, 0.9f);
    return Finished(b, 0.3f, 40.0f, -3.0f);
}

// Iron on stone: a bright, short ring of hard modes and grit.
Buffer RockHit(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.35f * kFx));
    const float tune = rng.Range(0.95f, 1.05f);
    Knock(b, rng, 0.0f, {{820 * tune, 18, 0.8f}, {1900 * tune, 22, 1.0f}, {3400 * tune, 16, 0.5f}}, 2, 5.0f);
    Crunch(b, rng, 0.0f, 0.08f, 4200, 1.2f, 0.3f, 0.4f);
    return Finished(b, 0.2f, 30.0f, -4.0f);
}

// A board of a crate: hollow, higher than a trunk, with a rattle of loose planks.
Buffer CrateHit(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.35f * kFx));
    Knock(b, rng, 0.0f, {{180, 6, 1.0f}, {410, 8, 0.8f}, {960, 6, 0.4f}}, 4, 6.0f);
    Knock(b, rng, 0.06f, {{430, 8, 0.5f}, {1010, 6, 0.3f}}, 3, 2.5f);
    return Finished(b, 0.3f, 40.0f, -4.0f);
}

// The crate giving way: several boards cracking and falling in turn.
Buffer CrateBreak() {
    Rng rng(1011);
    Buffer b(static_cast<size_t>(0.9f * kFx));
    for (int i = 0; i < 5; ++i) {
        const float at = 0.02f + 0.14f * static_cast<float>(i) + rng.Range(0.0f, 0.05f);
        const float tune = rng.Range(0.85f, 1.2f);
        Knock(b, rng, at, {{170 * tune, 6, 1.0f}, {420 * tune, 8, 0.7f}, {990 * tune, 6, 0.35f}}, 5, 5.0f - i * 0.6f);
    }
    Crunch(b, rng, 0.0f, 0.35f, 2600, 0.9f, 0.3f, 0.6f);
    return Finished(b, 0.5f, 60.0f, -3.0f);
}

// The rock bursting: a deep crack, then the pieces clattering down.
Buffer RockBreak() {
    Rng rng(1021);
    Buffer b(static_cast<size_t>(1.1f * kFx));
    Thump(b, rng, 0.0f, 90, 0.08f, 1.4f);
    Crunch(b, rng, 0.0f, 0.3f, 1800, 0.8f, 0.6f, 0.9f);
    for (int i = 0; i < 7; ++i) {
        const float at = 0.12f + 0.12f * static_cast<float>(i) + rng.Range(0.0f, 0.06f);
        const float tune = rng.Range(0.8f, 1.3f);
        Knock(b, rng, at, {{700 * tune, 14, 0.7f}, {1700 * tune, 18, 0.9f}}, 2, 3.0f - i * 0.3f);
    }
    return Finished(b, 0.3f, 80.0f, -3.0f);
}

// A pine starting to fall: the hinge of wood left in the cut tearing, a long low groan.
Buffer TreeFall() {
    Buffer b = DoorCreak(1031, 28, 22, 2.2f, 240);
    Rng rng(1032);
    Crunch(b, rng, 0.0f, 1.2f, 1400, 0.7f, 0.12f, 0.7f);
    return Finished(b, 5.0f, 200.0f, -4.0f);
}

// The trunk hitting the snow: a heavy thud and the crown's branches snapping.
Buffer TreeCrash() {
    Rng rng(1041);
    Buffer b(static_cast<size_t>(1.6f * kFx));
    Thump(b, rng, 0.0f, 70, 0.16f, 1.8f);
    Crunch(b, rng, 0.02f, 1.2f, 2400, 0.8f, 0.35f, 0.9f);
    Crunch(b, rng, 0.1f, 0.9f, 5200, 1.0f, 0.15f, 0.4f);
    return Finished(b, 1.0f, 200.0f, -2.0f);
}

// The opening cutscene. A truck's engine labouring in the snow, coughing and dying: a low pulse
// train whose rate falls, with a few misses, ending in the starter's whine.
Buffer CutsceneEngine() {
    Rng rng(151);
    const float seconds = 3.2f;
    Buffer b(static_cast<size_t>(seconds * kFx));
    auto body = Biquad::LowPass(kFx, 420);
    float phase = 0;
    AddAt(b, kFx, 0.0f, 2.6f, [&](float t) {
        const float hz = 38.0f - 22.0f * (t / 2.6f);
        phase += hz / kFx;
        float x = 0;
        if (phase >= 1) {
            phase -= 1;
            // The misfires come thicker as the engine dies.
            x = rng.Uniform() < 0.12f + 0.4f * (t / 2.6f) ? 0.0f : rng.Range(0.7f, 1.0f);
        }
        return body(x) * 6.0f * (1.0f - 0.5f * (t / 2.6f));
    });
    Tone(b, 2.65f, 0.5f, 240, 0.3f, 0.25f, 180);
    return Finished(b, 5.0f, 80.0f, -6.0f);
}

// A gust in the firs: a band of noise sweeping up and back down.
Buffer CutsceneGust() {
    Rng rng(152);
    Buffer b(static_cast<size_t>(3.0f * kFx));
    Sweep(b, rng, 0.0f, 1.6f, 300, 900, 1.6f, 1.0f);
    Sweep(b, rng, 1.2f, 1.8f, 850, 350, 1.4f, 0.9f);
    return Finished(b, 40.0f, 200.0f, -8.0f);
}

// Four steps away from the truck, crunching through the crust.
Buffer CutsceneSteps() {
    Buffer b(static_cast<size_t>(2.6f * kFx));
    for (int i = 0; i < 4; ++i) {
        const Buffer step = FootstepSnow(160 + i);
        const size_t at = static_cast<size_t>((0.15f + 0.6f * i) * kFx);
        for (size_t j = 0; j < step.size() && at + j < b.size(); ++j) b[at + j] += step[j] * (1.0f - 0.15f * i);
    }
    return Finished(b, 1.0f, 40.0f, -6.0f);
}

// The cabin door shut behind: the plain door's thud, a little further off.
Buffer CutsceneDoor() {
    Buffer b = Door();
    auto far = Biquad::LowPass(kFx, 1600);
    for (float& x : b) x = far(x);
    return Finished(b, 2.0f, 60.0f, -8.0f);
}

bool Write(const std::filesystem::path& dir, const std::string& name, const Buffer& b, int rate) {
    const bool ogg = name.ends_with(".ogg");
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = ogg ? (SF_FORMAT_OGG | SF_FORMAT_VORBIS) : (SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string path = (dir / name).string();
    SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!f) {
        std::fprintf(stderr, "soundgen: cannot write %s: %s\n", path.c_str(), sf_strerror(nullptr));
        return false;
    }
    if (ogg) {
        double quality = 0.35;
        sf_command(f, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    sf_writef_float(f, b.data(), static_cast<sf_count_t>(b.size()));
    sf_close(f);
    std::printf("%-24s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  %7ju bytes\n", name.c_str(),
                static_cast<double>(b.size()) / rate, Db(Peak(b)), Db(Rms(b)),
                static_cast<uintmax_t>(std::filesystem::file_size(dir / name)));
    return true;
}

}  // namespace

// ---- The mine's story objects ------------------------------------------------------------------

// A taut rope parting: a dry crack, the strands' fizz unravelling and a slap as the end whips back.
Buffer RopeSnap() {
    Rng rng(1901);
    Buffer b(static_cast<size_t>(0.45f * kFx));
    auto high = Biquad::HighPass(kFx, 1800);
    AddAt(b, kFx, 0.0f, 0.02f, [&](float t) { return high(rng.Bipolar()) * Decay(t, 0.004f) * 3.0f; });
    Crunch(b, rng, 0.005f, 0.2f, 3200, 1.2f, 0.12f, 0.6f);
    Knock(b, rng, 0.09f, {{420, 4, 1.0f}, {980, 5, 0.5f}}, 3, 2.0f);
    return Finished(b, 0.1f, 40.0f, -4.0f);
}

// An iron winch landing on frozen ground: a heavy thud, the frame's clang and a rattle as it rolls.
Buffer WinchFall() {
    Rng rng(1902);
    Buffer b(static_cast<size_t>(1.2f * kFx));
    Thump(b, rng, 0.0f, 90, 0.09f, 2.5f);
    const Mode partials[] = {{180, 0.35f, 0.6f}, {433, 0.25f, 0.35f}, {912, 0.15f, 0.2f}, {1610, 0.08f, 0.1f}};
    for (const Mode& p : partials) {
        const float phase = rng.Range(0, 2 * kPi);
        AddAt(b, kFx, 0.003f, 1.1f, [&](float t) { return std::sin(2 * kPi * p.hz * t + phase) * Decay(t, p.q) * p.gain; });
    }
    for (float at : {0.32f, 0.47f, 0.58f}) Knock(b, rng, at, {{610, 12, 1.0f}, {1400, 14, 0.5f}}, 2, 0.8f);
    return Finished(b, 0.3f, 80.0f, -4.0f);
}

// The winch seated in the engine: a ratchet's clicks, then the clunk of the drum dropping home.
Buffer WinchInsert() {
    Rng rng(1903);
    Buffer b(static_cast<size_t>(1.0f * kFx));
    for (int k = 0; k < 6; ++k) Knock(b, rng, 0.1f * static_cast<float>(k), {{1900, 18, 1.0f}, {4300, 22, 0.4f}}, 1, 1.2f);
    Thump(b, rng, 0.7f, 140, 0.06f, 2.0f);
    Knock(b, rng, 0.7f, {{260, 8, 1.0f}, {640, 9, 0.5f}}, 4, 2.5f);
    return Finished(b, 0.3f, 60.0f, -4.0f);
}

// The cage's motor at work (a loop): mains hum, the gears' whine beating slowly, a little grit.
Buffer CageMotorLoop() {
    const float seconds = 4.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(1904);
    auto grit = Biquad::BandPass(kLoop, 1800, 1.5f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float beat = 0.6f + 0.4f * std::sin(2 * kPi * 1.5f * t);
        return std::sin(2 * kPi * 50 * t) * 0.5f + std::sin(2 * kPi * 100 * t) * 0.3f +
               std::sin(2 * kPi * 350 * t) * 0.12f * beat + grit(rng.Bipolar()) * 0.06f;
    });
    Normalise(b, -10.0f);
    return b;
}

// A live fuse's buzz (a loop): the 100 Hz of the mains and its odd harmonics, thinner than a lamp.
Buffer FuseHumLoop() {
    const float seconds = 2.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(1905);
    auto fizz = Biquad::BandPass(kLoop, 4200, 2.0f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        return std::sin(2 * kPi * 100 * t) * 0.5f + std::sin(2 * kPi * 300 * t) * 0.25f +
               std::sin(2 * kPi * 500 * t) * 0.12f + fizz(rng.Bipolar()) * 0.08f;
    });
    Normalise(b, -14.0f);
    return b;
}

// The reel's ratchet while the line is wound in: 14 pawl clicks a second (a bright 2.8 kHz tick over
// a duller body) on a faint whir of the spool; a 1 s loop of whole clicks.
Buffer ReelLoop() {
    const float seconds = 1.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2001);
    auto tick = Biquad::BandPass(kLoop, 2800, 3.0f), body = Biquad::BandPass(kLoop, 900, 2.0f);
    auto whir = Biquad::LowPass(kLoop, 260);
    const float period = seconds / 14.0f;
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float since = std::fmod(t, period);
        const float noise = rng.Bipolar();
        const float click = (tick(noise) * 1.0f + body(noise) * 0.5f) * Decay(since, 0.004f);
        return click + whir(rng.Bipolar()) * 0.15f;
    });
    Normalise(b, -6.0f);
    return b;
}

// Water churned by a fish near the surface: washing noise (500 Hz to 1.6 kHz) that surges twice a
// second, with a slap and a few bubbles at fixed places, so a 3 s loop repeats unnoticed.
Buffer SplashLoop() {
    const float seconds = 3.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2002);
    auto wash = Biquad::BandPass(kLoop, 900, 0.7f), hiss = Biquad::HighPass(kLoop, 2500);
    auto slap = Biquad::BandPass(kLoop, 1300, 1.2f);
    const float slaps[] = {0.35f, 1.2f, 1.9f, 2.6f};
    const float bubbles[] = {0.6f, 1.5f, 2.2f};
    Buffer b = Looped(n, [&](int i) {
        const float t = std::fmod(static_cast<float>(i) / kLoop, seconds);
        const float surge = 0.45f + 0.55f * std::pow(0.5f + 0.5f * std::sin(2 * kPi * 2.0f * t), 2.0f);
        const float noise = rng.Bipolar();
        float v = wash(noise) * surge * 0.8f + hiss(noise) * 0.05f;
        float slapEnvelope = 0.0f;
        for (float at : slaps) slapEnvelope += Decay(t - at, 0.05f);
        v += slap(rng.Bipolar()) * slapEnvelope * 1.2f;
        for (float at : bubbles)
            if (t >= at && t < at + 0.05f) v += std::sin(2 * kPi * (500 + 9000 * (t - at)) * (t - at)) * Decay(t - at, 0.015f) * 0.4f;
        return v;
    });
    Normalise(b, -9.0f);
    return b;
}

// A wet fish landing on the ice: a dull thump, a bright slap and a short spatter.
Buffer FishLand() {
    Rng rng(2003);
    Buffer b(static_cast<size_t>(0.4f * kFx));
    Thump(b, rng, 0.0f, 260, 0.03f, 0.9f);
    auto slap = Biquad::BandPass(kFx, 1900, 0.8f);
    AddAt(b, kFx, 0.002f, 0.12f, [&](float t) { return slap(rng.Bipolar()) * Decay(t, 0.018f) * 1.4f; });
    auto spatter = Biquad::BandPass(kFx, 3200, 1.5f);
    AddAt(b, kFx, 0.02f, 0.3f, [&](float t) {
        const float grain = rng.Uniform() < 0.02f ? rng.Bipolar() * 8.0f : 0.0f;
        return spatter(grain) * Decay(t, 0.08f) * 0.5f;
    });
    return Finished(b, 0.5f, 30.0f, -3.0f);
}

// ---- The story's works: the thawed engine's fire needs none; the gate, the bridge, the antenna --

// The checkpoint gate's leaves sliding apart on their track: a low rumble of rollers under a
// chain's irregular rattle, easing in and dying away over its four seconds.
Buffer GateRumble() {
    Rng rng(2001);
    const float seconds = 4.2f;
    Buffer b(static_cast<size_t>(seconds * kFx));
    auto low = Biquad::LowPass(kFx, 140);
    auto grind = Biquad::BandPass(kFx, 520, 1.2f);
    AddAt(b, kFx, 0.0f, seconds, [&](float t) {
        const float env = std::min(1.0f, t / 0.3f) * std::min(1.0f, (seconds - t) / 0.6f);
        return (low(rng.Bipolar()) * 2.2f + grind(rng.Bipolar()) * 0.35f) * env;
    });
    for (float at = 0.05f; at < seconds - 0.5f; at += rng.Range(0.07f, 0.16f))
        Knock(b, rng, at, {{1250, 10, 1.0f}, {2900, 12, 0.4f}}, 1, rng.Range(0.25f, 0.5f));
    Thump(b, rng, seconds - 0.45f, 120, 0.07f, 1.6f);
    return Finished(b, 2.0f, 120.0f, -6.0f);
}

// A hammer driving a bolt into a plank: the head's bright strike over the wood's dull knock.
Buffer Hammer(unsigned seed, float pitch) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.5f * kFx));
    Knock(b, rng, 0.0f, {{2400 * pitch, 16, 1.0f}, {5100 * pitch, 20, 0.4f}}, 1, 1.6f);
    Knock(b, rng, 0.002f, {{320 * pitch, 5, 1.0f}, {760 * pitch, 6, 0.5f}}, 3, 2.2f);
    Thump(b, rng, 0.0f, 180, 0.03f, 1.0f);
    return Finished(b, 0.1f, 40.0f, -4.0f);
}

// The charge at the mast's foot: a crack, the blast's long low roar and the summit's echo, with
// debris pattering down.
Buffer Explosion() {
    Rng rng(2003);
    const float seconds = 3.5f;
    Buffer b(static_cast<size_t>(seconds * kFx));
    auto crack = Biquad::HighPass(kFx, 900);
    AddAt(b, kFx, 0.0f, 0.05f, [&](float t) { return crack(rng.Bipolar()) * Decay(t, 0.012f) * 3.0f; });
    auto roar = Biquad::LowPass(kFx, 220);
    AddAt(b, kFx, 0.0f, seconds, [&](float t) { return roar(rng.Bipolar()) * Decay(t, 0.7f) * 4.0f; });
    auto echo = Biquad::LowPass(kFx, 400);
    AddAt(b, kFx, 0.42f, seconds - 0.42f, [&](float t) { return echo(rng.Bipolar()) * Decay(t, 0.5f) * 1.2f; });
    Thump(b, rng, 0.0f, 60, 0.25f, 3.0f);
    for (int k = 0; k < 14; ++k)
        Knock(b, rng, rng.Range(0.6f, 2.6f), {{rng.Range(700, 1800), 9, 1.0f}}, 1, rng.Range(0.1f, 0.3f));
    return Finished(b, 0.2f, 300.0f, -2.0f);
}

// The dish torn off the mast: sheet metal booming as it tumbles, a scrape and the clang of its
// bracket.
Buffer DishFall(unsigned seed, float pitch) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(1.6f * kFx));
    const Mode partials[] = {{140 * pitch, 0.6f, 0.6f}, {371 * pitch, 0.45f, 0.4f}, {689 * pitch, 0.3f, 0.25f},
                             {1247 * pitch, 0.18f, 0.12f}};
    for (const Mode& p : partials) {
        const float phase = rng.Range(0, 2 * kPi);
        AddAt(b, kFx, 0.0f, 1.5f, [&](float t) {
            const float wobble = 1.0f + 0.01f * std::sin(2 * kPi * 5.0f * t);
            return std::sin(2 * kPi * p.hz * wobble * t + phase) * Decay(t, p.q) * p.gain;
        });
    }
    Crunch(b, rng, 0.15f, 0.5f, 2600 * pitch, 1.0f, 0.1f, 0.5f);
    Knock(b, rng, 0.7f, {{880 * pitch, 14, 1.0f}, {2100 * pitch, 16, 0.5f}}, 2, 1.2f);
    return Finished(b, 0.5f, 120.0f, -4.0f);
}

// ---- The snowmobile ---------------------------------------------------------------------------
// Its engine is a two-stroke twin: it fires on every turn of each cylinder, so at the 900 rpm
// idle the loops are tuned for, a pulse comes 30 times a second. The game raises the pitch with the
// revolutions; each loop holds whole cycles so it repeats without a seam.

// One exhaust pulse: a sharp pressure step ringing down through the pipe's body.
float TwoStrokePulse(float t) { return t < 0 ? 0.0f : (1.0f - 60.0f * t) * Decay(t, 0.006f); }

// The idle drone: the 30 Hz pulse train, a little uneven as a real engine is, through the pipe's
// resonance and the hull's low boom, with a rasp of intake noise.
Buffer SnowmobileEngineLoop() {
    const float seconds = 2.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2001);
    auto pipe = Biquad::BandPass(kLoop, 420, 2.5f);
    auto boom = Biquad::LowPass(kLoop, 160);
    auto rasp = Biquad::BandPass(kLoop, 1900, 1.2f);
    std::vector<float> jitter(60);
    for (float& j : jitter) j = rng.Range(-0.0015f, 0.0015f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float cycle = t * 30.0f;
        const int k = static_cast<int>(cycle) % 60;
        const float local = (cycle - std::floor(cycle)) / 30.0f - jitter[static_cast<size_t>(k)];
        const float x = TwoStrokePulse(local) * (k % 2 ? 0.85f : 1.0f);
        return pipe(x) * 1.4f + boom(x) * 2.0f + rasp(rng.Bipolar()) * 0.05f;
    });
    Normalise(b, -4.0f);
    return b;
}

// The whine high in the revolutions: the pipe's upper harmonics and the clutch's hum, narrow and
// bright, which the game fades in near the top.
Buffer SnowmobileHighRevLoop() {
    const float seconds = 2.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2002);
    auto band = Biquad::BandPass(kLoop, 1400, 6.0f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        return std::sin(2 * kPi * 690 * t) * 0.4f + std::sin(2 * kPi * 1380 * t) * 0.25f +
               std::sin(2 * kPi * 2070 * t) * 0.1f + band(rng.Bipolar()) * 0.5f;
    });
    Normalise(b, -6.0f);
    return b;
}

// The exhaust under load: the same 30 Hz pulses, lower and rounder, with the burble of the muffler.
Buffer SnowmobileExhaustLoop() {
    const float seconds = 2.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2003);
    auto body = Biquad::BandPass(kLoop, 150, 1.8f);
    auto burble = Biquad::BandPass(kLoop, 600, 1.5f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float cycle = t * 30.0f;
        const float x = TwoStrokePulse((cycle - std::floor(cycle)) / 30.0f);
        const float gate = 0.6f + 0.4f * std::sin(2 * kPi * 3.0f * t);
        return body(x) * 3.0f + burble(rng.Bipolar()) * 0.25f * gate;
    });
    Normalise(b, -6.0f);
    return b;
}

// The track: its lugs slapping the snow 16 times a second and the bogies' rattle.
Buffer SnowmobileTrackLoop() {
    const float seconds = 2.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2004);
    auto slap = Biquad::BandPass(kLoop, 700, 2.0f);
    auto rattle = Biquad::BandPass(kLoop, 2600, 3.0f);
    auto rumble = Biquad::LowPass(kLoop, 120);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float lug = t * 16.0f;
        const float local = (lug - std::floor(lug)) / 16.0f;
        const float x = rng.Bipolar() * Decay(local, 0.004f);
        return slap(x) * 3.0f + rattle(rng.Bipolar()) * 0.08f + rumble(rng.Bipolar()) * 0.5f;
    });
    Normalise(b, -6.0f);
    return b;
}

// The skis sliding sideways: a steady hiss of snow scraped off under them.
Buffer SnowmobileSkiHissLoop() {
    const float seconds = 3.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2005);
    auto hiss = Biquad::BandPass(kLoop, 4200, 0.9f);
    auto grain = Biquad::BandPass(kLoop, 2400, 2.0f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float sway = 0.8f + 0.2f * std::sin(2 * kPi * t * 2 / seconds);
        const float crackle = rng.Uniform() < 0.02f ? rng.Bipolar() : 0.0f;
        return hiss(rng.Bipolar()) * sway + grain(crackle) * 2.0f;
    });
    Normalise(b, -8.0f);
    return b;
}

// Deep snow against the hull: a dull rush with the crunch of the crust breaking.
Buffer SnowmobileSnowDragLoop() {
    const float seconds = 3.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2006);
    auto rush = Biquad::BandPass(kLoop, 520, 0.8f);
    auto crunch = Biquad::BandPass(kLoop, 1800, 1.5f);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        const float surge = 0.7f + 0.3f * std::sin(2 * kPi * t * 3 / seconds);
        const float grain = rng.Uniform() < 0.05f ? rng.Bipolar() : 0.0f;
        return rush(rng.Bipolar()) * surge + crunch(grain) * 1.5f;
    });
    Normalise(b, -7.0f);
    return b;
}

// Wind past the rider at speed: broad, brighter than the weather's wind, gusting a little.
Buffer SnowmobileWindLoop() {
    const float seconds = 4.0f;
    const int n = static_cast<int>(seconds * kLoop);
    Rng rng(2007);
    Biquad band;
    auto low = Biquad::LowPass(kLoop, 3000);
    Buffer b = Looped(n, [&](int i) {
        const float t = static_cast<float>(i) / kLoop;
        band.SetBandPass(kLoop, 900 + 300 * std::sin(2 * kPi * t * 2 / seconds), 0.9f);
        const float gust = 0.75f + 0.25f * std::sin(2 * kPi * t * 1 / seconds + 0.5f);
        return low(band(rng.Bipolar())) * gust;
    });
    Normalise(b, -7.0f);
    return b;
}

// The hull hitting something: a hollow plastic knock over a heavy thud.
Buffer SnowmobileImpact(uint32_t seed) {
    Rng rng(seed);
    Buffer b(static_cast<size_t>(0.5f * kFx));
    const float tune = rng.Range(0.9f, 1.1f);
    Thump(b, rng, 0.0f, 110 * tune, 0.06f, 1.6f);
    Knock(b, rng, 0.0f, {{240 * tune, 5, 1.0f}, {610 * tune, 7, 0.6f}, {1500 * tune, 5, 0.25f}}, 5, 4.0f);
    Crunch(b, rng, 0.005f, 0.15f, 2600, 0.8f, 0.2f, 0.4f);
    return Finished(b, 0.3f, 60.0f, -3.0f);
}

// The pulse train of an engine whose firing rate moves from `fromHz` to `toHz` over `length`,
// missing with the chance `miss`; `gain(u)` shapes it over the run (u 0..1).
void FiringRun(Buffer& b, Rng& rng, float start, float length, float fromHz, float toHz, float miss,
               const std::function<float(float)>& gain) {
    auto pipe = Biquad::BandPass(kFx, 420, 2.5f);
    auto boom = Biquad::LowPass(kFx, 160);
    float phase = 1, since = 1;
    float level = 1;
    AddAt(b, kFx, start, length, [&](float t) {
        const float u = t / length;
        phase += (fromHz + (toHz - fromHz) * u) / kFx;
        since += 1.0f / kFx;
        if (phase >= 1) {
            phase -= 1;
            since = 0;
            level = rng.Uniform() < miss ? 0.0f : rng.Range(0.8f, 1.0f);
        }
        const float x = TwoStrokePulse(since) * level;
        return (pipe(x) * 1.4f + boom(x) * 2.0f) * gain(u);
    });
}

// The start: about 1.2 s. The recoil starter's pulls turning the engine over against its
// compression (a few slow, coughing strokes), then it catches and runs up past idle and settles.
Buffer SnowmobileEngineStart() {
    Rng rng(2010);
    Buffer b(static_cast<size_t>(1.25f * kFx));
    // Cranking: the starter's whirr and the compression puffs at 7 to 9 a second.
    Sweep(b, rng, 0.0f, 0.55f, 900, 1300, 3.0f, 0.15f);
    FiringRun(b, rng, 0.0f, 0.55f, 7, 9, 0.5f, [](float u) { return 0.35f + 0.2f * u; });
    // Catch: the pulses rise to a blip above idle and fall back to it.
    FiringRun(b, rng, 0.5f, 0.75f, 14, 30, 0.08f, [](float u) { return std::min(1.0f, 0.5f + 2.0f * u) * (1.0f - 0.25f * u); });
    return Finished(b, 2.0f, 60.0f, -3.0f);
}

// The stop: about 0.8 s. The ignition cut: the firing stumbles and slows from idle to a last
// few strokes and the hull's rattle dies out.
Buffer SnowmobileEngineStop() {
    Rng rng(2011);
    Buffer b(static_cast<size_t>(0.85f * kFx));
    FiringRun(b, rng, 0.0f, 0.8f, 30, 5, 0.3f, [](float u) { return (1.0f - u) * (1.0f - u) + 0.05f; });
    return Finished(b, 1.0f, 80.0f, -4.0f);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvaro_soundgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    struct Clip {
        const char* name;
        std::function<Buffer()> make;
        int rate;
    };
    const Clip clips[] = {
        {"click.wav", Click, kFx},
        {"footstep_snow_1.wav", [] { return FootstepSnow(101); }, kFx},
        {"footstep_snow_2.wav", [] { return FootstepSnow(102); }, kFx},
        {"footstep_wood_1.wav", [] { return FootstepWood(201); }, kFx},
        {"footstep_wood_2.wav", [] { return FootstepWood(202); }, kFx},
        {"footstep_metal_1.wav", [] { return FootstepMetal(301); }, kFx},
        {"footstep_metal_2.wav", [] { return FootstepMetal(302); }, kFx},
        {"footstep_ice_1.wav", [] { return FootstepIce(401); }, kFx},
        {"footstep_ice_2.wav", [] { return FootstepIce(402); }, kFx},
        {"footstep_stone_1.wav", [] { return FootstepStone(411); }, kFx},
        {"footstep_stone_2.wav", [] { return FootstepStone(412); }, kFx},
        {"footstep_concrete_1.wav", [] { return FootstepConcrete(421); }, kFx},
        {"footstep_concrete_2.wav", [] { return FootstepConcrete(422); }, kFx},
        {"footstep_bush_1.wav", [] { return FootstepBush(431); }, kFx},
        {"footstep_bush_2.wav", [] { return FootstepBush(432); }, kFx},
        {"footstep_water_1.wav", [] { return FootstepWater(441); }, kFx},
        {"footstep_water_2.wav", [] { return FootstepWater(442); }, kFx},
        {"eat.wav", Eat, kFx},
        {"drink.wav", Drink, kFx},
        {"pickup.wav", PickUp, kFx},
        {"craft.wav", Craft, kFx},
        {"door.wav", Door, kFx},
        {"door_creak_1.wav", [] { return DoorCreak(61, 45, 55, 0.7f, 640); }, kFx},
        {"door_creak_2.wav", [] { return DoorCreak(62, 60, 70, 0.55f, 760); }, kFx},
        {"door_creak_3.wav", [] { return DoorCreak(63, 38, 40, 0.9f, 560); }, kFx},
        {"hurt_1.wav", [] { return Hurt(501); }, kFx},
        {"hurt_2.wav", [] { return Hurt(502); }, kFx},
        {"hurt_3.wav", [] { return Hurt(503); }, kFx},
        {"whoosh.wav", Whoosh, kFx},
        {"add_fuel_1.wav", [] { return AddFuel(601); }, kFx},
        {"add_fuel_2.wav", [] { return AddFuel(602); }, kFx},
        {"open_container.wav", OpenContainer, kFx},
        {"fuel_pour.wav", FuelPour, kFx},
        {"start_sleep.wav", StartSleep, kFx},
        {"wear_cloth.wav", WearCloth, kFx},
        {"quest_complete.wav", QuestComplete, kFx},
        {"inventory_open.wav", [] { return Backpack(true); }, kFx},
        {"inventory_close.wav", [] { return Backpack(false); }, kFx},
        {"low_temperature.wav", [] { return LowNeed(76, 72); }, kFx},
        {"low_energy.wav", [] { return LowNeed(69, 64); }, kFx},
        {"low_thirst.wav", [] { return LowNeed(79, 74); }, kFx},
        {"low_hunger.wav", [] { return LowNeed(62, 57); }, kFx},
        {"rifle_aim_start.wav", [] { return MetalClicks(701, {0.0f, 0.12f}, 1400); }, kFx},
        {"rifle_aim_finish.wav", [] { return MetalClicks(702, {0.0f}, 1200); }, kFx},
        {"bow_aim_start.wav", [] { return BowString(true); }, kFx},
        {"bow_aim_finish.wav", [] { return BowString(false); }, kFx},
        {"rifle_shot_1.wav", [] { return Shot(801, 70, 0.25f, 3.0f); }, kFx},
        {"rifle_shot_2.wav", [] { return Shot(802, 75, 0.25f, 3.0f); }, kFx},
        {"pistol_shot_1.wav", [] { return Shot(811, 120, 0.12f, 2.5f); }, kFx},
        {"pistol_shot_2.wav", [] { return Shot(812, 130, 0.12f, 2.5f); }, kFx},
        {"shotgun_shot_1.wav", [] { return Shot(821, 55, 0.32f, 2.0f); }, kFx},
        {"shotgun_shot_2.wav", [] { return Shot(822, 60, 0.32f, 2.0f); }, kFx},
        {"bow_shot_1.wav", [] { return BowShot(831); }, kFx},
        {"bow_shot_2.wav", [] { return BowShot(832); }, kFx},
        {"rifle_reload.wav", [] { return MetalClicks(901, {0.0f, 0.3f, 0.55f}, 1300); }, kFx},
        {"pistol_reload.wav", [] { return MetalClicks(902, {0.0f, 0.35f}, 1700); }, kFx},
        {"shotgun_reload.wav", [] { return MetalClicks(903, {0.0f, 0.25f, 0.5f, 0.8f}, 900); }, kFx},
        {"bullet_hit.wav", [] { return Impact(false); }, kFx},
        {"arrow_hit.wav", [] { return Impact(true); }, kFx},
        {"drag_start.wav", DragStart, kFx},
        {"drag_finish.wav", DragFinish, kFx},
        {"trash_item.wav", TrashItem, kFx},
        {"repair_cloth.wav", RepairCloth, kFx},
        {"repair_tool.wav", RepairTool, kFx},
        {"repair_weapon.wav", RepairWeapon, kFx},
        {"heal.wav", Heal, kFx},
        {"chop_1.wav", [] { return Chop(1001); }, kFx},
        {"chop_2.wav", [] { return Chop(1002); }, kFx},
        {"rock_hit_1.wav", [] { return RockHit(1003); }, kFx},
        {"rock_hit_2.wav", [] { return RockHit(1004); }, kFx},
        {"crate_hit_1.wav", [] { return CrateHit(1005); }, kFx},
        {"crate_hit_2.wav", [] { return CrateHit(1006); }, kFx},
        {"crate_break.wav", CrateBreak, kFx},
        {"rock_break.wav", RockBreak, kFx},
        {"tree_fall.wav", TreeFall, kFx},
        {"tree_crash.wav", TreeCrash, kFx},
        {"cutscene_engine.wav", CutsceneEngine, kFx},
        {"cutscene_gust.wav", CutsceneGust, kFx},
        {"cutscene_steps.wav", CutsceneSteps, kFx},
        {"cutscene_door.wav", CutsceneDoor, kFx},
        {"fire_loop.ogg", Fire, kLoop},
        {"wind_loop.ogg", Wind, kLoop},
        {"room_tone.ogg", RoomTone, kLoop},
        {"gallery_drips.ogg", Drips, kLoop},
        {"summit_wind.ogg", SummitWind, kLoop},
        {"blizzard_wind.ogg", BlizzardWind, kLoop},
        {"lamp_buzz.wav", LampBuzz, kFx},
        {"lamp_hum.ogg", LampHum, kLoop},
        {"glass_break.wav", GlassBreak, kFx},
        {"bird_1.wav", [] { return BirdCall(1311, 3, 3600); }, kFx},
        {"bird_2.wav", [] { return BirdCall(1312, 5, 4300); }, kFx},
        {"snow_slide.wav", SnowSlide, kFx},
        {"night_wind.ogg", NightWind, kLoop},
        {"vane_creak.wav", [] { return DoorCreak(1321, 30, 45, 1.4f, 480); }, kFx},
        {"music_day.ogg", MusicDay, kLoop},
        {"music_night.ogg", MusicNight, kLoop},
        {"music_danger.ogg", MusicDanger, kLoop},
        {"wolf_howl_1.wav", [] { return WolfHowl(1201); }, kFx},
        {"wolf_howl_2.wav", [] { return WolfHowl(1202); }, kFx},
        {"wolf_growl_1.wav", [] { return WolfGrowl(1203, 82, 1.6f); }, kFx},
        {"wolf_growl_2.wav", [] { return WolfGrowl(1204, 90, 1.4f); }, kFx},
        {"wolf_snarl.wav", [] { return AnimalCall(1205, {0.6f, Glide(0.6f, 110, 170), 700, 1.5f, 0.8f, 9.0f, 0.04f, 0.3f, 0.05f, 0.2f}); }, kFx},
        {"wolf_bite_1.wav", [] { return Snap(1206, 900); }, kFx},
        {"wolf_bite_2.wav", [] { return Snap(1207, 1050); }, kFx},
        {"wolf_yelp_1.wav", [] { return AnimalCall(1208, {0.35f, Glide(0.35f, 900, 560), 1400, 2.5f, 0.3f, 0, 0, 0.05f, 0.02f, 0.15f}); }, kFx},
        {"wolf_yelp_2.wav", [] { return AnimalCall(1209, {0.3f, Glide(0.3f, 980, 600), 1500, 2.5f, 0.3f, 0, 0, 0.05f, 0.02f, 0.12f}); }, kFx},
        {"wolf_death.wav", [] { return AnimalCall(1210, {0.9f, Glide(0.9f, 820, 300), 1200, 2.0f, 0.35f, 6.0f, 0.03f, 0.08f, 0.02f, 0.4f}); }, kFx},
        {"bear_roar_1.wav", [] { return AnimalCall(1301, {1.6f, Glide(1.6f, 120, 105, 150, 0.3f), 600, 1.2f, 0.9f, 7.0f, 0.05f, 0.45f, 0.1f, 0.5f}); }, kFx},
        {"bear_roar_2.wav", [] { return AnimalCall(1302, {1.3f, Glide(1.3f, 110, 95, 140, 0.25f), 560, 1.2f, 0.9f, 6.0f, 0.05f, 0.45f, 0.1f, 0.45f}); }, kFx},
        {"bear_growl.wav", [] { return WolfGrowl(1303, 62, 1.5f); }, kFx},
        {"bear_bite.wav", [] { return Snap(1304, 520); }, kFx},
        {"bear_death.wav", [] { return AnimalCall(1305, {1.4f, Glide(1.4f, 130, 60), 500, 1.2f, 0.85f, 5.0f, 0.06f, 0.4f, 0.05f, 0.7f}); }, kFx},
        {"hare_squeal_1.wav", [] { return AnimalCall(1401, {0.4f, Glide(0.4f, 1800, 1300), 2600, 3.0f, 0.2f, 14.0f, 0.03f, 0.05f, 0.01f, 0.12f}); }, kFx},
        {"hare_squeal_2.wav", [] { return AnimalCall(1402, {0.32f, Glide(0.32f, 1950, 1400), 2800, 3.0f, 0.2f, 14.0f, 0.03f, 0.05f, 0.01f, 0.1f}); }, kFx},
        {"deer_bark_1.wav", [] { return AnimalCall(1501, {0.25f, Glide(0.25f, 430, 360), 1200, 1.5f, 0.75f, 0, 0, 0.35f, 0.01f, 0.1f}); }, kFx},
        {"deer_bark_2.wav", [] { return AnimalCall(1502, {0.22f, Glide(0.22f, 470, 380), 1300, 1.5f, 0.75f, 0, 0, 0.35f, 0.01f, 0.09f}); }, kFx},
        {"deer_death.wav", [] { return AnimalCall(1503, {0.7f, Glide(0.7f, 520, 290), 1000, 2.0f, 0.5f, 8.0f, 0.05f, 0.15f, 0.02f, 0.3f}); }, kFx},
        {"glukhar_cluck_1.wav", [] { return Clucks(1601); }, kFx},
        {"glukhar_cluck_2.wav", [] { return Clucks(1602); }, kFx},
        {"glukhar_wings.wav", [] { return WingBeats(1603); }, kFx},
        {"owl_hoot_1.wav", [] { return Hoot(1701); }, kFx},
        {"owl_hoot_2.wav", [] { return Hoot(1702); }, kFx},
        // The padlock: the knife's scrape in the lock, a dull knock for a miss, a bright click for a
        // pin that sets, and the shackle's creak as the door comes free.
        {"lock_pick.wav", [] { return DoorCreak(1801, 70, 90, 0.35f, 1500); }, kFx},
        {"lock_wrong.wav", [] { return Snap(1802, 320); }, kFx},
        {"lock_correct.wav", [] { return Snap(1803, 2600); }, kFx},
        {"lock_open.wav", [] { return DoorCreak(1804, 40, 60, 0.8f, 900); }, kFx},
        // A battery snapping into its spring clip.
        {"battery_place.wav", [] { return Snap(1805, 1700); }, kFx},
        // The powered radio: mains hum under its faint static.
        {"radio_hum.ogg", LampHum, kLoop},
        // The cable board: a plug seating in its socket, the fault's buzz while the cables are cut,
        // and the relay with its two notes once both are joined.
        {"cable_connect.wav", [] { return Snap(1901, 1250); }, kFx},
        {"fault_buzz.ogg", FaultBuzz, kLoop},
        {"board_fixed.wav", BoardFixed, kFx},
        // The code safe: a key's click, the pad's low beeps for a wrong code, and the heavy door.
        {"safe_key.wav", [] { return Snap(1902, 2300); }, kFx},
        {"safe_wrong.wav", SafeWrong, kFx},
        {"safe_open.wav", [] { return DoorCreak(1903, 32, 48, 1.3f, 650); }, kFx},
        // The mine: a rope shot through, the winch landing, the winch seated in the winding engine,
        // the cage's motor and a live fuse.
        {"rope_snap.wav", RopeSnap, kFx},
        {"winch_fall.wav", WinchFall, kFx},
        {"winch_insert.wav", WinchInsert, kFx},
        {"cage_motor_loop.ogg", CageMotorLoop, kLoop},
        {"fuse_hum_loop.ogg", FuseHumLoop, kLoop},
        // Ice fishing: the reel's ratchet, the water churned by the fish, its landing on the ice.
        {"reel_loop.ogg", ReelLoop, kLoop},
        {"splash_loop.ogg", SplashLoop, kLoop},
        {"fish_land.wav", FishLand, kFx},
        // The checkpoint gate sliding open, the bridge's hammer, the antenna's blast and its dish.
        {"gate_rumble.wav", GateRumble, kFx},
        {"hammer_1.wav", [] { return Hammer(2002, 1.0f); }, kFx},
        {"hammer_2.wav", [] { return Hammer(2012, 0.86f); }, kFx},
        {"explosion.wav", Explosion, kFx},
        {"dish_fall_1.wav", [] { return DishFall(2004, 1.0f); }, kFx},
        {"dish_fall_2.wav", [] { return DishFall(2014, 0.9f); }, kFx},
        // The snowmobile: its engine loop and two layers over it, the track, the skis, the snow
        // against the hull, the wind of its speed, two knocks of the hull and the engine's start and stop.
        {"snowmobile_engine_loop.ogg", SnowmobileEngineLoop, kLoop},
        {"snowmobile_high_rev_loop.ogg", SnowmobileHighRevLoop, kLoop},
        {"snowmobile_exhaust_loop.ogg", SnowmobileExhaustLoop, kLoop},
        {"snowmobile_track_loop.ogg", SnowmobileTrackLoop, kLoop},
        {"snowmobile_ski_hiss_loop.ogg", SnowmobileSkiHissLoop, kLoop},
        {"snowmobile_snow_drag_loop.ogg", SnowmobileSnowDragLoop, kLoop},
        {"snowmobile_wind_loop.ogg", SnowmobileWindLoop, kLoop},
        {"snowmobile_impact_1.wav", [] { return SnowmobileImpact(2008); }, kFx},
        {"snowmobile_impact_2.wav", [] { return SnowmobileImpact(2009); }, kFx},
        {"snowmobile_engine_start.wav", SnowmobileEngineStart, kFx},
        {"snowmobile_engine_stop.wav", SnowmobileEngineStop, kFx},
        // The construction mode: hammer knocks for a build, planks creaking loose for taking apart.
        {"construction_build_1.wav", [] { return HammerKnocks(2101); }, kFx},
        {"construction_build_2.wav", [] { return HammerKnocks(2102); }, kFx},
        {"construction_build_3.wav", [] { return HammerKnocks(2103); }, kFx},
        {"construction_destroy_1.wav", [] { return DoorCreak(2111, 70, 90, 0.45f, 980); }, kFx},
        {"construction_destroy_2.wav", [] { return DoorCreak(2112, 55, 75, 0.55f, 820); }, kFx},
        {"owl_screech.wav", [] { return AnimalCall(1703, {0.5f, Glide(0.5f, 2300, 1900), 3000, 1.0f, 0.2f, 0, 0, 0.7f, 0.02f, 0.2f}); }, kFx},
    };
    bool ok = true;
    for (const Clip& c : clips) ok = Write(dir, c.name, c.make(), c.rate) && ok;
    return ok ? 0 : 1;
}
