#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// An RGBA image (8 bits a channel, the top row first) in memory, read from a PNG or made in
// code, and shared by name. The renderer uploads it on first use and again when version()
// changes; the image itself never touches OpenGL, so it loads and is tested headless.
//
// Names are looked up among the registered textures first, then as content/textures/NAME.png
// (read once; a missing or unreadable file is logged once and the name stays unknown). A name
// that could leave that folder ("..", slashes, backslashes) is refused, as names come from scene
// files.
class Texture {
public:
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& path, std::string* error);
    static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> rgba, std::string name = "");
    static std::shared_ptr<Texture> Find(std::string_view name);
    static void Register(const std::string& name, std::shared_ptr<Texture> texture);
    // Forgets every registered and loaded texture (tests).
    static void ClearRegistry();

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    unsigned version() const { return version_; }
    void SetPixels(std::vector<std::uint8_t> rgba);

    // Sliced drawing: the widths in pixels of the left, bottom, right and top edges that keep
    // their size while the middle stretches (x, y, z, w).
    Vector4 border() const { return border_; }
    void SetBorder(Vector4 border) { border_ = border; }

private:
    Texture() = default;
    std::string name_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    unsigned version_ = 1;
    Vector4 border_{};
};

}  // namespace engine
