// The code safe as a scene object, built from primitives like the rest of the locations. The root
// stands on the floor at the middle of the box's bottom with its front towards -Z; it carries the
// game, the record's keeper and the collider the player's view focuses (layer 12). The box inside
// is authored in the scene as a child container.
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
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/ItemsContent.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/MiniGamePrefabs.h"
#include "game/minigames/SafeMiniGame.h"
#include "game/minigames/SafeSaver.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// A steel box part; `solid` gives it a collider of its own size.
GameObject* Plate(const std::string& name, GameObject* parent, Vector3 at, Vector3 scale,
                  const std::shared_ptr<engine::Material>& material, bool solid) {
    GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Box, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    if (solid) go->AddComponent<engine::BoxCollider>();
    return go;
}

// A short burst of sparks in `colour` at the display, played by the game.
engine::ParticleSystem* Flash(GameObject* parent, const std::string& name, Vector3 at, Color colour) {
    GameObject* go = MiniGameEmpty(name, parent, at, {180, 0, 0});
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(false);
    main.SetPlayOnAwake(false);
    main.SetDuration(0.25f);
    main.SetStartLifetime(0.35f);
    main.SetStartSize(0.008f);
    main.SetStartSpeed(0.25f);
    main.SetStartColor(colour);
    main.SetMaxParticles(40);
    fx->emission().SetRateOverTime(120.0f);
    fx->shape().SetAngle(50.0f);
    fx->shape().SetRadius(0.04f);
    return fx;
}

// A world-space text of `pixels` canvas units, `metres` wide, facing the close-up (-Z).
engine::Text* PanelText(GameObject* parent, const std::string& name, Vector3 at, engine::Vector2 pixels, float metres,
                        int fontSize, Color colour) {
    engine::World& world = parent->world();
    GameObject* go = GameObject::Create(name, world);
    go->transform()->SetParent(parent->transform(), false);
    auto* rect = go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    rect->SetSizeDelta(pixels);
    go->transform()->SetLocalPosition(at);
    const float scale = metres / pixels.x;
    go->transform()->SetLocalScale({scale, scale, scale});
    return engine::CreateLabel(world, "Text", go, {0.5f, 0.5f}, {0, 0}, pixels, fontSize, colour);
}

// The safe. values: "codeLength" (4), "targetQuest" (the quest at which it wakes), "items",
// "thought", "deleteItemsOnFinish", "doorOpenedAngle" (the door's local Euler angles when open).
GameObject* BuildSafe(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const Vector3 size{0.6f, 0.7f, 0.5f};
    const float wall = 0.03f;
    auto steel = MetalMaterial(Color(0.36f, 0.39f, 0.42f, 1), "SafeSteel", 0.5f);
    auto doorSteel = MetalMaterial(Color(0.3f, 0.33f, 0.36f, 1), "SafeDoor", 0.5f);
    auto keyCap = engine::Material::Create(Color(0.78f, 0.79f, 0.76f, 1), "SafeKey");
    auto glass = engine::Material::Create(Color(0.04f, 0.08f, 0.06f, 1), "SafeDisplay");
    const float h = size.y * 0.5f, front = -size.z * 0.5f;

    // The body, open at the front: its walls are solid, the door and the front are not.
    GameObject* body = MiniGameEmpty("Body", root, {0, 0, 0});
    Plate("Back", body, {0, h, size.z * 0.5f - wall * 0.5f}, {size.x, size.y, wall}, steel, true);
    Plate("Left", body, {-size.x * 0.5f + wall * 0.5f, h, 0}, {wall, size.y, size.z}, steel, true);
    Plate("Right", body, {size.x * 0.5f - wall * 0.5f, h, 0}, {wall, size.y, size.z}, steel, true);
    Plate("Top", body, {0, size.y - wall * 0.5f, 0}, {size.x, wall, size.z}, steel, true);
    Plate("Bottom", body, {0, wall * 0.5f, 0}, {size.x, wall, size.z}, steel, true);

    // The closed front: what the player's view meets until the safe is open.
    GameObject* shut = MiniGameEmpty("ClosedFront", root, {0, h, front + 0.02f});
    auto* safeCollider = shut->AddComponent<engine::BoxCollider>();
    safeCollider->SetSize({size.x - 2 * wall, size.y - 2 * wall, 0.02f});

    // The door hangs on the left as the player faces it. Its frame is turned over (180 degrees
    // about Z) so that the door's open angle (0, -90, 0) swings it out towards the player.
    GameObject* hinge = MiniGameEmpty("DoorHinge", root, {-size.x * 0.5f, h, front}, {0, 0, 180});
    GameObject* door = MiniGameEmpty("Door", hinge, {0, 0, 0});
    Plate("Leaf", door, {-size.x * 0.5f, 0, -0.015f}, {size.x - 0.01f, size.y - 0.01f, 0.03f}, doorSteel, false);
    Plate("Handle", door, {-size.x + 0.07f, 0, -0.045f}, {0.025f, 0.12f, 0.03f}, keyCap, false);
    // The pad is turned back upright, so its keys and texts lie as the player reads them.
    GameObject* pad = MiniGameEmpty("Pad", door, {-size.x * 0.5f, 0, 0}, {0, 0, 180});
    pad->AddComponent<LockPanel>();
    const float padY = -0.02f, step = 0.056f, keyFace = -0.03f;
    Plate("PadPlate", pad, {0, padY, keyFace - 0.003f}, {0.2f, 0.2f, 0.006f}, glass, false);

    auto* game = root->AddComponent<SafeMiniGame>();
    SafeMiniGame::SafeParts parts;
    // Read left to right, top to bottom: 1 2 3 / 4 5 6 / 7 8 0.
    const int digits[9] = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    for (int i = 0; i < 9; ++i) {
        const int row = i / 3, column = i % 3;
        const float x = (column - 1) * step, y = padY + (1 - row) * step;
        // A plunger 4 cm long standing 5 cm out of the door: pressed by 3 cm it still shows its face.
        GameObject* key = MiniGameEmpty("Key" + std::to_string(digits[i]), pad, {x, y, keyFace - 0.03f});
        key->SetLayer(MiniGameLayer);
        Plate("Cap", key, {0, 0, 0}, {0.044f, 0.044f, 0.04f}, keyCap, false);
        PanelText(key, "Digit", {0, 0, -0.0205f}, {60, 60}, 0.044f, 40, Color(0.12f, 0.12f, 0.14f, 1))
            ->SetText(std::to_string(digits[i]));
        auto* collider = key->AddComponent<engine::BoxCollider>();
        collider->SetSize({0.046f, 0.046f, 0.042f});
        collider->SetIsTrigger(true);
        collider->SetEnabled(false);
        auto* button = key->AddComponent<LockButton>();
        button->SetParts(game, collider, digits[i]);
        parts.lockButtons.push_back(button);
        parts.buttonsColliders.push_back(collider);
    }
    const float displayY = padY + 0.1f;
    Plate("DisplayGlass", pad, {0, displayY, keyFace - 0.004f}, {0.19f, 0.045f, 0.008f}, glass, false);
    engine::Text* shown =
        PanelText(pad, "DisplayText", {0, displayY, keyFace - 0.0085f}, {190, 45}, 0.19f, 34, Color(0.45f, 1.0f, 0.55f, 1));
    auto* display = pad->AddComponent<LockDisplayView>();
    display->SetParts(Flash(pad, "WrongFx", {0, displayY, keyFace - 0.01f}, Color(1.0f, 0.25f, 0.2f, 1)),
                      Flash(pad, "CorrectFx", {0, displayY, keyFace - 0.01f}, Color(0.4f, 1.0f, 0.5f, 1)), shown);
    parts.lockDisplay = display;
    parts.safeCollider = safeCollider;
    parts.safeDoor = door->transform();
    parts.doorOpenedAngle = ctx.Vec3("doorOpenedAngle", {0, -90, 0});
    parts.audioSource = root->AddComponent<engine::AudioSource>();
    parts.buttonClick = engine::AudioClip::LoadContent("audio/safe_key.wav");
    parts.wrongSound = engine::AudioClip::LoadContent("audio/safe_wrong.wav");
    parts.correctSound = engine::AudioClip::LoadContent("audio/safe_open.wav");

    // The close-up stands before the pad, a little above it, so the overlay's header and hint
    // cover none of the keys or the display.
    constexpr float fov = 30.0f;
    auto* virtualCamera = CloseUpCamera(root, {0, h + 0.05f, front - 0.85f}, {}, fov);
    GameObject* closeUp = virtualCamera->gameObject();
    auto* input = closeUp->AddComponent<engine::Camera>();
    input->SetFieldOfView(fov);
    input->SetEnabled(false);
    parts.cameraToInput = input;

    auto* animator = CloseUpLight(root, {0.15f, h + 0.3f, front - 0.45f}, Color(1.0f, 0.92f, 0.8f, 1), 1.6f);

    root->SetLayer(MiniGameLayer);
    auto* focus = root->AddComponent<engine::BoxCollider>();
    focus->SetSize({size.x + 0.04f, size.y + 0.04f, size.z + 0.06f});
    focus->SetCenter({0, h, -0.01f});
    focus->SetEnabled(false);

    auto* saver = root->AddComponent<SafeSaver>();
    saver->SetTargetQuestNumber(ctx.Int("targetQuest", 0));
    saver->SetParts(ctx.Int("codeLength", SafeSaver::DefaultCodeLength), game);
    parts.dataSaver = saver;

    MiniGame::Parts base;
    base.camera = virtualCamera;
    base.closeUpLightAnimator = animator;
    base.interactionCollider = focus;
    base.miniGameUITemplate = "SafeMiniGameUI";
    game->SetType(MiniGameTypes::Safe);
    game->SetParts(base);
    game->SetSafeParts(parts);
    MiniGameItemNeeds needs = ReadItemNeeds(ctx);
    needs.IsDeleteItemsOnFinish = ctx.Bool("deleteItemsOnFinish", false);
    game->SetItemsToCheck(ctx.Has("items"), needs);
    game->SetThoughtNotReadyCode(ctx.String("thought"));
    root->AddComponent<SafeSpawnPoints>();
    return root;
}

}  // namespace

void RegisterSafePrefabs() { engine::PrefabRegistry::Register("SafeMiniGame", BuildSafe); }
