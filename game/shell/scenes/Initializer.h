#pragma once
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/shell/BuildTypes.h"
#include "game/shell/Languages.h"
#include "game/shell/SingletonBehaviour.h"

namespace engine {
class GameObject;
}

// The one-time start-up of the process, on an object of the Init scene: frame rate, the
// interface language, and the persistent "Systems" object with the services every scene needs.
class Initializer : public SingletonBehaviour<Initializer> {
public:
    // Start-up delays in seconds.
    static constexpr float RateAppStartTime = 15.0f;
    static constexpr float CountryBaseInitializeTime = 3.0f;
    static constexpr float CountryFirstInitializeTime = 1.0f;

    // Stays registered after the Init scene is gone: the save system asks it for the build type for
    // the whole run.
    static constexpr bool KeepsRegistrationAfterItsScene = true;

    BuildTypes BuildType() const { return _buildType; }
    bool IsOverrideLanguage() const { return _isOverrideLanguage; }

    // Settings of the scene object; read when the component registers, so set them while the
    // object is being built.
    void SetBuildType(BuildTypes type) { _buildType = type; }
    void SetLanguageOverride(bool isOverride, Languages language) {
        _isOverrideLanguage = isOverride;
        _predefinedLanguage = language;
    }

    engine::GameObject* Systems() const { return _systems.Get(); }

    // The supported language for a device language name ("Ukrainian" -> Russian); English for
    // any language the game has no texts for.
    static Languages LanguageForDevice(std::string_view deviceLanguage);

    // Developer tool behind the front end's --delete-save switch: removes every stored preference
    // and the save file. No screen of the game reaches it.
    static void DeleteSaveFile();

protected:
    void AfterInit() override;

private:
    void ChooseLanguage();

    BuildTypes _buildType = BuildTypes::Release;
    bool _isOverrideLanguage = false;
    Languages _predefinedLanguage = Languages::English;
    engine::Ref<engine::GameObject> _systems;
};
