// The ice hole and what a fishing visit sets out on it, built from primitives like the rest of the
// tarn: the hole's game with its close-up, containers and chase parts ("FishingHole"), the rod,
// float and line templates, the fish's shadow, and the fishing screen.
#include "game/minigames/FishingPrefabs.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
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
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/ItemsContent.h"
#include "game/minigames/FishingAudio.h"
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
    // The reel: the controller, and the points the presenter reads as heights above the hole: the
    // rod lifts 0.25 m as the fish comes, the float rises 5 cm with it, and the fish's mouth climbs
    // from 0.3 m under the water to the rim.
    GameObject* reel = MiniGameEmpty("Reel", root, {0, 0, 0});
    auto* tension = reel->AddComponent<FishingTensionController>();
    auto* presenter = reel->AddComponent<FishingTensionWorldPresenter>();
    FishingTensionWorldPresenter::Points points;
    points.caughtFishAnchor = MiniGameEmpty("CaughtFishAnchor", reel, {0, water, 0})->transform();
    points.rodStart = MiniGameEmpty("RodStart", reel, {0, 0, 0})->transform();
    points.rodEnd = MiniGameEmpty("RodEnd", reel, {0, 0.25f, 0})->transform();
    points.floatStart = MiniGameEmpty("FloatStart", reel, {0, 0, 0})->transform();
    points.floatEnd = MiniGameEmpty("FloatEnd", reel, {0, 0.05f, 0})->transform();
    points.fishStart = MiniGameEmpty("FishStart", reel, {0, -0.3f, 0})->transform();
    points.fishEnd = MiniGameEmpty("FishEnd", reel, {0, 0.0f, 0})->transform();
    presenter->SetPoints(points);
    // Head up, as a fish is drawn out of the water.
    presenter->SetFishLocalEulerAngles({-90, 0, 0});

    // The reel's sounds and the water it churns, at the water.
    GameObject* audio = MiniGameEmpty("Audio", root, {0, water, 0});
    FishingMiniGameAudioController::Parts sounds;
    auto loop = [audio](const char* name, const char* clip) {
        auto* source = MiniGameEmpty(name, audio, {0, 0, 0})->AddComponent<engine::AudioSource>();
        source->SetClip(engine::AudioClip::LoadContent(std::string("audio/") + clip));
        source->SetSpatialBlend(1.0f);
        source->SetMaxDistance(15.0f);
        source->SetLoop(true);
        source->SetPlayOnAwake(false);
        return source;
    };
    sounds.reelLoop = loop("ReelLoop", "reel_loop.ogg");
    sounds.waterSplashLoop = loop("SplashLoop", "splash_loop.ogg");
    sounds.caughtFishSplash = engine::AudioClip::LoadContent("audio/fish_land.wav");
    auto* splash = MiniGameEmpty("Splash", audio, {0, 0.01f, 0}, {-90, 0, 0})->AddComponent<engine::ParticleSystem>();
    auto& main = splash->main();
    main.SetLoop(true);
    main.SetPlayOnAwake(false);
    main.SetStartLifetime(0.45f);
    main.SetStartSpeed(1.1f);
    main.SetStartSize(0.035f);
    main.SetStartColor(Color(0.86f, 0.93f, 0.97f, 0.85f));
    main.SetGravityModifier(0.9f);
    main.SetMaxParticles(80);
    splash->emission().SetRateOverTime(70.0f);
    splash->shape().SetAngle(25.0f);
    splash->shape().SetRadius(0.12f);
    sounds.splashFx = splash;
    audio->AddComponent<FishingMiniGameAudioController>()->SetParts(sounds);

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
    parts.tensionController = tension;
    parts.tensionWorldPresenter = presenter;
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

// A plain rectangle of the bar that takes no touches of its own.
engine::Image* BarPiece(engine::World& world, const std::string& name, GameObject* parent, engine::Vector2 at,
                        engine::Vector2 size, Color colour) {
    GameObject* go = engine::CreateWidget(world, name, parent, {0.5f, 0.5f}, at, size);
    auto* image = go->AddComponent<engine::Image>();
    image->SetColor(colour);
    image->SetCornerRadius(2.0f);
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* VerticalFill(engine::Image* image) {
    image->SetType(engine::ImageType::Filled);
    image->SetFillMethod(engine::FillMethod::Vertical);
    image->SetFillOrigin(static_cast<int>(engine::OriginVertical::Bottom));
    image->SetFillAmount(0.0f);
    return image;
}

// The tension bar over the right half of the screen, where the thumb rests: the whole half is the
// hold area; a track of 200 units with its bands (red ends, yellow, the green core), the marker,
// the progress fill beside it, and the two risk gauges, the line's above and the fish's below.
void BuildTensionBar(engine::World& world, GameObject* canvasRoot) {
    GameObject* bar = engine::CreateWidget(world, "TensionBar", canvasRoot, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* barRect = bar->GetComponent<engine::RectTransform>();
    barRect->SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    barRect->SetSizeDelta({0, 0});
    GameObject* root = engine::CreateWidget(world, "Root", bar, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rootRect = root->GetComponent<engine::RectTransform>();
    rootRect->SetAnchors({0, 0}, {1, 1});
    rootRect->SetSizeDelta({0, 0});
    // The hold area: invisible, but it catches the finger.
    auto* area = root->AddComponent<engine::Image>();
    area->SetColor(Color(1, 1, 1, 0.0f));

    GameObject* track = engine::CreateWidget(world, "Track", root, {1.0f, 0.5f}, {-150, 0}, {40, 200});
    const float range = FishingTensionUI::DefaultHeightRange;
    const FishingTensionConfig& bands = *FishingTensionConfig::Game();
    auto band = [&](const char* name, float from, float to, Color colour) {
        const float y0 = from * range - range / 2, y1 = to * range - range / 2;
        BarPiece(world, name, track, {0, (y0 + y1) / 2}, {36, y1 - y0}, colour);
    };
    BarPiece(world, "Frame", track, {0, 0}, {44, range + 8}, Color(0.05f, 0.07f, 0.1f, 0.75f));
    band("RedLow", 0.0f, bands.yellowMin, Color(0.62f, 0.2f, 0.18f, 0.9f));
    band("YellowLow", bands.yellowMin, bands.greenMin, Color(0.8f, 0.66f, 0.2f, 0.9f));
    band("Green", bands.greenMin, bands.greenMax, Color(0.25f, 0.66f, 0.35f, 0.95f));
    band("YellowHigh", bands.greenMax, bands.yellowMax, Color(0.8f, 0.66f, 0.2f, 0.9f));
    band("RedHigh", bands.yellowMax, 1.0f, Color(0.62f, 0.2f, 0.18f, 0.9f));
    engine::Image* marker = BarPiece(world, "Marker", track, {0, 0}, {56, 6}, Color(0.96f, 0.97f, 0.98f, 1));

    BarPiece(world, "ProgressBack", track, {-42, 0}, {14, range}, Color(0.05f, 0.07f, 0.1f, 0.6f));
    engine::Image* progress =
        VerticalFill(BarPiece(world, "Progress", track, {-42, 0}, {14, range}, Color(0.45f, 0.78f, 0.95f, 1)));

    auto gauge = [&](const char* name, float y, Color colour, engine::CanvasGroup*& group) {
        GameObject* holder = engine::CreateWidget(world, name, track, {0.5f, 0.5f}, {0, y}, {44, 16});
        group = holder->AddComponent<engine::CanvasGroup>();
        BarPiece(world, "Back", holder, {0, 0}, {44, 16}, Color(0.05f, 0.07f, 0.1f, 0.75f));
        engine::Image* fill = BarPiece(world, "Fill", holder, {0, 0}, {40, 12}, colour);
        fill->SetType(engine::ImageType::Filled);
        fill->SetFillMethod(engine::FillMethod::Horizontal);
        fill->SetFillOrigin(static_cast<int>(engine::OriginHorizontal::Left));
        fill->SetFillAmount(0.0f);
        return fill;
    };
    FishingTensionUI::Parts parts;
    parts.root = root;
    parts.tensionSlider = marker->transform();
    parts.progressFill = progress;
    parts.lineBreakRiskFill = gauge("LineBreakRisk", range / 2 + 22, Color(0.9f, 0.28f, 0.22f, 1), parts.lineBreakRiskGroup);
    parts.fishEscapeRiskFill = gauge("FishEscapeRisk", -range / 2 - 22, Color(0.95f, 0.62f, 0.2f, 1), parts.fishEscapeRiskGroup);
    auto* ui = bar->AddComponent<FishingTensionUI>();
    ui->SetParts(parts);
    // Shown by the reel.
    ui->HandleSetVisible(false);
}

// The hint table; an entry whose stage is no phase's name is logged and left out.
std::vector<FishingStageHintData> ReadHints(engine::PrefabContext& ctx) {
    const Json defaults = Json::Array({Json::Object({{"stage", "Chase"}, {"text", "Fishing_Hint_Chase"}, {"duration", 3.0}}),
                                       Json::Object({{"stage", "Tension"}, {"text", "Fishing_Hint_Tension"}, {"duration", 3.0}})});
    const Json* list = ctx.Find("hints");
    if (!list || !list->IsArray()) list = &defaults;
    std::vector<FishingStageHintData> hints;
    for (const Json& entry : list->Elements()) {
        const Json* stage = entry.IsObject() ? entry.Find("stage") : nullptr;
        FishingStageHintData hint;
        bool known = false;
        for (FishingHintStage s : {FishingHintStage::Chase, FishingHintStage::Tension, FishingHintStage::Catch})
            if (stage && stage->IsString() && stage->AsString() == engine::EnumName(s)) {
                hint.Stage = s;
                known = true;
            }
        if (!known) {
            engine::Log::Warning("[FishingMiniGameUI] '" + ctx.name() + "': a hint for no phase (" +
                                 engine::EchoValue(stage ? stage->Dump() : std::string("none")) + ") is skipped");
            continue;
        }
        if (const Json* text = entry.Find("text"); text && text->IsString()) hint.HintText = text->AsString();
        if (const Json* d = entry.Find("duration"); d && d->IsNumber()) hint.ShowDuration = d->AsFloat();
        hints.push_back(hint);
    }
    return hints;
}

// The fishing screen: a drag area over the whole screen, the hint line at the top, the tension
// bar on the right half, and the exit button at the bottom right, on top of them.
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
    BuildTensionBar(world, root);
    // The hint on a dark strip, so it reads over the bright ice.
    GameObject* hintPanel = engine::CreateWidget(world, "HintPanel", root, {0.5f, 1.0f}, {0, -66}, {940, 56});
    auto* hintBack = hintPanel->AddComponent<engine::Image>();
    hintBack->SetColor(Color(0.05f, 0.08f, 0.12f, 0.72f));
    hintBack->SetCornerRadius(10.0f);
    hintBack->SetRaycastTarget(false);
    auto* hintGroup = hintPanel->AddComponent<engine::CanvasGroup>();
    hintGroup->SetBlocksRaycasts(false);
    engine::Text* hint = menu::Label(world, "Hint", hintPanel, {0, 0}, {900, 48}, 26);
    engine::Text* caption = nullptr;
    engine::Button* exit = menu::TextButton(world, "Exit", root, {0, 0}, {200, 60}, menu::Warn, "", 24, &caption);
    auto* exitRect = exit->gameObject()->GetComponent<engine::RectTransform>();
    exitRect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    exitRect->SetAnchoredPosition({-130, 60});
    auto* ui = root->AddComponent<FishingMiniGameUI>();
    ui->SetParts(drag, areaImage, exit->gameObject(), caption, hint, hintGroup);
    ui->SetHintData(ReadHints(ctx));
    engine::Ref<FishingMiniGameUI> ref = ui;
    exit->onClick.Add([ref] {
        if (FishingMiniGameUI* u = ref.Get()) u->OnExitButtonPressed();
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
    if (const auto* t = dynamic_cast<const FishingTensionController*>(&component))
        return Json::Object({{"running", t->IsRunning()},
                             {"tension", t->CurrentTension()},
                             {"target", t->TargetTension()},
                             {"progress", t->Progress01()},
                             {"lineRisk", t->LineBreakRisk01()},
                             {"escapeRisk", t->FishEscapeRisk01()}});
    if (const auto* bar = dynamic_cast<const FishingTensionUI*>(&component))
        return Json::Object({{"visible", bar->IsVisible()}, {"holding", bar->IsHolding()}});
    if (const auto* screen = dynamic_cast<const FishingMiniGameUI*>(&component))
        return Json::Object({{"hint", std::string(engine::EnumName(screen->CurrentHintStage()))}});
    if (const auto* sounds = dynamic_cast<const FishingMiniGameAudioController*>(&component))
        return Json::Object({{"reel", sounds->IsReelPlaying()}, {"splash", sounds->IsSplashPlaying()}});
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
