#include "game/world/WorldPrefabs.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/world/Bonfire.h"
#include "game/world/BonfireWarmZone.h"
#include "game/world/ExternalTemperatureManager.h"
#include "game/world/TemperatureZone.h"
#include "game/world/TimeSkipUI.h"
#include "game/world/Workbench.h"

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
void TriggerBox(GameObject* go, Vector3 size) {
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    box->SetCenter({0, size.y * 0.5f, 0});
    box->SetIsTrigger(true);
}

// values: "temperature" (degrees Celsius, -10).
GameObject* BuildExternalTemperatureManager(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<ExternalTemperatureManager>()->SetCurrentTemperature(ctx.Float("temperature", -10.0f));
    return go;
}

// A campfire: a ring of stones and crossed logs (which the player's view hits), a flame that
// glows, a warm light and the warm zone's trigger as the child "WarmZone". values: "type"
// ("Bonfire", "Furnace", "Fireplace"), "maxHealth" and "health" (burn minutes, 480 and the
// maximum), "temperature" (degrees at the heart, 20), "innerRadius" and "outerRadius" (m, 1.5
// and 4; the trigger is the outer sphere).
GameObject* BuildBonfire(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    auto* fire = root->AddComponent<Bonfire>();
    fire->SetBonfireType(engine::EnumFromName<BonfireTypes>(ctx.String("type", "Bonfire")).value_or(BonfireTypes::Bonfire));
    const float maxHealth = ctx.Float("maxHealth", 480.0f);
    fire->SetMaxHealth(maxHealth);
    fire->SetHealth(ctx.Float("health", maxHealth));
    root->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.5f, 1.2f});
    root->GetComponent<engine::BoxCollider>()->SetCenter({0, 0.25f, 0});

    const Color stone(0.42f, 0.44f, 0.47f, 1);
    for (int i = 0; i < 6; ++i) {
        const float angle = static_cast<float>(i) * 1.0472f;
        Part(engine::PrimitiveType::Sphere, "Stone", root, {0.55f * std::cos(angle), 0.08f, 0.55f * std::sin(angle)},
             {0.25f, 0.16f, 0.25f}, stone);
    }
    const Color wood(0.36f, 0.24f, 0.15f, 1);
    GameObject* log1 = Part(engine::PrimitiveType::Cylinder, "Log", root, {0, 0.12f, 0}, {0.14f, 0.45f, 0.14f}, wood);
    log1->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 30, 90));
    GameObject* log2 = Part(engine::PrimitiveType::Cylinder, "Log", root, {0, 0.12f, 0}, {0.14f, 0.45f, 0.14f}, wood);
    log2->transform()->SetLocalRotation(engine::Quaternion::Euler(0, -30, 90));
    Part(engine::PrimitiveType::Cone, "Flame", root, {0, 0.45f, 0}, {0.45f, 0.6f, 0.45f}, Color(1.0f, 0.55f, 0.15f, 1),
         Color(1.0f, 0.45f, 0.1f, 1));

    GameObject* light = GameObject::Create("Light", ctx.world());
    light->transform()->SetParent(root->transform(), false);
    light->transform()->SetLocalPosition({0, 0.9f, 0});
    auto* glow = light->AddComponent<engine::Light>();
    glow->SetType(engine::LightType::Point);
    glow->SetColor(Color(1.0f, 0.62f, 0.3f, 1));
    glow->SetIntensity(1.6f);
    glow->SetRange(ctx.Float("outerRadius", 4.0f) + 2.0f);

    GameObject* zoneObject = GameObject::Create("WarmZone", ctx.world());
    zoneObject->transform()->SetParent(root->transform(), false);
    auto* zone = zoneObject->AddComponent<BonfireWarmZone>();
    zone->SetBonfire(fire);
    zone->SetWarmth(ctx.Float("temperature", 20.0f), ctx.Float("innerRadius", 1.5f), ctx.Float("outerRadius", 4.0f));
    auto* sphere = zoneObject->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(ctx.Float("outerRadius", 4.0f));
    sphere->SetIsTrigger(true);
    return root;
}

// A work table with the trigger around it where its recipes are at hand. values: "level" (1),
// "reach" {x, y, z} (size of the trigger in metres, 3 x 2 x 3).
GameObject* BuildWorkbench(engine::PrefabContext& ctx) {
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    root->AddComponent<Workbench>()->SetWorkbenchLevel(ctx.Int("level", 1));
    const Color wood(0.5f, 0.36f, 0.22f, 1);
    GameObject* top = Part(engine::PrimitiveType::Box, "Top", root, {0, 0.85f, 0}, {1.6f, 0.1f, 0.8f}, wood);
    top->AddComponent<engine::BoxCollider>();
    for (float x : {-0.7f, 0.7f})
        for (float z : {-0.32f, 0.32f})
            Part(engine::PrimitiveType::Box, "Leg", root, {x, 0.4f, z}, {0.1f, 0.8f, 0.1f}, wood);
    TriggerBox(root, ctx.Vec3("reach", {3, 2, 3}));
    return root;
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

    root->AddComponent<TimeSkipUI>()->SetViews(window, header, description, bar);
    return root;
}

}  // namespace

void RegisterWorldPrefabs() {
    engine::PrefabRegistry::Register("ExternalTemperatureManager", BuildExternalTemperatureManager);
    engine::PrefabRegistry::Register("Bonfire", BuildBonfire);
    engine::PrefabRegistry::Register("Workbench", BuildWorkbench);
    engine::PrefabRegistry::Register("TemperatureZone", BuildTemperatureZone);
    engine::PrefabRegistry::Register("TimeSkipUI", BuildTimeSkipUI);
}
