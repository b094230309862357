/*
 * Stateless float helpers for clamping, blending, rounding, angles and eased motion. The angle
 * variants use Repeat and DeltaAngle to find the short way round, and the moving ones then hand
 * over to their linear counterparts. SmoothDamp carries motion from call to call only through the
 * velocity its caller keeps.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Float helpers with the conventions game code expects (degrees, clamped lerps, half-to-even rounding).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive subnormal, not the gap between 1 and the next float: adding it to 1
    // changes nothing.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // Needs lo <= hi. NaN fails both comparisons and comes back unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    static float InverseLerp(float a, float b, float v) {
        // The test avoids dividing by zero. A reversed range works too: a = 10, b = 0, v = 2.5
        // gives 0.75.
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning target within one step prevents overshoot. A negative maxDelta never gets here
        // and moves away from target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    // 1 for zero and positive values, as game code expects from a sign used as a direction.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static float Abs(float f) { return std::fabs(f); }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // Rounds half to even, the game's rounding everywhere it rounds.
    static float Round(float f) { return std::nearbyint(f); }
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The rounded value must fit in an
    // int, since the cast is undefined otherwise; the same holds for the two below.
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static double RoundHalfEven(double v, int decimals) {
        double scale = std::pow(10.0, decimals);
        // With 2 decimals, 0.125 scales to 12.5, rounds to 12 and returns 0.12.
        return std::nearbyint(v * scale) / scale;
    }
    static bool Approximately(float a, float b) {
        // The tolerance grows with the larger magnitude: about 0.001 at 1000. Near zero the
        // Epsilon term takes over, so two equal zeros still pass the strict comparison.
        return std::fabs(b - a) <
               std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        // floor rather than truncation wraps negative values upward: -30 with length 360 gives
        // 330. length must not be zero.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // With length 3, t = 4 lies one past the peak and gives 2.
        return length - std::fabs(t - length);
    }
    // Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        // From 10 to 350 the wrapped difference is 340, which becomes -20.
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        // Returns target as given, not current + delta, which may differ from it by whole turns.
        // From 350 towards 10, a step of 30 gives 10, while a step of 5 gives 355.
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        // The cubic has zero slope at both ends; t = 0.25 becomes 0.15625.
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring towards target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float deltaTime, float maxSpeed = Infinity);
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float deltaTime, float maxSpeed = Infinity) {
        // Moves target to the equivalent angle nearest current, so the result may lie outside 0 to
        // 360.
        target = current + DeltaAngle(current, target);
        return SmoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
    }
    static bool IsFinite(float f) { return std::isfinite(f); }
};

inline float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                               float deltaTime, float maxSpeed) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e^-x without calling exp: x = 1 gives about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the distance the spring sees; target is then moved to match. The
    // default infinite maxSpeed leaves change as it is.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True when the output has reached or passed the real target from the starting side. It then
    // stops there with zero velocity, so the spring does not swing back.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace engine
