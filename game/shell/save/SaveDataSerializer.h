#pragma once
#include <string_view>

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
int SaveDataFromJson(const engine::Json& json, SaveData& data);

// The same from text; text that is not JSON also throws engine::SaveFormatError.
int SaveDataFromText(std::string_view text, SaveData& data);
