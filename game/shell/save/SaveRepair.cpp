/*
 * Keeps one process-wide stack of path parts, pushed and popped by nested scopes, and joins it
 * into the path that warnings carry. A reported repair is logged under that path and also passed
 * on to the running save system. A refused place is only logged, since nothing in the tree
 * changes.
 */
#include "game/shell/save/SaveRepair.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/EnumTraits.h"
#include "engine/text/Format.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/LocationBounds.h"

namespace {

// The tree is applied on the main thread only, one record inside another.
std::vector<std::string>& Parts() {
    static std::vector<std::string> parts;
    return parts;
}

}  // namespace

SaveRepairScope::SaveRepairScope(std::string part) { Parts().push_back(std::move(part)); }

// Drops whatever part is last, so scopes must end in the reverse order of their creation, as
// nested locals do.
SaveRepairScope::~SaveRepairScope() { Parts().pop_back(); }

std::string SaveRepairScope::Path() {
    std::string path;
    for (const std::string& part : Parts()) {
        // A part may hold dots of its own: "SaveSlots.Slots.Slot2" followed by "Inventory" gives
        // "SaveSlots.Slots.Slot2.Inventory".
        if (!path.empty() && !part.starts_with('[')) path += '.';
        path += part;
    }
    return path;
}

void ReportSaveRepair(std::string_view source, const std::string& what) {
    const std::string path = SaveRepairScope::Path();
    engine::Log::Warning("[" + std::string(source) + "] " + what + (path.empty() ? "" : " (at " + path + ")"));
    // Without a running save system the warning is the only trace of the repair.
    if (SaveSystem* saves = SaveSystem::Instance()) saves->KeepOriginalBeforeNextWrite();
}

std::string ActiveSlotSavePath() {
    const SaveSystem* saves = SaveSystem::Instance();
    const SaveData* data = saves ? saves->Data() : nullptr;
    return data ? "SaveSlots.Slots." + std::string(engine::EnumName(data->ActiveSlotType)) : std::string();
}

bool RefuseSavedPlace(std::string_view source, const LocationBounds& bounds, engine::Vector3 position,
                      const std::string& what, std::string_view consequence) {
    // A place inside the bounds returns before the path is built and logs nothing.
    if (bounds.Contains(position)) return false;
    const std::string path = SaveRepairScope::Path();
    engine::Log::Warning("[" + std::string(source) + "] " + what + " is saved at " +
                         engine::Format("({0}, {1}, {2})", position.x, position.y, position.z) +
                         ", outside the location; " + std::string(consequence) + (path.empty() ? "" : " (at " + path + ")"));
    return true;
}
