/*
 * Loads images into RGBA memory and shares them by name through two process-wide tables: textures
 * already known, and names that gave none. Find consults both before it touches the disk, so a
 * name costs at most one file read until Register or ClearRegistry changes the tables. The
 * registry holds a shared_ptr, so a found texture stays alive even when nobody uses it.
 */
#include "engine/render/Texture.h"

#include <stb/stb_image.h>

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/ContentPaths.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Registry() {
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> r;
    return r;
}
std::set<std::string, std::less<>>& Missing() {
    static std::set<std::string, std::less<>> m;
    return m;
}
bool SafeName(std::string_view name) {
    if (name.empty() || name.find("..") != std::string_view::npos) return false;
    return name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos;
}
}  // namespace

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& path, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file holds, so the
    // buffer is w * h * 4 bytes. The pixels are copied before stb's own buffer is freed.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = "cannot read " + path.string() + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown");
        return nullptr;
    }
    std::vector<std::uint8_t> rgba(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(data);
    return Create(w, h, std::move(rgba), path.stem().string());
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    std::shared_ptr<Texture> t(new Texture());
    t->name_ = std::move(name);
    t->width_ = std::max(0, width);
    t->height_ = std::max(0, height);
    // Exactly four bytes a pixel are kept: a 2 x 2 image has 16, and a shorter vector is filled
    // with transparent black, a longer one cut.
    rgba.resize(static_cast<size_t>(t->width_) * static_cast<size_t>(t->height_) * 4, 0);
    t->pixels_ = std::move(rgba);
    return t;
}

void Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
    pixels_ = std::move(rgba);
    ++version_;
}

std::shared_ptr<Texture> Texture::Find(std::string_view name) {
    auto& reg = Registry();
    if (auto it = reg.find(name); it != reg.end()) return it->second;
    if (Missing().count(name)) return nullptr;
    // The name counts as missing before it is checked or loaded, so a refused or failed name
    // returns early next time and its warning is not repeated. A successful load takes it out
    // again.
    Missing().emplace(name);
    if (!SafeName(name)) {
        Log::Warning("[Texture] refused texture name '" + std::string(name) + "'");
        return nullptr;
    }
    std::string error;
    auto t = LoadPng(ContentPath("textures/" + std::string(name) + ".png"), &error);
    if (!t) return nullptr;  // a plain shape name, most of the time: not worth a log line each
    Missing().erase(std::string(name));
    reg.emplace(std::string(name), t);
    return t;
}

// Replaces any texture of the same name; holders of the old one keep it. A null texture is stored
// too, and Find then returns null without trying the file.
void Texture::Register(const std::string& name, std::shared_ptr<Texture> texture) {
    Missing().erase(name);
    Registry()[name] = std::move(texture);
}

void Texture::ClearRegistry() {
    Registry().clear();
    Missing().clear();
}

}  // namespace engine
