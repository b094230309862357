#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/storage/SaveStore.h"

namespace engine {

// Small typed key/value settings of the player (language, volumes, flags), in "prefs.json" in the
// data directory. Every change is written at once, the same atomic way SaveStore writes, so there is
// no Save() to forget and a crash loses nothing already set; setting a key to the value it already
// has writes nothing. A key holds one type: asking for another type gives the default, as does a
// missing key. An unreadable prefs.json is kept aside and prefs start empty.
class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";

    explicit Prefs(std::filesystem::path directory);

    bool HasKey(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::filesystem::path& Directory() const { return store_.Directory(); }

    // The process-wide prefs, installed by the front end (tests install their own). If none was
    // installed, prefs over DataDirectory::Get() are made on first use.
    static Prefs& Current();
    static void SetCurrent(std::unique_ptr<Prefs> prefs);

private:
    void Put(std::string_view key, Json value);
    void Write();

    SaveStore store_;
    Json tree_ = Json::Object();
};

}  // namespace engine
