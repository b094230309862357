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
