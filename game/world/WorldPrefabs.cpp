#include "game/world/WorldPrefabs.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireSound.h"
#include "game/world/BonfireView.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/BonfiresHandler.h"
#include "game/world/ExternalTemperatureManager.h"
#include "game/world/TemperatureZone.h"
#include "game/world/TimeSkipUI.h"
#include "game/world/WeightArea.h"
#include "game/world/Workbench.h"
#include "game/wildlife/MovementBarrier.h"
#include "engine/render/Outline.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/world/Bed.h"
#include "game/world/BlizzardController.h"
#include "game/world/SnowFXHandler.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "game/monetisation/SkipAdsOffers.h"
#include "game/world/Shelter.h"
#include "game/world/ShelterBonfiresHandler.h"
#include "game/world/SheltersHandler.h"
#include "game/world/SleepHandler.h"
#include "game/world/SleepUI.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "game/world/AmbientNatureSoundHandler.h"
#include "game/world/ContainerSmoke.h"
#include "game/world/DecorationObject.h"
#include "game/world/DestructibleFluorescentLamp.h"
#include "game/world/Lamp.h"
#include "game/world/TimedLoopAudioSource.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

GameObject* Part(engine::PrimitiveType shape, const std::string& name, GameObject* parent, Vector3 position,
                 Vector3 scale, Color colour, Color emission = Color::black()) {
    GameObject* go = engine::CreatePrimitive(shape, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    auto material = engine::Material::Create(colour, name);
    if (emission != Color::black()) material->SetEmissionColor(emission);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// A trigger box of `size` standing on the object's origin.
engine::BoxCollider* TriggerBox(GameObject* go, Vector3 size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    box->SetIsTrigger(true);
    return box;
}

// values: "temperature" (degrees Celsius, -10: the fixed value of a scene without curves),
// "configs" (the curves' list in content/settings, none), "maxDays" (the span of the days curve, 30).
GameObject* BuildExternalTemperatureManager(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* manager = go->AddComponent<ExternalTemperatureManager>();
    manager->SetCurrentTemperature(ctx.Float("temperature", ExternalTemperatureManager::FixedTemperature));
    if (const std::string configs = ctx.String("configs", ""); !configs.empty())
        manager->SetSceneConfigs(TemperatureSceneConfigList::Load(configs));
    manager->SetMaxDays(ctx.Float("maxDays", 30.0f));
    return go;
}

// The scene's blizzards: the controller, the driving snow that follows the player (a wide disc of
// fast flakes blown down and sideways, kept in the volume's own space so it moves with him) and
// the howling wind. values: "settings" (content/settings asset, "BlizzardSettingsSO"), "enabled"
// (true), "debug" (false), "clip" ("audio/blizzard_wind.ogg"), "volume" (0.9).
GameObject* BuildBlizzardController(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    GameObject* visual = GameObject::Create("DrivingSnow", ctx.world());
    visual->transform()->SetParent(go->transform(), false);
    for (int layer = 0; layer < 2; ++layer) {
        GameObject* emitter = GameObject::Create(layer == 0 ? "Near" : "Far", ctx.world());
        emitter->transform()->SetParent(visual->transform(), false);
        // Above and upwind of the player; the flakes cross his view slanting down.
        emitter->transform()->SetLocalPosition({-7.0f - 5.0f * layer, 7.0f, 0});
        emitter->transform()->SetLocalRotation(engine::Quaternion::Euler(55, 90, 0));
        auto* flakes = emitter->AddComponent<engine::ParticleSystem>();
        auto& main = flakes->main();
        main.SetStartColor(Color(0.95f, 0.97f, 1.0f, layer == 0 ? 0.95f : 0.7f));
        main.SetStartSize(layer == 0 ? 0.05f : 0.09f);
        main.SetStartLifetime(1.6f);
        main.SetStartSpeed(11.0f);
        main.SetMaxParticles(layer == 0 ? 2400 : 1600);
        main.SetSimulationSpace(engine::ParticleSystemSimulationSpace::Local);
        flakes->emission().SetRateOverTime(layer == 0 ? 1400.0f : 900.0f);
        flakes->shape().SetAngle(12.0f);
        flakes->shape().SetRadius(layer == 0 ? 9.0f : 16.0f);
    }
    visual->SetActive(false);

    auto* source = go->AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClip::LoadContent(ctx.String("clip", "audio/blizzard_wind.ogg")));
    source->SetSpatialBlend(0.0f);
    source->SetVolume(ctx.Float("volume", 0.9f));
    auto* blizzard = go->AddComponent<BlizzardController>();
    blizzard->SetSettings(BlizzardSettingsSO::Load(ctx.String("settings", "BlizzardSettingsSO")));
    blizzard->SetSystemEnabled(ctx.Bool("enabled", true));
    blizzard->SetDebugLogging(ctx.Bool("debug", false));
    blizzard->SetVisualRoot(visual->transform());
    blizzard->SetAudioSource(source);
    return go;
}

// One strength of falling snow: flakes leave a wide disc overhead and drift down, in world space so
// they stay where they are as the player walks through them. Off until the schedule picks it.
engine::ParticleSystem* Snowfall(GameObject* parent, const std::string& name, float rate, float size, float radius) {
    auto* child = GameObject::Create(name, parent->world());
    child->transform()->SetParent(parent->transform(), false);
    auto* flakes = child->AddComponent<engine::ParticleSystem>();
    auto& main = flakes->main();
    main.SetStartColor(Color(1, 1, 1, 0.9f));
    main.SetStartSize(size);
    main.SetStartLifetime(12.0f);
    main.SetStartSpeed(1.1f);
    // Enough flakes for a whole lifetime of falling at the rate.
    main.SetMaxParticles(static_cast<int>(rate * 12.5f));
    main.SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    main.SetPlayOnAwake(false);
    flakes->emission().SetRateOverTime(rate);
    flakes->shape().SetAngle(8.0f);
    flakes->shape().SetRadius(radius);
    child->SetActive(false);
    return flakes;
}

// The scene's snowfall: light, medium and heavy snow for low and for high graphics, switched by a
// schedule of game hours. The object's pose is the emitters' (point it down). values: "schedule"
// ([{"Type": "Low"|"Middle"|"High", "Hour": 0..23}], a day-long default), "timeToUpdate" (s of a
// cross-fade, 4), "radius" (m, 20), "active" (true).
GameObject* BuildSnowFX(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    const float radius = ctx.Float("radius", 20.0f);
    // Flakes a second: low graphics carries a third of the high set's flakes at each strength.
    const float rates[3] = {60.0f, 160.0f, 360.0f};
    const float sizes[3] = {0.05f, 0.06f, 0.08f};
    const char* names[3] = {"Light", "Medium", "Heavy"};
    SnowFXHandler::Set high{}, low{};
    for (int i = 0; i < 3; ++i) {
        high[i] = Snowfall(go, std::string("High") + names[i], rates[i], sizes[i], radius);
        low[i] = Snowfall(go, std::string("Low") + names[i], rates[i] / 3.0f, sizes[i], radius);
    }
    auto* snow = go->AddComponent<SnowFXHandler>();
    snow->SetSets(high, low);
    snow->SetActive(ctx.Bool("active", true));
    snow->SetTimeToUpdate(ctx.Float("timeToUpdate", 4.0f));
    // Without a schedule of its own a scene snows all day: light at night, heavier towards evening,
    // with an entry at 23 so that a start at any hour finds the strength to come.
    std::vector<SnowFXHandler::SnowSetting> schedule;
    if (!ctx.Find("schedule"))
        schedule = {{SnowFXHandler::SnowTypes::Low, 0},
                    {SnowFXHandler::SnowTypes::Middle, 6},
                    {SnowFXHandler::SnowTypes::Low, 12},
                    {SnowFXHandler::SnowTypes::High, 18},
                    {SnowFXHandler::SnowTypes::Middle, 23}};
    if (const engine::Json* list = ctx.Find("schedule"); list && list->IsArray())
        for (const engine::Json& entry : list->Elements()) {
            const engine::Json* type = entry.Find("Type");
            const engine::Json* hour = entry.Find("Hour");
            const auto parsed = type && type->IsString() ? engine::EnumFromName<SnowFXHandler::SnowTypes>(type->AsString())
                                                         : std::nullopt;
            if (!parsed || !hour || !hour->IsNumber()) {
                engine::Log::Warning("[SnowFX] " + ctx.name() + ": a schedule entry without a known Type and an Hour, skipped");
                continue;
            }
            schedule.push_back({*parsed, static_cast<int>(hour->AsDouble())});
        }
    snow->SetSchedule(std::move(schedule));
    return go;
}

// The campfire's tuning, with "temperature" (degrees at the heart) replacing every row's
// MaxTemperature when a scene or a test gives one.
std::shared_ptr<const BonfireSettingsSO> FireSettings(engine::PrefabContext& ctx) {
    std::shared_ptr<const BonfireSettingsSO> settings = BonfireSettingsSO::Load();
    if (!ctx.Find("temperature")) return settings;
    auto own = std::make_shared<BonfireSettingsSO>(*settings);
    for (BonfireDifficultyData& row : own->Settings) row.MaxTemperature = ctx.Float("temperature", row.MaxTemperature);
    return own;
}

// Flames that lick upward and die within a second, around a glowing core.
engine::ParticleSystem* Flames(GameObject* root) {
    GameObject* go = GameObject::Create("Flames", root->world());
    go->transform()->SetParent(root->transform(), false);
    go->transform()->SetLocalPosition({0, 0.12f, 0});
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(true);
    main.SetPlayOnAwake(false);
    main.SetStartLifetime(0.7f);
    main.SetStartSize(0.2f);
    main.SetStartSpeed(0.9f);
    main.SetStartColor(Color(1.0f, 0.55f, 0.14f, 1.0f));
    main.SetMaxParticles(120);
    fx->emission().SetRateOverTime(70.0f);
    fx->shape().SetAngle(14.0f);
    fx->shape().SetRadius(0.22f);
    Part(engine::PrimitiveType::Cone, "Core", go, {0, 0.3f, 0}, {0.4f, 0.55f, 0.4f}, Color(1.0f, 0.55f, 0.15f, 1),
         Color(1.0f, 0.45f, 0.1f, 1));
    return fx;
}

// The bar over the fire: a dark frame, the fill coloured by the burn time left, the time on it.
BonfireView::Parts HealthBar(GameObject* root, BonfireView::Parts parts) {
    engine::World& world = root->world();
    GameObject* bar = GameObject::Create("HealthBar", world);
    bar->transform()->SetParent(root->transform(), false);
    auto* rect = bar->AddComponent<engine::RectTransform>();
    auto* canvas = bar->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    rect->SetSizeDelta({140, 40});
    // 0.7 m by 0.2 m, over the flames where the look at the fire finds it.
    bar->transform()->SetLocalPosition({0, 1.05f, 0});
    bar->transform()->SetLocalScale({0.005f, 0.005f, 0.005f});
    GameObject* frame = engine::CreateWidget(world, "Frame", bar, {0.5f, 0.5f}, {0, 0}, {140, 40});
    frame->AddComponent<engine::Image>()->SetColor(Color(0.06f, 0.07f, 0.09f, 0.8f));
    GameObject* fill = engine::CreateWidget(world, "Fill", bar, {0.5f, 0.5f}, {0, 0}, {132, 32});
    auto* filler = fill->AddComponent<engine::Image>();
    filler->SetType(engine::ImageType::Filled);
    filler->SetFillMethod(engine::FillMethod::Horizontal);
    parts.healthFiller = filler;
    parts.healthTime =
        engine::CreateLabel(world, "Time", bar, {0.5f, 0.5f}, {0, 0}, {140, 40}, 26, Color(1.0f, 0.98f, 0.94f, 1.0f));
    parts.healthView = bar;
    bar->SetActive(false);
    return parts;
}

// A campfire: a ring of stones and crossed logs on its pivot (which the player's view hits),
// flames, a warm light, the bar with the burn time, the crackle and the warm zone's trigger as the
// child "WarmZone", tuned by content/settings/BonfireSettingsSO.json. values: "id" (the stable id of
// a fire placed in the scene; such a fire starts out and is saved from its first feed), "type"
// ("Bonfire", "Furnace", "Fireplace"), "health" (burn minutes to start with instead of the
// settings' start time), "temperature" (degrees at the heart instead of the settings').
GameObject* BuildBonfire(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    auto settings = FireSettings(ctx);
    auto* fire = root->AddComponent<Bonfire>();
    fire->SetSettings(settings);
    fire->SetBonfireType(engine::EnumFromName<BonfireTypes>(ctx.String("type", "Bonfire")).value_or(BonfireTypes::Bonfire));
    if (const std::string id = ctx.String("id", ""); !id.empty()) fire->SetPreloaded(id);
    root->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.5f, 1.2f});
    root->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.25f, 0});
    // Paths bend round the fire: the ring of stones while it is cold, the barrier while it burns.
    auto* obstacle = root->AddComponent<engine::NavMeshObstacle>();
    obstacle->SetShape(engine::NavMeshObstacleShape::Capsule);
    obstacle->SetRadius(0.7f);
    obstacle->SetHeight(1.0f);
    obstacle->SetCenter({0, 0.5f, 0});
    obstacle->SetCarving(true);
    auto* barrier = root->AddComponent<BonfireMovementBarrier>();
    barrier->SetConfig(MovementBarrierSO::Load("BonfireMovementBarrier"));
    barrier->SetParts(fire, obstacle);

    // The pivot comes first: a built fire keeps the yaw its builder gave it.
    GameObject* model = GameObject::Create("Model", ctx.world());
    model->transform()->SetParent(root->transform(), false);
    const Color stone(0.42f, 0.44f, 0.47f, 1);
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * 1.0472f;
        Part(engine::PrimitiveType::Sphere, "Stone", model, {0.55f * std::cos(angle), 0.08f, 0.55f * std::sin(angle)},
             {0.25f, 0.16f, 0.25f}, stone);
    }
    const Color wood(0.36f, 0.24f, 0.15f, 1);
    GameObject* log1 = Part(engine::PrimitiveType::Cylinder, "Log", model, {0, 0.12f, 0}, {0.14f, 0.45f, 0.14f}, wood);
    log1->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 30, 90));
    GameObject* log2 = Part(engine::PrimitiveType::Cylinder, "Log", model, {0, 0.12f, 0}, {0.14f, 0.45f, 0.14f}, wood);
    log2->transform()->SetLocalRotation(engine::Quaternion::Euler(0, -30, 90));

    BonfireView::Parts parts;
    parts.fireParticle = Flames(root);
    const Difficulties difficulty = SlotDifficulty();
    const float outer = settings->GetWarmSphereMaxRadius(difficulty) * 0.5f;
    GameObject* light = GameObject::Create("Light", ctx.world());
    light->transform()->SetParent(root->transform(), false);
    light->transform()->SetLocalPosition({0, 0.9f, 0});
    auto* glow = light->AddComponent<engine::Light>();
    glow->SetType(engine::LightType::Point);
    glow->SetColor(Color(1.0f, 0.62f, 0.3f, 1));
    glow->SetIntensity(1.8f);
    glow->SetRange(outer + 3.0f);
    parts.fireLight = glow;
    parts = HealthBar(root, parts);
    auto* view = root->AddComponent<BonfireView>();
    view->SetBonfire(fire);
    view->SetParts(parts);
    view->SetColors(Color(0.42f, 0.85f, 0.35f, 1), Color(0.98f, 0.78f, 0.25f, 1), Color(0.9f, 0.25f, 0.18f, 1));
    view->SetParticleScale(0.45f, 1.15f);
    fire->SetView(view);

    GameObject* soundObject = GameObject::Create("Sound", ctx.world());
    soundObject->transform()->SetParent(root->transform(), false);
    soundObject->transform()->SetLocalPosition({0, 0.3f, 0});
    auto* crackle = soundObject->AddComponent<engine::AudioSource>();
    crackle->SetClip(engine::AudioClip::LoadContent("audio/fire_loop.ogg"));
    crackle->SetLoop(true);
    crackle->SetPlayOnAwake(false);
    crackle->SetSpatialBlend(1.0f);
    crackle->SetMinDistance(1.5f);
    crackle->SetMaxDistance(14.0f);
    crackle->SetVolume(0.8f);
    crackle->SetEnabled(false);
    auto* sound = soundObject->AddComponent<BonfireSound>();
    sound->SetBonfire(fire);
    sound->SetIdleSource(crackle);

    GameObject* zoneObject = GameObject::Create("WarmZone", ctx.world());
    zoneObject->transform()->SetParent(root->transform(), false);
    auto* zone = zoneObject->AddComponent<BonfireWarmZone>();
    zone->SetBonfire(fire);
    zone->SetSettings(settings);
    auto* sphere = zoneObject->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(outer);
    sphere->SetIsTrigger(true);
    // Warmth is for the player and the animals: other fires, shelters and rocks in reach are no
    // business of the zone's.
    sphere->SetBodiesOnly(true);

    if (const engine::Json* health = ctx.Find("health"); health && health->IsNumber())
        fire->SetStartHealth(static_cast<float>(health->AsDouble()));
    return root;
}

// The handler of the scene's fires. values: "template" (the prefab a saved fire is made from,
// "Bonfire").
GameObject* BuildBonfiresHandler(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<BonfiresHandler>()->SetTemplate(ctx.String("template", "Bonfire"));
    return go;
}

// A work table with the trigger around it where its recipes are at hand. values: "level" (1),
// "reach" {x, y, z} (size of the trigger in metres, 3 x 2 x 3).
GameObject* BuildWorkbench(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    auto* bench = root->AddComponent<Workbench>();
    bench->SetWorkbenchLevel(ctx.Int("level", 1));
    const Color wood(0.5f, 0.36f, 0.22f, 1);
    GameObject* top = Part(engine::PrimitiveType::Box, "Top", root, {0, 0.85f, 0}, {1.6f, 0.1f, 0.8f}, wood);
    top->AddComponent<engine::BoxCollider>();
    // The top is what the player's view finds, and what lights up while it does.
    top->SetLayer(Interactable::Layer);
    auto* outline = top->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    bench->SetOutline(outline);
    // A vice and a saw on the top, so it reads as a bench for work and not a table.
    Part(engine::PrimitiveType::Box, "Vice", root, {0.62f, 0.97f, 0.25f}, {0.16f, 0.14f, 0.2f}, Color(0.3f, 0.32f, 0.35f, 1));
    Part(engine::PrimitiveType::Box, "Saw", root, {-0.3f, 0.91f, -0.1f}, {0.6f, 0.02f, 0.14f}, Color(0.62f, 0.64f, 0.66f, 1));
    for (float x : {-0.7f, 0.7f})
        for (float z : {-0.32f, 0.32f})
            Part(engine::PrimitiveType::Box, "Leg", root, {x, 0.4f, z}, {0.1f, 0.8f, 0.1f}, wood);
    TriggerBox(root, ctx.Vec3("reach", {3, 2, 3}));
    return root;
}

// A box trigger that grades the weight the player carries while inside. values: "normal",
// "loaded", "overloaded" (the grades it may give, true), "minWeight" (kg, 10), "maxWeight" (kg, 20),
// "size" {x, y, z} (m, 4 x 3 x 4).
GameObject* BuildWeightArea(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    WeightArea::Rules rules;
    rules.normal = ctx.Bool("normal", true);
    rules.loaded = ctx.Bool("loaded", true);
    rules.overloaded = ctx.Bool("overloaded", true);
    rules.minWeight = ctx.Float("minWeight", 10.0f);
    rules.maxWeight = ctx.Float("maxWeight", 20.0f);
    go->AddComponent<WeightArea>()->SetRules(rules);
    TriggerBox(go, ctx.Vec3("size", {4, 3, 4}));
    return go;
}

// A stretch of warmer or colder air on a box trigger. values: "temperature" (degrees added
// inside, 0), "freezeUI" (a cold zone frosts the screen, false), "size" {x, y, z} (m, 10 x 4 x 10).
GameObject* BuildTemperatureZone(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* zone = go->AddComponent<TemperatureZone>();
    zone->SetTemperature(ctx.Float("temperature", 0.0f));
    zone->SetNeedToShowFreezeUI(ctx.Bool("freezeUI", false));
    TriggerBox(go, ctx.Vec3("size", {10, 4, 10}));
    return go;
}

// The time-skip screen: a dark card in the middle of the screen with the skip's title, what it is
// for and a bar that fills while it runs. Hidden until a skip starts.
engine::GameObject* BuildTimeSkipUI(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 60);
    auto* root = canvas->gameObject();

    engine::GameObject* window = engine::CreateWidget(world, "Window", root, {0.5f, 0.5f}, {0, 0}, {520, 190});
    window->AddComponent<engine::Image>()->SetColor(engine::Color(0.08f, 0.1f, 0.13f, 0.88f));
    const engine::Color ink(0.92f, 0.94f, 0.97f, 1.0f);
    engine::Text* header = engine::CreateLabel(world, "Header", window, {0.5f, 1.0f}, {0, -38}, {480, 44}, 30, ink);
    engine::Text* description =
        engine::CreateLabel(world, "Description", window, {0.5f, 0.5f}, {0, 4}, {480, 40}, 22, ink);
    engine::GameObject* track = engine::CreateWidget(world, "Bar", window, {0.5f, 0.0f}, {0, 40}, {440, 18});
    track->AddComponent<engine::Image>()->SetColor(engine::Color(0.2f, 0.23f, 0.28f, 1.0f));
    engine::GameObject* fill = engine::CreateWidget(world, "Fill", track, {0.5f, 0.5f}, {0, 0}, {440, 18});
    auto* bar = fill->AddComponent<engine::Image>();
    bar->SetColor(engine::Color(0.95f, 0.62f, 0.25f, 1.0f));
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);

    auto* view = root->AddComponent<TimeSkipUI>();
    view->SetViews(window, header, description, bar);
    // The whole card is the tap that closes a sleep's window early.
    window->GetComponent<engine::Image>()->SetRaycastTarget(true);
    engine::Ref<TimeSkipUI> ref = view;
    window->AddComponent<engine::Button>()->onClick.Add([ref] {
        if (TimeSkipUI* ui = ref.Get()) ui->OnProcessButtonClick();
    });
    return root;
}

// A wooden bed against a wall: frame and legs, a mattress, a pillow at the head and a blanket over
// the foot half, 0.95 x 2.0 m, its head towards local +Z. The mattress is what the player's view
// finds. values: "settings" (the bonus table in content/settings, "BedSettingsSO").
GameObject* BuildBed(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    const Color wood(0.45f, 0.31f, 0.19f, 1);
    Part(engine::PrimitiveType::Box, "Frame", root, {0, 0.22f, 0}, {0.95f, 0.12f, 2.0f}, wood)
        ->AddComponent<engine::BoxCollider>();
    for (float x : {-0.42f, 0.42f})
        for (float z : {-0.93f, 0.93f}) Part(engine::PrimitiveType::Box, "Leg", root, {x, 0.08f, z}, {0.08f, 0.16f, 0.08f}, wood);
    Part(engine::PrimitiveType::Box, "Headboard", root, {0, 0.5f, 0.97f}, {0.95f, 0.6f, 0.06f}, wood);
    GameObject* mattress =
        Part(engine::PrimitiveType::Box, "Mattress", root, {0, 0.36f, -0.02f}, {0.86f, 0.16f, 1.9f}, Color(0.83f, 0.8f, 0.72f, 1));
    mattress->SetLayer(Interactable::Layer);
    mattress->AddComponent<engine::BoxCollider>();
    auto* outline = mattress->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    Part(engine::PrimitiveType::Box, "Pillow", root, {0, 0.49f, 0.72f}, {0.6f, 0.1f, 0.32f}, Color(0.93f, 0.92f, 0.88f, 1));
    Part(engine::PrimitiveType::Box, "Blanket", root, {0, 0.46f, -0.45f}, {0.9f, 0.06f, 1.05f}, Color(0.55f, 0.16f, 0.14f, 1));
    auto* bed = root->AddComponent<Bed>();
    bed->SetOutline(outline);
    const std::string settings = ctx.String("settings", "BedSettingsSO");
    bed->SetBedConfig(BedSettingsSO::Load(settings), settings);
    return root;
}

// The scene's sleep flow.
GameObject* BuildSleepHandler(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<SleepHandler>();
    return go;
}

// The sleep screen: a dark card over the dimmed view with the header, how long the sleep takes, a
// shelter's condition and the three buttons side by side. Above the HUD, below the time-skip card.
GameObject* BuildSleepUI(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), 55);
    GameObject* root = canvas->gameObject();
    GameObject* window = engine::CreateWidget(world, "Window", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    window->GetComponent<engine::RectTransform>()->StretchToParent();
    window->AddComponent<engine::Image>()->SetColor(Color(0, 0, 0, 0.55f));
    auto* group = window->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);

    GameObject* card = engine::CreateWidget(world, "Panel", window, {0.5f, 0.5f}, {0, 0}, {700, 330});
    auto* cardImage = card->AddComponent<engine::Image>();
    cardImage->SetColor(Color(0.08f, 0.1f, 0.13f, 0.94f));
    cardImage->SetSprite("rounded");
    const Color ink(0.92f, 0.94f, 0.97f, 1.0f);
    SleepUI::Parts parts;
    parts.header = engine::CreateLabel(world, "Header", card, {0.5f, 1.0f}, {0, -46}, {640, 50}, 34, ink);
    parts.recovery = engine::CreateLabel(world, "Recovery", card, {0.5f, 1.0f}, {0, -112}, {640, 36}, 24, ink);
    parts.shelterCondition =
        engine::CreateLabel(world, "ShelterCondition", card, {0.5f, 1.0f}, {0, -152}, {640, 30}, 20, Color(0.8f, 0.84f, 0.9f, 1));
    struct Spec {
        const char* name;
        float x;
        Color tint;
        engine::Button** button;
        engine::Text** label;
    };
    const Spec buttons[] = {
        {"SleepButton", -220, Color(0.2f, 0.5f, 0.32f, 1), &parts.sleep, &parts.sleepText},
        {"SleepRVButton", 0, Color(0.75f, 0.55f, 0.18f, 1), &parts.sleepRV, &parts.sleepRVText},
        {"CancelButton", 220, Color(0.36f, 0.38f, 0.42f, 1), &parts.cancel, &parts.cancelText},
    };
    for (const Spec& spec : buttons) {
        GameObject* b = engine::CreateWidget(world, spec.name, card, {0.5f, 0.0f}, {spec.x, 70}, {200, 70});
        auto* image = b->AddComponent<engine::Image>();
        image->SetSprite("rounded");
        image->SetColor(spec.tint);
        image->SetRaycastTarget(true);
        *spec.button = b->AddComponent<engine::Button>();
        *spec.label = engine::CreateLabel(world, "Text", b, {0.5f, 0.5f}, {0, 0}, {190, 60}, 22, Color::white());
    }
    // The rewarded sleep's advert mark on its corner, as on the other rewarded buttons.
    GameObject* mark = engine::CreateWidget(world, "RVMark", parts.sleepRV->gameObject(), {1.0f, 1.0f}, {-6, -6}, {32, 32});
    auto* disc = mark->AddComponent<engine::Image>();
    disc->SetSprite("circle");
    disc->SetColor(Color(1.0f, 0.82f, 0.3f, 1.0f));
    disc->SetRaycastTarget(false);
    auto* glyph = engine::CreateWidget(world, "Icon", mark, {0.5f, 0.5f}, {1, 0}, {16, 16})->AddComponent<engine::Image>();
    glyph->SetSprite("icon:\u25b6");
    glyph->SetColor(Color(0.1f, 0.1f, 0.12f, 1.0f));
    glyph->SetRaycastTarget(false);
    RewardedAdIconView::AddTo(glyph);
    // Escape leaves the sleep screen without sleeping, as on every other window of the game.
    parts.cancel->SetShortcutKey("escape");
    auto* view = window->AddComponent<SleepUI>();
    view->SetCanvasGroup(group);
    view->SetParts(parts);
    return root;
}

// A lean-to of poles and branches over a bed of boughs, 2.2 m wide and 2.4 m deep, open to local
// -Z: three models from sound to sagging and the wreck of fallen poles, hidden until it breaks
// down. The boughs are what the player's view finds. values: "settings" (the wear table in
// content/settings, "ShelterSettingsSO"), "bed" (the bonus table, "BedSettingsSO").
GameObject* BuildShelter(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    const Color pole(0.4f, 0.3f, 0.2f, 1);
    const Color needles(0.2f, 0.33f, 0.22f, 1);
    const Color dry(0.42f, 0.38f, 0.24f, 1);
    Shelter::Parts parts;
    // The bed's place comes first and carries the whole lean-to: a built shelter keeps the yaw its
    // builder gave it, and the save keeps that yaw as the bed's.
    GameObject* bedPlace = GameObject::Create("BedPlace", ctx.world());
    bedPlace->transform()->SetParent(root->transform(), false);
    GameObject* boughs = Part(engine::PrimitiveType::Box, "Boughs", bedPlace, {0, 0.08f, 0.1f}, {0.9f, 0.16f, 2.0f}, needles);
    boughs->SetLayer(Interactable::Layer);
    auto* collider = boughs->AddComponent<engine::BoxCollider>();
    parts.localBed = bedPlace->transform();
    parts.collider = collider;
    // Each stage leans the roof lower and thins it, the last one with a gap in its cover.
    const float tilts[3] = {52.0f, 60.0f, 68.0f};
    const Color covers[3] = {needles, Color(0.3f, 0.36f, 0.24f, 1), dry};
    for (int stage = 0; stage < 3; ++stage) {
        GameObject* model = GameObject::Create("Model" + std::to_string(stage), ctx.world());
        model->transform()->SetParent(bedPlace->transform(), false);
        GameObject* ridge = Part(engine::PrimitiveType::Cylinder, "Ridge", model, {0, 1.55f - 0.15f * stage, -0.9f},
                                 {0.1f, 1.15f, 0.1f}, pole);
        ridge->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 0, 90));
        for (float x : {-1.0f, 1.0f})
            Part(engine::PrimitiveType::Cylinder, "Post", model, {x, 0.78f - 0.07f * stage, -0.9f},
                 {0.09f, 0.8f - 0.07f * stage, 0.09f}, pole);
        const int panels = stage == 2 ? 2 : 3;
        for (int i = 0; i < panels; ++i) {
            GameObject* cover = Part(engine::PrimitiveType::Box, "Cover", model,
                                     {-0.75f + 0.75f * static_cast<float>(i * (stage == 2 ? 2 : 1)), 0.85f - 0.05f * stage, 0.1f},
                                     {0.72f, 0.06f, 2.3f}, covers[stage]);
            cover->transform()->SetLocalRotation(engine::Quaternion::Euler(tilts[stage] - 90.0f, 0, 0));
        }
        model->SetActive(stage == 0);
        parts.models.push_back(model);
    }
    GameObject* wreck = GameObject::Create("Wreck", ctx.world());
    wreck->transform()->SetParent(bedPlace->transform(), false);
    for (int i = 0; i < 4; ++i) {
        GameObject* fallen = Part(engine::PrimitiveType::Cylinder, "Pole", wreck,
                                  {-0.9f + 0.6f * static_cast<float>(i), 0.06f, -0.2f + 0.25f * static_cast<float>(i % 2)},
                                  {0.09f, 1.1f, 0.09f}, pole);
        fallen->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 15.0f * static_cast<float>(i) - 20.0f, 0));
    }
    Part(engine::PrimitiveType::Box, "Heap", wreck, {0, 0.1f, 0.3f}, {1.6f, 0.2f, 1.4f}, dry);
    wreck->SetActive(false);
    parts.wreck = wreck;

    auto* shelter = root->AddComponent<Shelter>();
    shelter->SetParts(parts);
    const std::string settings = ctx.String("settings", "ShelterSettingsSO");
    shelter->SetSettings(ShelterSettingsSO::Load(settings), settings);
    const std::string bedSettings = ctx.String("bed", "BedSettingsSO");
    shelter->SetBedConfig(BedSettingsSO::Load(bedSettings), bedSettings);
    auto* outline = boughs->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    shelter->SetOutline(outline);
    // The warmth a fire beside it lends the shelter.
    GameObject* warmth = GameObject::Create("Warmth", ctx.world());
    warmth->transform()->SetParent(bedPlace->transform(), false);
    warmth->AddComponent<ShelterBonfiresHandler>();
    // Standing pieces of other shelters and fires are no news to it: a crowd of shelters saved
    // at one spot would otherwise test every piece of every other one each step.
    TriggerBox(warmth, {2.6f, 2.0f, 2.8f})->SetBodiesOnly(true);
    return root;
}

// The scene's shelters. values: "template" (the prefab a saved shelter is made from, "Shelter").
GameObject* BuildSheltersHandler(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<SheltersHandler>()->SetTemplate(ctx.String("template", "Shelter"));
    return go;
}

// What scene dumps show of a fire: its burn time, and whether its flames, light, bar and crackle
// are on.
engine::Json FireComponentState(const engine::Component& component) {
    if (const auto* fire = dynamic_cast<const Bonfire*>(&component))
        return engine::Json::Object({{"health", fire->Health()},
                                     {"maxHealth", fire->MaxHealth()},
                                     {"alive", fire->IsAlive()},
                                     {"id", fire->SceneId()}});
    if (const auto* view = dynamic_cast<const BonfireView*>(&component)) return view->DescribeState();
    if (const auto* sound = dynamic_cast<const BonfireSound*>(&component))
        return engine::Json::Object({{"crackling", sound->IsCrackling()}});
    if (const auto* blizzard = dynamic_cast<const BlizzardController*>(&component))
        return engine::Json::Object({{"active", blizzard->IsActive()},
                                     {"intensity", blizzard->GetCurrentIntensity()},
                                     {"temperaturePenalty", blizzard->CurrentTemperaturePenalty()},
                                     {"reachesPlayer", blizzard->IsGameplayEffectActiveForPlayer()},
                                     {"snowShown", blizzard->IsVisualShown()},
                                     {"windVolume", blizzard->WindVolume()},
                                     {"fog", engine::RenderSettings::fog()},
                                     {"fogEnd", engine::RenderSettings::fogEndDistance()}});
    if (const auto* outside = dynamic_cast<const ExternalTemperatureManager*>(&component))
        return engine::Json::Object({{"temperature", outside->CurrentTemperature()}});
    if (const auto* shelter = dynamic_cast<const Shelter*>(&component))
        return engine::Json::Object({{"condition", shelter->Condition()},
                                     {"model", shelter->ShownModel()},
                                     {"broken", shelter->IsBroken()}});
    if (const auto* decoration = dynamic_cast<const DecorationObject*>(&component))
        return engine::Json::Object({{"active", decoration->IsActive()},
                                     {"stopped", decoration->IsActivityStopped()}});
    if (const auto* lamp = dynamic_cast<const Lamp*>(&component))
        return engine::Json::Object({{"flickering", lamp->LampAnimator() && lamp->LampAnimator()->enabled()},
                                     {"destroyed", lamp->IsDestroyed()}});
    if (const auto* tube = dynamic_cast<const DestructibleFluorescentLamp*>(&component))
        return engine::Json::Object({{"saveId", tube->SaveId()}, {"destroyed", tube->IsDestroyed()}});
    return engine::Json();
}

// A clip in content/audio by its file, or none for an empty name.
std::shared_ptr<engine::AudioClip> ContentClip(const std::string& file) {
    return file.empty() ? nullptr : engine::AudioClip::LoadContent(file);
}

// An interior lamp: a shade hanging from its cord with a warm bulb and its light. values: "color"
// ("#FFC98A"), "intensity" (0.9), "range" (5 m), "blinked" (it flickers, true), "blinkMin" and
// "blinkMax" (s between flickers, 6 and 16), "sound" ("audio/lamp_buzz.wav").
GameObject* BuildLamp(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    const Color metal(0.22f, 0.24f, 0.22f, 1);
    Part(engine::PrimitiveType::Cylinder, "Cord", root, {0, 0.2f, 0}, {0.015f, 0.2f, 0.015f}, Color(0.1f, 0.1f, 0.1f, 1));
    Part(engine::PrimitiveType::Cylinder, "Shade", root, {0, 0.0f, 0}, {0.32f, 0.05f, 0.32f}, metal);
    const Color glow = ctx.Colour("color", Color(1.0f, 0.79f, 0.54f, 1));
    GameObject* bulb = Part(engine::PrimitiveType::Sphere, "Bulb", root, {0, -0.07f, 0}, {0.1f, 0.1f, 0.1f}, glow, glow);
    auto* light = bulb->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(glow);
    light->SetIntensity(ctx.Float("intensity", 0.9f));
    light->SetRange(ctx.Float("range", 5.0f));
    auto* animator = root->AddComponent<engine::Animator>();
    std::string error;
    if (auto controller = engine::AnimatorController::Load(ctx.String("controller", "LampBlink"), &error))
        animator->SetController(controller);
    else
        engine::Log::Warning("[Lamp] " + ctx.name() + ": " + error);
    // Dark between flickers: the animator runs only while one plays.
    animator->SetEnabled(false);
    auto* source = root->AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    source->SetMaxDistance(8.0f);
    source->SetVolume(0.5f);
    auto* lamp = root->AddComponent<Lamp>();
    lamp->SetBlinked(ctx.Bool("blinked", true));
    lamp->SetAnimator(animator);
    lamp->SetBlinkTimeRange({ctx.Float("blinkMin", 6.0f), ctx.Float("blinkMax", 16.0f)});
    lamp->SetAudio(source, ContentClip(ctx.String("sound", "audio/lamp_buzz.wav")));
    return root;
}

// A fluorescent tube under the ceiling, humming, that a shot breaks for good. values: "saveId"
// (the slot's record of it, required), "intensity" (0.8), "range" (4 m), "blinked" (false).
GameObject* BuildFluorescentLamp(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    Part(engine::PrimitiveType::Box, "Housing", root, {0, 0.03f, 0}, {1.25f, 0.04f, 0.14f}, Color(0.75f, 0.76f, 0.74f, 1));
    const Color cold(0.86f, 0.95f, 1.0f, 1);
    GameObject* tube = Part(engine::PrimitiveType::Box, "Tube", root, {0, -0.02f, 0}, {1.2f, 0.05f, 0.05f}, cold, cold);
    tube->SetLayer(Interactable::Layer);
    auto* collider = tube->GetComponent<engine::Collider>();
    if (!collider) collider = tube->AddComponent<engine::BoxCollider>();
    GameObject* glow = GameObject::Create("Light", ctx.world());
    glow->transform()->SetParent(root->transform(), false);
    glow->transform()->SetLocalPosition({0, -0.15f, 0});
    auto* light = glow->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(cold);
    light->SetIntensity(ctx.Float("intensity", 0.8f));
    light->SetRange(ctx.Float("range", 4.0f));
    GameObject* shards = GameObject::Create("Shards", ctx.world());
    shards->transform()->SetParent(root->transform(), false);
    auto* burst = shards->AddComponent<engine::ParticleSystem>();
    burst->main().SetPlayOnAwake(false);
    burst->main().SetLoop(false);
    burst->main().SetDuration(0.3f);
    burst->main().SetStartLifetime(0.9f);
    burst->main().SetStartSpeed(2.5f);
    burst->main().SetStartSize(0.03f);
    burst->main().SetStartColor(Color(0.9f, 0.97f, 1.0f, 1));
    burst->main().SetGravityModifier(1.0f);
    burst->emission().SetRateOverTime(120.0f);
    auto* hum = root->AddComponent<engine::AudioSource>();
    hum->SetClip(ContentClip("audio/lamp_hum.ogg"));
    hum->SetLoop(true);
    hum->SetPlayOnAwake(false);
    hum->SetSpatialBlend(1.0f);
    hum->SetMaxDistance(6.0f);
    hum->SetVolume(0.35f);
    auto* lamp = root->AddComponent<DestructibleFluorescentLamp>();
    lamp->SetSaveId(ctx.String("saveId"));
    lamp->SetHitCollider(collider);
    lamp->SetHum(hum);
    lamp->SetDestroyEffects(burst, ContentClip("audio/glass_break.wav"));
    if (ctx.Bool("blinked", false)) {
        auto* blink = root->AddComponent<Lamp>();
        blink->SetBlinked(true);
    }
    return root;
}

// The scene's nature sound: the looping bed and four positional sources. values: "clip" (the bed,
// "audio/wind_loop.ogg"), "volume" (the bed's, 0.45), "debug" (false), "configs": [{"name",
// "sounds": [files], "minDelay" (s, 20), "chance" (0.1), "volume" (1), "startHour" (0),
// "endHour" (24), "minDistance" (5), "maxDistance" (20), "minHeight" (5), "maxHeight" (5)}].
GameObject* BuildAmbientNatureSound(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    auto* bed = root->AddComponent<engine::AudioSource>();
    bed->SetClip(ContentClip(ctx.String("clip", "audio/wind_loop.ogg")));
    bed->SetLoop(true);
    bed->SetPlayOnAwake(false);
    bed->SetVolume(ctx.Float("volume", 0.45f));
    std::vector<engine::AudioSource*> pool;
    for (int i = 0; i < AmbientNatureSoundHandler::SpatialEmitterPoolSize; ++i) {
        GameObject* emitter = GameObject::Create("Emitter" + std::to_string(i + 1), ctx.world());
        emitter->transform()->SetParent(root->transform(), false);
        auto* source = emitter->AddComponent<engine::AudioSource>();
        source->SetPlayOnAwake(false);
        source->SetSpatialBlend(1.0f);
        source->SetMinDistance(4.0f);
        source->SetMaxDistance(60.0f);
        pool.push_back(source);
    }
    std::vector<AmbientSoundConfig> configs;
    if (const engine::Json* list = ctx.Find("configs"); list && list->IsArray()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            const engine::Json& entry = (*list)[i];
            if (!entry.IsObject()) continue;
            engine::PrefabContext read(ctx.world(), ctx.name(), entry, nullptr);
            AmbientSoundConfig config;
            config.Name = read.String("name", "config " + std::to_string(i));
            if (const engine::Json* sounds = entry.Find("sounds"); sounds && sounds->IsArray())
                for (std::size_t k = 0; k < sounds->size(); ++k)
                    if ((*sounds)[k].IsString()) config.Sounds.push_back(ContentClip((*sounds)[k].AsString()));
            config.MinDelaySeconds = read.Float("minDelay", config.MinDelaySeconds);
            config.SoundChance = read.Float("chance", config.SoundChance);
            config.Volume = read.Float("volume", config.Volume);
            config.StartHour = read.Int("startHour", config.StartHour);
            config.EndHour = read.Int("endHour", config.EndHour);
            config.MinSpawnDistance = read.Float("minDistance", config.MinSpawnDistance);
            config.MaxSpawnDistance = read.Float("maxDistance", config.MaxSpawnDistance);
            config.MinHeightOffset = read.Float("minHeight", config.MinHeightOffset);
            config.MaxHeightOffset = read.Float("maxHeight", config.MaxHeightOffset);
            configs.push_back(std::move(config));
        }
    }
    auto* handler = root->AddComponent<AmbientNatureSoundHandler>();
    handler->SetBackgroundSource(bed);
    handler->SetSpatialEmitterPool(pool);
    handler->SetConfigs(std::move(configs));
    handler->SetDebugLogging(ctx.Bool("debug", false));
    return root;
}

// A looping sound heard only within game hours. values: "clip" (required), "volume" (0.5),
// "startHour" (0), "endHour" (24).
GameObject* BuildTimedLoopAudio(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    auto* source = root->AddComponent<engine::AudioSource>();
    source->SetClip(ContentClip(ctx.String("clip")));
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    source->SetVolume(ctx.Float("volume", 0.5f));
    root->AddComponent<TimedLoopAudioSource>()->SetHours(ctx.Int("startHour", 0), ctx.Int("endHour", 24));
    return root;
}

// A weather vane: a post with an arrow that swings round to the hour's quarter at its hours, with
// a creak. values: "hours" ([8, 20]), "seconds" (the swing, 6).
GameObject* BuildWeatherVane(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    const Color iron(0.2f, 0.2f, 0.22f, 1);
    Part(engine::PrimitiveType::Cylinder, "Post", root, {0, 0.45f, 0}, {0.05f, 0.45f, 0.05f}, iron);
    // The arrow turns about its own z: the mount stands that axis upright.
    GameObject* mount = GameObject::Create("Mount", ctx.world());
    mount->transform()->SetParent(root->transform(), false);
    mount->transform()->SetLocalPosition({0, 0.95f, 0});
    mount->transform()->SetLocalEulerAngles({-90, 0, 0});
    GameObject* arrow = GameObject::Create("Arrow", ctx.world());
    arrow->transform()->SetParent(mount->transform(), false);
    const Color rust(0.55f, 0.25f, 0.12f, 1);
    Part(engine::PrimitiveType::Box, "Shaft", arrow, {0, 0, 0}, {1.1f, 0.04f, 0.04f}, iron);
    Part(engine::PrimitiveType::Box, "Tip", arrow, {0.6f, 0, 0}, {0.18f, 0.05f, 0.14f}, rust);
    Part(engine::PrimitiveType::Box, "Tail", arrow, {-0.5f, 0, 0.06f}, {0.26f, 0.02f, 0.24f}, rust);
    auto* creak = root->AddComponent<engine::AudioSource>();
    creak->SetClip(ContentClip("audio/vane_creak.wav"));
    creak->SetPlayOnAwake(false);
    creak->SetSpatialBlend(1.0f);
    creak->SetMaxDistance(25.0f);
    auto* decoration = root->AddComponent<DecorationObject>();
    std::vector<int> hours;
    if (const engine::Json* list = ctx.Find("hours"); list && list->IsArray()) {
        for (std::size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].IsNumber()) hours.push_back(static_cast<int>((*list)[i].AsInt()));
    } else {
        hours = {8, 20};
    }
    decoration->SetActivateHours(hours);
    decoration->SetActivateTime(ctx.Float("seconds", 6.0f));
    decoration->SetWhatToRotate(arrow->transform());
    decoration->SetSource(creak);
    return root;
}

// A column of smoke over a story container, out once the player walks into it. values: "size"
// (the trigger, m, 3 x 3 x 3).
GameObject* BuildContainerSmoke(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    GameObject* smoke = GameObject::Create("Smoke", ctx.world());
    smoke->transform()->SetParent(root->transform(), false);
    auto* fx = smoke->AddComponent<engine::ParticleSystem>();
    fx->main().SetLoop(true);
    fx->main().SetStartLifetime(6.0f);
    fx->main().SetStartSpeed(1.2f);
    fx->main().SetStartSize(1.4f);
    fx->main().SetStartColor(Color(0.42f, 0.42f, 0.44f, 0.55f));
    fx->main().SetGravityModifier(-0.05f);
    fx->emission().SetRateOverTime(8.0f);
    TriggerBox(root, ctx.Vec3("size", {3, 3, 3}));
    root->AddComponent<ContainerSmoke>()->SetFx(smoke);
    return root;
}

}  // namespace

void RegisterWorldPrefabs() {
    engine::DebugHooks::AddComponentState(&FireComponentState);
    engine::PrefabRegistry::Register("ExternalTemperatureManager", BuildExternalTemperatureManager);
    engine::PrefabRegistry::Register("Bonfire", BuildBonfire);
    engine::PrefabRegistry::Register("BonfiresHandler", BuildBonfiresHandler);
    engine::PrefabRegistry::Register("Workbench", BuildWorkbench);
    engine::PrefabRegistry::Register("TemperatureZone", BuildTemperatureZone);
    engine::PrefabRegistry::Register("WeightArea", BuildWeightArea);
    engine::PrefabRegistry::Register("Lamp", BuildLamp);
    engine::PrefabRegistry::Register("FluorescentLamp", BuildFluorescentLamp);
    engine::PrefabRegistry::Register("AmbientNatureSound", BuildAmbientNatureSound);
    engine::PrefabRegistry::Register("TimedLoopAudio", BuildTimedLoopAudio);
    engine::PrefabRegistry::Register("WeatherVane", BuildWeatherVane);
    engine::PrefabRegistry::Register("ContainerSmoke", BuildContainerSmoke);
    engine::PrefabRegistry::Register("TimeSkipUI", BuildTimeSkipUI);
    engine::PrefabRegistry::Register("Bed", BuildBed);
    engine::PrefabRegistry::Register("BlizzardController", BuildBlizzardController);
    engine::PrefabRegistry::Register("SnowFX", BuildSnowFX);
    engine::PrefabRegistry::Register("SleepHandler", BuildSleepHandler);
    engine::PrefabRegistry::Register("SleepUI", BuildSleepUI);
    engine::PrefabRegistry::Register("Shelter", BuildShelter);
    engine::PrefabRegistry::Register("SheltersHandler", BuildSheltersHandler);
}
