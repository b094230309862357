/*
 * Builds the scene objects for the game controller, clock, day and night cycle, death recovery,
 * scene moves and loading screen from the values of a prefab. Each builder creates an object, adds
 * its component and passes on what it reads from the PrefabContext. References to other scene
 * objects are given as paths and arrive later through callbacks, so a component can exist for a
 * while without them. Bad scene names and colours are logged and skipped or left at a default, so
 * one faulty entry does not stop the build. RegisterControllerPrefabs ties the builders to their
 * prefab names.
 */
#include "game/shell/scenes/ControllerPrefabs.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/EnumTraits.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/Text.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/scenes/SceneTransition.h"
#include "game/shell/scenes/SceneTransitor.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/time/DayNightSystem.h"
#include "game/shell/save/DeathLoadRecoveryController.h"
#include "game/shell/time/NewDayInformer.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Turns a JSON string into a scene, or logs why it can't and returns nothing. A null pointer and a
// value of another type share the last warning; a string that names no scene gets its own, with
// the text quoted. The what argument only words the log, so callers need not warn again.
std::optional<SceneNames> SceneValue(const engine::PrefabContext& ctx, const engine::Json* value, const char* what) {
    if (value && value->IsString()) {
        if (auto scene = engine::EnumFromName<SceneNames>(value->AsString())) return scene;
        engine::Log::Warning("[ControllerPrefabs] " + ctx.name() + ": unknown " + what + " \"" + value->AsString() +
                             "\"");
        return std::nullopt;
    }
    engine::Log::Warning("[ControllerPrefabs] " + ctx.name() + ": " + what + " is missing or not a scene name");
    return std::nullopt;
}

// values: "sceneName" (a SceneNames member), "spawnPoints" ([{"Scene", "Point": object path}]),
// "tutorialSpawnPoint" (object path, may be left out).
GameObject* BuildGameController(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* controller = go->AddComponent<GameController>();
    // Tested first because SceneValue warns about a missing value. Without sceneName the
    // controller silently keeps its default, SCENE_01.
    if (ctx.Has("sceneName")) {
        if (auto scene = SceneValue(ctx, ctx.Find("sceneName"), "sceneName")) controller->SetScene(*scene);
    }

    // The points are scene objects, found once the whole scene exists; the list is filled in as
    // they resolve, keeping the order of the file.
    auto points = std::make_shared<std::vector<SceneSpawnPoint>>();
    // A missing or non-array spawnPoints gives an empty list without a warning.
    if (const engine::Json* list = ctx.Find("spawnPoints"); list && list->IsArray()) {
        for (const engine::Json& entry : list->Elements()) {
            if (!entry.IsObject()) {
                engine::Log::Warning("[ControllerPrefabs] " + ctx.name() + ": a spawn point is not an object");
                continue;
            }
            auto scene = SceneValue(ctx, entry.Find("Scene"), "spawn point scene");
            const engine::Json* path = entry.Find("Point");
            if (!scene || !path || !path->IsString()) {
                // When the scene was the bad part, SceneValue has already logged it, so this
                // warning is kept for a valid scene without a usable path.
                if (scene) engine::Log::Warning("[ControllerPrefabs] " + ctx.name() + ": a spawn point has no Point path");
                continue;
            }
            // The callback keeps an index, because a later push_back may move the elements and
            // would break a pointer or reference. It counts accepted entries only: if the second
            // of three entries is skipped, the other two get indexes 0 and 1.
            const size_t index = points->size();
            points->push_back(SceneSpawnPoint{*scene, nullptr});
            // A missing point leaves the entry empty: arriving from that scene uses the start point.
            ctx.ResolvePath(
                path->AsString(),
                [controller, points, index](GameObject* target) {
                    (*points)[index].Point = target ? target->transform() : nullptr;
                    // SetSpawnPoints takes its list by value, so changing the shared list alone
                    // would not reach the controller. The whole list is handed over again after
                    // each point; the shared pointer keeps it alive once the builder has returned.
                    controller->SetSpawnPoints(*points);
                },
                "spawnPoints[" + std::string(engine::EnumName(*scene)) + "] of " + ctx.name());
        }
    }
    // Gives the controller its entries even while their points are still empty, and clears the
    // list when there are none.
    controller->SetSpawnPoints(*points);

    if (ctx.Has("tutorialSpawnPoint")) {
        ctx.ResolvePath(
            ctx.String("tutorialSpawnPoint"),
            [controller](GameObject* target) { controller->SetTutorialSpawnPoint(target ? target->transform() : nullptr); },
            "tutorialSpawnPoint of " + ctx.name());
    }
    return go;
}

// The clock reads no values of its own; only the name and world come from the context.
GameObject* BuildTimeSystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<TimeSystem>();
    return go;
}

// values: "rotationObject" (path of the sun rig, a directional light), "startAngle",
// "dayLongerThanNightHours", and the night look: "nightAmbient", "nightFog", "nightSky",
// "nightHorizon", "twilight" (the dawn and dusk tint), "nightSunIntensity".
GameObject* BuildDayNightSystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* cycle = go->AddComponent<DayNightSystem>();
    cycle->SetStartAngle(ctx.Float("startAngle", DayNightSystem::DefaultStartAngle));
    cycle->SetDayLongerThanNightHours(ctx.Float("dayLongerThanNightHours", 0.0f));
    // Starts from the defaults of NightLook and passes each one as its own fallback, so a prefab
    // may override a single colour and leave the rest as they are.
    DayNightSystem::NightLook night;
    night.ambient = ctx.Colour("nightAmbient", night.ambient);
    night.fog = ctx.Colour("nightFog", night.fog);
    night.sky = ctx.Colour("nightSky", night.sky);
    night.horizon = ctx.Colour("nightHorizon", night.horizon);
    night.twilight = ctx.Colour("twilight", night.twilight);
    night.sunIntensity = ctx.Float("nightSunIntensity", night.sunIntensity);
    cycle->SetNightLook(night);
    if (ctx.Has("rotationObject")) {
        ctx.ResolvePath(ctx.String("rotationObject"), [cycle](GameObject* target) {
            // A path that finds nothing leaves the rotation object as it was, instead of setting
            // it to null.
            if (target) cycle->SetRotationObject(target->transform());
        });
    }
    return go;
}

GameObject* BuildNewDayInformer(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<NewDayInformer>();
    return go;
}

// Its settings are content/settings/DeathLoadRecoverySettingsSO.json (defaults when missing).
GameObject* BuildDeathLoadRecoveryController(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    // Each build makes a fresh settings object, fills it from the stored settings and then hands
    // its pointer over to the controller.
    auto settings = std::make_shared<DeathLoadRecoverySettingsSO>();
    engine::LoadSettings(*settings, "DeathLoadRecoverySettingsSO");
    go->AddComponent<DeathLoadRecoveryController>()->SetSettings(std::move(settings));
    return go;
}

GameObject* BuildSceneTransitor(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<SceneTransitor>();
    return go;
}

// ----- the loading screen ------------------------------------------------------------------------


GameObject* FullScreen(engine::World& world, const std::string& name, GameObject* parent) {
    // The rect gets its parent before it is stretched, because the stretch is relative to that
    // parent.
    auto* go = GameObject::Create(name, world);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetParent(parent->transform(), false);
    rect->StretchToParent();
    return go;
}

// The anchor is a fraction of the parent and the position an offset from it, with y pointing up.
// Anchor {0.5, 1} with {0, -110} lies 110 units below the middle of the top edge; {0.5, 0} with
// {0, 250} lies 250 above the bottom.
engine::Text* Label(engine::World& world, const std::string& name, GameObject* parent, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize) {
    return engine::CreateLabel(world, name, parent, anchor, position, size, fontSize, Color::white());
}

// Reads the location cards in file order. No list at all is accepted silently, while a value of
// another type is logged; both give an empty result. A card needs a valid scene, but its texts and
// colour are optional and keep the defaults of LocationsData.
std::vector<LocationsData> ReadLocations(const engine::PrefabContext& ctx) {
    std::vector<LocationsData> cards;
    const engine::Json* list = ctx.Find("gameLocationsList");
    if (!list) return cards;
    if (!list->IsArray()) {
        engine::Log::Warning("[ControllerPrefabs] " + ctx.name() + ": gameLocationsList is not a list");
        return cards;
    }
    for (const engine::Json& entry : list->Elements()) {
        // Unlike a bad spawn point, an entry that is not an object is dropped without a warning.
        if (!entry.IsObject()) continue;
        auto scene = SceneValue(ctx, entry.Find("SceneName"), "location card scene");
        if (!scene) continue;
        LocationsData card;
        card.SceneName = *scene;
        if (auto* v = entry.Find("LocationNameCode"); v && v->IsString()) card.LocationNameCode = v->AsString();
        if (auto* v = entry.Find("LocationDescCode"); v && v->IsString()) card.LocationDescCode = v->AsString();
        if (auto* v = entry.Find("LocationBack")) {
            // A malformed colour throws. Catching it here costs only the colour: the card is still
            // added with its default backdrop.
            try {
                card.LocationBack = engine::JsonToColor(*v, card.LocationBack);
            } catch (const std::exception& e) {
                engine::Log::Warning("[ControllerPrefabs] " + ctx.name() + ": bad LocationBack of " +
                                     std::string(engine::EnumName(*scene)) + ": " + e.what());
            }
        }
        cards.push_back(std::move(card));
    }
    return cards;
}

// A screen-space canvas: the location's backdrop with its name and description at the top, a hint
// and the progress bar at the bottom, the continue prompt in the bar's place, and the black
// curtain over everything. values: "gameLocationsList" ([{"SceneName", "LocationNameCode",
// "LocationDescCode", "LocationBack": colour}]).
GameObject* BuildSceneTransition(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 100);
    auto* root = canvas->gameObject();

    SceneTransition::Parts parts;
    parts.locationBackground = FullScreen(world, "LocationBackground", root)->AddComponent<engine::Image>();
    parts.locationBackground->SetColor(Color(0.08f, 0.09f, 0.11f, 1.0f));
    // Purely decorative images take no raycasts, so they can't swallow a tap meant for the
    // continue button.
    parts.locationBackground->SetRaycastTarget(false);
    // The backdrop starts disabled and stays unseen until something enables it.
    parts.locationBackground->SetEnabled(false);

    parts.locationName = Label(world, "LocationName", root, {0.5f, 1.0f}, {0, -110}, {1100, 80}, 52);
    parts.locationDesc = Label(world, "LocationDesc", root, {0.5f, 1.0f}, {0, -210}, {1000, 120}, 26);
    parts.hintText = Label(world, "HintText", root, {0.5f, 0.0f}, {0, 250}, {1000, 110}, 26);

    // The continue button below uses the same anchor and offset, so move both together. Neither is
    // hidden here.
    GameObject* bar = engine::CreateWidget(world, "LoadProgressBar", root, {0.5f, 0.0f}, {0, 130}, {720, 26});
    auto* barBack = bar->AddComponent<engine::Image>();
    barBack->SetColor(Color(0.2f, 0.22f, 0.25f, 1.0f));
    barBack->SetRaycastTarget(false);
    parts.loadProgressBar = bar;
    parts.loadProgressFiller = FullScreen(world, "Filler", bar)->AddComponent<engine::Image>();
    parts.loadProgressFiller->SetColor(Color(0.85f, 0.9f, 0.95f, 1.0f));
    // Filled from the left, the image shows progress by its fill amount and not by its width: 0.25
    // would cover 180 of the bar's 720 units. It starts at 0, an empty bar.
    parts.loadProgressFiller->SetType(engine::ImageType::Filled);
    parts.loadProgressFiller->SetFillMethod(engine::FillMethod::Horizontal);
    parts.loadProgressFiller->SetFillOrigin(static_cast<int>(engine::OriginHorizontal::Left));
    parts.loadProgressFiller->SetFillAmount(0.0f);
    parts.loadProgressFiller->SetRaycastTarget(false);
    // As a child of the bar, the counter moves with it and sits 30 units above its top edge.
    parts.loadProgressCounter = Label(world, "LoadProgressCounter", bar, {0.5f, 1.0f}, {0, 30}, {400, 40}, 24);

    GameObject* button = engine::CreateWidget(world, "ContinueButton", root, {0.5f, 0.0f}, {0, 130}, {460, 84});
    button->AddComponent<engine::Image>()->SetColor(Color(1.0f, 1.0f, 1.0f, 0.12f));
    parts.continueButton = button->AddComponent<engine::Button>();
    parts.tapToContinueText = Label(world, "TapToContinueText", button, {0.5f, 0.5f}, {0, 0}, {440, 70}, 32);

    // Last, so it covers the whole screen and takes the taps while it fades.
    parts.blackCurtain = FullScreen(world, "BlackCurtain", root)->AddComponent<engine::Image>();
    parts.blackCurtain->SetColor(Color::black());

    // The component is added before it gets its parts and cards, so code that runs during
    // AddComponent can't use them yet.
    auto* transition = root->AddComponent<SceneTransition>();
    transition->SetParts(parts);
    transition->SetGameLocationsList(ReadLocations(ctx));
    return root;
}

}  // namespace

// The builders are private to this source file, so registration is the way to reach them. The
// strings are the names prefabs are looked up by: changing one breaks content that uses it, while
// a builder function can be renamed freely.
void RegisterControllerPrefabs() {
    engine::PrefabRegistry::Register("GameController", BuildGameController);
    engine::PrefabRegistry::Register("TimeSystem", BuildTimeSystem);
    engine::PrefabRegistry::Register("DayNightSystem", BuildDayNightSystem);
    engine::PrefabRegistry::Register("NewDayInformer", BuildNewDayInformer);
    engine::PrefabRegistry::Register("DeathLoadRecoveryController", BuildDeathLoadRecoveryController);
    engine::PrefabRegistry::Register("SceneTransitor", BuildSceneTransitor);
    engine::PrefabRegistry::Register("SceneTransition", BuildSceneTransition);
}
