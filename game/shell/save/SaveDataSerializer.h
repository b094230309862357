#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

class SaveData;

// The save tree as the save store keeps it: every record an object whose keys are the field
// names, enumerations by member name, slot and scene dictionaries keyed by member name, dates as
// ISO 8601 local date-times, engine vectors and quaternions as {x,y,z} and {x,y,z,w}.
engine::Json SaveDataToJson(const SaveData& data);

// Replaces `data` by a fresh tree overlaid with the file's values: a missing field keeps its
// default; an unusable value (an unknown enum member, a negative count, an array of the wrong
// length, a value of the wrong JSON type, a number out of range) is logged with its path and left
// at its default. Returns how many values were so repaired. Only a root that is no object throws
// engine::SaveFormatError and leaves `data` untouched; the caller treats the file as unreadable.
// The tree is not completed: EnsureInitialized is the save system's step.
// `unread`, when given, receives the file's fields that no record of this game read (a newer
// game's field, a slot or scene this game does not know): writing the tree back drops them. Their
// count, and the paths of the first few.
struct SaveFieldsUnread {
    std::size_t count = 0;
    std::vector<std::string> paths;
};
int SaveDataFromJson(const engine::Json& json, SaveData& data, SaveFieldsUnread* unread = nullptr);

// The same from text; text that is not JSON also throws engine::SaveFormatError.
int SaveDataFromText(std::string_view text, SaveData& data);
