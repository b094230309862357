#include "game/shell/scenes/Initializer.h"

#include <array>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveStore.h"
#include "engine/text/Localization.h"
#include "engine/time/Time.h"
#include "game/progression/LeaderboardHandler.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/SkillSystem.h"
#include "game/progression/SpeedrunTimerService.h"
#include "game/shell/services/GlobalGamePrefs.h"
#include "game/shell/save/SaveSystem.h"

namespace {

constexpr int kTargetFrameRate = 60;

// Device languages that have texts of their own, or share those of a close language.
constexpr std::array<std::pair<std::string_view, Languages>, 18> kDeviceLanguages{{
    {"Belarusian", Languages::Russian},
    {"Russian", Languages::Russian},
    {"Ukrainian", Languages::Russian},
    {"Chinese", Languages::Chinese},
    {"ChineseSimplified", Languages::Chinese},
    {"ChineseTraditional", Languages::Chinese},
    {"French", Languages::French},
    {"German", Languages::German},
    {"Indonesian", Languages::Indonesian},
    {"Italian", Languages::Italian},
    {"Japanese", Languages::Japanese},
    {"Korean", Languages::Korean},
    {"Polish", Languages::Polish},
    {"Portuguese", Languages::Portuguese},
    {"Romanian", Languages::Romanian},
    {"Spanish", Languages::Spanish},
    {"Thai", Languages::Thai},
    {"Turkish", Languages::Turkish},
}};

}  // namespace

Languages Initializer::LanguageForDevice(std::string_view deviceLanguage) {
    for (const auto& [name, language] : kDeviceLanguages)
        if (name == deviceLanguage) return language;
    return Languages::English;
}

void Initializer::AfterInit() {
    // The engine's log always reaches its sinks; where it is printed is the front end's choice.
    engine::Time::SetTargetFrameRate(kTargetFrameRate);

    _systems = engine::GameObject::Create("Systems", gameObject()->world());

    engine::Localization::Current().LoadDefault();
    ChooseLanguage();

    engine::GameObject* systems = _systems.Get();
    systems->world().DontDestroyOnLoad(systems);
    systems->AddComponent<SpeedrunTimerService>();
    systems->AddComponent<LeaderboardHandler>();
    systems->AddComponent<PlayerLevelSystem>()->UseGameContent();
    systems->AddComponent<SkillSystem>()->UseGameContent();
}

void Initializer::ChooseLanguage() {
    engine::Localization& table = engine::Localization::Current();
    engine::Prefs& prefs = engine::Prefs::Current();
    const std::string device = engine::Services::Device().Language();

    // The stored name is compared with the device's own language name, so a device language
    // that maps onto another one (Ukrainian onto Russian) is mapped again at every start; a
    // change of the device language is picked up the same way.
    if (!prefs.HasKey(GlobalGamePrefs::Language) || prefs.GetString(GlobalGamePrefs::Language) != device) {
        const std::string mapped(engine::EnumName(LanguageForDevice(device)));
        table.SetLanguage(mapped);
        prefs.SetString(GlobalGamePrefs::Language, mapped);
    } else {
        table.SetLanguage(prefs.GetString(GlobalGamePrefs::Language));
    }

    if (_isOverrideLanguage) table.SetLanguage(engine::EnumName(_predefinedLanguage));
}

void Initializer::DeleteSaveFile() {
    engine::Prefs::Current().DeleteAll();
    engine::SaveStore::Current().Delete(SaveSystem::FileName);
    engine::Log::Info("[Initializer] preferences and save file deleted");
}
