#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The game's surface textures, made from seeded noise rather than photographs: the same bytes on
// every run and machine, and seamless when repeated (every pattern is periodic over the image).
// The pictures are detail in light and shade around a mid-bright grey with a faint hue of their
// own; the material's colour gives an object its colour.
namespace texgen {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // the top row first
};

// The names the generator knows, in the order it writes them.
std::vector<std::string> Names();
// One texture at size x size pixels (a power of two, 16 or more); an unknown name gives an empty image.
Image Generate(const std::string& name, int size);

}  // namespace texgen
