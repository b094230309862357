// The scene objects of the padlock and the battery box, built from primitives like the rest of the
// station. Each root carries its game and the collider the player's view focuses (layer 12); the
// close-up camera is a virtual camera above the player's in priority, so the rig takes the view for
// as long as the game is open.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/ItemsContent.h"
#include "game/minigames/BatteryMiniGame.h"
#include "game/minigames/LockpickingMiniGame.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/MiniGamePrefabs.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent, Vector3 at, Vector3 scale,
                  Color colour, Vector3 euler = {}) {
    GameObject* go = engine::CreatePrimitive(type, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(colour, name));
    return go;
}

GameObject* Box(const std::string& name, GameObject* parent, Vector3 at, Vector3 scale, Color colour) {
    return Shape(engine::PrimitiveType::Box, name, parent, at, scale, colour);
}

// The station's sheet metal on a small part: one copy of the texture every `repeat` metres.
GameObject* Metal(GameObject* shape, float repeat) {
    auto* renderer = shape->GetComponent<engine::MeshRenderer>();
    if (auto texture = engine::Texture::Find("metal"); texture && renderer) {
        renderer->sharedMaterial()->SetMainTexture(std::move(texture));
        renderer->sharedMaterial()->SetFloat(engine::Material::kMainTexRepeat, repeat);
    }
    return shape;
}

// A short spray of sparks, played when asked: where a battery seats, and over the box once it is
// full. Small and quick, as at a close-up a metre away.
engine::ParticleSystem* Sparks(const std::string& name, GameObject* parent, Vector3 at, float size, int count) {
    GameObject* go = MiniGameEmpty(name, parent, at);
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(false);
    main.SetPlayOnAwake(false);
    main.SetDuration(0.12f);
    main.SetStartLifetime(0.35f);
    main.SetStartSpeed(0.6f);
    main.SetStartSize(size);
    main.SetStartColor(Color(1.0f, 0.85f, 0.4f, 1));
    main.SetGravityModifier(0.6f);
    main.SetMaxParticles(count);
    fx->emission().SetRateOverTime(static_cast<float>(count) / 0.12f);
    fx->shape().SetAngle(60.0f);
    fx->shape().SetRadius(0.01f);
    return fx;
}

engine::BoxCollider* FocusCollider(GameObject* root, Vector3 size) {
    root->SetLayer(MiniGameLayer);
    auto* collider = root->AddComponent<engine::BoxCollider>();
    // Solid: the player's view rays pass through triggers.
    collider->SetSize(size);
    collider->SetEnabled(false);
    return collider;
}

// The padlock on the radio room's door. The root is the lock on the jamb, facing +X (the corridor);
// its "Padlock" child is turned so the pins' Z axis looks at the close-up. values: "zones" (the
// levels' target angles, degrees), "continueOnLess", "items", "thought", "hinge" (the door's hinge
// from the root, m), "doorSize" (m), "doorOpenedAngle" (the hinge's local Euler angles when open).
GameObject* BuildPadlock(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const Color metal(0.42f, 0.44f, 0.47f, 1), brass(0.78f, 0.62f, 0.28f, 1), wood(0.5f, 0.36f, 0.22f, 1);

    GameObject* hinge = MiniGameEmpty("Door", root, ctx.Vec3("hinge", {-0.12f, -1.1f, -0.88f}));
    const Vector3 doorSize = ctx.Vec3("doorSize", {0.06f, 2.1f, 1.0f});
    GameObject* leaf = Box("Leaf", hinge, {0, doorSize.y * 0.5f, doorSize.z * 0.5f}, doorSize, wood);
    leaf->AddComponent<engine::BoxCollider>();

    GameObject* lock = MiniGameEmpty("Padlock", root, {0, 0, 0}, {0, 90, 0});
    Metal(Box("Body", lock, {0, 0, 0}, {0.09f, 0.1f, 0.035f}, metal), 0.1f);
    Metal(Shape(engine::PrimitiveType::Cylinder, "Shackle", lock, {0, 0.07f, 0}, {0.06f, 0.03f, 0.014f}, metal), 0.1f);
    Metal(Box("Hasp", root, {-0.01f, 0, -0.06f}, {0.02f, 0.06f, 0.1f}, metal), 0.1f);

    std::vector<float> zoneAngles;
    if (const engine::Json* zones = ctx.Find("zones"); zones && zones->IsArray())
        for (const engine::Json& z : zones->Elements())
            if (z.IsNumber()) zoneAngles.push_back(static_cast<float>(z.AsDouble()));
    LockpickingMiniGame::LockParts parts;
    const int levels = static_cast<int>(zoneAngles.size());
    for (int i = 0; i < levels; ++i) {
        const float x = (static_cast<float>(i) - (levels - 1) * 0.5f) * 0.026f;
        GameObject* pin = MiniGameEmpty("Pin" + std::to_string(i), lock, {x, -0.012f, 0.019f});
        Box("Tumbler", pin, {0, 0.009f, 0}, {0.007f, 0.022f, 0.004f}, brass);
        parts.holes.push_back(pin->transform());
        GameObject* zone = MiniGameEmpty("Zone" + std::to_string(i), lock, {x, -0.012f, 0.0215f},
                                 {0, 0, zoneAngles[static_cast<std::size_t>(i)]});
        Box("Mark", zone, {0, 0.017f, 0}, {0.004f, 0.012f, 0.001f}, Color(0.3f, 0.95f, 0.45f, 1));
        zone->SetActive(false);
        parts.holeZones.push_back(zone->transform());
        parts.knifePoints.push_back(MiniGameEmpty("KnifePoint" + std::to_string(i), lock, {x, -0.012f, 0.03f})->transform());
    }
    GameObject* knife = MiniGameEmpty("Knife", lock, {0, -0.012f, 0.06f});
    Box("Blade", knife, {0, -0.03f, 0}, {0.005f, 0.06f, 0.0015f}, Color(0.82f, 0.84f, 0.86f, 1));
    Box("Handle", knife, {0, -0.08f, 0}, {0.012f, 0.045f, 0.008f}, Color(0.25f, 0.16f, 0.1f, 1));
    knife->SetActive(false);
    parts.knife = knife;
    parts.lockedDoor = hinge->transform();
    parts.audioSource = root->AddComponent<engine::AudioSource>();
    parts.startPicking = engine::AudioClip::LoadContent("audio/lock_pick.wav");
    parts.wrongSound = engine::AudioClip::LoadContent("audio/lock_wrong.wav");
    parts.correctSound = engine::AudioClip::LoadContent("audio/lock_correct.wav");
    parts.finishSound = engine::AudioClip::LoadContent("audio/lock_open.wav");

    MiniGame::Parts base;
    base.camera = CloseUpCamera(root, {0.45f, 0.02f, 0}, {0, -90, 0}, 24.0f);
    base.closeUpLightAnimator = CloseUpLight(root, {0.25f, 0.2f, 0.1f}, Color(1.0f, 0.9f, 0.75f, 1), 1.5f);
    base.interactionCollider = FocusCollider(root, {0.12f, 0.25f, 0.2f});
    base.miniGameUITemplate = "LockpickingMiniGameUI";
    auto* game = root->AddComponent<LockpickingMiniGame>();
    game->SetType(MiniGameTypes::Lockpick);
    game->SetParts(base);
    game->SetLockParts(parts);
    game->SetContinueOnLess(ctx.Bool("continueOnLess", true));
    game->SetDoorOpenedAngle(ctx.Vec3("doorOpenedAngle", {0, -90, 0}));
    game->SetItemsToCheck(ctx.Has("items"), ReadItemNeeds(ctx));
    game->SetThoughtNotReadyCode(ctx.String("thought"));
    return root;
}

// The battery box on a wall, facing +Z. values: "items", "thought", "distanceToApply" (squared
// metres), "dial" (the radio's dial from the root, m), "slots" (how many, 4).
GameObject* BuildBatteryBox(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const Color grey(0.46f, 0.48f, 0.5f, 1), dark(0.08f, 0.09f, 0.1f, 1);
    Box("Cabinet", root, {0, 0, 0}, {0.5f, 0.36f, 0.08f}, grey);
    const int count = ctx.Int("slots", 4);

    BatteryMiniGame::BoxParts parts;
    GameObject* panel = MiniGameEmpty("Panel", root, {0, -0.1f, 0.12f});
    Box("Tray", panel, {0, -0.035f, 0}, {0.42f, 0.015f, 0.06f}, Color(0.3f, 0.3f, 0.32f, 1));
    auto* game = root->AddComponent<BatteryMiniGame>();
    for (int i = 0; i < count; ++i) {
        const float x = (static_cast<float>(i) - (count - 1) * 0.5f) * 0.09f;
        Box("Slot" + std::to_string(i), root, {x, 0.07f, 0.041f}, {0.05f, 0.11f, 0.004f}, dark);
        parts.targetPoints.push_back(MiniGameEmpty("SlotPoint" + std::to_string(i), root, {x, 0.07f, 0.06f})->transform());
        GameObject* battery = MiniGameEmpty("Battery" + std::to_string(i), panel, {x, 0, 0});
        Shape(engine::PrimitiveType::Cylinder, "Cell", battery, {0, 0, 0}, {0.035f, 0.045f, 0.035f},
              Color(0.2f, 0.42f, 0.3f, 1));
        Shape(engine::PrimitiveType::Cylinder, "Cap", battery, {0, 0.048f, 0}, {0.015f, 0.005f, 0.015f},
              Color(0.8f, 0.8f, 0.78f, 1));
        battery->SetLayer(MiniGameLayer);
        auto* drag = battery->AddComponent<engine::BoxCollider>();
        drag->SetSize({0.06f, 0.11f, 0.06f});
        drag->SetIsTrigger(true);
        drag->SetEnabled(false);
        auto* part = battery->AddComponent<Battery>();
        part->SetParts(game, drag, Sparks("PlaceSparks", battery, {0, 0.05f, 0}, 0.006f, 12), i);
        parts.batteries.push_back(part);
    }
    // The first-time hint: a finger on the first battery and a dotted way up to its slot, gone
    // after a few seconds.
    if (count > 0) {
        const float x0 = -(count - 1) * 0.5f * 0.09f;
        GameObject* finger = MiniGameEmpty("TutorialFinger", root, {0, 0, 0});
        const Color skin(0.93f, 0.76f, 0.62f, 1), hint(0.45f, 0.95f, 0.55f, 1);
        Shape(engine::PrimitiveType::Capsule, "Finger", finger, {x0 + 0.03f, -0.16f, 0.16f}, {0.016f, 0.03f, 0.016f},
              skin, {0, 0, 35});
        for (int d = 0; d < 4; ++d)
            Shape(engine::PrimitiveType::Sphere, "Dot" + std::to_string(d), finger,
                  {x0, -0.06f + 0.035f * static_cast<float>(d), 0.1f}, {0.008f, 0.008f, 0.008f}, hint);
        finger->SetActive(false);
        parts.tutorialFinger = finger;
    }
    parts.finishFx = Sparks("FinishSparks", root, {0, 0.19f, 0.05f}, 0.01f, 30);
    panel->SetActive(false);
    parts.batteriesPanel = panel->transform();

    // The drag plane lies 1 m before the input camera: the camera stands 1 m before the slots.
    constexpr float fov = 30.0f;
    engine::VirtualCamera* closeUp = CloseUpCamera(root, {0, 0.02f, 1.06f}, {0, 180, 0}, fov);
    auto* input = closeUp->gameObject()->AddComponent<engine::Camera>();
    input->SetFieldOfView(fov);
    input->SetEnabled(false);
    parts.cameraToInput = input;
    parts.distanceToApply = ctx.Float("distanceToApply", 0.0025f);

    const Vector3 dial = ctx.Vec3("dial", {-0.7f, -0.22f, 0.77f});
    parts.offLight = Shape(engine::PrimitiveType::Cylinder, "DialOff", root, dial, {0.1f, 0.012f, 0.1f},
                           Color(0.16f, 0.15f, 0.12f, 1), {90, 0, 0});
    GameObject* on = MiniGameEmpty("DialOn", root, dial);
    Shape(engine::PrimitiveType::Cylinder, "Glass", on, {0, 0, 0.002f}, {0.1f, 0.012f, 0.1f},
          Color(0.35f, 0.95f, 0.45f, 1), {90, 0, 0});
    auto* glow = MiniGameEmpty("Glow", on, {0, 0, 0.1f})->AddComponent<engine::Light>();
    glow->SetType(engine::LightType::Point);
    glow->SetColor(Color(1.0f, 0.82f, 0.55f, 1));
    glow->SetIntensity(0.8f);
    glow->SetRange(1.2f);
    on->SetActive(false);
    parts.onLight = on;
    parts.placeBatterySound = engine::AudioClip::LoadContent("audio/battery_place.wav");
    GameObject* humObject = MiniGameEmpty("Hum", root, dial);
    parts.audioSource = humObject->AddComponent<engine::AudioSource>();
    parts.audioSource->SetClip(engine::AudioClip::LoadContent("audio/radio_hum.ogg"));
    parts.audioSource->SetSpatialBlend(1.0f);
    parts.audioSource->SetMaxDistance(8.0f);

    MiniGame::Parts base;
    base.camera = closeUp;
    base.closeUpLightAnimator = CloseUpLight(root, {0.2f, 0.25f, 0.5f}, Color(1.0f, 0.9f, 0.75f, 1), 1.5f);
    base.interactionCollider = FocusCollider(root, {0.5f, 0.36f, 0.14f});
    base.miniGameUITemplate = "BatteryMiniGameUI";
    game->SetType(MiniGameTypes::Battery);
    game->SetParts(base);
    game->SetBoxParts(parts);
    game->SetItemsToCheck(ctx.Has("items"), ReadItemNeeds(ctx));
    game->SetThoughtNotReadyCode(ctx.String("thought"));
    return root;
}

}  // namespace

void RegisterMiniGameScenePrefabs() {
    engine::PrefabRegistry::Register("PadlockMiniGame", BuildPadlock);
    engine::PrefabRegistry::Register("BatteryBoxMiniGame", BuildBatteryBox);
}
