/*
 * Tests a translation table read from tab-separated text, with one column per language and one row
 * per key. The fixture loads a small table whose gaps exercise the fallback from the chosen
 * language to English and then to the key itself. Further tests cover logging, reloading, file
 * input and the shared current table. Text depends on the language selected last, so tests that
 * need a particular one set it before looking anything up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/text/Localization.h"

namespace {

using engine::Localization;

// Header, then rows; the German cell of "Hello" is empty and the row "Quit" stops after English.
const char* kTable =
    "Key\tEnglish\tRussian\tGerman\tChineseSimplified\n"
    "Hello\tHello\tПривет\t\t你好\n"
    "Quit\tQuit\n"
    "Lines\tOne\\nTwo\\tTabbed\tОдин\\nДва\tEins\\\\nZwei\t\n"
    "RussianOnly\t\tТолько\t\t\n"
    "\n";

class LocalizationTest : public ::testing::Test {
protected:
    // EXPECT is used because the fatal ASSERT macros cannot be used in a constructor.
    LocalizationTest() { EXPECT_TRUE(table.LoadFromText(kTable)); }
    Localization table;
};

TEST_F(LocalizationTest, LanguagesComeFromTheHeader) {
    EXPECT_EQ(table.Languages(),
              (std::vector<std::string>{"English", "Russian", "German", "ChineseSimplified"}));
    EXPECT_EQ(table.CurrentLanguage(), "English");
    // Hello, Quit, Lines and RussianOnly; the blank last line adds no key.
    EXPECT_EQ(table.KeyCount(), 4u);
    EXPECT_TRUE(table.HasKey("Quit"));
    EXPECT_FALSE(table.HasKey("quit"));
}

TEST_F(LocalizationTest, LookupsWithFallbacks) {
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    const Case cases[] = {
        {"English", "Hello", "Hello"},
        {"Russian", "Hello", "Привет"},
        {"ChineseSimplified", "Hello", "你好"},
        {"German", "Hello", "Hello"},            // empty cell -> English
        {"Russian", "Quit", "Quit"},             // short row -> English
        {"ChineseSimplified", "Lines", "One\nTwo\tTabbed"},  // empty last cell -> English
        {"Russian", "Lines", "Один\nДва"},
        {"German", "Lines", "Eins\\nZwei"},      // an escaped backslash is not a line break
        {"Russian", "RussianOnly", "Только"},
        {"German", "RussianOnly", "RussianOnly"},  // no text in German nor English -> the key
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(table.SetLanguage(c.language));
        EXPECT_EQ(table.Get(c.key), c.text) << c.language << " " << c.key;
        // Naming the language explicitly must give the same text as selecting it.
        EXPECT_EQ(table.Get(c.key, c.language), c.text);
    }
}

TEST_F(LocalizationTest, MissingKeyReadsAsTheKeyAndIsLoggedOnce) {
    engine::LogCapture log;
    EXPECT_EQ(table.Get("Item_" + std::to_string(42)), "Item_42");
    EXPECT_EQ(table.Get("Item_42"), "Item_42");
    // Changing the language must not make the same key be reported again.
    table.SetLanguage("Russian");
    EXPECT_EQ(table.Get("Item_42"), "Item_42");
    EXPECT_EQ(table.Get("Other"), "Other");
    EXPECT_EQ(log.Count("[Localization] missing key: Item_42"), 1);
    EXPECT_EQ(log.Count("[Localization] missing key: Other"), 1);
    // The failed lookups did not add the key to the table.
    EXPECT_FALSE(table.HasKey("Item_42"));
}

TEST_F(LocalizationTest, UnknownLanguageKeepsTheCurrentOne) {
    ASSERT_TRUE(table.SetLanguage("Russian"));
    engine::LogCapture log;
    EXPECT_FALSE(table.SetLanguage("Klingon"));
    EXPECT_FALSE(table.SetLanguage("russian"));
    EXPECT_EQ(table.CurrentLanguage(), "Russian");
    EXPECT_EQ(table.Get("Hello"), "Привет");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Localization] unknown language: Klingon"));
}

TEST_F(LocalizationTest, ReloadKeepsTheLanguageWhenTheNewTableHasIt) {
    table.SetLanguage("German");
    ASSERT_TRUE(table.LoadFromText("Key\tEnglish\tGerman\nA\ta\tä\n"));
    EXPECT_EQ(table.CurrentLanguage(), "German");
    EXPECT_EQ(table.Get("A"), "ä");
    EXPECT_FALSE(table.HasKey("Hello"));
    // German is gone, so the table returns to English, which is the second column here: the choice
    // goes by name, not by position.
    ASSERT_TRUE(table.LoadFromText("Key\tRussian\tEnglish\nA\tа\ta\n"));
    EXPECT_EQ(table.CurrentLanguage(), "English");
}

TEST(Localization, LoadsAFileWithBomAndWindowsLineEnds) {
    auto path = std::filesystem::temp_directory_path() /
                ("kelvaro-loc-" + std::to_string(::getpid()) + ".tsv");
    // Binary mode keeps the bytes as written, and the temporary stream is closed before Load opens
    // the file.
    std::ofstream(path, std::ios::binary) << "\xEF\xBB\xBFKey\tEnglish\tRussian\r\nYes\tYes\tДа\r\n";
    Localization table;
    ASSERT_TRUE(table.Load(path));
    std::filesystem::remove(path);
    // A carriage return left in place would make the last name "Russian\r".
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"English", "Russian"}));
    table.SetLanguage("Russian");
    EXPECT_EQ(table.Get("Yes"), "Да");

    engine::LogCapture log;
    EXPECT_FALSE(table.Load(path));  // gone: logged, the table stays
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[Localization] cannot read"));
    EXPECT_EQ(table.Get("Yes"), "Да");
}

TEST(Localization, CurrentTableIsReplaceable) {
    auto table = std::make_unique<Localization>();
    table->LoadFromText("Key\tEnglish\nK\tv\n");
    // Ownership moves to the shared slot, so the local pointer is empty afterwards.
    Localization::SetCurrent(std::move(table));
    EXPECT_EQ(Localization::Current().Get("K"), "v");
    // Passing null drops the table, yet Current() must still return a usable one, without the old
    // key.
    Localization::SetCurrent(nullptr);
    EXPECT_FALSE(Localization::Current().HasKey("K"));
}

}  // namespace
