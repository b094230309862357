/*
 * Holds the shipped content against the code that reads it: the header row of the text table
 * against the language enumeration, in order, and the prefabs of the Init scene against the
 * registry.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Json.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/ContentPaths.h"
#include "game/shell/Languages.h"
#include "game/GamePrefabs.h"

namespace {

// A file that cannot be opened gives an empty string, so the table test asserts on that before it
// compares the header.
std::string ReadContent(const char* relative) {
    std::ifstream in(engine::ContentPath(relative), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ShellContentTest, LocalizationColumnsFollowTheLanguagesEnumeration) {
    const std::string table = ReadContent("localization.tsv");
    ASSERT_FALSE(table.empty());
    std::string expected = "Key";
    for (Languages language : engine::EnumMembers<Languages>()) expected += "\t" + std::string(engine::EnumName(language));
    EXPECT_EQ(table.substr(0, table.find('\n')), expected);
}

TEST(ShellContentTest, InitSceneUsesRegisteredPrefabs) {
    // The game's prefabs must be registered first, or the lookups below would fail.
    RegisterGamePrefabs();
    const engine::Json scene = engine::Json::Parse(ReadContent("scenes/Init.json"));
    std::vector<std::string> prefabs;
    for (const engine::Json& object : scene["objects"].Elements()) {
        const std::string prefab = object["prefab"].AsString();
        EXPECT_TRUE(engine::PrefabRegistry::Has(prefab)) << prefab;
        prefabs.push_back(prefab);
    }
    EXPECT_NE(std::find(prefabs.begin(), prefabs.end(), "Initializer"), prefabs.end());
}

}  // namespace
