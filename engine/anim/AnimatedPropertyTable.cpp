#include "engine/anim/AnimatedPropertyTable.h"

#include <array>

namespace engine {
namespace {
constexpr size_t kProperties = static_cast<size_t>(AnimatedProperty::LightIntensity) + 1;

std::array<AnimatedPropertyAccess, kProperties>& Table() {
    static std::array<AnimatedPropertyAccess, kProperties> table{};
    return table;
}
}  // namespace

bool AnimatedPropertyTable::Register(AnimatedProperty property, const AnimatedPropertyAccess& access) {
    const auto i = static_cast<size_t>(property);
    if (i < kProperties) Table()[i] = access;
    return true;
}

const AnimatedPropertyAccess* AnimatedPropertyTable::Find(AnimatedProperty property) {
    const auto i = static_cast<size_t>(property);
    if (i >= kProperties) return nullptr;
    const AnimatedPropertyAccess& a = Table()[i];
    return a.find && a.read && a.write ? &a : nullptr;
}

}  // namespace engine
