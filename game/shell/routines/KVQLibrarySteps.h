#pragma once
// Shared arithmetic of the KVQLibrary routines. Internal to game/shell.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace kvq {

// 1 / duration. A duration of zero or less (or NaN) lands on the end at the first step.
inline float SpeedFactor(float duration) {
    return duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
}

// A progress fraction advanced by frame time. A frame time of 0 (time scale 0) leaves it as it
// is, so an instant routine does not turn 0 x infinity into NaN.
struct Progress {
    float p = 0.0f;
    float m;

    explicit Progress(float duration) : m(SpeedFactor(duration)) {}
    Progress(float duration, float startAt) : p(startAt), m(SpeedFactor(duration)) {}

    void Advance(float frameTime) {
        if (frameTime != 0.0f) p += frameTime * m;
    }
    void Step() { Advance(engine::Time::deltaTime()); }
    float Fraction() const { return engine::Mathf::Clamp01(p); }
};

// Interpolation that lands exactly on the end value at fraction 1 (a + (b - a) need not equal b
// in floats, and the routines that run "until the value is there" rely on it).
inline float Lerp(float a, float b, float f) { return f >= 1.0f ? b : a + (b - a) * f; }
inline engine::Vector3 Lerp(engine::Vector3 a, engine::Vector3 b, float f) {
    return f >= 1.0f ? b : engine::Vector3{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f, a.z + (b.z - a.z) * f};
}
inline engine::Vector2 Lerp(engine::Vector2 a, engine::Vector2 b, float f) {
    return f >= 1.0f ? b : engine::Vector2{a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}
inline engine::Color Lerp(engine::Color a, engine::Color b, float f) {
    return f >= 1.0f ? b
                     : engine::Color{a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f,
                                     a.a + (b.a - a.a) * f};
}

// Smooth-step applied twice: a soft start and a soft landing.
inline float SmoothStep(float x) { return x * x * (3.0f - 2.0f * x); }
inline float EaseTwice(float f) { return SmoothStep(SmoothStep(f)); }

// When a value routine stops.
enum class RunWhile {
    ProgressBelowOne,      // p < 1
    ProgressUpToOne,       // p <= 1: one more step when p lands exactly on 1
    OutsideTolerance,      // |value - end| > tolerance, read before each step; no final snap
    ValueAboveEnd,         // value > end (a fall that ends once there)
    ValueBelowEnd,         // value < end (a rise that ends once there)
};

// The forms without an initial wait. A delayed form waits whatever it is given, so a delay of 0
// or less still puts its first step on the next frame.
inline constexpr std::nullopt_t kNoDelay = std::nullopt;

// A number of some component going from its value at the first step (after `delay`, when there
// is one) to `end` by the progress pattern. `get` and `set` reach the number on the target.
// The routine ends quietly once the target is gone.
template <class T, class Get, class Set>
engine::Routine Ramp(engine::Ref<T> target, float end, float time, std::optional<float> delay, RunWhile runWhile,
                     float tolerance, Get get, Set set) {
    if (delay) co_await engine::WaitForSeconds{*delay};
    T* t = target.Get();
    if (!t) co_return;
    const float start = get(*t);
    Progress progress(time);
    auto running = [&](const T& x) {
        switch (runWhile) {
            case RunWhile::ProgressBelowOne: return progress.p < 1.0f;
            case RunWhile::ProgressUpToOne: return progress.p <= 1.0f;
            case RunWhile::OutsideTolerance: return std::fabs(get(x) - end) > tolerance;
            case RunWhile::ValueAboveEnd: return get(x) > end;
            case RunWhile::ValueBelowEnd: return get(x) < end;
        }
        return false;
    };
    while ((t = target.Get()) && running(*t)) {
        progress.Step();
        set(*t, Lerp(start, end, progress.Fraction()));
        co_await engine::NextFrame{};
    }
}

// The alpha of anything with color()/SetColor(): only alpha changes, and the colour the target
// has at each step is kept, so someone else's colour change during the fade survives it.
template <class T>
engine::Routine RampAlpha(engine::Ref<T> target, float end, float time, std::optional<float> delay,
                          RunWhile runWhile) {
    return Ramp(
        std::move(target), end, time, delay, runWhile, 0.0f, [](const T& x) { return x.color().a; },
        [](T& x, float a) { x.SetColor(x.color().WithAlpha(a)); });
}

inline void MissingPart(std::string_view routine, std::string_view objectName, std::string_view part) {
    engine::Log::Warning("[KVQLibrary] " + std::string(routine) + ": " + std::string(objectName) + " has no " +
                         std::string(part));
}

}  // namespace kvq
