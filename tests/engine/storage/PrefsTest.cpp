/*
 * Checks that Prefs keeps typed values by key in prefs.json and writes changes at once.
 * Persistence is shown by opening another Prefs on the same directory, which can know only what
 * reached the disk. A getter falls back to its default when the key is absent or holds another
 * type. A file that cannot be used is renamed, not overwritten, and the store starts empty.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

namespace {

using engine::Prefs;

TEST(Prefs, ValuesPersistAcrossInstances) {
    kvtest::TempDir dir;
    {
        Prefs prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("Language"));
        EXPECT_EQ(prefs.GetString("Language"), "");
        EXPECT_EQ(prefs.GetString("Language", "English"), "English");
        EXPECT_EQ(prefs.GetInt("Volume", 7), 7);
        prefs.SetString("Language", "Russian");
        prefs.SetInt("Volume", -3);
        prefs.SetFloat("Sensitivity", 0.1f);
        prefs.SetString("Empty", "");
        // Written at once: no Save() to forget.
        EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
    }
    Prefs again(dir.path());
    EXPECT_TRUE(again.HasKey("Language"));
    EXPECT_EQ(again.GetString("Language"), "Russian");
    EXPECT_EQ(again.GetInt("Volume"), -3);
    // Exact equality is meant: a float has to come back from its text as the same value.
    EXPECT_EQ(again.GetFloat("Sensitivity"), 0.1f);
    EXPECT_TRUE(again.HasKey("Empty"));
    // A stored empty string is a value, so the default "x" is not used.
    EXPECT_EQ(again.GetString("Empty", "x"), "");

    // A key holds one type; asking for another gives the default.
    EXPECT_EQ(again.GetInt("Language", 5), 5);
    EXPECT_EQ(again.GetString("Volume", "none"), "none");
    EXPECT_EQ(again.GetInt("Sensitivity", 9), 9);
    // Numbers are not converted either: Volume holds the integer -3, and asking for a float gives
    // the default.
    EXPECT_EQ(again.GetFloat("Volume", 2.0f), 2.0f);

    again.SetInt("Language", 1);  // a key may change type
    EXPECT_EQ(again.GetInt("Language"), 1);
    EXPECT_EQ(again.GetString("Language"), "");
}

TEST(Prefs, DeleteKeyAndDeleteAllPersist) {
    kvtest::TempDir dir;
    {
        Prefs prefs(dir.path());
        prefs.SetInt("a", 1);
        prefs.SetInt("b", 2);
        prefs.DeleteKey("a");
        // Deleting a key that was never set must do no harm to the others.
        prefs.DeleteKey("never-there");
    }
    {
        Prefs prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("a"));
        EXPECT_EQ(prefs.GetInt("b"), 2);
        prefs.DeleteAll();
        EXPECT_FALSE(prefs.HasKey("b"));
    }
    Prefs prefs(dir.path());
    EXPECT_FALSE(prefs.HasKey("b"));
}

TEST(Prefs, UnreadableFileIsKeptAsideAndPrefsStartEmpty) {
    // The first text breaks off inside a string; the second is valid JSON, but its root is an
    // array and cannot hold keys.
    for (const char* text : {"{\"Language\": \"Rus", "[1, 2, 3]"}) {
        kvtest::TempDir dir;
        dir.Write("prefs.json", text);
        engine::LogCapture log;
        Prefs prefs(dir.path());
        EXPECT_FALSE(prefs.HasKey("Language"));
        EXPECT_FALSE(log.Entries().empty());
        auto names = dir.Names();
        // One name means the file was moved: no prefs.json remains beside the copy, and none is
        // made until a value is set.
        ASSERT_EQ(names.size(), 1u) << text;
        EXPECT_EQ(names[0].rfind("prefs.json.unreadable-", 0), 0u);
        EXPECT_EQ(dir.Read(names[0]), text);

        prefs.SetString("Language", "German");
        EXPECT_EQ(Prefs(dir.path()).GetString("Language"), "German");
    }
}

TEST(Prefs, CurrentIsReplaceable) {
    kvtest::TempDir dir;
    Prefs::SetCurrent(std::make_unique<Prefs>(dir.path()));
    Prefs::Current().SetInt("x", 4);
    EXPECT_EQ(Prefs(dir.path()).GetInt("x"), 4);
    // Current is shared by the whole process, so the instance over this test's directory is taken
    // out again.
    Prefs::SetCurrent(nullptr);
}

}  // namespace
