#include "game/player/PlayerPrefabs.h"

#include "game/shell/Interactable.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/character/CharacterMovement.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/CameraNoise.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/construction/BuildingHandler.h"
#include "game/inventory/CollectablePrefabs.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventoryCharacter.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/construction/ConstructionPieces.h"
#include "game/construction/ConstructionVision.h"
#include "game/player/CameraShakeController.h"
#include "game/player/CollisionHandler.h"
#include "game/player/ControlSettings.h"
#include "game/player/ControlUI.h"
#include "game/player/EnergyController.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/FirstPersonCharacterLookInput.h"
#include "game/player/HealthController.h"
#include "game/player/HingeDoor.h"
#include "game/player/HungerController.h"
#include "game/player/InteractionHandler.h"
#include "game/player/MobileController.h"
#include "game/player/NeedThought.h"
#include "game/player/PlayerHandsPrefab.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerTemperature.h"
#include "game/player/RunController.h"
#include "game/player/StuckedTeleport.h"
#include "game/player/Surface.h"
#include "game/player/SurfaceHandler.h"
#include "game/player/TemperatureController.h"
#include "game/player/ThirstController.h"
#include "game/player/Vision.h"
#include "game/wildlife/MovementBarrier.h"
#include "game/wildlife/PlayerAttackHandler.h"
#include "game/wildlife/PlayerCombatActor.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/BreakHandler.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The layer only the hands camera draws.
constexpr int kHandsLayer = 9;
constexpr int kIgnoreRaycastLayer = 2;
// The player's own capsule, which the player's sight looks through; what the interaction ray
// finds; the pick-ups; the mini games.
constexpr int kPlayerLayer = 8;
constexpr int kInteractableLayer = Interactable::Layer;
constexpr int kCollectableLayer = 11;
constexpr int kMiniGameLayer = 12;

// Body and head, in metres: a 1.8 m capsule with the eyes at 1.6 m.
constexpr float kCapsuleRadius = 0.35f;
constexpr float kCapsuleHeight = 1.8f;
constexpr float kEyeHeight = 1.6f;

GameObject* Child(const std::string& name, GameObject* parent, Vector3 localPosition = {}) {
    auto* go = GameObject::Create(name, parent->world());
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

engine::Image* AddImage(GameObject* go, Color colour, const std::string& sprite = "") {
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    if (!sprite.empty()) image->SetSprite(sprite);
    return image;
}

// A stick whose touch area spans the given anchors; its background rests at `home` (from the
// area's bottom left).
engine::OnScreenJoystick* Joystick(engine::World& world, const std::string& name, GameObject* canvas,
                                   Vector2 anchorMin, Vector2 anchorMax, Vector2 home, float backgroundSize) {
    GameObject* area = engine::CreateWidget(world, name, canvas, {0, 0}, {0, 0}, {0, 0});
    auto* rt = area->GetComponent<engine::RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    AddImage(area, Color(1, 1, 1, 0));  // takes the touches, shows nothing

    GameObject* background = engine::CreateWidget(world, "Background", area, {0, 0}, home, {backgroundSize, backgroundSize});
    AddImage(background, Color(0.1f, 0.12f, 0.15f, 0.3f), "circle")->SetRaycastTarget(false);
    GameObject* handle = engine::CreateWidget(world, "Handle", background, {0.5f, 0.5f}, {0, 0},
                                              {backgroundSize * 0.45f, backgroundSize * 0.45f});
    AddImage(handle, Color(0.95f, 0.97f, 1.0f, 0.8f), "circle")->SetRaycastTarget(false);

    auto* stick = area->AddComponent<engine::OnScreenJoystick>();
    stick->SetBackground(background->GetComponent<engine::RectTransform>());
    stick->SetHandle(handle->GetComponent<engine::RectTransform>());
    return stick;
}

GameObject* RoundButton(engine::World& world, const std::string& name, GameObject* canvas, Vector2 anchor,
                        Vector2 position, float size, const std::string& iconSprite, engine::Image** icon = nullptr) {
    GameObject* go = engine::CreateWidget(world, name, canvas, anchor, position, {size, size});
    AddImage(go, Color(0.1f, 0.12f, 0.15f, 0.45f), "circle");
    go->AddComponent<engine::Button>();
    GameObject* iconObject = engine::CreateWidget(world, "Icon", go, {0.5f, 0.5f}, {0, 0}, {size * 0.45f, size * 0.45f});
    engine::Image* image = AddImage(iconObject, Color(0.95f, 0.97f, 1.0f, 0.9f), iconSprite);
    image->SetRaycastTarget(false);
    if (icon) *icon = image;
    return go;
}

struct ControlPanel {
    engine::OnScreenJoystick* moveJoystick = nullptr;
    engine::OnScreenJoystick* touchField = nullptr;
    GameObject* runButton = nullptr;
    engine::Image* runFiller = nullptr;
    engine::Image* energyFiller = nullptr;
};

engine::Image* Filler(engine::World& world, const std::string& name, GameObject* bar, Color colour,
                      engine::OriginHorizontal origin) {
    GameObject* go = engine::CreateWidget(world, name, bar, {0.5f, 0.5f}, {0, 0}, {0, 0});
    go->GetComponent<engine::RectTransform>()->StretchToParent();
    engine::Image* image = AddImage(go, colour);
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Horizontal);
    image->SetFillOrigin(static_cast<int>(origin));
    image->SetFillAmount(origin == engine::OriginHorizontal::Left ? 1.0f : 0.0f);
    image->SetRaycastTarget(false);
    return image;
}

// The control panel, a screen canvas of its own at the scene's root (a screen canvas does not
// follow a moving parent): the movement stick on the left, the look field on the right, the
// buttons over the look field. On a desktop W/A/S/D and the arrows push the movement stick and
// space presses the jump button.
ControlPanel BuildControlPanel(engine::World& world) {
    auto* canvas = engine::CreateScreenCanvas(world, "PlayerControls");
    auto* root = canvas->gameObject();
    auto* group = root->AddComponent<engine::CanvasGroup>();

    ControlPanel panel;
    panel.touchField = Joystick(world, "TouchField", root, {0.45f, 0.0f}, {1.0f, 1.0f}, {0, 0}, 150);
    panel.touchField->SetMode(engine::JoystickMode::Dynamic);
    panel.touchField->SetHideWhenReleased(true);
    panel.moveJoystick = Joystick(world, "MoveJoystick", root, {0.0f, 0.0f}, {0.4f, 0.75f}, {190, 170}, 190);
    panel.moveJoystick->SetMode(engine::JoystickMode::Floating);
    panel.moveJoystick->SetKeyBindings({{"a", "left"}, {"d", "right"}, {"s", "down"}, {"w", "up"}});

    GameObject* jump = RoundButton(world, "JumpButton", root, {1, 0}, {-120, 130}, 130, "arrow-up");
    jump->GetComponent<engine::Button>()->SetShortcutKey("space");
    engine::Image* crawlIcon = nullptr;
    GameObject* crawl = RoundButton(world, "CrawlButton", root, {1, 0}, {-265, 80}, 100, "triangle-down", &crawlIcon);
    crawl->GetComponent<engine::Button>()->SetShortcutKey("c");
    // Beside the right end of the banner strip (320 wide at the top centre), which would cover it.
    GameObject* closeBanner = RoundButton(world, "CloseBannerButton", root, {0.5f, 1}, {194, -28}, 48, "icon:✕");
    closeBanner->SetActive(false);
    // Sprinting: the button shows only while a sprint is possible; the bar above the buttons shows
    // the stamina from the left and what needs and overload take away from the right.
    panel.runButton = RoundButton(world, "RunButton", root, {1, 0}, {-120, 290}, 100, "icon:»");
    panel.runButton->GetComponent<engine::Button>()->SetShortcutKey("left shift");
    GameObject* bar = engine::CreateWidget(world, "StaminaBar", root, {1, 0}, {-190, 215}, {240, 10});
    AddImage(bar, Color(0.1f, 0.12f, 0.15f, 0.4f))->SetRaycastTarget(false);
    panel.runFiller = Filler(world, "RunFiller", bar, Color(0.95f, 0.97f, 1.0f, 0.85f), engine::OriginHorizontal::Left);
    panel.energyFiller = Filler(world, "EnergyFiller", bar, Color(0.85f, 0.35f, 0.3f, 0.8f), engine::OriginHorizontal::Right);

    auto* ui = root->AddComponent<ControlUI>();
    ui->SetPanel(group);
    ui->SetButtons(jump, crawl, closeBanner);
    ui->SetCrawlSprites(crawlIcon, "triangle-down", "triangle");
    return panel;
}

// The four needs with their content; the shared tables are read once per player.
void AddNeeds(GameObject* player, PlayerManager::Parts& parts) {
    auto activity = std::make_shared<ActivityCoefficientsSO>();
    engine::LoadSettings(*activity, "ActivityCoefficientsSO");
    auto setUp = [&](NeedController* need, NeedTypes type) {
        need->SetSettings(NeedSettings::Load(type));
        need->SetActivitySettings(activity);
    };
    auto* temperature = player->AddComponent<TemperatureController>();
    setUp(temperature, NeedTypes::Temperature);
    auto warmth = std::make_shared<TemperatureNeedSO>();
    engine::LoadSettings(*warmth, "TemperatureNeedSO");
    temperature->SetTemperatureSettings(warmth);
    temperature->SetPlayerTemperature(parts.temperature);
    auto* energy = player->AddComponent<EnergyController>();
    setUp(energy, NeedTypes::Energy);
    auto energyConfig = std::make_shared<EnergyLossByActivitiesSO>();
    engine::LoadSettings(*energyConfig, "EnergyLossByActivitiesSO");
    energy->SetEnergyConfig(energyConfig);
    auto* thirst = player->AddComponent<ThirstController>();
    setUp(thirst, NeedTypes::Thirst);
    auto* hunger = player->AddComponent<HungerController>();
    setUp(hunger, NeedTypes::Hunger);
    parts.temperatureNeed = temperature;
    parts.energyNeed = energy;
    parts.thirstNeed = thirst;
    parts.foodNeed = hunger;
    player->AddComponent<NeedThought>()->SetNeeds(temperature, energy, hunger, thirst);
}

// The camera rig: the render camera takes, every frame, the pose and lens of the virtual camera
// beside it with that camera's noise stage on top, which is where the shakes play. Apart, so the
// noise never feeds back into the pose the rig reads. values: "shakeLightDuration",
// "shakeMediumDuration", "shakeStrongDuration" (s; 0.15, 0.3, 0.6); the noise profiles are
// content/camera/noise/ShakeLight, ShakeMedium and ShakeStrong.
void AddCameraRig(engine::PrefabContext& ctx, GameObject* cameraParent, GameObject* cameraObject,
                  const engine::Camera& camera) {
    GameObject* rigObject = Child("PlayerVirtualCamera", cameraParent);
    auto* rig = rigObject->AddComponent<engine::VirtualCamera>();
    rig->lens() = {camera.fieldOfView(), camera.nearClipPlane(), camera.farClipPlane()};
    rigObject->AddComponent<engine::CameraNoise>();  // no profile of its own: still between shakes
    cameraObject->AddComponent<engine::CameraBrain>()->SetDefaultBlend(0.0f);
    using Preset = CameraShakeController::CameraShakePreset;
    auto preset = [&ctx](const char* name, const char* durationKey, float duration) {
        return Preset(engine::NoiseProfile::Load(name), ctx.Float(durationKey, duration), 1.0f, 1.0f);
    };
    auto* shake = rigObject->AddComponent<CameraShakeController>();
    shake->SetVirtualCamera(rig);
    shake->SetPresets(preset("ShakeLight", "shakeLightDuration", 0.15f),
                      preset("ShakeMedium", "shakeMediumDuration", 0.3f),
                      preset("ShakeStrong", "shakeStrongDuration", 0.6f));
}

// The step sounds of every surface, snow first: a type the table lacked would step as snow.
std::vector<SurfaceSound> StepSounds() {
    auto clips = [](const char* stem) {
        std::vector<std::shared_ptr<engine::AudioClip>> set;
        for (int i = 1; i <= 2; ++i)
            set.push_back(engine::AudioClip::LoadContent("audio/footstep_" + std::string(stem) + "_" +
                                                         std::to_string(i) + ".wav"));
        return set;
    };
    return {{SurfaceType::Snow, clips("snow")},   {SurfaceType::Ice, clips("ice")},
            {SurfaceType::Wood, clips("wood")},   {SurfaceType::Stone, clips("stone")},
            {SurfaceType::Metal, clips("metal")}, {SurfaceType::Concrete, clips("concrete")},
            {SurfaceType::Bush, clips("bush")},   {SurfaceType::Water, clips("water")}};
}

// A small trigger at the feet tells which marked ground the player stands on. It is off until its
// handler switches it on, and ray queries pass through it.
void AddSurfaceTrigger(GameObject* root) {
    GameObject* feet = Child("SurfaceTrigger", root, {0, 0.1f, 0});
    feet->SetLayer(kIgnoreRaycastLayer);
    auto* trigger = feet->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(0.3f);
    trigger->SetIsTrigger(true);
    trigger->SetEnabled(false);
    auto* handler = feet->AddComponent<SurfaceHandler>();
    handler->SetCollider(trigger);
    handler->SetDefaultSurface(SurfaceType::Snow);
    handler->SetStepSounds(StepSounds());
}

Vector2 Vec2(engine::PrefabContext& ctx, std::string_view key, Vector2 def) {
    const Vector3 v = ctx.Vec3(key, {def.x, def.y, 0});
    return {v.x, v.y};
}

// A puff of snow and splinters where a bullet struck: a short burst that falls back quickly.
engine::ParticleSystem* ImpactPuff(GameObject* parent, const std::string& name) {
    GameObject* go = Child(name, parent);
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(false);
    main.SetPlayOnAwake(false);
    main.SetDuration(0.08f);
    main.SetStartLifetime(0.35f);
    main.SetStartSize(0.06f);
    main.SetStartSpeed(1.8f);
    main.SetStartColor(Color(0.92f, 0.94f, 0.97f, 1.0f));
    fx->emission().SetRateOverTime(250.0f);
    fx->shape().SetAngle(35.0f);
    return fx;
}

// The shooting: the rig camera slides to the aiming point, the rifle narrows the rig's lens and
// switches the optic on (a zoomed view in the middle of the screen, while the scope's body fades
// out of the way). Shots hit everything but the player, the arms, pick-ups, the mini games and
// what ignores rays. values: "sniperFov" (degrees, 22), "aimMoveTime" (s, 0.2), "shotgunAngle"
// (1), "shotgunPellets" (6).
void AddShooting(engine::PrefabContext& ctx, GameObject* root, GameObject* cameraParent, GameObject* cameraObject,
                 PlayerHandsView* hands, PlayerManager* manager, CombatActor* combatActor) {
    GameObject* rig = cameraParent->transform()->Find("PlayerVirtualCamera")
                          ? cameraParent->transform()->Find("PlayerVirtualCamera")->gameObject()
                          : nullptr;
    ShootHandler::Tuning tuning;
    tuning.sniperFov = ctx.Float("sniperFov", 22.0f);
    tuning.cameraMovementTime = ctx.Float("aimMoveTime", 0.2f);
    tuning.shotgunAngle = ctx.Float("shotgunAngle", 1.0f);
    tuning.shotgunBulletCount = ctx.Int("shotgunPellets", 6);
    tuning.rayLayer = engine::LayerMask(~((1 << kIgnoreRaycastLayer) | (1 << kPlayerLayer) | (1 << kHandsLayer) |
                                          (1 << kCollectableLayer) | (1 << kMiniGameLayer)));

    GameObject* optic = Child("OpticCamera", cameraObject);
    auto* opticCamera = optic->AddComponent<engine::Camera>();
    opticCamera->SetDepth(0.5f);
    opticCamera->SetFieldOfView(tuning.sniperFov / 3.0f);
    opticCamera->SetNearClipPlane(0.05f);
    opticCamera->SetFarClipPlane(300.0f);
    opticCamera->SetRect({0.4f, 0.3f, 0.2f, 0.4f});
    opticCamera->SetCullingMask(engine::LayerMask(~((1 << kHandsLayer) | (1 << InventoryCharacter::FigureLayer))));
    opticCamera->SetEnabled(false);

    ShootHandler::Parts parts;
    parts.player = manager;
    parts.hands = hands;
    parts.camera = rig ? rig->transform() : cameraObject->transform();
    parts.aimingCameraPoint = Child("AimingCameraPoint", cameraParent, {0.0f, -0.03f, 0.15f})->transform();
    parts.cameraToChangeFov = rig ? rig->GetComponent<engine::VirtualCamera>() : nullptr;
    parts.opticCamera = opticCamera;
    if (engine::Transform* scope = root->transform()->FindDeep("Scope"))
        if (auto* renderer = scope->gameObject()->GetComponent<engine::MeshRenderer>()) parts.opticMaterial = renderer->material();
    GameObject* effects = Child("ShotImpacts", root);
    parts.fxSurfaceImpact = ImpactPuff(effects, "RifleImpact");
    parts.fxPistolSurfaceImpact = ImpactPuff(effects, "PistolImpact");
    parts.fxShotgunSurfaceImpact = ImpactPuff(effects, "ShotgunImpact");
    parts.combatActor = combatActor;
    auto* shooting = root->AddComponent<ShootHandler>();
    shooting->SetTuning(tuning);
    shooting->SetParts(parts);
}

// The player: a capsule character on the root with every part of the player hub, the head (which
// bobs) holding the camera parent (which pitches) with the world and hands cameras, and the
// control panel beside it. values (all optional): the inventory's layout ("inventoryCells",
// "hotbarCells", "containerCells", "maxWeight", as the PlayerInventory prefab), "startPoint" (object path of the scene's start
// point), "teleport" (path of the scene's StuckedTeleport), "obstacleAttackRadius" (m, 0.7),
// "obstacleFollowRange" (m an animal must be within for the player's hole to follow a walk, 20),
// "jumpImpulse" (m/s, 4.5), "minTimeToFallDamage" (s, 0.6), "fallingHeightRange" {x, y} (m,
// 4 to 16), "fallingDamageRange" {x, y} (10 to 100), "accelerationStart" (0),
// "accelerationDuration" (s, 0.25), "torchTemperature" (degrees a lit torch in hand adds, 4) and
// "craftDistance" (squared metres from a fire's zone within which
// crafting at it is allowed, 9).
GameObject* BuildPlayer(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto settings = std::make_shared<ControlSettings>(ControlSettings::Load());

    auto* root = GameObject::Create(ctx.name(), world);
    root->tag = "Player";
    root->SetLayer(kPlayerLayer);
    auto* movement = root->AddComponent<engine::CharacterMovement>();
    movement->SetCapsuleSize(kCapsuleRadius, kCapsuleHeight);
    // Swinging doors are pushed by the capsule's body, not walked up against.
    movement->collisionMask = engine::LayerMask(movement->collisionMask & ~(1 << HingeDoor::DoorLayer));
    movement->jumpImpulse = ctx.Float("jumpImpulse", 4.5f);
    auto* character = root->AddComponent<FirstPersonCharacter>();
    character->SetFallDamageSettings(ctx.Float("minTimeToFallDamage", 0.6f),
                                     Vec2(ctx, "fallingHeightRange", {4.0f, 16.0f}),
                                     Vec2(ctx, "fallingDamageRange", {10.0f, 100.0f}));

    GameObject* head = Child("Head", root, {0, kEyeHeight, 0});
    GameObject* cameraParent = Child("CameraParent", head);
    character->SetCameraParent(cameraParent->transform());
    GameObject* cameraObject = Child("PlayerCamera", cameraParent);
    cameraObject->tag = "MainCamera";
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetFieldOfView(65.0f);
    camera->SetNearClipPlane(0.05f);
    camera->SetFarClipPlane(300.0f);
    camera->SetCullingMask(engine::LayerMask(~((1 << kHandsLayer) | (1 << InventoryCharacter::FigureLayer))));
    AddCameraRig(ctx, cameraParent, cameraObject, *camera);
    // The construction mode aims along the view: 8 m, so a room of the 3 m grid is in reach from
    // its middle; the build ray finds the ground, pieces and their snap zones.
    ConstructionVision::Settings aim;
    aim.player = root->transform();
    aim.visionLayer = engine::LayerMask((1 << 0) | (1 << PieceLayer) | (1 << ZoneLayer));
    aim.layerLength = ctx.Int("constructionAimLength", 8);
    aim.destroyLayer = engine::LayerMask(1 << PieceLayer);
    aim.interactableLayer = engine::LayerMask(1 << kInteractableLayer);
    cameraObject->AddComponent<ConstructionVision>()->SetSettings(aim);
    // The hands camera rides on the render camera, so it takes the shake's offset as the world
    // view does; the arms hang from the unshaken parent, so a shake moves them on screen with the
    // world instead of leaving them pinned while everything else jolts.
    GameObject* handsCameraObject = Child("HandsCamera", cameraObject);
    auto* handsCamera = handsCameraObject->AddComponent<engine::Camera>();
    handsCamera->SetDepth(1.0f);
    handsCamera->SetClearFlags(engine::CameraClearFlags::Depth);
    handsCamera->SetNearClipPlane(0.01f);
    handsCamera->SetFarClipPlane(5.0f);
    handsCamera->SetCullingMask(engine::LayerMask(1 << kHandsLayer));
    GameObject* handsRoot = Child("HandsRoot", cameraParent);
    PlayerHandsView* hands = BuildPlayerHands(handsRoot, kHandsLayer, handsCamera);
    // On the camera's axis just ahead of the eye, so it always lies inside the view the target
    // pointers measure against: a point off the view would pin every pointer to a border.
    GameObject* pointer = Child("PointerPoint", cameraParent, {0, 0, 0.1f});
    AddSurfaceTrigger(root);
    AddCollectableOutline(root, ctx.Float("collectableOutlineRadius", 2.5f));

    auto* input = root->AddComponent<FirstPersonCharacterInput>();
    input->SetSettings(settings);
    input->SetHeadTransform(head->transform());
    input->SetAcceleration(ctx.Float("accelerationStart", 0.0f), ctx.Float("accelerationDuration", 0.25f));
    auto* look = root->AddComponent<FirstPersonCharacterLookInput>();
    look->SetSettings(settings);
    auto* vision = root->AddComponent<Vision>();
    vision->SetCameraPoint(cameraObject->transform());
    vision->SetSettings(VisionSettings::Load());
    auto* interaction = root->AddComponent<InteractionHandler>();
    vision->SetInteractionHandler(interaction);
    auto* obstacle = root->AddComponent<engine::NavMeshObstacle>();
    obstacle->SetRadius(ctx.Float("obstacleAttackRadius", 0.7f));
    // Animals path round the player, walking or not: the hole follows every quarter metre.
    obstacle->SetCarving(true);
    obstacle->SetCenter({0, 0.9f, 0});
    obstacle->SetCarveOnlyStationary(false);
    obstacle->SetCarvingMoveThreshold(0.25f);
    // With no animal near, a walk's re-carving (tiles rebuilt a few times a second) serves nobody.
    obstacle->SetCarvingFollowRange(ctx.Float("obstacleFollowRange", 20.0f));
    auto* health = root->AddComponent<HealthController>();

    const ControlPanel panel = BuildControlPanel(world);
    auto* controller = root->AddComponent<MobileController>();
    controller->SetSettings(settings);

    PlayerManager::Parts parts;
    parts.inventory = BuildPlayerInventory(root, InventoryLayoutFrom(ctx), InventorySettingsSO::Load(),
                                           StartInventoryItemsPresets::Load());
    parts.pointerPoint = pointer->transform();
    parts.controller = controller;
    parts.breakHandler = root->AddComponent<BreakHandler>();
    vision->SetBreakHandler(parts.breakHandler);
    parts.vision = vision;
    parts.temperature = root->AddComponent<PlayerTemperature>();
    parts.temperature->SetTorchTemperature(ctx.Float("torchTemperature", 4.0f));
    root->AddComponent<CollisionHandler>()->SetCraftDistance(ctx.Float("craftDistance", 9.0f));
    parts.health = health;
    AddNeeds(root, parts);
    health->SetMaxHealth(ctx.Float("maxHealth", 100.0f));
    health->SetSleepRefillPerMinute(ctx.Float("sleepRefillPerMinute", 0.15f));
    health->SetNeeds({parts.temperatureNeed, parts.energyNeed, parts.thirstNeed, parts.foodNeed});
    parts.damageSense = root->AddComponent<PlayerDamageSenseTargetSupplier>();
    parts.buildHandler = root->AddComponent<BuildingHandler>();
    parts.handsView = hands;
    parts.damageSense->SetHittableParent(root);
    // Animals keep away from a lit torch in the player's hand.
    GameObject* torchBarrier = Child("TorchBarrier", root, {0, 0, 0});
    torchBarrier->AddComponent<TorchMovementBarrier>()->SetConfig(MovementBarrierSO::Load("TorchMovementBarrier"));
    auto* combatActor = root->AddComponent<PlayerCombatActor>();
    combatActor->SetDamageSense(parts.damageSense);
    parts.combatActor = combatActor;
    // A tool strike on an animal tells the animal who struck it.
    root->AddComponent<PlayerAttackHandler>()->SetCombatActor(combatActor);
    parts.navObstacle = obstacle;
    auto* manager = root->AddComponent<PlayerManager>();
    manager->SetParts(parts);
    AddShooting(ctx, root, cameraParent, cameraObject, hands, manager, combatActor);
    auto* run = root->AddComponent<RunController>();
    run->SetTuning(ctx.Float("decreaseOnJump", 1.5f), ctx.Float("maxStamina", 100.0f), ctx.Float("staminaLossTime", 12.0f),
                   ctx.Float("staminaRegenerationTime", 20.0f));
    run->SetViews(panel.runButton, panel.runFiller, panel.energyFiller);

    MobileController::Parts control;
    control.controller = movement;
    control.playerManager = manager;
    control.combatCollider = movement->capsule();
    control.character = character;
    control.lookInput = look;
    control.moveInput = input;
    control.camera = cameraParent->transform();
    control.moveJoystick = panel.moveJoystick;
    control.touchField = panel.touchField;
    controller->SetParts(control);
    controller->SetDefaultJumpImpulse(movement->jumpImpulse);

    if (ctx.Has("startPoint")) {
        engine::Ref<MobileController> ref = controller;
        ctx.ResolvePath(ctx.String("startPoint"), [ref, name = ctx.name()](GameObject* point) {
            if (!point) engine::Log::Warning("[PlayerPrefabs] " + name + ": no start point object");
            if (MobileController* c = ref.Get(); c && point) c->SetStartPoint(point->transform());
        });
    }
    if (ctx.Has("teleport")) {
        engine::Ref<MobileController> ref = controller;
        ctx.ResolvePath(ctx.String("teleport"), [ref](GameObject* object) {
            MobileController* c = ref.Get();
            if (c && object) c->SetTeleport(object->GetComponent<StuckedTeleport>());
        });
    }
    return root;
}

// values: "points" (object paths of the safe points, in order).
GameObject* BuildStuckedTeleport(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* teleport = go->AddComponent<StuckedTeleport>();
    const engine::Json* points = ctx.Find("points");
    if (!points || !points->IsArray()) return go;
    auto resolved = std::make_shared<std::vector<engine::Ref<engine::Transform>>>(points->size());
    engine::Ref<StuckedTeleport> ref = teleport;
    for (size_t i = 0; i < points->size(); ++i) {
        const engine::Json& path = (*points)[i];
        if (!path.IsString()) continue;
        ctx.ResolvePath(path.AsString(), [ref, resolved, i](GameObject* point) {
            if (point) (*resolved)[i] = point->transform();
            if (StuckedTeleport* t = ref.Get()) t->SetTeleportPoints(*resolved);
        });
    }
    return go;
}

// Marks objects of the scene, each with everything below it, as made of one surface type. The
// marks live in a game object of their own so that the level's objects keep their engine prefabs.
// values: "marks" ([{"Path": object path, "Type": a SurfaceType name}]).
GameObject* BuildSurfaces(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    const engine::Json* marks = ctx.Find("marks");
    if (!marks || !marks->IsArray()) return go;
    for (const engine::Json& mark : marks->Elements()) {
        const engine::Json* path = mark.IsObject() ? mark.Find("Path") : nullptr;
        const engine::Json* type = mark.IsObject() ? mark.Find("Type") : nullptr;
        std::optional<SurfaceType> parsed;
        if (type && type->IsString()) parsed = engine::EnumFromName<SurfaceType>(type->AsString());
        if (!path || !path->IsString() || !parsed) {
            engine::Log::Warning("[PlayerPrefabs] " + ctx.name() + ": a mark needs a Path and a surface Type");
            continue;
        }
        ctx.ResolvePath(path->AsString(), [surfaceType = *parsed](GameObject* target) {
            if (target) target->GetOrAddComponent<Surface>()->Type = surfaceType;
        });
    }
    return go;
}

// What scene dumps show of the player until the HUD exists: health, the needs, the stamina, the
// warmth sources and the fire and workbench at hand.
engine::Json PlayerComponentState(const engine::Component& component) {
    if (const auto* health = dynamic_cast<const HealthController*>(&component))
        return engine::Json::Object({{"health", health->CurrentValue()},
                                     {"maxHealth", health->GetMaxHealth()},
                                     {"lastDamageType", std::string(engine::EnumName(health->LastDamageType()))}});
    if (const auto* need = dynamic_cast<const NeedController*>(&component)) {
        engine::Json state = engine::Json::Object({{"need", std::string(engine::EnumName(need->Type()))},
                                                   {"value", need->Value()},
                                                   {"activity", std::string(engine::EnumName(need->CurrentActivity()))}});
        // The air plus the player's own warmth, as the last game minute felt it.
        if (const auto* warmth = dynamic_cast<const TemperatureController*>(need))
            state.Set("feltTemperature", warmth->FeltTemperature());
        return state;
    }
    if (const auto* warmth = dynamic_cast<const PlayerTemperature*>(&component))
        return engine::Json::Object({{"temperature", warmth->Temperature()},
                                     {"clothes", warmth->ClothesTemperature()},
                                     {"fire", warmth->InsideTemperature()},
                                     {"bonuses", warmth->BonusesTemperature()}});
    if (const auto* sensor = dynamic_cast<const CollisionHandler*>(&component))
        return engine::Json::Object({{"bonfire", sensor->Bonfire()},
                                     {"bonfireLifeInMinutes", sensor->BonfireLifeInMinutes()},
                                     {"nearWorkbench", sensor->IsNearWorkBench()},
                                     {"workbenchLevel", sensor->WorkbenchLevel()}});
    if (const auto* run = dynamic_cast<const RunController*>(&component))
        return engine::Json::Object({{"stamina", run->Stamina().CurrentStamina()},
                                     {"maxStamina", run->Stamina().CurrentMaxStamina()},
                                     {"running", run->IsRun()}});
    if (const auto* shake = dynamic_cast<const CameraShakeController*>(&component))
        return engine::Json::Object({{"shaking", shake->IsShaking()},
                                     {"type", std::string(engine::EnumName(shake->ActiveShakeType()))},
                                     {"played", shake->ShakesPlayed()}});
    return engine::Json();
}

}  // namespace

void RegisterPlayerPrefabs() {
    engine::DebugHooks::componentState = PlayerComponentState;
    for (auto [layer, name] : {std::pair{kHandsLayer, "Hands"}, std::pair{kPlayerLayer, "Player"},
                               std::pair{kInteractableLayer, "Interactable"},
                               std::pair{kCollectableLayer, "Collectable"}, std::pair{kMiniGameLayer, "MiniGame"}})
        if (engine::Layers::LayerToName(layer).empty()) engine::Layers::SetName(layer, name);
    engine::PrefabRegistry::Register("Player", BuildPlayer);
    engine::PrefabRegistry::Register("StuckedTeleport", BuildStuckedTeleport);
    engine::PrefabRegistry::Register("Surfaces", BuildSurfaces);
}
