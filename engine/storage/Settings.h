#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/storage/Serial.h"

namespace engine {

// Content JSON by path relative to the content directory ("items.json"). A missing file or text
// that is not JSON is logged as "[Settings] ..." and gives nullopt.
std::optional<Json> LoadContentJson(std::string_view relativePath);
// The same without logging: what went wrong (naming the file) goes to `error`.
std::optional<Json> LoadContentJson(std::string_view relativePath, std::string& error);

namespace detail {
void WarnSettings(std::string_view message);
}

// Reads content/settings/<name>.json into a settings struct whose member initialisers are the
// defaults. Missing fields keep their defaults, unknown fields are logged, a missing or malformed
// file is logged and leaves every default. A struct with `void OnLoaded()` has it called afterwards
// in every case, to compute derived values from whatever was loaded. Returns whether the file was
// read.
template <class T>
bool LoadSettings(T& out, std::string_view name) {
    bool loaded = false;
    if (auto json = LoadContentJson("settings/" + std::string(name) + ".json")) {
        T copy = out;
        try {
            JsonReader reader(ReadMode::Settings, "[Settings] " + std::string(name) + ":");
            if (!json->IsObject()) reader.Fail("expected object, found " + std::string(Json::TypeName(json->type())));
            reader.Read(*json, copy);
            out = std::move(copy);
            loaded = true;
        } catch (const SaveFormatError& e) {
            detail::WarnSettings(std::string(name) + ": " + e.what() + ", using defaults");
        }
    }
    if constexpr (requires { out.OnLoaded(); }) out.OnLoaded();
    return loaded;
}

}  // namespace engine
