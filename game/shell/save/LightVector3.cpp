#include "game/shell/save/LightVector3.h"

#include <cmath>
#include <functional>

LightVector3::LightVector3(float x_, float y_, float z_) : x(Round2(x_)), y(Round2(y_)), z(Round2(z_)) {}

LightVector3::LightVector3(const engine::Vector3& v) : LightVector3(v.x, v.y, v.z) {}

float LightVector3::Round2(float value) {
    // The float is widened first: 1.005f is 1.00499999523 as a double, so it rounds down, while
    // 2.125f is exact and goes to the even 2.12. nearbyint rounds halves to even in the default
    // rounding mode, which the game never changes.
    const double scaled = static_cast<double>(value) * 100.0;
    if (!std::isfinite(scaled)) return value;
    return static_cast<float>(std::nearbyint(scaled) / 100.0);
}

LightVector3 LightVector3::KeptPlace(const LightVector3& saved, const engine::Vector3& now) {
    const LightVector3 written(now);
    if (!engine::Finite(saved.ToVector3())) return written;
    // Half a hundredth, and a float's step at that distance from the origin.
    auto near = [](float a, float b) { return std::fabs(a - b) <= 0.005f + 1e-6f * std::fabs(a); };
    return near(saved.x, now.x) && near(saved.y, now.y) && near(saved.z, now.z) ? saved : written;
}

LightVector3 LightVector3::KeptTurn(const LightVector3& saved, const engine::Quaternion& now) {
    const LightVector3 written(now.eulerAngles());
    if (!engine::Finite(saved.ToVector3())) return written;
    // Below a fifth of a degree the angle between two turns reads as none.
    return engine::Quaternion::Angle(engine::Quaternion::Euler(saved.ToVector3()), now) < 0.2f ? saved : written;
}

LightVector3 LightVector3::Raw(float x_, float y_, float z_) {
    LightVector3 v;
    v.x = x_;
    v.y = y_;
    v.z = z_;
    return v;
}

LightVector3 LightVector3::operator+(const LightVector3& other) const {
    return Raw(x + other.x, y + other.y, z + other.z);
}

LightVector3 LightVector3::operator+(float value) const { return Raw(x + value, y + value, z + value); }

std::size_t LightVector3::GetHashCode() const {
    std::hash<float> h;
    std::size_t seed = h(x);
    seed ^= h(y) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    seed ^= h(z) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    return seed;
}
