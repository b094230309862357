/*
 * Looks up the icon name for a pointer kind in the loaded list, with a built-in name and one
 * warning per settings object when the kind is missing.
 */
#include "game/ui/PointerSettingsSO.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

const std::string& PointerSettingsSO::GetIcon(PointerTypes type) const {
    for (const ::Pointers& entry : Pointers)
        if (entry.Type == type) return entry.Icon;
    const auto index = static_cast<size_t>(type);
    // Flags are indexed by the enum's value, so kind 0 needs a size of 1.
    if (_reported.size() <= index) _reported.resize(index + 1, false);
    if (!_reported[index]) {
        _reported[index] = true;
        engine::Log::Warning("[PointerSettingsSO] Pointers has no entry for " + std::string(engine::EnumName(type)) +
                             "; the pointer takes the default icon");
    }
    // The caller gets a reference, so the fallback must outlive this call.
    static const std::string fallback = DefaultIcon;
    return fallback;
}

PointerSettingsSO PointerSettingsSO::Load() {
    PointerSettingsSO settings;
    engine::LoadSettings(settings, "PointerSettingsSO");
    return settings;
}
