/*
 * Covers the start of the process: Initializer chooses and stores the interface language, sets the
 * frame rate and makes the systems object that outlives scenes, while InAppUpdate asks for an
 * update after a delay on Android. The tests steer both through doubles of the device and the
 * update service, then read back the prefs, the registered services and the request counters.
 * Device language and platform have to be set before the component under test is created, because
 * its start depends on them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/TestDeviceInfoService.h"
#include "engine/services/TestInAppUpdateService.h"
#include "engine/time/Time.h"
#include "game/progression/LeaderboardHandler.h"
#include "game/progression/SpeedrunTimerService.h"
#include "game/shell/services/GlobalGamePrefs.h"
#include "game/shell/services/InAppUpdate.h"
#include "game/shell/scenes/Initializer.h"
#include "tests/game/shell/ShellTest.h"

namespace {

class InitializerTest : public kvtest::ShellTest {
protected:
    // One start of the process: a fresh Initializer in a fresh scene, as the Init scene makes it.
    Initializer* Start(bool isOverride = false, Languages predefined = Languages::English) {
        // A registered Initializer stays reachable even after its scene is gone, so a second start
        // in the same test would otherwise meet the services of the first.
        SingletonInstances::ClearAll();
        world->BeginConstruction();
        auto* initializer = engine::GameObject::Create("Initializer")->AddComponent<Initializer>();
        // Has to come before EndConstruction. No frame is run here, yet the language is already
        // chosen when Start returns, so an override set later would miss that choice.
        initializer->SetLanguageOverride(isOverride, predefined);
        world->EndConstruction();
        return initializer;
    }
    std::string Language() const { return engine::Localization::Current().CurrentLanguage(); }
    // An empty optional means that no language was stored, which a plain string could not tell
    // apart from a stored empty one.
    std::optional<std::string> StoredLanguage() const {
        auto& prefs = engine::Prefs::Current();
        if (!prefs.HasKey(GlobalGamePrefs::Language)) return std::nullopt;
        return prefs.GetString(GlobalGamePrefs::Language);
    }
};

TEST_F(InitializerTest, DeviceLanguageTable) {
    struct Case {
        const char* device;
        Languages expected;
    };
    // Names are matched exactly, including case: "German" gives German, while "german" falls back
    // to English just like the unlisted "Dutch".
    const Case cases[] = {
        {"Belarusian", Languages::Russian},   {"Russian", Languages::Russian},
        {"Ukrainian", Languages::Russian},    {"Chinese", Languages::Chinese},
        {"ChineseSimplified", Languages::Chinese}, {"ChineseTraditional", Languages::Chinese},
        {"French", Languages::French},        {"German", Languages::German},
        {"Indonesian", Languages::Indonesian}, {"Italian", Languages::Italian},
        {"Japanese", Languages::Japanese},    {"Korean", Languages::Korean},
        {"Polish", Languages::Polish},        {"Portuguese", Languages::Portuguese},
        {"Romanian", Languages::Romanian},    {"Spanish", Languages::Spanish},
        {"Thai", Languages::Thai},            {"Turkish", Languages::Turkish},
        {"English", Languages::English},      {"Dutch", Languages::English},
        {"", Languages::English},             {"german", Languages::English},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Initializer::LanguageForDevice(c.device), c.expected) << c.device;
}

TEST_F(InitializerTest, ChoosesAndStoresTheLanguageAtEveryStart) {
    struct Case {
        const char* device;
        std::optional<const char*> stored;
        const char* language;
    };
    const Case cases[] = {
        // First start on a Ukrainian device.
        {"Ukrainian", std::nullopt, "Russian"},
        // Next start: the stored "Russian" differs from "Ukrainian", so it is mapped again.
        {"Ukrainian", "Russian", "Russian"},
        // The stored name is the device's own: used as it is.
        {"Russian", "Russian", "Russian"},
        // The device language changed since the last start.
        {"German", "French", "German"},
        {"Dutch", std::nullopt, "English"},
        {"ChineseTraditional", std::nullopt, "Chinese"},
    };
    for (const Case& c : cases) {
        // The prefs carry over from one round to the next. Without the wipe, a case with nothing
        // stored would find the language of the previous start and no longer be a first start.
        engine::Prefs::Current().DeleteAll();
        if (c.stored) engine::Prefs::Current().SetString(GlobalGamePrefs::Language, *c.stored);
        doubles.device->language = c.device;
        Start();
        EXPECT_EQ(Language(), c.language) << c.device;
        // What is stored is the mapped language and not the name the device reported:
        // "ChineseTraditional" is kept as "Chinese".
        EXPECT_EQ(StoredLanguage(), std::optional<std::string>(c.language)) << c.device;
    }
}

TEST_F(InitializerTest, OverrideSetsTheInterfaceButLeavesThePreference) {
    doubles.device->language = "German";
    Initializer* initializer = Start(true, Languages::Japanese);
    EXPECT_TRUE(initializer->IsOverrideLanguage());
    EXPECT_EQ(Language(), "Japanese");
    // The preference follows the device even while the override shows Japanese, so the override
    // leaves no trace for a later start without it.
    EXPECT_EQ(StoredLanguage(), std::optional<std::string>("German"));
}

TEST_F(InitializerTest, StartUpSetsFrameRateAndMakesPersistentSystems) {
    // Moves the rate away from 60 first, so the 60 below can only come from the start-up.
    engine::Time::SetTargetFrameRate(-1);
    Initializer* initializer = Start();
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_EQ(Initializer::Instance(), initializer);

    engine::GameObject* systems = initializer->Systems();
    ASSERT_NE(systems, nullptr);
    EXPECT_EQ(systems->name, "Systems");
    // Belonging to the persistent scene is what keeps the timer and the leaderboard alive when
    // Init is replaced by another scene.
    EXPECT_EQ(systems->sceneHandle(), engine::World::PersistentScene);
    auto* timer = systems->GetComponent<SpeedrunTimerService>();
    auto* leaderboard = systems->GetComponent<LeaderboardHandler>();
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(leaderboard, nullptr);
    EXPECT_EQ(SpeedrunTimerService::Instance(), timer);
    EXPECT_EQ(LeaderboardHandler::Instance(), leaderboard);
    EXPECT_TRUE(engine::Localization::Current().HasLanguage("Thai"));
}

TEST_F(InitializerTest, InitSceneStartsTheGameAndSystemsOutliveIt) {
    doubles.device->language = "Polish";
    ASSERT_TRUE(engine::SceneManager::LoadScene("Init"));
    Initializer* initializer = Initializer::Instance();
    ASSERT_NE(initializer, nullptr);
    EXPECT_EQ(initializer->BuildType(), BuildTypes::Release);
    EXPECT_FALSE(initializer->IsOverrideLanguage());
    EXPECT_EQ(Language(), "Polish");
    // The scene brings the update check along with the Initializer, so entering Init is enough to
    // start both.
    EXPECT_NE(engine::FindObjectOfType<InAppUpdate>(), nullptr);

    // Held through a Ref so that its survival can still be asked about after the scene change.
    engine::Ref<engine::GameObject> systems(initializer->Systems());
    // The new scene is empty and brings no systems of its own, so whatever is found afterwards
    // must have come from Init.
    ASSERT_TRUE(engine::SceneManager::LoadSceneFromJson("Other", engine::Json::Parse(R"({"objects":[]})")));
    Frame();
    EXPECT_TRUE(systems.IsAlive());
    EXPECT_NE(SpeedrunTimerService::Instance(), nullptr);
    // The Initializer lived in Init; it is gone but stays registered, as every per-scene service.
    EXPECT_EQ(Initializer::Instance(), initializer);
    EXPECT_TRUE(initializer->IsDestroyed());
}

TEST_F(InitializerTest, PrefabReadsItsSettingsAndRefusesUnknownNames) {
    engine::LogCapture log;
    auto values = engine::Json::Parse(
        R"({"buildType":"Test","isOverrideLanguage":true,"predefinedLanguage":"Klingon"})");
    engine::Instantiate("Initializer", nullptr, values);
    Initializer* initializer = Initializer::Instance();
    ASSERT_NE(initializer, nullptr);
    EXPECT_EQ(initializer->BuildType(), BuildTypes::Test);
    EXPECT_TRUE(initializer->IsOverrideLanguage());
    // The unknown name costs only its own field: build type and override flag from the same
    // settings are applied, the language ends up English and the warning quotes the name that was
    // refused.
    EXPECT_EQ(Language(), "English");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Klingon"));
}

TEST_F(InitializerTest, DeleteSaveFileRemovesPrefsAndTheSave) {
    engine::Prefs::Current().SetString(GlobalGamePrefs::Language, "German");
    engine::Prefs::Current().SetInt(GlobalGamePrefs::FirstLaunchCountry, 1);
    // Has to be stored under the name that DeleteSaveFile removes. The assert makes sure the save
    // was written, since otherwise the Exists check below would pass without anything having been
    // deleted.
    ASSERT_TRUE(engine::SaveStore::Current().Save("Kelvaro.Quillmere", engine::Json::Object()));
    engine::LogCapture log;

    Initializer::DeleteSaveFile();

    EXPECT_FALSE(engine::Prefs::Current().HasKey(GlobalGamePrefs::Language));
    EXPECT_FALSE(engine::Prefs::Current().HasKey(GlobalGamePrefs::FirstLaunchCountry));
    EXPECT_FALSE(engine::SaveStore::Current().Exists("Kelvaro.Quillmere"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "[Initializer]"));
}

class InAppUpdateTest : public kvtest::ShellTest {
protected:
    void StartUpdateCheck() { engine::GameObject::Create("InAppUpdate")->AddComponent<InAppUpdate>(); }
    // Enough frames for the delay, the request and its answer on the main-thread queue.
    void RunOneSecond() { Frames(60); }
};

TEST_F(InAppUpdateTest, NothingIsAskedOffAndroid) {
    doubles.device->android = false;
    StartUpdateCheck();
    RunOneSecond();
    // Off Android the request itself is left out; it is not merely the answer that is ignored.
    EXPECT_EQ(doubles.update->infoRequests, 0);
    EXPECT_EQ(doubles.update->immediateUpdates, 0);
}

TEST_F(InAppUpdateTest, OnAndroidAsksAfterTheDelayAndStartsTheUpdate) {
    doubles.device->android = true;
    StartUpdateCheck();
    Frames(6);  // 0.1 s
    // Six frames are still inside the delay. After another second both counters stand at 1, so the
    // check runs once and does not repeat.
    EXPECT_EQ(doubles.update->infoRequests, 0);
    RunOneSecond();
    EXPECT_EQ(doubles.update->infoRequests, 1);
    // Relies on the double's default answer, which leads to an update without any setup here.
    EXPECT_EQ(doubles.update->immediateUpdates, 1);
}

TEST_F(InAppUpdateTest, FailedRequestIsIgnored) {
    doubles.device->android = true;
    // Only the answer fails: the request is still sent and counted, but no update follows and no
    // second request is made within the second.
    doubles.update->info.ok = false;
    doubles.update->info.error = "store unavailable";
    StartUpdateCheck();
    RunOneSecond();
    EXPECT_EQ(doubles.update->infoRequests, 1);
    EXPECT_EQ(doubles.update->immediateUpdates, 0);
}

TEST_F(InAppUpdateTest, AnswerAfterTheComponentIsGoneIsHarmless) {
    doubles.device->android = true;
    engine::GameObject* object = engine::GameObject::Create("InAppUpdate");
    object->AddComponent<InAppUpdate>();
    // Up to the frame that sends the request; its answer waits on the main-thread queue.
    for (int i = 0; i < 60 && doubles.update->infoRequests == 0; ++i) Frame();
    ASSERT_EQ(doubles.update->infoRequests, 1);
    // Destroyed at once, while the answer is still queued, so the answer arrives during the next
    // second with its component gone. It must then start no update.
    engine::DestroyImmediate(object);
    RunOneSecond();
    EXPECT_EQ(doubles.update->immediateUpdates, 0);
}

}  // namespace
