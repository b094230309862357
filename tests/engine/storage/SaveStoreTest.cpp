/*
 * Checks how SaveStore writes, loads and sets aside named JSON files in one directory. Save
 * finishes a temporary file first and then renames it, so a failure in between leaves the earlier
 * save whole. Load tells a missing file from an unreadable one, and moves the unreadable one to a
 * stamped name so that the next save cannot overwrite it. SaveRecord and LoadRecord put a type's
 * Serialize on top of this. The tests look at the directory itself as well as at the returned
 * status.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"

namespace {

using engine::Json;
using engine::SaveStore;
using Status = SaveStore::Status;

// A small record whose one Serialize serves both saving and loading. The initial values matter: a
// field absent from the file, or unusable in it, keeps what the record held before.
struct Progress {
    int Version = 1;
    std::string Player = "nobody";
    std::vector<int> Days;
    template <class A>
    void Serialize(A& a) {
        a("Version", Version);
        a("Player", Player);
        a("Days", Days);
    }
};

class SaveStoreTest : public ::testing::Test {
protected:
    // The failure switch is static and would outlive the test. Resetting it here covers a test
    // that an ASSERT leaves while the switch is on.
    ~SaveStoreTest() override { SaveStore::SetFailBeforeRenameForTest(false); }

    kvtest::TempDir dir;
    // Members are initialised in the order of declaration, so dir has to stay above store, which
    // takes its path.
    SaveStore store{dir.path()};
};

TEST_F(SaveStoreTest, SaveLoadExistsDelete) {
    EXPECT_EQ(store.Load("meta.json").status, Status::Missing);
    EXPECT_FALSE(store.Exists("meta.json"));

    Json tree = Json::Object({{"b", 1}, {"a", Json::Array({1.5, "x"})}});
    ASSERT_TRUE(store.Save("meta.json", tree));
    EXPECT_TRUE(store.Exists("meta.json"));
    auto loaded = store.Load("meta.json");
    ASSERT_EQ(loaded.status, Status::Loaded);
    // Comparing the dumped text covers the order of keys, the nested array and the number forms at
    // once.
    EXPECT_EQ(loaded.tree.Dump(), tree.Dump());
    // Only the file itself is left behind: no temporary files.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"meta.json"});

    // The store keeps its text buffer between saves: a smaller tree after a larger one is written
    // whole and alone, with nothing of the last text after it.
    ASSERT_TRUE(store.Save("meta.json", Json::Object({{"b", 2}})));
    // The exact bytes are the check: two-space indent, one newline at the end and nothing after
    // it.
    EXPECT_EQ(dir.Read("meta.json"), "{\n  \"b\": 2\n}\n");

    EXPECT_TRUE(store.Delete("meta.json"));
    EXPECT_FALSE(store.Exists("meta.json"));
    // False here means there was nothing to delete.
    EXPECT_FALSE(store.Delete("meta.json"));
    EXPECT_EQ(store.Load("meta.json").status, Status::Missing);
}

TEST_F(SaveStoreTest, SaveCreatesAMissingDirectory) {
    // Neither a nor b exists yet; Save has to create both levels.
    SaveStore nested(dir.path() / "a" / "b");
    ASSERT_TRUE(nested.Save("x", Json(1)));
    EXPECT_EQ(nested.Load("x").tree.AsInt(), 1);
}

TEST_F(SaveStoreTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    ASSERT_TRUE(store.Save("slot1.json", Json::Object({{"Version", 1}})));
    const std::string before = dir.Read("slot1.json");

    SaveStore::SetFailBeforeRenameForTest(true);
    EXPECT_FALSE(store.Save("slot1.json", Json::Object({{"Version", 2}})));
    SaveStore::SetFailBeforeRenameForTest(false);

    // What a crash leaves: the old file untouched and a finished temporary file beside it, which
    // no load confuses with the save.
    EXPECT_EQ(dir.Read("slot1.json"), before);
    ASSERT_EQ(dir.Names().size(), 2u);
    for (const std::string& name : dir.Names()) {
        if (name != "slot1.json") {
            // The temporary name is one that the store itself refuses, so it can never be loaded
            // or overwritten as a save.
            EXPECT_FALSE(SaveStore::IsValidName(name)) << name;
        }
    }
    // The next load finds the save whole and clears the leftover away.
    auto loaded = store.Load("slot1.json");
    ASSERT_EQ(loaded.status, Status::Loaded);
    EXPECT_EQ(loaded.tree.At("Version").AsInt(), 1);
    // The file left by the failed save is gone after a mere Load; no Save is needed to tidy up.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.json"});

    // The next save goes through.
    ASSERT_TRUE(store.Save("slot1.json", Json::Object({{"Version", 3}})));
    EXPECT_EQ(store.Load("slot1.json").tree.At("Version").AsInt(), 3);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"slot1.json"});
}

TEST_F(SaveStoreTest, UnreadableFileIsKeptAsideNeverDeleted) {
    // Three kinds of damage: text broken off, an empty file and binary data. The length 8 is given
    // because a plain C string would end at the leading zero byte. The literal is split because b
    // is a hex digit and would otherwise be read as part of \x01.
    const std::string garbage[] = {"{\"Version\": 3,", "", std::string("\x00\x01" "binary", 8)};
    std::vector<std::string> kept;
    for (const std::string& text : garbage) {
        dir.Write("slot1.json", text);
        engine::LogCapture log;
        auto loaded = store.Load("slot1.json");
        EXPECT_EQ(loaded.status, Status::Unreadable);
        EXPECT_FALSE(loaded.error.empty());
        ASSERT_FALSE(loaded.keptAsPath.empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveStore] slot1.json is unreadable"));

        std::filesystem::path keptPath(loaded.keptAsPath);
        EXPECT_EQ(keptPath.parent_path(), dir.path());
        EXPECT_EQ(keptPath.filename().string().rfind("slot1.json.unreadable-", 0), 0u) << keptPath;
        // The copy has to match byte for byte, the zero byte included, so that nothing of the
        // player's file is lost.
        EXPECT_EQ(kvtest::TempDir::ReadFile(keptPath), text);
        kept.push_back(loaded.keptAsPath);
        EXPECT_FALSE(store.Exists("slot1.json"));
    }
    // Kept within the same second, the copies get distinct names and none overwrote another.
    std::sort(kept.begin(), kept.end());
    // unique finds only neighbouring duplicates, which is why the paths are sorted first. Getting
    // end back means that it found none.
    EXPECT_EQ(std::unique(kept.begin(), kept.end()), kept.end());
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_TRUE(std::filesystem::exists(kept[i]));

    // The game starts afresh and its next save works.
    EXPECT_EQ(store.Load("slot1.json").status, Status::Missing);
    ASSERT_TRUE(store.Save("slot1.json", Json::Object({{"Version", 4}})));
    EXPECT_EQ(store.Load("slot1.json").tree.At("Version").AsInt(), 4);
    // Three kept copies and the new save.
    EXPECT_EQ(dir.Names().size(), 4u);
}

TEST_F(SaveStoreTest, KeepAsideStampFormat) {
    dir.Write("meta", "x");
    auto kept = store.KeepAside("meta");
    ASSERT_TRUE(kept.has_value());
    const std::string name = kept->filename().string();
    // meta.unreadable-YYYYMMDD-HHMMSS
    ASSERT_EQ(name.size(), std::string("meta.unreadable-20261227-155807").size()) << name;
    // "meta.unreadable-" is 16 characters long, so the date takes places 16 to 23, the dash 24 and
    // the time 25 to 30.
    for (std::size_t i : {16u, 17u, 18u, 19u, 20u, 21u, 22u, 23u, 25u, 26u, 27u, 28u, 29u, 30u})
        EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(name[i]))) << name;
    EXPECT_EQ(name[24], '-');
    EXPECT_FALSE(store.KeepAside("meta").has_value());  // nothing left to move
}

TEST_F(SaveStoreTest, RecordsRoundTripAndABadShapeIsUnreadable) {
    Progress p;
    p.Version = 2;
    p.Player = "Ada";
    p.Days = {1, 2, 3};
    ASSERT_TRUE(store.SaveRecord("progress.json", p));
    Progress back;
    ASSERT_EQ(store.LoadRecord("progress.json", back).status, Status::Loaded);
    EXPECT_EQ(back.Version, 2);
    EXPECT_EQ(back.Player, "Ada");
    EXPECT_EQ(back.Days, (std::vector<int>{1, 2, 3}));

    // A field of the wrong type costs only that field, and the result says a value was repaired.
    dir.Write("progress.json", R"({"Version": 9, "Player": 5})");
    Progress repaired;
    repaired.Player = "before";
    auto loaded = store.LoadRecord("progress.json", repaired);
    EXPECT_EQ(loaded.status, Status::Loaded);
    // Only Player counts. Days is absent from the text, and a missing field is no repair.
    EXPECT_EQ(loaded.repairs, 1);
    EXPECT_EQ(repaired.Version, 9);
    EXPECT_EQ(repaired.Player, "before");
    EXPECT_TRUE(store.Exists("progress.json"));

    // A root that is no object: the record stays as it was, the file is kept aside.
    for (const char* text : {"[1, 2]", "\"text\"", "null"}) {
        // All three texts parse as JSON, so it is the shape of the root that makes them
        // unreadable, not the syntax.
        dir.Write("progress.json", text);
        Progress untouched;
        untouched.Player = "before";
        auto result = store.LoadRecord("progress.json", untouched);
        EXPECT_EQ(result.status, Status::Unreadable) << text;
        EXPECT_FALSE(result.keptAsPath.empty());
        EXPECT_EQ(untouched.Version, 1);
        EXPECT_EQ(untouched.Player, "before");
        EXPECT_FALSE(store.Exists("progress.json"));
    }
    Progress fresh;
    EXPECT_EQ(store.LoadRecord("missing.json", fresh).status, Status::Missing);
}

TEST_F(SaveStoreTest, NamesMustBePlainFileNames) {
    // Besides path separators and control characters, the list holds names with a leading dot and
    // names with two dots in a row, even in the middle as in a..b.
    const char* bad[] = {"", ".", "..", "../escape", "a/b", "/abs", "a\\b", ".hidden", ".slot.tmp",
                         "a..b", "line\nbreak", "tab\tname"};
    for (const char* name : bad) {
        engine::LogCapture log;
        EXPECT_FALSE(SaveStore::IsValidName(name)) << name;
        EXPECT_FALSE(store.Save(name, Json(1))) << name;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveStore] refused")) << name;
        auto loaded = store.Load(name);
        EXPECT_EQ(loaded.status, Status::Missing);
        // A refused name reports Missing like an absent file, and the error text says what went
        // wrong.
        EXPECT_FALSE(loaded.error.empty());
        EXPECT_FALSE(store.Exists(name));
    }
    EXPECT_TRUE(dir.Names().empty());
    // Had "../escape" been taken as a path, its file would be here, outside the store's directory.
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape"));
    // Single dots inside a name are fine, and so are bytes beyond ASCII.
    for (const char* good : {"slot1.json", "meta", "Save_01.v2.json", "Сохранение.json"}) {
        EXPECT_TRUE(SaveStore::IsValidName(good)) << good;
    }
}

TEST_F(SaveStoreTest, CurrentStoreIsReplaceable) {
    SaveStore::SetCurrent(std::make_unique<SaveStore>(dir.path()));
    EXPECT_EQ(SaveStore::Current().Directory(), dir.path());
    ASSERT_TRUE(SaveStore::Current().Save("x", Json(1)));
    // store is another object over the same directory; it sees the file because existence is
    // checked on disk.
    EXPECT_TRUE(store.Exists("x"));
    SaveStore::SetCurrent(nullptr);
}

}  // namespace
