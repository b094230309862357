/*
 * Keeps the process-wide table of layer names and turns names into indices and bit masks. The
 * table is built with the built-in names on first use; lookups and renames all go through it, and
 * GetMask resolves its names with NameToLayer.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {
namespace {
std::array<std::string, Layers::Count> DefaultNames() {
    std::array<std::string, Layers::Count> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
}
std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = DefaultNames();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this check "" would match layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (Names()[i] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= Count) return;
    Names()[layer] = std::move(name);
}

void Layers::ResetNames() { Names() = DefaultNames(); }

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto n : names) {
        int l = Layers::NameToLayer(n);
        // Unknown names add no bit. "Water" and "UI" give 16 | 32 = 48.
        if (l >= 0) mask |= 1 << l;
    }
    return LayerMask(mask);
}

}  // namespace engine
