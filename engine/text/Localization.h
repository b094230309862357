#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

// The interface texts, from a tab-separated table: a header row "Key" followed by one column per
// interface language (the header cells are the language names, e.g. "English", "Russian",
// "ChineseSimplified"), then one key per row. Cells may hold "\n", "\t" and "\\" escapes.
//
// Get falls back from the current language to English when a cell is missing or empty, and a key
// the table lacks reads as the key itself, logged once per key as "[Localization] missing key: X".
// A key whose cells are empty in both the current language and English also reads as the key.
class Localization {
public:
    static constexpr const char* kFallbackLanguage = "English";

    Localization() = default;

    // Replaces the table; returns false (logged) if the file cannot be read. The current language
    // is kept if the new table has it, otherwise it becomes English (or the first column).
    bool Load(const std::filesystem::path& path);
    bool LoadFromText(std::string_view tsv);
    // <content>/localization.tsv
    bool LoadDefault();

    // An unknown name is logged and the current language stays.
    bool SetLanguage(std::string_view language);
    const std::string& CurrentLanguage() const { return current_; }
    const std::vector<std::string>& Languages() const { return languages_; }
    bool HasLanguage(std::string_view language) const;

    std::string Get(std::string_view key) const;
    // The text in a given language, with the same fallbacks as Get.
    std::string Get(std::string_view key, std::string_view language) const;
    bool HasKey(std::string_view key) const;
    std::size_t KeyCount() const { return rows_.size(); }

    // The process-wide table, installed by the front end (tests install their own). If none was
    // installed, an empty table is made on first use.
    static Localization& Current();
    static void SetCurrent(std::unique_ptr<Localization> table);

    static std::string Unescape(std::string_view cell);

private:
    int ColumnOf(std::string_view language) const;
    std::string Lookup(std::string_view key, int column) const;

    std::vector<std::string> languages_;
    std::string current_;
    int currentColumn_ = -1;
    int englishColumn_ = -1;
    std::unordered_map<std::string, std::vector<std::string>> rows_;
    mutable std::unordered_set<std::string> reportedMissing_;
};

// The current language's text for key (Localization::Current().Get(key)).
std::string Localized(std::string_view key);

}  // namespace engine
