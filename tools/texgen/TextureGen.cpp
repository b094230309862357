#include "tools/texgen/TextureGen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace texgen {
namespace {

// An integer hash: the same lattice values with any compiler and standard library.
float Hash(int x, int y, std::uint32_t seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

int Wrap(int v, int period) { return ((v % period) + period) % period; }

float Fade(float t) { return t * t * (3 - 2 * t); }

// Value noise over a lattice of periodX x periodY cells spread across the unit square, so that
// u = 0 and u = 1 meet.
float Noise(float u, float v, int periodX, int periodY, std::uint32_t seed) {
    float x = u * static_cast<float>(periodX), y = v * static_cast<float>(periodY);
    int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    float fx = Fade(x - static_cast<float>(xi)), fy = Fade(y - static_cast<float>(yi));
    int x0 = Wrap(xi, periodX), x1 = Wrap(xi + 1, periodX), y0 = Wrap(yi, periodY), y1 = Wrap(yi + 1, periodY);
    float a = Hash(x0, y0, seed), b = Hash(x1, y0, seed), c = Hash(x0, y1, seed), d = Hash(x1, y1, seed);
    float top = a + (b - a) * fx, bottom = c + (d - c) * fx;
    return top + (bottom - top) * fy;
}

// Octaves of noise, each twice as fine and half as strong; 0..1.
float Fbm(float u, float v, int periodX, int periodY, int octaves, std::uint32_t seed) {
    float sum = 0, weight = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(u, v, periodX << i, periodY << i, seed + static_cast<std::uint32_t>(i) * 101u) * weight;
        total += weight;
        weight *= 0.5f;
    }
    return sum / total;
}

struct Rgb {
    float r, g, b;
};

Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }
Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Fresh snow: bright, faintly blue in its hollows, with a few glints.
Rgb Snow(float u, float v) {
    // Stretched so that the drifts' hollows read in full daylight, where the snow is near white.
    float drift = std::clamp(Fbm(u, v, 4, 4, 5, 11) * 1.8f - 0.4f, 0.0f, 1.0f);
    float grain = Noise(u, v, 128, 128, 12);
    Rgb c = Mix({0.70f, 0.77f, 0.88f}, {0.98f, 0.99f, 1.0f}, drift);
    if (grain > 0.97f) c = {1, 1, 1};
    return Scale(c, 0.96f + 0.04f * grain);
}

// Trodden snow: greyer, pressed into ruts that run along the path (v).
Rgb PackedSnow(float u, float v) {
    float ruts = Fbm(u, v, 8, 2, 4, 21);
    float grit = Noise(u, v, 64, 64, 22);
    Rgb c = Mix({0.66f, 0.69f, 0.74f}, {0.88f, 0.90f, 0.93f}, ruts);
    return Scale(c, 0.92f + 0.08f * grit);
}

// Pine bark: plates split by dark vertical furrows.
Rgb Bark(float u, float v) {
    float plates = Fbm(u, v, 6, 2, 4, 31);
    float furrow = std::abs(Noise(u, v, 10, 3, 32) - 0.5f) * 2;
    float shade = 0.55f + 0.45f * plates;
    if (furrow < 0.18f) shade *= 0.45f + furrow * 2.5f;
    return Scale({1.0f, 0.93f, 0.86f}, shade);
}

// Needles: fine streaks in every direction over a darker crown.
Rgb PineNeedles(float u, float v) {
    float a = Noise(u, v, 64, 16, 41), b = Noise(u, v, 16, 64, 42), clumps = Fbm(u, v, 4, 4, 3, 43);
    float shade = 0.45f + 0.35f * std::max(a, b) + 0.25f * clumps;
    return Scale({0.92f, 1.0f, 0.94f}, std::min(shade, 1.0f));
}

// Rock: mottled grey with dark cracks along the noise's ridges.
Rgb Rock(float u, float v) {
    float body = Fbm(u, v, 4, 4, 6, 51);
    float crack = std::abs(Fbm(u, v, 3, 3, 4, 52) - 0.5f);
    float shade = 0.6f + 0.4f * body;
    if (crack < 0.02f) shade *= 0.55f;
    return Scale({0.97f, 0.98f, 1.0f}, shade);
}

// Floor planks: five boards a copy, joints dark, grain along the board, each board a shade of its own.
Rgb Planks(float u, float v) {
    const int boards = 5;
    float across = v * boards;
    int board = static_cast<int>(std::floor(across));
    float inBoard = across - static_cast<float>(board);
    float tone = 0.78f + 0.2f * Hash(board, 0, 61);
    float grain = Noise(u, v, 4, boards * 16, 62 + static_cast<std::uint32_t>(board));
    float shade = tone * (0.85f + 0.15f * grain);
    if (inBoard < 0.04f || inBoard > 0.96f) shade *= 0.4f;
    return Scale({1.0f, 0.9f, 0.78f}, shade);
}

// A log wall: four round logs a copy, shaded darker towards their seams.
Rgb LogWall(float u, float v) {
    const int logs = 4;
    float across = v * logs;
    float inLog = across - std::floor(across);
    float round = std::sin(inLog * 3.14159265f);
    float grain = Fbm(u, v, 2, logs * 8, 3, 71);
    float shade = (0.35f + 0.65f * std::sqrt(std::max(round, 0.0f))) * (0.8f + 0.2f * grain);
    return Scale({1.0f, 0.9f, 0.8f}, shade);
}

// Lake ice: clear blue-grey with pale cracks and trapped bubbles.
Rgb Ice(float u, float v) {
    float depth = Fbm(u, v, 3, 3, 5, 81);
    float crack = std::abs(Fbm(u, v, 4, 4, 3, 82) - 0.5f);
    Rgb c = Mix({0.62f, 0.74f, 0.84f}, {0.86f, 0.93f, 0.98f}, depth);
    if (crack < 0.012f) c = {0.97f, 0.99f, 1.0f};
    if (Noise(u, v, 96, 96, 83) > 0.985f) c = Mix(c, {1, 1, 1}, 0.6f);
    return c;
}

// Sheet metal: brushed along u, with faint rust blotches.
Rgb Metal(float u, float v) {
    float brush = Noise(u, v, 2, 128, 91);
    float rust = Fbm(u, v, 4, 4, 4, 92);
    Rgb c = Scale({0.92f, 0.94f, 0.96f}, 0.78f + 0.16f * brush);
    if (rust > 0.68f) c = Mix(c, {0.62f, 0.42f, 0.3f}, (rust - 0.68f) * 2.5f);
    return c;
}

// Open water in a thaw hole: dark blue-green with ripples that travel one wavelength over the four
// frames (phase 0, 1/4, 2/4, 3/4), so frame 3 runs on into frame 0. Wave counts across the square
// are whole numbers, so each frame tiles.
Rgb Water(float u, float v, float phase) {
    constexpr float kTau = 6.2831853f;
    float a = std::sin(kTau * (3 * u + 2 * v + phase));
    float b = std::sin(kTau * (-2 * u + 5 * v - phase));
    float swell = Fbm(u, v, 4, 4, 3, 121);
    float ripple = 0.5f + 0.25f * (a + b);
    Rgb c = Mix({0.10f, 0.22f, 0.28f}, {0.22f, 0.40f, 0.47f}, 0.35f * swell + 0.45f * ripple);
    if (ripple > 0.92f) c = Mix(c, {0.75f, 0.86f, 0.92f}, (ripple - 0.92f) * 6.0f);  // glints on the crests
    return c;
}

const std::map<std::string, std::function<Rgb(float, float)>>& Patterns() {
    static const std::map<std::string, std::function<Rgb(float, float)>> patterns = {
        {"snow", Snow},   {"packed_snow", PackedSnow}, {"bark", Bark}, {"pine_needles", PineNeedles},
        {"rock", Rock},   {"planks", Planks},          {"log_wall", LogWall}, {"ice", Ice},
        {"metal", Metal},
        {"water_0", [](float u, float v) { return Water(u, v, 0.0f); }},
        {"water_1", [](float u, float v) { return Water(u, v, 0.25f); }},
        {"water_2", [](float u, float v) { return Water(u, v, 0.5f); }},
        {"water_3", [](float u, float v) { return Water(u, v, 0.75f); }},
    };
    return patterns;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::vector<std::string> Names() {
    return {"snow",     "packed_snow", "bark",    "pine_needles", "rock",   "planks", "log_wall",
            "ice",      "metal",       "water_0", "water_1",      "water_2", "water_3"};
}

Image Generate(const std::string& name, int size) {
    Image image;
    auto it = Patterns().find(name);
    if (it == Patterns().end() || size < 16 || (size & (size - 1)) != 0) return image;
    image.width = image.height = size;
    image.rgba.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Pixel centres: the last column is one pixel from the first across the seam.
            Rgb c = it->second((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                               (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            std::uint8_t* p = &image.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = Byte(c.r);
            p[1] = Byte(c.g);
            p[2] = Byte(c.b);
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace texgen
