/*
 * Reads a tab-separated text table into memory and answers key lookups from it. Load and
 * LoadDefault end in LoadFromText, which builds the language list and rows in locals and swaps
 * them in only once the table has a language column. Languages are then column indexes, with -1
 * for none, and both Get overloads go through Lookup, which picks the cell. Localized does the
 * same on the process-wide table.
 */
#include "engine/text/Localization.h"

#include <fstream>
#include <mutex>
#include <sstream>

#include "engine/core/ProcessCurrent.h"
#include "engine/core/Log.h"
#include "engine/storage/ContentPaths.h"

namespace engine {
namespace {

// A function-local static is constructed on first call, so the holder exists even when another
// static's initializer asks for a text.
ProcessCurrent<Localization>& CurrentTable() {
    static ProcessCurrent<Localization> current;
    return current;
}

// Empty cells are kept so that column positions hold: "a", tab, tab, "b" gives "a", "" and "b".
// Even an empty line yields one cell, which is why callers may read cells[0] unchecked. The views
// point into line and live no longer than its text.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            cells.push_back(line.substr(start));
            return cells;
        }
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace

// Reads left to right and consumes an escape as a pair, so two backslashes followed by n give one
// backslash and the letter n, not a line break.
std::string Localization::Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
        char c = cell[i];
        // The bound check keeps a backslash at the very end of the cell as text instead of reading
        // past it.
        if (c == '\\' && i + 1 < cell.size()) {
            char n = cell[i + 1];
            if (n == 'n') { out += '\n'; ++i; continue; }
            if (n == 't') { out += '\t'; ++i; continue; }
            if (n == 'r') { out += '\r'; ++i; continue; }
            if (n == '\\') { out += '\\'; ++i; continue; }
        }
        // Any other backslash is text.
        out += c;
    }
    return out;
}

bool Localization::Load(const std::filesystem::path& path) {
    // Binary mode passes the bytes on as stored; LoadFromText strips the carriage returns itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("[Localization] cannot read " + path.string());
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadFromText(text.str());
}

bool Localization::LoadDefault() { return Load(ContentPath("localization.tsv")); }

bool Localization::LoadFromText(std::string_view tsv) {
    // A UTF-8 byte order mark would otherwise stick to the first header cell, which would then not
    // equal "Key".
    if (tsv.substr(0, 3) == "\xEF\xBB\xBF") tsv.remove_prefix(3);

    // Filled locally so that a table rejected below leaves the loaded one, and the current
    // language, untouched.
    std::vector<std::string> languages;
    std::unordered_map<std::string, std::vector<std::string>> rows;
    bool header = true;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < tsv.size()) {
        std::size_t end = tsv.find('\n', start);
        if (end == std::string_view::npos) end = tsv.size();
        std::string_view line = tsv.substr(start, end - start);
        // When the last line has no line break, end is the text size, so start passes it and the
        // loop stops.
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Blank lines are skipped after being counted, so the line numbers in warnings match the
        // file. The first line that is not blank is the header.
        if (line.empty()) continue;

        auto cells = SplitTabs(line);
        if (header) {
            header = false;
            if (cells[0] != "Key")
                Log::Warning("[Localization] the header should start with \"Key\", found \"" +
                             std::string(cells[0]) + "\"");
            // The first header cell is never a language, even when it is not "Key". Language i of
            // the list therefore matches cell i + 1 of a row.
            for (std::size_t i = 1; i < cells.size(); ++i) languages.emplace_back(cells[i]);
            continue;
        }
        std::string key(cells[0]);
        if (key.empty()) continue;
        std::vector<std::string> texts;
        texts.reserve(languages.size());
        // Cells beyond the last language are dropped. A short row gives a shorter vector, which
        // Lookup treats as missing cells.
        for (std::size_t i = 1; i < cells.size() && i <= languages.size(); ++i)
            texts.push_back(Unescape(cells[i]));
        if (!rows.emplace(key, std::move(texts)).second)
            Log::Warning("[Localization] duplicate key " + key + " on line " +
                         std::to_string(lineNumber) + ", keeping the first");
    }
    if (languages.empty()) {
        Log::Warning("[Localization] the table has no language columns");
        return false;
    }

    languages_ = std::move(languages);
    rows_ = std::move(rows);
    // A key missing from the new table too is logged again, once.
    reportedMissing_.clear();
    englishColumn_ = ColumnOf(kFallbackLanguage);
    std::string keep = current_;
    // The column is looked up again by name because the same language may stand in another
    // position in the new table.
    currentColumn_ = ColumnOf(keep);
    if (currentColumn_ < 0) currentColumn_ = englishColumn_ >= 0 ? englishColumn_ : 0;
    // The index is valid here: languages_ was checked not to be empty, and column 0 is the last
    // resort.
    current_ = languages_[currentColumn_];
    return true;
}

// Exact, case-sensitive match; the first of two equal names wins, and -1 means not found.
int Localization::ColumnOf(std::string_view language) const {
    for (std::size_t i = 0; i < languages_.size(); ++i)
        if (languages_[i] == language) return static_cast<int>(i);
    return -1;
}

bool Localization::HasLanguage(std::string_view language) const { return ColumnOf(language) >= 0; }

bool Localization::SetLanguage(std::string_view language) {
    int column = ColumnOf(language);
    if (column < 0) {
        Log::Warning("[Localization] unknown language: " + std::string(language) + ", keeping " +
                     (current_.empty() ? std::string("none") : current_));
        return false;
    }
    currentColumn_ = column;
    current_ = languages_[column];
    return true;
}

bool Localization::HasKey(std::string_view key) const { return rows_.count(std::string(key)) > 0; }

std::string Localization::Get(std::string_view key) const { return Lookup(key, currentColumn_); }

// An unknown language gives column -1, which Lookup passes over in favour of English, without a
// warning.
std::string Localization::Get(std::string_view key, std::string_view language) const {
    return Lookup(key, ColumnOf(language));
}

// Tries the requested column, then English, then returns the key. With columns English and Russian
// and a row holding only "Play", column 1 is out of range, so the result is "Play". Although
// const, it records missing keys in reportedMissing_.
std::string Localization::Lookup(std::string_view key, int column) const {
    auto it = rows_.find(std::string(key));
    if (it == rows_.end()) {
        // insert reports true only for a key not seen before, which limits the warning to one per
        // key.
        if (reportedMissing_.insert(std::string(key)).second)
            Log::Warning("[Localization] missing key: " + std::string(key));
        return std::string(key);
    }
    const auto& texts = it->second;
    auto cell = [&](int c) -> const std::string* {
        // The c < 0 test must come first, as both the requested and the English column can be -1.
        if (c < 0 || c >= static_cast<int>(texts.size()) || texts[c].empty()) return nullptr;
        return &texts[c];
    };
    if (const std::string* text = cell(column)) return *text;
    if (const std::string* text = cell(englishColumn_)) return *text;
    return std::string(key);
}

Localization& Localization::Current() {
    return CurrentTable().Get([] { return std::make_unique<Localization>(); });
}

void Localization::SetCurrent(std::unique_ptr<Localization> table) { CurrentTable().Set(std::move(table)); }

std::string Localized(std::string_view key) { return Localization::Current().Get(key); }

}  // namespace engine
