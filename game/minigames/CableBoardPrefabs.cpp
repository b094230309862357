// The cable board as a scene object: a grey transformer cabinet whose front is the board of the
// game, and the main cable from its top to the machine it feeds, cut near the cabinet. The root is
// the middle of the cabinet's back, against the wall, with its front towards +Z; it carries the
// game and the collider the player's view focuses (layer 12).
#include <cmath>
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
#include "engine/render/SplineComputer.h"
#include "engine/render/SplineMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/minigames/ConnectCablesMiniGame.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/MiniGamePrefabs.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The close-up looks at the board from this far; the cables are drawn on a plane 3 cm before it.
constexpr float CameraDistance = 1.1f;
constexpr float BoardFace = 0.16f;
constexpr float DrawPlane = BoardFace + 0.03f;
constexpr float CableRadius = 0.012f;
constexpr float MainCableRadius = 0.02f;

GameObject* Part(engine::PrimitiveType type, const std::string& name, GameObject* parent, Vector3 at, Vector3 scale,
                 const std::shared_ptr<engine::Material>& material, Vector3 euler = {}) {
    GameObject* go = engine::CreatePrimitive(type, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

std::shared_ptr<engine::Material> Paint(Color colour, const std::string& name, bool metal = false) {
    return metal ? MetalMaterial(colour, name, 0.6f) : engine::Material::Create(colour, name);
}

// Sparks: a small fountain of short-lived orange points; `loop` for the fault, once for a release.
engine::ParticleSystem* Sparks(GameObject* go, bool loop, int maxParticles) {
    auto* fx = go->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(loop);
    main.SetPlayOnAwake(true);
    main.SetDuration(loop ? 1.0f : 0.2f);
    main.SetStartLifetime(0.35f);
    main.SetStartSize(loop ? 0.02f : 0.012f);
    main.SetStartSpeed(loop ? 1.2f : 0.5f);
    main.SetGravityModifier(0.6f);
    main.SetStartColor(Color(1.0f, 0.78f, 0.3f, 1));
    main.SetMaxParticles(maxParticles);
    main.SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    fx->emission().SetRateOverTime(loop ? 40.0f : 150.0f);
    fx->shape().SetAngle(60.0f);
    return fx;
}

// The points of a list value [{"x":..,"y":..,"z":..}, ...], or `def` without one.
std::vector<Vector3> ReadPoints(engine::PrefabContext& ctx, const char* key, std::vector<Vector3> def) {
    const engine::Json* list = ctx.Find(key);
    if (!list || !list->IsArray()) return def;
    std::vector<Vector3> points;
    for (const engine::Json& p : list->Elements()) {
        auto axis = [&](const char* name) {
            const engine::Json* v = p.IsObject() ? p.Find(name) : nullptr;
            return v && v->IsNumber() ? static_cast<float>(v->AsDouble()) : 0.0f;
        };
        points.push_back({axis("x"), axis("y"), axis("z")});
    }
    return points;
}

// One cut cable: fixed at `start`, its plug beside it, its socket at `socket` (board coordinates).
SplineTouchPoint* Cable(GameObject* root, GameObject* board, ConnectCablesMiniGame* game, engine::Camera* input,
                        int index, engine::Vector2 start, engine::Vector2 socket, Color colour) {
    const std::string n = std::to_string(index);
    auto insulation = Paint(colour, "Cable" + n);
    auto dark = Paint(Color(0.08f, 0.08f, 0.09f, 1), "Socket" + n);
    auto brass = Paint(Color(0.78f, 0.62f, 0.28f, 1), "Terminal" + n);

    GameObject* fixed = MiniGameEmpty("Start" + n, board, {start.x, start.y, DrawPlane});
    Part(engine::PrimitiveType::Box, "Terminal", fixed, {0, 0, -0.015f}, {0.06f, 0.06f, 0.03f}, brass);
    // The drawn cable hangs from the fixed end, so it goes and comes with it.
    GameObject* wire = MiniGameEmpty("Wire", fixed, {0, 0, 0});
    wire->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(insulation);
    auto* spline = wire->AddComponent<engine::SplineComputer>();
    auto* mesh = wire->AddComponent<engine::SplineMesh>();
    mesh->SetSpline(spline);
    mesh->SetRadius(CableRadius);

    GameObject* target = MiniGameEmpty("Socket" + n, board, {socket.x, socket.y, DrawPlane});
    Part(engine::PrimitiveType::Box, "Frame", target, {0, 0, -0.02f}, {0.075f, 0.075f, 0.02f}, insulation);
    Part(engine::PrimitiveType::Box, "Hole", target, {0, 0, -0.009f}, {0.045f, 0.045f, 0.004f}, dark);

    // The plug the finger takes starts at the fixed end; its collider is generous for a finger.
    GameObject* plug = MiniGameEmpty("Plug" + n, board, {start.x, start.y, DrawPlane});
    plug->SetLayer(MiniGameLayer);
    Part(engine::PrimitiveType::Cylinder, "Body", plug, {0, 0, 0}, {0.045f, 0.02f, 0.045f}, insulation, {90, 0, 0});
    Part(engine::PrimitiveType::Box, "Pin", plug, {0, 0, -0.025f}, {0.012f, 0.012f, 0.02f}, brass);
    auto* grip = plug->AddComponent<engine::SphereCollider>();
    grip->SetRadius(0.05f);
    grip->SetIsTrigger(true);
    grip->SetEnabled(false);
    GameObject* fx = MiniGameEmpty("FinishFx", plug, {0, 0, 0.01f});
    Sparks(fx, false, 30);
    fx->SetActive(false);

    auto* point = plug->AddComponent<SplineTouchPoint>();
    SplineTouchPoint::Parts parts;
    parts.cameraToInput = input;
    parts.miniGame = game;
    parts.spline = spline;
    parts.splineMesh = mesh;
    parts.drawPointCollider = grip;
    parts.targetPoint = target->transform();
    parts.startPoint = fixed->transform();
    parts.finishFx = fx;
    parts.distance = CameraDistance;
    point->SetParts(parts);
    // The cable starts at its fixed end; the plug's start adds its own place.
    spline->SetPoints({engine::SplinePoint(fixed->transform()->position())}, engine::SplineSpace::World);
    (void)root;
    return point;
}

// The transformer cabinet. values: "mainCable" (the main cable's points from the root, m),
// "cut" (how far along the main cable it is cut, m), "gap" (how long the missing piece is, m),
// "targetCount" (the cables to join).
GameObject* BuildCableBoard(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const Vector3 size{0.8f, 1.0f, 0.3f};
    auto grey = Paint(Color(0.52f, 0.55f, 0.57f, 1), "Cabinet", true);
    auto boardPaint = Paint(Color(0.16f, 0.18f, 0.2f, 1), "Board");
    auto black = Paint(Color(0.06f, 0.06f, 0.07f, 1), "MainCable");
    const float h = 0.0f;
    Part(engine::PrimitiveType::Box, "Back", root, {0, h, 0.015f}, {size.x, size.y, 0.03f}, grey);
    Part(engine::PrimitiveType::Box, "Left", root, {-size.x * 0.5f + 0.015f, h, size.z * 0.5f}, {0.03f, size.y, size.z},
         grey);
    Part(engine::PrimitiveType::Box, "Right", root, {size.x * 0.5f - 0.015f, h, size.z * 0.5f}, {0.03f, size.y, size.z},
         grey);
    Part(engine::PrimitiveType::Box, "Top", root, {0, size.y * 0.5f - 0.015f, size.z * 0.5f}, {size.x, 0.03f, size.z},
         grey);
    Part(engine::PrimitiveType::Box, "Bottom", root, {0, -size.y * 0.5f + 0.015f, size.z * 0.5f},
         {size.x, 0.03f, size.z}, grey);
    // A warning plate over the board.
    Part(engine::PrimitiveType::Box, "Warning", root, {0, 0.4f, size.z + 0.002f}, {0.22f, 0.08f, 0.004f},
         Paint(Color(0.95f, 0.78f, 0.1f, 1), "Warning"));
    GameObject* board = MiniGameEmpty("Board", root, {0, 0, 0});
    Part(engine::PrimitiveType::Box, "Plate", board, {0, -0.05f, BoardFace - 0.01f}, {0.72f, 0.7f, 0.02f}, boardPaint);

    auto* game = root->AddComponent<ConnectCablesMiniGame>();
    // The close-up looks at the board from the front (screen left is the root's +X), a little above
    // its middle, so the overlay's header covers none of it.
    constexpr float fov = 40.0f;
    auto* virtualCamera = CloseUpCamera(root, {0, 0.05f, DrawPlane + CameraDistance}, {0, 180, 0}, fov);
    GameObject* closeUp = virtualCamera->gameObject();
    auto* input = closeUp->AddComponent<engine::Camera>();
    input->SetFieldOfView(fov);
    input->SetEnabled(false);

    ConnectCablesMiniGame::BoardParts parts;
    parts.cameraToInput = input;
    // From the left of the board as the player sees it to the right, crossing: a red cable from
    // the top to the lower socket, a yellow one from the bottom to the upper.
    parts.touchPoints.push_back(Cable(root, board, game, input, 0, {0.27f, 0.12f}, {-0.27f, -0.2f},
                                      Color(0.78f, 0.16f, 0.12f, 1)));
    parts.touchPoints.push_back(Cable(root, board, game, input, 1, {0.27f, -0.2f}, {-0.27f, 0.12f},
                                      Color(0.9f, 0.72f, 0.12f, 1)));

    // The main cable, out of the cabinet's top to the machine it feeds, cut on its way up the wall.
    GameObject* main = MiniGameEmpty("MainCable", root, {0, 0, 0});
    main->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(black);
    auto* mainSpline = main->AddComponent<engine::SplineComputer>();
    const std::vector<Vector3> route = ReadPoints(ctx, "mainCable",
                                                  {{0, 0.5f, 0.15f}, {0, 0.9f, 0.1f}, {0, 2.2f, 0.05f}});
    std::vector<engine::SplinePoint> points;
    for (const Vector3& p : route) points.emplace_back(p);
    mainSpline->SetPoints(points, engine::SplineSpace::Local);
    auto* mainMesh = main->AddComponent<engine::SplineMesh>();
    mainMesh->SetSpline(mainSpline);
    mainMesh->SetRadius(MainCableRadius);
    mainMesh->SetRingsPerSegment(8);
    const float length = mainSpline->CalculateLength();
    const float cut = ctx.Float("cut", 1.0f), gap = ctx.Float("gap", 0.2f);
    const double cutFrom = length > 0 ? std::clamp((cut - gap * 0.5f) / length, 0.0f, 1.0f) : 0.0;
    const double cutTo = length > 0 ? std::clamp((cut + gap * 0.5f) / length, 0.0f, 1.0f) : 0.0;
    mainMesh->SetChannelCount(2);
    mainMesh->SetClipRange(0, 0.0, cutFrom);
    mainMesh->SetClipRange(1, cutTo, 1.0);
    mainMesh->Rebuild();
    parts.cabelSpline = mainMesh;

    // The fault at the cut: sparks, a flickering glow and the buzz, shown once the story asks for
    // the board and until it is mended.
    const Vector3 cutAt = root->transform()->InverseTransformPoint(
        mainSpline->Evaluate(length > 0 ? cut / length : 0.0).position);
    GameObject* fault = MiniGameEmpty("Fault", root, cutAt);
    GameObject* sparks = MiniGameEmpty("Sparks", fault, {0, 0, 0}, {-60, 0, 0});
    Sparks(sparks, true, 80);
    auto* glow = MiniGameEmpty("Glow", fault, {0, 0, 0.1f})->AddComponent<engine::Light>();
    glow->SetType(engine::LightType::Point);
    glow->SetColor(Color(1.0f, 0.75f, 0.4f, 1));
    glow->SetIntensity(0.7f);
    glow->SetRange(1.5f);
    fault->SetActive(false);
    parts.notConnectedFX = fault;
    GameObject* buzz = MiniGameEmpty("Buzz", root, cutAt);
    parts.audioSource = buzz->AddComponent<engine::AudioSource>();
    parts.audioSource->SetClip(engine::AudioClip::LoadContent("audio/fault_buzz.ogg"));
    parts.audioSource->SetSpatialBlend(1.0f);
    parts.audioSource->SetMaxDistance(12.0f);
    parts.connectCableSound = engine::AudioClip::LoadContent("audio/cable_connect.wav");
    parts.finishSound = engine::AudioClip::LoadContent("audio/board_fixed.wav");

    // The finger: a white marker by the red plug, pointing at it for the first seconds.
    GameObject* finger = MiniGameEmpty("TutorialFinger", board, {0.33f, 0.06f, DrawPlane + 0.02f});
    auto white = Paint(Color(0.96f, 0.96f, 0.96f, 1), "Finger");
    Part(engine::PrimitiveType::Sphere, "Tip", finger, {0, 0, 0}, {0.03f, 0.03f, 0.03f}, white);
    Part(engine::PrimitiveType::Capsule, "Hand", finger, {0.035f, -0.035f, 0.01f}, {0.028f, 0.03f, 0.028f}, white,
         {0, 0, 45});
    finger->SetActive(false);
    parts.tutorialFinger = finger;
    parts.targetCount = ctx.Int("targetCount", 2);

    auto* animator = CloseUpLight(root, {-0.2f, 0.3f, 0.7f}, Color(1.0f, 0.92f, 0.8f, 1), 1.8f);

    root->SetLayer(MiniGameLayer);
    auto* focus = root->AddComponent<engine::BoxCollider>();
    focus->SetSize({size.x, size.y, size.z + 0.04f});
    focus->SetCenter({0, 0, size.z * 0.5f + 0.02f});
    focus->SetEnabled(false);

    MiniGame::Parts base;
    base.camera = virtualCamera;
    base.closeUpLightAnimator = animator;
    base.interactionCollider = focus;
    base.miniGameUITemplate = "ConnectCablesMiniGameUI";
    game->SetType(MiniGameTypes::Cabel);
    game->SetParts(base);
    game->SetBoardParts(parts);
    return root;
}

}  // namespace

void RegisterCableBoardPrefabs() { engine::PrefabRegistry::Register("CableBoardMiniGame", BuildCableBoard); }
