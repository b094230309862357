/*
 * Looks up the cursor's look by focus type and falls back to a built-in one, remembering which
 * missing types were already logged.
 */
#include "game/ui/CursorSettingsSO.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace {

// Dark and small, so it shows on snow and sky alike without covering what is in view.
const CursorImageData& DefaultLook() {
    // Static, so the reference Get returns stays valid after the call.
    static const CursorImageData look{CursorIconTypes::Empty, "circle", engine::Color(0.12f, 0.14f, 0.18f, 0.75f),
                                      {8, 8}};
    return look;
}

}  // namespace

const CursorImageData& CursorSettingsSO::Get(CursorIconTypes type) const {
    const auto index = static_cast<size_t>(type);
    if (index < Data.size()) return Data[index];
    // The flags grow on demand: a first miss at index 4 makes five of them, and resize keeps those
    // already set.
    if (_reported.size() <= index) _reported.resize(index + 1, false);
    if (!_reported[index]) {
        _reported[index] = true;
        engine::Log::Warning("[CursorSettingsSO] Data has no entry for " + std::string(engine::EnumName(type)) +
                             "; the cursor takes the default look");
    }
    return DefaultLook();
}

CursorSettingsSO CursorSettingsSO::Load() {
    CursorSettingsSO settings;
    engine::LoadSettings(settings, "CursorSettingsSO");
    return settings;
}
