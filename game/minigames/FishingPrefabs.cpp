// The ice hole and what a fishing visit sets out on it, built from primitives like the rest of the
// tarn: the hole's game with its close-up, containers and chase parts ("FishingHole"), the rod,
// float and line templates, the fish's shadow, and the fishing screen.
#include "game/minigames/FishingPrefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/ItemsContent.h"
#include "game/minigames/FishingMiniGame.h"
#include "game/minigames/MiniGameParts.h"
#include "game/ui/MenuWidgets.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Json;
using engine::Vector3;

// Above the HUD and below the pause menu, as the other games' screens.
constexpr int OverlayOrder = 40;

std::shared_ptr<engine::Material> Look(Color colour, const std::string& name, const std::string& texture = {}) {
    auto material = engine::Material::Create(colour, name);
    if (!texture.empty())
        if (auto t = engine::Texture::Find(texture)) material->SetMainTexture(t);
    return material;
}

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent, Vector3 at, Vector3 scale,
                  std::shared_ptr<engine::Material> material, engine::Quaternion rotation = engine::Quaternion::identity()) {
    GameObject* go = engine::CreatePrimitive(type, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalRotation(rotation);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

// A cylinder of diameter `thickness` from `a` to `b` in the parent's frame.
GameObject* Stick(const std::string& name, GameObject* parent, Vector3 a, Vector3 b, float thickness,
                  std::shared_ptr<engine::Material> material) {
    const Vector3 along = b - a;
    return Shape(engine::PrimitiveType::Cylinder, name, parent, (a + b) * 0.5f,
                 {thickness, along.magnitude() * 0.5f, thickness}, std::move(material),
                 engine::Quaternion::FromToRotation(Vector3::up(), along.normalized()));
}

// The hole's fish: the catalogue's, or those of "fish" (type names) in that order.
std::vector<FishingFishConfigPtr> ReadFish(engine::PrefabContext& ctx) {
    const std::vector<FishingFishConfigPtr>& all = FishingFishCatalogue::Game().Fish();
    const Json* names = ctx.Find("fish");
    if (!names || !names->IsArray()) return all;
    std::vector<FishingFishConfigPtr> fish;
    for (const Json& n : names->Elements()) {
        FishingFishConfigPtr found;
        for (const auto& f : all)
            if (n.IsString() && engine::EnumName(f->FishType) == n.AsString()) found = f;
        if (!found)
            engine::Log::Warning("[FishingMiniGame] '" + ctx.name() + "' lists a fish the catalogue lacks: " +
                                 engine::EchoValue(n.Dump()));
        fish.push_back(found);
    }
    return fish;
}

// values: "items", "thought", "fish", "multipliers" (one per fish), "waterHeight" (the water's
// surface above the root, m), "rodHeight" (the rod tip's rest height above the water, m),
// "holeRadius" (the shadow's reach, m), "cameraHeight", "cameraBack" (m), "fieldOfView".
GameObject* BuildFishingHole(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const float water = ctx.Float("waterHeight", 0.008f);
    const float rodHeight = ctx.Float("rodHeight", 0.3f);

    // The close-up from behind and above, looking down into the hole.
    const float up = ctx.Float("cameraHeight", 1.6f), back = ctx.Float("cameraBack", 1.2f);
    const float pitch = std::atan2(up, back) * 57.2957795f;
    auto* camera = CloseUpCamera(root, {0, up, -back}, {pitch, 0, 0}, ctx.Float("fieldOfView", 60.0f), 0.05f);
    auto* animator = CloseUpLight(root, {0, 1.2f, -0.4f}, Color(0.85f, 0.92f, 1.0f, 1), 3.5f, "[FishingMiniGame]");

    // The view focuses a solid box over the open water; a hole is fishable from the start.
    root->SetLayer(MiniGameLayer);
    auto* collider = root->AddComponent<engine::BoxCollider>();
    collider->SetSize({2.0f, 0.05f, 2.0f});

    // The rod's container lies flat: its X runs right and its Y away from the close-up, so the rod's
    // offsets move the tip across the water.
    GameObject* rodContainer = MiniGameEmpty("RodContainer", root, {0, water + rodHeight, 0}, {90, 0, 0});
    GameObject* floatContainer = MiniGameEmpty("FloatContainer", root, {0, water, 0});
    GameObject* lineContainer = MiniGameEmpty("LineContainer", root, {0, 0, 0});
    GameObject* shadows = MiniGameEmpty("ShadowContainer", root, {0, water, 0});
    std::vector<engine::Transform*> drops;
    const float dropAngles[] = {-60.0f, 60.0f, 180.0f};
    for (int i = 0; i < 3; ++i) {
        const float a = dropAngles[i] * 0.0174532925f;
        drops.push_back(
            MiniGameEmpty("DropPoint" + std::to_string(i), root, {1.45f * std::sin(a), 0.02f, 1.45f * std::cos(a)})->transform());
    }

    GameObject* chase = MiniGameEmpty("Chase", root, {0, 0, 0});
    auto* spawner = chase->AddComponent<FishingTargetSpawner>();
    spawner->SetParts("FishShadow", shadows->transform());
    auto* evaluator = chase->AddComponent<FishingFollowEvaluator>();
    auto* selector = chase->AddComponent<FishingFishSelector>();
    selector->SetFishConfigs(ReadFish(ctx));
    std::vector<float> multipliers;
    if (const Json* list = ctx.Find("multipliers"); list && list->IsArray())
        for (const Json& m : list->Elements()) multipliers.push_back(m.IsNumber() ? static_cast<float>(m.AsDouble()) : 1.0f);
    selector->SetSpawnWeightMultipliers(std::move(multipliers));
    selector->EnsureMultipliersArraySize();
    // The place of the reel's sounds, which the fishing screen's sounds will use.
    MiniGameEmpty("Audio", root, {0, water, 0});

    MiniGame::Parts base;
    base.camera = camera;
    base.closeUpLightAnimator = animator;
    base.interactionCollider = collider;
    base.miniGameUITemplate = "FishingMiniGameUI";
    auto* game = root->AddComponent<FishingMiniGame>();
    game->SetParts(base);
    const MiniGameItemNeeds needs = ReadItemNeeds(ctx, "[FishingMiniGame]");
    FishingMiniGame::HoleParts parts;
    parts.fishingRodTemplate = "FishingRod";
    parts.fishingFloatTemplate = "FishingFloat";
    parts.fishingLineTemplate = "FishingLine";
    parts.targetSpawner = spawner;
    parts.followEvaluator = evaluator;
    parts.fishSelector = selector;
    parts.fishingRodItem = ItemsContent::Game().Find(ctx.String("rodItem", "FishingRod"));
    parts.fishingBaitItem = ItemsContent::Game().Find(ctx.String("baitItem", "FishingBait"));
    parts.fishingRodContainer = rodContainer->transform();
    parts.fishingFloatContainer = floatContainer->transform();
    parts.fishingLineContainer = lineContainer->transform();
    parts.fishDropPoints = drops;
    game->SetHoleParts(parts);
    game->SetItemsToCheck(ctx.Has("items"), needs);
    game->SetThoughtNotReadyCode(ctx.String("thought"));
    game->EnableMiniGame();
    return root;
}

// The rod in its container's frame (X right, Y away from the close-up, Z down): the tip at the
// origin, so the tilt turns the rod about the point the float hangs from, and the handle back
// toward the player and up.
GameObject* BuildRod(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const Vector3 tip{0, 0, 0}, grip{0.16f, -0.5f, -0.34f}, butt{0.2f, -0.64f, -0.44f};
    auto bark = Look(Color(0.52f, 0.4f, 0.28f, 1), "RodBark", "bark");
    Stick("Blank", root, tip, grip, 0.012f, bark);
    Stick("Handle", root, grip, butt, 0.03f, Look(Color(0.32f, 0.22f, 0.14f, 1), "RodHandle"));
    const Vector3 reelAt = grip + (butt - grip) * 0.15f + Vector3{0, 0, 0.03f};
    Shape(engine::PrimitiveType::Cylinder, "Reel", root, reelAt, {0.055f, 0.012f, 0.055f},
          Look(Color(0.25f, 0.27f, 0.3f, 1), "RodReel"), engine::Quaternion::Euler(0, 0, 90));
    GameObject* tipPoint = MiniGameEmpty("Tip", root, tip);
    auto* rod = root->AddComponent<FishingRodController>();
    rod->SetParts(tipPoint->transform(), FishingTackleSettings::Game().Rod, "FishingTackle.Rod");
    return root;
}

// A red top over a white body, the tip at the water line.
GameObject* BuildFloat(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    Shape(engine::PrimitiveType::Sphere, "Body", root, {0, 0.008f, 0}, {0.04f, 0.036f, 0.04f},
          Look(Color(0.95f, 0.95f, 0.92f, 1), "FloatWhite"));
    Shape(engine::PrimitiveType::Sphere, "Cap", root, {0, 0.03f, 0}, {0.034f, 0.03f, 0.034f},
          Look(Color(0.86f, 0.12f, 0.1f, 1), "FloatRed"));
    Shape(engine::PrimitiveType::Cylinder, "Stem", root, {0, 0.055f, 0}, {0.005f, 0.015f, 0.005f},
          Look(Color(0.86f, 0.12f, 0.1f, 1), "FloatRed"));
    GameObject* tipPoint = MiniGameEmpty("Tip", root, {0, 0, 0});
    auto* fishingFloat = root->AddComponent<FishingFloatController>();
    fishingFloat->SetParts(tipPoint->transform(), FishingTackleSettings::Game().Float, "FishingTackle.Float");
    return root;
}

GameObject* BuildLine(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    auto* strip = root->AddComponent<engine::LineRenderer>();
    strip->SetWidth(ctx.Float("width", 0.002f));
    auto material = engine::Material::Create(Color(0.08f, 0.08f, 0.07f, 1), "FishingLine");
    material->SetUnlit(true);
    strip->SetSharedMaterial(material);
    auto* line = root->AddComponent<FishingLineRenderer>();
    line->SetParts(strip, FishingTackleSettings::Game().Line, "FishingTackle.Line");
    return root;
}

// A dark, see-through ellipse just over the water, so the fish seems to swim under it.
GameObject* BuildShadow(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    auto material = engine::Material::Create(Color(0.02f, 0.04f, 0.05f, 0.6f), "FishShadow");
    material->SetTransparent(true);
    material->SetUnlit(true);
    Shape(engine::PrimitiveType::Sphere, "Body", root, {0, 0.003f, 0}, {0.11f, 0.002f, 0.3f}, material);
    Shape(engine::PrimitiveType::Sphere, "Tail", root, {0, 0.003f, -0.17f}, {0.08f, 0.002f, 0.07f}, material);
    auto* movement = root->AddComponent<FishingTargetMovement>();
    auto* target = root->AddComponent<FishingTarget>();
    target->SetMovement(movement);
    return root;
}

// The fishing screen: a drag area over the whole screen, the hint line at the top and the exit
// button at the bottom right, on top of the area.
GameObject* BuildFishingOverlay(engine::PrefabContext& ctx) {
    engine::World& world = ctx.world();
    auto* canvas = engine::CreateScreenCanvas(world, ctx.name(), OverlayOrder);
    GameObject* root = canvas->gameObject();
    GameObject* area = engine::CreateWidget(world, "DragArea", root, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* areaRect = area->GetComponent<engine::RectTransform>();
    areaRect->SetAnchors({0, 0}, {1, 1});
    areaRect->SetSizeDelta({0, 0});
    auto* areaImage = area->AddComponent<engine::Image>();
    areaImage->SetColor(Color(1, 1, 1, 0.0f));
    auto* drag = area->AddComponent<FishingRodControlInput>();
    engine::Text* hint = menu::Label(world, "Hint", root, {0, 0}, {900, 48}, 26);
    auto* hintRect = hint->gameObject()->GetComponent<engine::RectTransform>();
    hintRect->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    hintRect->SetAnchoredPosition({0, -60});
    engine::Text* caption = nullptr;
    engine::Button* exit = menu::TextButton(world, "Exit", root, {0, 0}, {200, 60}, menu::Warn, "", 24, &caption);
    auto* exitRect = exit->gameObject()->GetComponent<engine::RectTransform>();
    exitRect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    exitRect->SetAnchoredPosition({-130, 60});
    auto* ui = root->AddComponent<FishingMiniGameUI>();
    ui->SetParts(drag, areaImage, exit->gameObject(), caption, hint);
    engine::Ref<FishingMiniGameUI> ref = ui;
    exit->onClick.Add([ref] {
        if (FishingMiniGameUI* u = ref.Get()) u->OnExitPressed();
    });
    return root;
}

Json Point(Vector3 p) { return Json::Array({p.x, p.y, p.z}); }

Json FishingPieceState(const engine::Component& component) {
    if (const auto* rod = dynamic_cast<const FishingRodController*>(&component))
        return Json::Object({{"tip", rod->RodTip() ? Point(rod->RodTip()->position()) : Json()}});
    if (const auto* f = dynamic_cast<const FishingFloatController*>(&component))
        return Json::Object({{"tip", f->FloatTip() ? Point(f->FloatTip()->position()) : Json()}, {"active", f->IsActive()}});
    if (const auto* line = dynamic_cast<const FishingLineRenderer*>(&component))
        return Json::Object({{"points", line->PointCount()}});
    if (const auto* target = dynamic_cast<const FishingTarget*>(&component))
        return Json::Object({{"position", Point(target->Position())}, {"moving", target->IsMoving()}});
    if (const auto* judge = dynamic_cast<const FishingFollowEvaluator*>(&component))
        return Json::Object({{"contact", judge->HasContact()},
                             {"follow", judge->FollowTimer()},
                             {"out", judge->OutTimer()},
                             {"start", judge->StartTimer()}});
    return Json();
}

}  // namespace

void AppendFishingState(const MiniGame& game, engine::Json& state) {
    const auto* hole = dynamic_cast<const FishingMiniGame*>(&game);
    if (!hole) return;
    state.Append("active", hole->IsActive());
    state.Append("phase", std::string(engine::EnumName(hole->CurrentPhase())));
    state.Append("version", hole->SessionVersion());
    const FishingFishConfig* fish = hole->CatchContext().FishConfig.get();
    state.Append("fish", fish ? Json(std::string(engine::EnumName(fish->FishType))) : Json());
    const engine::Collider* collider = hole->InteractionCollider();
    state.Append("focusable", collider && collider->enabled());
}

void RegisterFishingPrefabs() {
    engine::DebugHooks::AddComponentState(&FishingPieceState);
    engine::PrefabRegistry::Register("FishingHole", BuildFishingHole);
    engine::PrefabRegistry::Register("FishingRod", BuildRod);
    engine::PrefabRegistry::Register("FishingFloat", BuildFloat);
    engine::PrefabRegistry::Register("FishingLine", BuildLine);
    engine::PrefabRegistry::Register("FishShadow", BuildShadow);
    engine::PrefabRegistry::Register("FishingMiniGameUI", BuildFishingOverlay);
}
