/*
 * Converts the save tree to and from JSON. Text is parsed first and then takes the same path as
 * ready JSON, and bad syntax is rethrown as SaveFormatError so that callers meet one exception
 * type for an unreadable file.
 */
#include "game/shell/save/SaveDataSerializer.h"

#include <string>

#include "engine/storage/Serial.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SharedRecordSerial.h"

engine::Json SaveDataToJson(const SaveData& data) { return engine::JsonWriter::ToJson(data); }

int SaveDataFromJson(const engine::Json& json, SaveData& data, SaveFieldsUnread* unread) {
    // Reading fills a separate tree that is moved into data only once it has finished, so an
    // exception cannot leave data half overwritten.
    SaveData fresh;
    engine::JsonReader reader(engine::ReadMode::Save, "[SaveData]");
    if (!json.IsObject()) reader.Fail(std::string("expected object, found ") + engine::Json::TypeName(json.type()));
    reader.Read(json, fresh);
    data = std::move(fresh);
    if (unread) {
        unread->count = reader.UnreadFields();
        unread->paths = reader.UnreadPaths();
    }
    return reader.Repairs();
}

int SaveDataFromText(std::string_view text, SaveData& data) {
    engine::Json json;
    try {
        json = engine::Json::Parse(text);
    } catch (const engine::JsonParseError& e) {
        throw engine::SaveFormatError(std::string("not JSON: ") + e.what());
    }
    return SaveDataFromJson(json, data);
}
