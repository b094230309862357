#include "game/shell/scenes/ShellPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/shell/services/AnalyticsSystem.h"
#include "game/shell/difficulty/DifficultySettingsSO.h"
#include "game/shell/windows/FPSCounter.h"
#include "game/shell/windows/FeedBackButton.h"
#include "game/shell/windows/GameVersionView.h"
#include "game/shell/windows/HideFPSCounter.h"
#include "game/shell/services/InAppUpdate.h"
#include "game/shell/scenes/Initializer.h"
#include "game/shell/services/InternetConnectionSystem.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/HiddenUnderInventory.h"

namespace {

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
    saves->SetDifficultySettings(DifficultySettingsSO::Load());
    return go;
}

template <class T>
engine::GameObject* BuildService(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<T>();
    return go;
}

engine::Button* SmallButton(engine::World& world, const std::string& name, engine::GameObject* parent,
                            engine::Vector2 position, const std::string& caption) {
    engine::GameObject* go = engine::CreateWidget(world, name, parent, {1.0f, 1.0f}, position, {72, 40});
    go->AddComponent<engine::Image>()->SetColor(engine::Color(0.15f, 0.17f, 0.2f, 0.7f));
    auto* button = go->AddComponent<engine::Button>();
    engine::CreateLabel(world, "Text", go, {0.5f, 0.5f}, {0, 0}, {68, 36}, 20, engine::Color::white())->SetText(caption);
    return button;
}

// A screen-space overlay: the frame-rate counter at the top left, the version at the bottom left,
// and small buttons at the top right that hide and show them and open the feedback mail. It steps
// aside while the inventory screen is open, whose top bar it would otherwise cover.
engine::GameObject* BuildInfoPanel(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 50);
    auto* root = canvas->gameObject();

    const engine::Color ink(0.1f, 0.12f, 0.16f, 1.0f);
    engine::Text* fps = engine::CreateLabel(world, "FPSCounter", root, {0.0f, 1.0f}, {80, -28}, {150, 36}, 22, ink);
    fps->gameObject()->AddComponent<FPSCounter>()->SetText(fps);
    engine::Text* version = engine::CreateLabel(world, "GameVersion", root, {0.0f, 0.0f}, {80, 24}, {150, 32}, 20, ink);
    auto* versionView = version->gameObject()->AddComponent<GameVersionView>();
    versionView->SetVersionText(version);

    SmallButton(world, "HideFPS", root, {-200, -28}, "FPS")
        ->gameObject()->AddComponent<HideFPSCounter>()->SetTarget(fps->gameObject());
    SmallButton(world, "HideVersion", root, {-120, -28}, "v.")
        ->gameObject()->AddComponent<HideGameVersion>()->SetTarget(versionView);
    FeedbackSettings feedback;
    engine::LoadSettings(feedback, "FeedbackSettings");
    SmallButton(world, "Feedback", root, {-40, -28}, "@")->gameObject()->AddComponent<FeedBackButton>()->SetSettings(feedback);
    root->AddComponent<HiddenUnderInventory>();
    return root;
}

}  // namespace

void RegisterShellPrefabs() {
    engine::PrefabRegistry::Register("InfoPanel", BuildInfoPanel);
    engine::PrefabRegistry::Register("AnalyticsSystem", BuildService<AnalyticsSystem>);
    engine::PrefabRegistry::Register("InternetConnectionSystem", BuildService<InternetConnectionSystem>);
    engine::PrefabRegistry::Register("Initializer", BuildInitializer);
    engine::PrefabRegistry::Register("InAppUpdate", BuildInAppUpdate);
    engine::PrefabRegistry::Register("SaveSystem", BuildSaveSystem);
}
