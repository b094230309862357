#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// 32 layers, each with a name. The built-in names: 0 "Default", 1 "TransparentFX",
// 2 "Ignore Raycast", 4 "Water", 5 "UI"; games name the others with SetName.
class Layers {
public:
    static constexpr int Count = 32;
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // "" when unnamed or out of range
    static void SetName(int layer, std::string name);
    static void ResetNames();
};

struct LayerMask {
    int value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }
    static constexpr LayerMask All() { return LayerMask(~0); }
    // Every layer but "Ignore Raycast", the default of the game's ray queries.
    static constexpr LayerMask DefaultRaycastLayers() { return LayerMask(~(1 << 2)); }
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1 << layer)) != 0;
    }
};

}  // namespace engine
