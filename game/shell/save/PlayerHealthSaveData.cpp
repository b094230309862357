/*
 * Checks need access, since the enum's integer value is used directly as an index into the
 * four-element array.
 */
#include "game/shell/save/PlayerHealthSaveData.h"

#include <string>

#include "engine/core/Log.h"

namespace {
// An enum can hold a value outside its members. The 4 must match the size of Needs, or indexing
// could run past its end.
bool IsNeedIndex(NeedTypes type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < 4;
}
}  // namespace

void PlayerHealthSaveData::SetNeed(NeedTypes type, float value) {
    if (!IsNeedIndex(type)) {
        engine::Log::Warning("[PlayerHealthSaveData] no need " + std::to_string(static_cast<int>(type)));
        return;
    }
    Needs[static_cast<int>(type)] = value;
}

float PlayerHealthSaveData::GetNeed(NeedTypes type) const {
    if (!IsNeedIndex(type)) {
        engine::Log::Warning("[PlayerHealthSaveData] no need " + std::to_string(static_cast<int>(type)));
        return 0.0f;
    }
    return Needs[static_cast<int>(type)];
}
