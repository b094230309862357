// The content readers on any bytes: the item list and the settings tables, read as the game reads
// them from content/. A broken entry must be logged and left out, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "game/inventory/InventorySettingsSO.h"
#include "game/inventory/ItemsContent.h"
#include "game/shell/difficulty/DifficultySettingsSO.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

namespace {

template <class T>
void ReadSettings(const engine::Json& json) {
    T settings;
    try {
        engine::FromJson(json, settings, engine::ReadMode::Settings);
    } catch (const engine::SaveFormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Json json;
    try {
        json = engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const engine::JsonParseError&) {
        return 0;
    }
    if (json.IsArray()) {
        ItemsContent items = ItemsContent::Parse(json, "fuzz");
        for (const Item* item : items.Items())
            if (item) (void)items.Find(item->name);
    }
    if (json.IsObject()) {
        ReadSettings<InventorySettingsSO>(json);
        ReadSettings<DifficultySettingsSO>(json);
    }
    return 0;
}
