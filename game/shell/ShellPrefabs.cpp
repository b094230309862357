/*
 * Ties prefab names to the functions that build the shell's service objects. A builder creates an
 * object with the context's name in the context's world, adds its component, applies settings read
 * from the context and returns the object. RegisterShellPrefabs has to run before one of these
 * names is looked up in the registry.
 */
#include "game/shell/ShellPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/shell/AnalyticsSystem.h"
#include "game/shell/DifficultySettingsSO.h"
#include "game/shell/InAppUpdate.h"
#include "game/shell/Initializer.h"
#include "game/shell/InternetConnectionSystem.h"
#include "game/shell/SaveSystem.h"

namespace {

// Reads an enum setting by member name, such as "German" for Languages::German. An absent key
// gives the fallback silently; an unknown name gives it too, but logs a warning so that a typo in
// the data shows up.
template <class E>
E EnumValue(engine::PrefabContext& ctx, const char* key, E fallback) {
    if (!ctx.Has(key)) return fallback;
    const std::string name = ctx.String(key);
    if (auto value = engine::EnumFromName<E>(name)) return *value;
    engine::Log::Warning("[ShellPrefabs] " + ctx.name() + ": unknown " + key + " \"" + name + "\", using " +
                         std::string(engine::EnumName(fallback)));
    return fallback;
}

engine::GameObject* BuildInitializer(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* initializer = go->AddComponent<Initializer>();
    // Scene objects are built inside a construction scope, so these settings are in place before
    // the component registers and starts the game.
    initializer->SetBuildType(EnumValue(ctx, "buildType", initializer->BuildType()));
    // The language is parsed even when the override flag is false, so a misspelt name is still
    // logged.
    initializer->SetLanguageOverride(ctx.Bool("isOverrideLanguage", false),
                                     EnumValue(ctx, "predefinedLanguage", Languages::English));
    return go;
}

engine::GameObject* BuildInAppUpdate(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<InAppUpdate>();
    return go;
}

// values: "isSaveDisabled" (bool: every save request but the internal write is ignored).
engine::GameObject* BuildSaveSystem(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* saves = go->AddComponent<SaveSystem>();
    // Set before the component registers: it reads the save file as it does.
    saves->SetSaveDisabled(ctx.Bool("isSaveDisabled", false));
    // Like the flag above, handed over while the component is still unregistered, so the settings
    // are there when its start-up runs.
    saves->SetDifficultySettings(DifficultySettingsSO::Load());
    return go;
}

// Builder for services that take no settings from the context; T is the component to add.
template <class T>
engine::GameObject* BuildService(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<T>();
    return go;
}

}  // namespace

// The strings are lookup keys: renaming one here also means changing the data or code that asks
// for it.
void RegisterShellPrefabs() {
    engine::PrefabRegistry::Register("AnalyticsSystem", BuildService<AnalyticsSystem>);
    engine::PrefabRegistry::Register("InternetConnectionSystem", BuildService<InternetConnectionSystem>);
    engine::PrefabRegistry::Register("Initializer", BuildInitializer);
    engine::PrefabRegistry::Register("InAppUpdate", BuildInAppUpdate);
    engine::PrefabRegistry::Register("SaveSystem", BuildSaveSystem);
}
