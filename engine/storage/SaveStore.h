#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Json.h"
#include "engine/storage/Serial.h"

namespace engine {

// One named JSON tree per file, <directory>/<name>.
//
// A save is written to a temporary file in the same directory (".<name>.tmp", a name no save can
// have), flushed to disk, renamed over the old file, and the directory entry flushed too: a crash
// at any moment leaves either the old or the new file whole (a temporary file left by a write that
// was cut short is removed on the next load). A file that cannot be read is renamed
// aside to "<name>.unreadable-YYYYMMDD-HHMMSS" (with "-2", "-3"... if that exists), never deleted,
// and the game starts that tree afresh.
//
// Names are plain file names: not empty, no '/' or '\', no "..", not starting with '.', no control
// characters. Any other name is refused with a warning.
//
// A store is used from one thread at a time (the main thread in the game): Save writes through a
// text buffer the store keeps between saves.
class SaveStore {
public:
    enum class Status { Missing, Loaded, Unreadable };

    struct LoadResult {
        Status status = Status::Missing;
        Json tree;
        // Where an unreadable file now is; empty if it could not be moved.
        std::string keptAsPath;
        // Why the file could not be read (or the name was refused).
        std::string error;
        // LoadRecord: how many values of the file were logged and replaced by defaults.
        int repairs = 0;
        // Keys the file gave twice in one object (the tree holds the last value of each), and the
        // first such key.
        std::size_t duplicateKeys = 0;
        std::string firstDuplicateKey;

        bool Loaded() const { return status == Status::Loaded; }
    };

    explicit SaveStore(std::filesystem::path directory);

    const std::filesystem::path& Directory() const { return directory_; }
    std::filesystem::path PathOf(std::string_view name) const { return directory_ / std::string(name); }

    // Pretty-printed with two spaces, so a save can be read and diffed by hand.
    bool Save(std::string_view name, const Json& tree);
    LoadResult Load(std::string_view name);
    bool Exists(std::string_view name) const;
    // Returns whether a file was removed.
    bool Delete(std::string_view name);
    // Moves the file aside (see above); nullopt if there is no such file or the move failed.
    std::optional<std::filesystem::path> KeepAside(std::string_view name);
    // Copies the file, durably, to "<name>.<label>-YYYYMMDD-HHMMSS" (with "-2"... if that exists)
    // and leaves it in place: the original of a file that is about to be written over in another
    // form. nullopt if there is no such file or the copy failed.
    std::optional<std::filesystem::path> CopyAside(std::string_view name, std::string_view label);

    static bool IsValidName(std::string_view name);

    // A record through JsonWriter.
    template <class T>
    bool SaveRecord(std::string_view name, const T& record) {
        return Save(name, JsonWriter::ToJson(record));
    }

    // A record through JsonReader. On Loaded the record holds the file's values over its own
    // defaults; a field of the wrong type keeps its value (counted in `repairs`). A root that is no
    // object is unreadable like text that is not JSON: kept aside, reported, and the record is left
    // as it was.
    template <class T>
    LoadResult LoadRecord(std::string_view name, T& record) {
        static_assert(std::is_copy_constructible_v<T> && std::is_move_assignable_v<T>,
                      "LoadRecord reads into a copy so a bad file leaves the record untouched");
        LoadResult result = Load(name);
        if (result.status != Status::Loaded) return result;
        T copy = record;
        try {
            JsonReader reader(ReadMode::Save);
            if (!result.tree.IsObject()) reader.Fail("expected object, found " +
                                                     std::string(Json::TypeName(result.tree.type())));
            reader.Read(result.tree, copy);
            result.repairs = reader.Repairs();
        } catch (const SaveFormatError& e) {
            return FailedShape(name, e.what());
        }
        record = std::move(copy);
        return result;
    }

    // The process-wide store, installed by the front end (tests install their own). If none was
    // installed, one over DataDirectory::Get() is made on first use.
    static SaveStore& Current();
    static void SetCurrent(std::unique_ptr<SaveStore> store);

    // Makes Save stop just before the rename, as a crash there would: the temporary file is left
    // behind and Save returns false.
    static void SetFailBeforeRenameForTest(bool fail);

private:
    LoadResult FailedShape(std::string_view name, const std::string& error);
    std::optional<std::filesystem::path> MoveToFreeName(const std::filesystem::path& from, const std::string& base,
                                                        const std::string& what);

    std::filesystem::path directory_;
    // The text of the last save, kept for the next one: fresh memory for a text of a save's size
    // comes from the kernel page by page on every write, which cost as much as writing it.
    std::string text_;
    static constexpr std::size_t kKeptTextCapacity = std::size_t{4} << 20;
};

}  // namespace engine
