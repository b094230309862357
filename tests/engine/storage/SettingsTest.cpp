/*
 * Checks how settings and content files are loaded and how the content and data directories are
 * chosen. The fixture redirects content lookup to a temporary directory, so a test writes JSON
 * there, loads it into FoodSettings and inspects both the fields and the captured log. The
 * directory tests instead call Resolve under environment variables that EnvOverride sets and later
 * restores. Both kinds of override are process-wide state, so they must be undone before the next
 * test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/storage/ContentPaths.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Settings.h"

namespace kvtest::settings {

enum class Difficulty { Easy, Normal, Hard };
ENGINE_ENUM_NAMES(Difficulty, Easy, Normal, Hard)

struct FoodSettings {
    float Kcal = 200.0f;
    float HungerPerKcal = 0.05f;
    float Hunger = 0.0f;  // derived at load
    Difficulty Level = Difficulty::Normal;
    int Stack = 10;
    int loadedCalls = 0;

    // Hunger and loadedCalls are not passed to the archive: one is computed in OnLoaded, the other
    // only counts its calls.
    template <class A>
    void Serialize(A& a) {
        a("Kcal", Kcal);
        a("HungerPerKcal", HungerPerKcal);
        a("Level", Level);
        a("Stack", Stack);
    }
    void OnLoaded() {
        Hunger = Kcal * HungerPerKcal;
        ++loadedCalls;
    }
};

}  // namespace kvtest::settings

namespace {

using kvtest::settings::Difficulty;
using kvtest::settings::FoodSettings;

// Points the content directory at a fresh temporary one for the test.
class SettingsTest : public ::testing::Test {
protected:
    // The member dir is constructed before this body runs, so its path already exists here.
    SettingsTest() { engine::ContentPaths::SetDirectory(dir.path()); }
    // This body runs before dir is destroyed, so the override is dropped while its directory still
    // exists.
    ~SettingsTest() override { engine::ContentPaths::SetDirectory(std::nullopt); }
    kvtest::TempDir dir;
};

TEST_F(SettingsTest, FileValuesOverDefaultsAndDerivedValues) {
    dir.Write("settings/Food.json", R"({"Kcal": 500, "Level": "Hard"})");
    FoodSettings s;
    engine::LogCapture log;
    EXPECT_TRUE(engine::LoadSettings(s, "Food"));
    EXPECT_EQ(s.Kcal, 500.0f);
    EXPECT_EQ(s.Level, Difficulty::Hard);
    EXPECT_EQ(s.Stack, 10);
    // 500 from the file times the default 0.05, which shows that OnLoaded ran after the file
    // values were stored.
    EXPECT_FLOAT_EQ(s.Hunger, 25.0f);
    EXPECT_EQ(s.loadedCalls, 1);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(SettingsTest, UnknownFieldsAreWarnings) {
    dir.Write("settings/Food.json", R"({"Kcal": 300, "Kcall": 1, "Stak": 2})");
    FoodSettings s;
    engine::LogCapture log;
    EXPECT_TRUE(engine::LoadSettings(s, "Food"));
    EXPECT_EQ(s.Kcal, 300.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Settings] Food: Kcall: unknown field"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Settings] Food: Stak: unknown field"));
}

TEST_F(SettingsTest, MissingOrBrokenFilesKeepEveryDefault) {
    // The case without a file must come first: the cases share one directory and nothing deletes
    // Food.json between them.
    struct Case {
        const char* text;  // nullptr: no file
        const char* log;
    };
    const Case cases[] = {
        {nullptr, "[Settings] missing settings/Food.json"},
        {"{\"Kcal\": 5", "[Settings] settings/Food.json is not JSON"},
        // Partly valid: nothing of it is taken, not even the fields before the bad one.
        {R"({"Kcal": 5, "Stack": "ten"})", "[Settings] Food: Stack: expected integer, found string"},
        {"[]", "[Settings] Food: (root): expected object"},
    };
    for (const Case& c : cases) {
        if (c.text) dir.Write("settings/Food.json", c.text);
        // A fresh object and a fresh capture per case keep values and messages of an earlier case
        // from satisfying these checks.
        FoodSettings s;
        engine::LogCapture log;
        EXPECT_FALSE(engine::LoadSettings(s, "Food"));
        EXPECT_EQ(s.Kcal, 200.0f);
        EXPECT_EQ(s.Stack, 10);
        // 200 * 0.05 = 10, although LoadSettings returned false; the initial 0 would mean OnLoaded
        // was skipped.
        EXPECT_FLOAT_EQ(s.Hunger, 10.0f);  // derived from the defaults all the same
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.log)) << (c.text ? c.text : "(no file)");
    }
}

TEST_F(SettingsTest, ContentJsonByRelativePath) {
    dir.Write("items.json", R"([{"ID": 1}, {"ID": 2}])");
    auto items = engine::LoadContentJson("items.json");
    ASSERT_TRUE(items.has_value());
    EXPECT_EQ(items->size(), 2u);
    engine::LogCapture log;
    EXPECT_FALSE(engine::LoadContentJson("recipes.json").has_value());
    EXPECT_TRUE(log.Contains("recipes.json"));
    EXPECT_EQ(engine::ContentPath("scenes/Init.json"), dir.path() / "scenes" / "Init.json");
}

// Restores an environment variable on scope exit.
class EnvOverride {
public:
    EnvOverride(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the pointer from getenv may become invalid once the
        // variable is changed.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~EnvOverride() {
        // An empty optional means the variable was unset before, which differs from being set to
        // an empty string.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Not copied, so the name must outlive this object; the callers pass string literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ContentPaths, EnvironmentThenExecutableThenSourceTree) {
    kvtest::TempDir dir;
    {
        EnvOverride env("KELVARO_CONTENT_DIR", dir.path().c_str());
        EXPECT_EQ(engine::ContentPaths::Resolve(), dir.path());
    }
    // Unsets the variable even if the surrounding shell defines it, so the search has to go past
    // the environment.
    EnvOverride env("KELVARO_CONTENT_DIR", nullptr);
    auto found = engine::ContentPaths::Resolve();
    EXPECT_EQ(found.filename(), "content");
    // The build tree lives under the source tree, so either way the source's content/ is found.
    EXPECT_EQ(std::filesystem::weakly_canonical(found),
              std::filesystem::weakly_canonical(std::filesystem::path(KELVARO_SOURCE_DIR) / "content"));
}

TEST(DataDirectory, OverrideThenXdgThenHome) {
    kvtest::TempDir dir;
    // Resolve also creates the directory it returns, as the next check confirms.
    EXPECT_EQ(engine::DataDirectory::Resolve((dir.path() / "explicit").string()), dir.path() / "explicit");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "explicit"));
    {
        EnvOverride xdg("XDG_DATA_HOME", (dir.path() / "xdg").c_str());
        EXPECT_EQ(engine::DataDirectory::Resolve(std::nullopt), dir.path() / "xdg" / "kelvaro");
        EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "xdg" / "kelvaro"));
        // An explicit path wins even while XDG_DATA_HOME is set.
        EXPECT_EQ(engine::DataDirectory::Resolve((dir.path() / "explicit").string()), dir.path() / "explicit");
    }
    // Unset, empty and relative values are all passed over in favour of HOME. The cast gives the
    // list one element type, since a bare nullptr would not deduce together with the strings.
    for (const char* xdgValue : {static_cast<const char*>(nullptr), "", "relative/path"}) {
        EnvOverride xdg("XDG_DATA_HOME", xdgValue);
        EnvOverride home("HOME", dir.path().c_str());
        EXPECT_EQ(engine::DataDirectory::Resolve(std::nullopt), dir.path() / ".local" / "share" / "kelvaro");
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / ".local" / "share" / "kelvaro"));
}

}  // namespace
