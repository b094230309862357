/*
 * Keeps the slot map complete: access and reset both fill in missing slots and records first, then
 * turn away a value outside the enum.
 */
#include "game/shell/save/SaveSlotsData.h"

#include <string>

#include "engine/core/Log.h"

namespace {
void WarnNotSlot(const char* operation, SaveSlotTypes type) {
    engine::Log::Warning(std::string("[SaveSlotsData] ") + operation + ": no slot " +
                         std::to_string(static_cast<int>(type)));
}
}  // namespace

SaveSlotsData::SaveSlotsData() {
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) Slots[type] = std::make_shared<SaveSlotData>();
}

void SaveSlotsData::EnsureInitialized() {
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
        // Indexing adds a null entry for an absent key, so absent and null slots meet in the same
        // check.
        auto& slot = Slots[type];
        if (!slot) slot = std::make_shared<SaveSlotData>();
        slot->EnsureInitialized();
    }
}

std::shared_ptr<SaveSlotData> SaveSlotsData::GetSlot(SaveSlotTypes type) {
    EnsureInitialized();
    // Must come before the indexing below, which would add an entry under the unknown key.
    if (!engine::IsEnumMember(type)) {
        WarnNotSlot("GetSlot", type);
        return nullptr;
    }
    return Slots[type];
}

void SaveSlotsData::ResetSlot(SaveSlotTypes type) {
    EnsureInitialized();
    if (!engine::IsEnumMember(type)) {
        WarnNotSlot("ResetSlot", type);
        return;
    }
    // A new object takes the place of the old one, so pointers taken from the slot earlier don't
    // see the fresh game.
    Slots[type] = std::make_shared<SaveSlotData>();
}
