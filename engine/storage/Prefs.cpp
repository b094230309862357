/*
 * Holds the settings as one JSON object in memory and mirrors it to disk. The constructor loads it
 * through the SaveStore, getters read only memory, and setters go through Put, which compares,
 * updates the tree and calls Write to save the whole object. The deletes change the tree
 * themselves and then call Write.
 */
#include "engine/storage/Prefs.h"

#include <mutex>

#include "engine/core/ProcessCurrent.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"

namespace engine {
namespace {

ProcessCurrent<Prefs>& CurrentPrefs() {
    static ProcessCurrent<Prefs> current;
    return current;
}

}  // namespace

Prefs::Prefs(std::filesystem::path directory) : store_(std::move(directory)) {
    auto loaded = store_.Load(kFileName);
    // Nothing usable was loaded: tree_ stays the empty object it was initialised with. Text that
    // is not JSON has already been moved aside by Load where that was possible.
    if (!loaded.Loaded()) return;
    if (loaded.tree.IsObject()) {
        tree_ = std::move(loaded.tree);
        return;
    }
    // Valid JSON such as [1,2] passes Load, so it is moved aside here before the next Write could
    // replace it.
    auto kept = store_.KeepAside(kFileName);
    Log::Warning(std::string("[Prefs] ") + kFileName + " is not an object, " +
                 (kept ? "kept as " + kept->filename().string() : std::string("left in place")) +
                 "; starting empty");
}

bool Prefs::HasKey(std::string_view key) const { return tree_.Contains(key); }

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) const {
    const Json* v = tree_.Find(key);
    return v && v->IsString() ? v->AsString() : std::string(defaultValue);
}

void Prefs::SetString(std::string_view key, std::string_view value) { Put(key, Json(value)); }

int Prefs::GetInt(std::string_view key, int defaultValue) const {
    const Json* v = tree_.Find(key);
    if (!v || !v->IsInt()) return defaultValue;
    auto n = v->AsInt();
    // A stored 3000000000 does not fit a 32-bit int, so the default comes back rather than a
    // wrapped number.
    return std::in_range<int>(n) ? static_cast<int>(n) : defaultValue;
}

void Prefs::SetInt(std::string_view key, int value) { Put(key, Json(value)); }

float Prefs::GetFloat(std::string_view key, float defaultValue) const {
    const Json* v = tree_.Find(key);
    return v && v->IsFloat() ? v->AsFloat() : defaultValue;
}

void Prefs::SetFloat(std::string_view key, float value) { Put(key, Json(detail::FloatForJson(value))); }

void Prefs::DeleteKey(std::string_view key) {
    if (tree_.Erase(key)) Write();
}

void Prefs::DeleteAll() {
    if (tree_.empty() && !store_.Exists(kFileName)) return;
    tree_ = Json::Object();
    Write();
}

void Prefs::Put(std::string_view key, Json value) {
    const Json* old = tree_.Find(key);
    // 1 and 1.0 compare equal as JSON, but they are different prefs types.
    if (old && old->type() == value.type() && *old == value) return;
    tree_.Set(key, std::move(value));
    Write();
}

void Prefs::Write() {
    // A failed save keeps the new value in memory, and the next change that reaches Write saves
    // the whole tree again.
    if (!store_.Save(kFileName, tree_)) Log::Warning(std::string("[Prefs] could not write ") + kFileName);
}

Prefs& Prefs::Current() {
    return CurrentPrefs().Get([] { return std::make_unique<Prefs>(DataDirectory::Get()); });
}

void Prefs::SetCurrent(std::unique_ptr<Prefs> prefs) { CurrentPrefs().Set(std::move(prefs)); }

}  // namespace engine
