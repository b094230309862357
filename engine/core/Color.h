/*
 * Holds a colour as four floats, with component-wise arithmetic, blending and conversion to and
 * from hex text. Arithmetic treats alpha like the other channels and does not clamp, so results
 * may leave 0..1 until ToHtmlRGB limits them for output. Text carries 8 bits per channel, so a
 * colour written out and read back can differ slightly, and it loses its alpha.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Mathf.h"

namespace engine {

// Linear RGBA in 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha is scaled too: white() * 0.5f is half transparent, not an opaque grey. Use WithAlpha
    // afterwards to keep the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Compares the floats exactly, so colours that went through different arithmetic may differ in
    // the last bits.
    constexpr bool operator==(const Color&) const = default;

    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static Color Lerp(Color x, Color y, float t) {
        // Limits t so that the result stays between x and y; LerpUnclamped goes beyond them, as t
        // = 2 gives y + (y - x).
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the leading # optional). Returns false on anything else.
    static bool TryParseHtml(std::string_view text, Color& out);
    // "RRGGBB" in upper-case hex, as rich-text colour tags are written.
    std::string ToHtmlRGB() const;
};

inline bool Color::TryParseHtml(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so six-digit text gives an opaque colour.
    float v[4] = {0, 0, 0, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int hi = hex(text[2 * i]), lo = hex(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        // "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        v[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only after each digit has been accepted, so a failed parse leaves out untouched.
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

inline std::string Color::ToHtmlRGB() const {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (float c : {r, g, b}) {
        // Rounds to the nearest step instead of cutting off, so a value read from two hex digits
        // comes back as the same two digits.
        int v = Mathf::Clamp(static_cast<int>(std::nearbyint(Mathf::Clamp01(c) * 255.0f)), 0, 255);
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    return s;
}

}  // namespace engine
