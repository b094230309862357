// The save loader on any bytes: parse, read the tree over its defaults, complete it, sum the
// wallets, write it back and read the written text again. Whatever the input, nothing may crash,
// leak past ASan or trip UBSan, and the written tree must read back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveDataSerializer.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystem.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SaveData tree;
    try {
        SaveDataFromText(text, tree);
    } catch (const engine::SaveFormatError&) {
        return 0;  // unreadable: the game keeps the file aside
    }
    tree.EnsureInitialized();
    for (SaveSlotTypes type : engine::EnumMembers<SaveSlotTypes>()) {
        auto slot = tree.GetSlot(type);
        (void)SaveSystem::IsLegacySlotLikelyUsed(slot.get());
        (void)(static_cast<std::int64_t>(tree.Money->Money()) + slot->Money->Money());
    }
    const engine::Json written = SaveDataToJson(tree);
    const std::string once = written.Dump(2);
    SaveData back;
    if (SaveDataFromText(once, back) != 0) std::abort();  // what the game writes needs no repair
    back.EnsureInitialized();
    if (SaveDataToJson(back).Dump(2) != once) std::abort();
    return 0;
}
