/*
 * Checks how LocalDeviceInfoService turns locale strings, environment variables and an explicit
 * override into a language name and a region. The mapping tests are tables run through the static
 * functions, while the environment test changes real process variables and relies on ScopedEnv to
 * put them back. The last test goes through Services, which is global, and therefore resets it at
 * the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/LocalDeviceInfoService.h"
#include "engine/services/Services.h"

using engine::LocalDeviceInfoService;

namespace {

// An empty region means that the locale names none.
struct LocaleCase {
    const char* locale;
    const char* language;
    const char* region;
};

TEST(DeviceInfoTest, LocalesMapToTheGamesLanguageNamesAndRegions) {
    // Encoding and modifier are cut off, so "de_AT.ISO-8859-1@euro" gives German and AT. For
    // Chinese a script tag outweighs the region: "zh-Hans-HK" is simplified although "zh_HK" is
    // traditional, and "Hans" itself is not taken for a region. A language without a name of its
    // own, such as "nl_NL", falls back to English but keeps its region.
    const LocaleCase cases[] = {
        {"en_US.UTF-8", "English", "US"},
        {"en_GB", "English", "GB"},
        {"ru_RU.UTF-8", "Russian", "RU"},
        {"de_DE@euro", "German", "DE"},
        {"de_AT.ISO-8859-1@euro", "German", "AT"},
        {"uk_UA.UTF-8", "Ukrainian", "UA"},
        {"zh_CN.UTF-8", "ChineseSimplified", "CN"},
        {"zh_SG", "ChineseSimplified", "SG"},
        {"zh_Hans", "ChineseSimplified", ""},
        {"zh-Hans-HK", "ChineseSimplified", "HK"},
        {"zh", "ChineseSimplified", ""},
        {"zh_TW.UTF-8", "ChineseTraditional", "TW"},
        {"zh_HK", "ChineseTraditional", "HK"},
        {"zh_Hant", "ChineseTraditional", ""},
        {"fr_CA", "French", "CA"},
        {"es_MX.UTF-8", "Spanish", "MX"},
        {"it_IT", "Italian", "IT"},
        {"pt_BR.UTF-8", "Portuguese", "BR"},
        {"ja_JP.eucJP", "Japanese", "JP"},
        {"ko_KR", "Korean", "KR"},
        {"tr_TR", "Turkish", "TR"},
        {"pl_PL", "Polish", "PL"},
        {"th_TH.TIS-620", "Thai", "TH"},
        {"nl_NL", "English", "NL"},
        {"be_BY", "English", "BY"},
        {"C", "English", ""},
        {"C.UTF-8", "English", ""},
        {"POSIX", "English", ""},
        {"", "English", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LocalDeviceInfoService::LanguageFromLocale(c.locale), c.language) << c.locale;
        EXPECT_EQ(LocalDeviceInfoService::RegionFromLocale(c.locale), c.region) << c.locale;
    }
}

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
public:
    void Set(const char* name, const char* value) {
        // Only the first Set of a name saves the old value. LC_MESSAGES is set three times below,
        // and saving again would restore the test's own value.
        if (!saved_.count(name)) {
            const char* old = std::getenv(name);
            // nullopt records that the variable was unset, which differs from being set to an
            // empty string.
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // A null value removes the variable; "" leaves it present but empty. The test needs both.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restoring in the destructor also covers a test that leaves early through a failed ASSERT.
    ~ScopedEnv() {
        for (auto& [name, value] : saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST(DeviceInfoTest, EnvironmentFollowsPosixPrecedenceAndSkipsEmptyValues) {
    ScopedEnv env;
    // All three are removed first, so the locale of the machine running the test has no influence.
    env.Set("LC_ALL", nullptr);
    env.Set("LC_MESSAGES", nullptr);
    env.Set("LANG", nullptr);
    EXPECT_EQ(LocalDeviceInfoService::LocaleFromEnvironment(), "C");
    EXPECT_EQ(LocalDeviceInfoService().Language(), "English");

    env.Set("LANG", "de_DE.UTF-8");
    // Present but empty must count as unset, so LANG still decides and the answer is German.
    env.Set("LC_MESSAGES", "");
    EXPECT_EQ(LocalDeviceInfoService().Language(), "German");

    env.Set("LC_MESSAGES", "ru_RU.UTF-8");
    // A new service is built after each change, so the result does not depend on when an existing
    // one reads the environment.
    LocalDeviceInfoService russian;
    EXPECT_EQ(russian.Language(), "Russian");
    EXPECT_EQ(russian.Region(), "RU");

    // LANG still says German and LC_MESSAGES Russian here, so a Ukrainian answer shows that LC_ALL
    // outranks both.
    env.Set("LC_ALL", "uk_UA.UTF-8");
    EXPECT_EQ(LocalDeviceInfoService().Language(), "Ukrainian");
}

TEST(DeviceInfoTest, LanguageOverrideTakesGameNamesOrLocalesAndKeepsTheLanguageOnUnknown) {
    struct Case {
        const char* given;
        bool accepted;
        const char* language;
    };
    // Game names match whatever their letter case, and locales go through the same mapping as
    // above. An unknown or empty string is refused.
    const Case cases[] = {
        {"Russian", true, "Russian"},
        {"chinesetraditional", true, "ChineseTraditional"},
        {"THAI", true, "Thai"},
        {"de", true, "German"},
        {"zh_TW.UTF-8", true, "ChineseTraditional"},
        {"Klingon", false, "Polish"},
        {"", false, "Polish"},
    };
    for (const auto& c : cases) {
        LocalDeviceInfoService device;
        // No accepted case yields Polish and it is not the English fallback, so finding it
        // afterwards means the language was kept.
        device.SetLanguage("Polish");
        // Starts after the Polish call, so only a warning from the call under test is captured.
        engine::LogCapture log;
        EXPECT_EQ(device.SetLanguage(c.given), c.accepted) << c.given;
        EXPECT_EQ(device.Language(), c.language) << c.given;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "[LocalDeviceInfoService] unknown language"),
                  !c.accepted)
            << c.given;
    }
}

TEST(DeviceInfoTest, InstalledDefaultsAnswerAsADesktopWithTheCommandLineLanguage) {
    engine::ServiceOptions options;
    options.headless = true;
    options.language = "Japanese";
    options.appVersion = "2.3.1";
    engine::Services::InstallDefaults(::testing::TempDir(), options);
    auto& device = engine::Services::Device();
    EXPECT_EQ(device.Language(), "Japanese");
    EXPECT_EQ(device.AppVersion(), "2.3.1");
    EXPECT_FALSE(device.IsAndroid());
    EXPECT_FALSE(device.IsMobile());
    EXPECT_EQ(device.SimCountry(), "");

    // The clock is the real one, so only a lower bound can be checked.
    EXPECT_GE(device.LocalNow().Year(), 2024);
    // The installed services are global and would otherwise stay in place for later tests.
    engine::Services::Reset();
}

}  // namespace
