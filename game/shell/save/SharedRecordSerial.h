#pragma once
#include <memory>

#include "engine/storage/Serial.h"

// How the save tree stores its nullable records (std::shared_ptr): an empty pointer is JSON null,
// which the completion rules (CreateClasses / EnsureInitialized) fill in again after a read.
//
// Reading never writes into a record someone else may still hold: the record is copied first and
// the copy takes the file's values, so a read that throws half-way leaves the old tree as it was.
// Include this before instantiating Serialize of a record that holds shared records; the
// functions are found by argument-dependent lookup from the engine's archives.

template <class T>
engine::Json WriteJsonValue(engine::JsonWriter& w, const std::shared_ptr<T>& value) {
    if (!value) return engine::Json();
    return w.Value(*value);
}

template <class T>
void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, std::shared_ptr<T>& value) {
    if (json.IsNull()) {
        value.reset();
        return;
    }
    auto fresh = value ? std::make_shared<T>(*value) : std::make_shared<T>();
    r.ReadInto(json, *fresh);
    value = std::move(fresh);
}
