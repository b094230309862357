// The story's works as scene objects, built from primitives like the rest of the locations: the
// winding engine's ice, the checkpoint gate and its button, the gorge's bridge and the signal
// hill's antenna with its dish. Each prefab's origin is its foot;
// references to other objects are scene paths, resolved once the whole scene is built.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/ItemsContent.h"
#include "game/minigames/AntennaObjects.h"
#include "game/minigames/BuildableObject.h"
#include "game/minigames/GateKPP.h"
#include "game/minigames/HeatableObject.h"
#include "game/inventory/Item.h"
#include "game/minigames/MineObjects.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/MiniGamePrefabs.h"
#include "game/shell/Interactable.h"
#include "game/ui/TransitionObject.h"
#include "game/world/DecorationObject.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Json;
using engine::Vector3;

const Color kIce(0.72f, 0.86f, 0.95f, 1), kSteel(0.29f, 0.31f, 0.33f, 1), kDarkSteel(0.18f, 0.19f, 0.2f, 1),
    kSignalRed(0.82f, 0.12f, 0.1f, 1), kPlank(0.54f, 0.42f, 0.28f, 1), kPost(0.43f, 0.32f, 0.2f, 1),
    kRock(0.55f, 0.56f, 0.6f, 1), kMast(0.44f, 0.49f, 0.53f, 1), kStick(0.78f, 0.16f, 0.12f, 1);

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent, Vector3 at, Vector3 scale,
                  Color colour, Vector3 euler = {}, const char* texture = nullptr, float repeat = 1.0f) {
    GameObject* go = engine::CreatePrimitive(type, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    auto* renderer = go->GetComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(engine::Material::Create(colour, name));
    if (texture)
        if (auto tex = engine::Texture::Find(texture)) {
            renderer->sharedMaterial()->SetMainTexture(tex);
            renderer->sharedMaterial()->SetFloat(engine::Material::kMainTexRepeat, repeat);
        }
    return go;
}

GameObject* Box(const std::string& name, GameObject* parent, Vector3 at, Vector3 scale, Color colour,
                const char* texture = nullptr, float repeat = 1.0f) {
    return Shape(engine::PrimitiveType::Box, name, parent, at, scale, colour, {}, texture, repeat);
}

engine::AudioSource* Source(GameObject* go, const char* clip, float maxDistance) {
    auto* source = go->AddComponent<engine::AudioSource>();
    if (clip) source->SetClip(engine::AudioClip::LoadContent(std::string("audio/") + clip));
    source->SetLoop(false);
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    source->SetMaxDistance(maxDistance);
    return source;
}

Json Point(Vector3 p) {
    Json a = Json::Array();
    a.PushBack(p.x);
    a.PushBack(p.y);
    a.PushBack(p.z);
    return a;
}

// A list of scene paths, each handed to `apply` in order (a missing one as nullptr, logged by the
// builder), once all are resolved.
void ResolveList(engine::PrefabContext& ctx, const char* key, std::function<void(std::vector<GameObject*>)> apply) {
    const Json* list = ctx.Find(key);
    std::vector<std::string> paths;
    if (list && list->IsArray())
        for (const Json& entry : list->Elements())
            if (entry.IsString()) paths.push_back(entry.AsString());
    if (paths.empty()) {
        apply({});
        return;
    }
    auto found = std::make_shared<std::vector<GameObject*>>(paths.size(), nullptr);
    auto left = std::make_shared<std::size_t>(paths.size());
    for (std::size_t i = 0; i < paths.size(); ++i)
        ctx.ResolvePath(
            paths[i],
            [found, left, i, apply](GameObject* go) {
                (*found)[i] = go;
                if (--*left == 0) apply(*found);
            },
            std::string(key) + " of " + ctx.name());
}

template <class T>
std::vector<T*> ComponentsOf(const std::vector<GameObject*>& objects) {
    std::vector<T*> out;
    for (GameObject* go : objects) out.push_back(go ? go->GetComponent<T>() : nullptr);
    return out;
}

// ----- the winding engine's ice ------------------------------------------------------------------

// A block of ice round the winding engine's drum that a fire beside it melts to a thin shell. The
// root is the block's middle. Fires' warm zones wait for bodies only, so the heat sensor is a
// solid box on a kinematic body: it meets a zone reaching it and stops nothing the engine's own
// frame does not. values: "quest", "hours" (game hours to thaw), "keys" (blend shapes driven),
// "target" (their weight thawed), "size" (of the block), "shell" (the block's scale thawed),
// "sensor" (the heat sensor's size).
GameObject* BuildHeatableIce(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const Vector3 size = ctx.Vec3("size", {1.5f, 1.0f, 0.9f});
    GameObject* block = Shape(engine::PrimitiveType::Box, "Block", root, {0, 0, 0}, size, kIce, {}, "ice", 0.8f);
    auto mesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Box);
    mesh->AddScaleBlendShape("Melt", ctx.Vec3("shell", {0.96f, 0.66f, 0.72f}), {0, 0, 0});
    auto* renderer = block->GetComponent<engine::MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->sharedMaterial()->SetEmissionColor(Color(0.08f, 0.12f, 0.16f, 1));
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* sensor = root->AddComponent<engine::BoxCollider>();
    sensor->SetSize(ctx.Vec3("sensor", {2.0f, 1.3f, 1.3f}));
    sensor->SetEnabled(false);
    auto* heatable = root->AddComponent<HeatableObject>();
    heatable->SetTargetQuestNumber(ctx.Int("quest", 7));
    heatable->SetThaw(ctx.Float("target", 100.0f), ctx.Int("keys", 1), ctx.Int("hours", 2));
    HeatableObject::Parts parts;
    parts.mesh = renderer;
    parts.activeCollider = sensor;
    heatable->SetParts(parts);
    return root;
}

// ----- the checkpoint gate -----------------------------------------------------------------------

// One leaf of bars in its frame, `width` wide, its middle at the root.
GameObject* Leaf(const std::string& name, GameObject* parent, Vector3 at, float width, float height) {
    GameObject* leaf = MiniGameEmpty(name, parent, at);
    const int bars = 6;
    for (int i = 0; i < bars; ++i) {
        const float x = -width * 0.5f + 0.1f + (width - 0.2f) * static_cast<float>(i) / static_cast<float>(bars - 1);
        Box("Bar" + std::to_string(i), leaf, {x, height * 0.5f, 0}, {0.08f, height, 0.08f}, kSteel, "metal", 0.5f);
    }
    for (const auto& [rail, y] : {std::pair{"TopRail", height - 0.1f}, {"MidRail", height * 0.47f}, {"BottomRail", 0.12f}})
        Box(rail, leaf, {0, y, 0}, {width, 0.13f, 0.12f}, kSteel, "metal", 0.5f);
    auto* stop = leaf->AddComponent<engine::BoxCollider>();
    stop->SetCenter({0, height * 0.5f, 0});
    stop->SetSize({width, height, 0.2f});
    return leaf;
}

// The red push button on its plate, facing -Z, with the small lamp over the knob and the sphere
// the player's view finds.
GakeKPPButton* BuildGateButton(GameObject* root) {
    root->SetLayer(Interactable::Layer);
    Box("Plate", root, {0, 0, 0.01f}, {0.2f, 0.28f, 0.03f}, kDarkSteel, "metal", 0.3f);
    GameObject* knob = Shape(engine::PrimitiveType::Cylinder, "Knob", root, {0, -0.03f, -0.03f}, {0.08f, 0.025f, 0.08f},
                             kSignalRed, {90, 0, 0});
    knob->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetEmissionColor(kSignalRed * 0.5f);
    GameObject* lamp = MiniGameEmpty("Lamp", root, {0, 0.09f, -0.05f});
    Shape(engine::PrimitiveType::Sphere, "Bulb", lamp, {0, 0, 0}, {0.035f, 0.035f, 0.035f}, Color(1, 0.4f, 0.3f, 1));
    auto* light = lamp->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(Color(1.0f, 0.25f, 0.18f, 1));
    light->SetIntensity(1.4f);
    light->SetRange(1.6f);
    auto* sphere = root->AddComponent<engine::SphereCollider>();
    sphere->SetRadius(0.16f);
    sphere->SetCenter({0, 0, -0.04f});
    auto* button = root->AddComponent<GakeKPPButton>();
    button->SetType(InteractableTypes::Switch);
    button->SetInteractionType(InteractionTypes::Press);
    button->SetParts(light, sphere);
    button->Initialize(false);
    return button;
}

// The checkpoint's sliding gate in its opening, `width` wide and `height` high, the wall along X
// through the root; the leaves part by `slide` each into the wall's recesses. values: "quest",
// "width", "height", "slide", "movingTime", "button" (the button's place, from the root).
GameObject* BuildCheckpointGate(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const float width = ctx.Float("width", 4.0f), height = ctx.Float("height", 3.4f), slide = ctx.Float("slide", 1.5f);
    const float half = width * 0.5f;
    auto* gate = root->AddComponent<GateKPP>();
    gate->SetTargetQuestNumber(ctx.Int("quest", 22));
    gate->SetMovingTime(ctx.Float("movingTime", GateKPP::DefaultMovingTime));
    GateKPP::Parts parts;
    parts.leftPart = Leaf("LeftLeaf", root, {-half * 0.5f, 0, 0}, half, height)->transform();
    parts.rightPart = Leaf("RightLeaf", root, {half * 0.5f, 0, 0}, half, height)->transform();
    parts.leftPoint = MiniGameEmpty("LeftOpen", root, {-half * 0.5f - slide, 0, 0})->transform();
    parts.rightPoint = MiniGameEmpty("RightOpen", root, {half * 0.5f + slide, 0, 0})->transform();
    parts.gateSource = Source(root, "gate_rumble.wav", 30.0f);
    GameObject* buttonObject = MiniGameEmpty("Button", root, ctx.Vec3("button", {half + 0.45f, 1.25f, -0.22f}));
    parts.button = BuildGateButton(buttonObject);
    gate->SetParts(parts);
    return root;
}

// ----- the gorge's bridge ------------------------------------------------------------------------

// One piece of the rebuilt deck, `length` long from its middle, `drop` lower at its far end than
// at its near one (the last piece ramps down onto the lip): planks with their posts and rails.
GameObject* DeckPiece(const std::string& name, GameObject* parent, Vector3 at, float length, float width, float drop) {
    GameObject* piece = MiniGameEmpty(name, parent, at);
    const float slope = std::atan2(drop, length) * 57.29578f;
    const float run = std::sqrt(length * length + drop * drop);
    GameObject* planks = Shape(engine::PrimitiveType::Box, "Planks", piece, {0, -drop * 0.5f, 0}, {run, 0.2f, width},
                               kPlank, {0, 0, -slope}, "planks", 1.0f);
    auto* walk = planks->AddComponent<engine::BoxCollider>();
    walk->SetSize({1, 1, 1});
    for (int side = -1; side <= 1; side += 2) {
        const float z = (width * 0.5f - 0.05f) * static_cast<float>(side);
        Box("Post" + std::to_string(side + 1), piece, {length * 0.5f - 0.05f, 0.45f - drop, z}, {0.1f, 0.9f, 0.1f}, kPost,
            "planks", 1.0f);
        Shape(engine::PrimitiveType::Box, "Rail" + std::to_string(side + 1), piece, {0, 0.85f - drop * 0.5f, z},
              {run, 0.08f, 0.08f}, kPost, {0, 0, -slope}, "planks", 1.0f);
        auto* guard = MiniGameEmpty("RailBlock" + std::to_string(side + 1), piece, {0, 0.5f - drop * 0.5f, z})
                          ->AddComponent<engine::BoxCollider>();
        guard->SetSize({run, 1.0f, 0.1f});
    }
    return piece;
}

// The world-space panel over the spot: a card of one slot per requirement, each its item's icon,
// a counter and a star shown once the requirement is met; it faces -X, the way the player comes.
BuildableView* RequirementsPanel(engine::World& world, GameObject* parent, Vector3 at, std::size_t slots) {
    GameObject* holder = GameObject::Create("Panel", world);
    holder->transform()->SetParent(parent->transform(), false);
    holder->transform()->SetLocalPosition(at);
    holder->transform()->SetLocalEulerAngles({0, 90, 0});
    holder->transform()->SetLocalScale({0.004f, 0.004f, 0.004f});
    auto* rect = holder->AddComponent<engine::RectTransform>();
    const float slotWidth = 110.0f, width = slotWidth * static_cast<float>(slots) + 20.0f;
    rect->SetSizeDelta({width, 130});
    holder->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::WorldSpace);
    GameObject* card = engine::CreateWidget(world, "Card", holder, {0.5f, 0.5f}, {0, 0}, {width, 130});
    auto* back = card->AddComponent<engine::Image>();
    back->SetColor(Color(0.06f, 0.07f, 0.09f, 0.82f));
    back->SetCornerRadius(10);
    BuildableView::Parts parts;
    parts.view = card;
    for (std::size_t i = 0; i < slots; ++i) {
        const float x = -width * 0.5f + 10.0f + slotWidth * (static_cast<float>(i) + 0.5f);
        GameObject* slot = engine::CreateWidget(world, "Slot" + std::to_string(i), card, {0.5f, 0.5f}, {x, 0}, {100, 110});
        auto* frame = slot->AddComponent<engine::Image>();
        frame->SetColor(Color(0.16f, 0.18f, 0.22f, 0.9f));
        frame->SetCornerRadius(8);
        GameObject* icon = engine::CreateWidget(world, "Icon", slot, {0.5f, 0.5f}, {0, 14}, {56, 56});
        auto* image = icon->AddComponent<engine::Image>();
        image->SetColor(Color(0.95f, 0.92f, 0.84f, 1));
        image->SetPreserveAspect(true);
        GameObject* star = engine::CreateWidget(world, "Done", slot, {0.5f, 0.5f}, {30, 36}, {32, 32});
        auto* done = star->AddComponent<engine::Image>();
        done->SetSprite("icon:\u2605");
        done->SetColor(Color(0.45f, 0.86f, 0.38f, 1));
        done->SetEnabled(false);
        engine::Text* counter =
            engine::CreateLabel(world, "Counter", slot, {0.5f, 0.5f}, {0, -34}, {100, 34}, 26, Color(1, 0.98f, 0.94f, 1));
        parts.panels.push_back(slot->transform());
        parts.itemIcons.push_back(image);
        parts.doneIcons.push_back(done);
        parts.itemCounters.push_back(counter);
    }
    auto* view = holder->AddComponent<BuildableView>();
    view->SetParts(parts);
    return view;
}

// The gorge's bridge rebuilt from delivered materials. The root is the site's origin, the deck
// running along +X; the standing deck ends at `start`, from which `pieces` pieces of
// `pieceLength` reach the far lip, the last ramping down by `rampDrop`. The blocking cage stands at
// the built part's end, the rock border on the standing deck before it, and the spot the player
// uses just before the border. values: "quest", "requirements" ([{"item", "count"}]), "start",
// "pieces", "pieceLength", "rampDrop", "width", "deckY" (the planks' middle), "spot", "border".
GameObject* BuildBuildableBridge(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const float start = ctx.Float("start", 9.0f), length = ctx.Float("pieceLength", 1.8f);
    const float width = ctx.Float("width", 3.0f), deckY = ctx.Float("deckY", 0.15f);
    const int count = std::max(1, ctx.Int("pieces", 10));
    auto* builder = root->AddComponent<BuildableObject>();
    builder->SetTargetQuestNumber(ctx.Int("quest", 14));

    std::vector<BuildingItem> requirements;
    if (const Json* list = ctx.Find("requirements"); list && list->IsArray())
        for (const Json& entry : list->Elements()) {
            const std::string name = entry.IsObject() && entry.Find("item") && entry.Find("item")->IsString()
                                         ? entry.Find("item")->AsString()
                                         : std::string();
            const Item* item = ItemsContent::Game().Find(name);
            const int need = entry.IsObject() && entry.Find("count") && entry.Find("count")->IsNumber()
                                 ? static_cast<int>(entry.Find("count")->AsInt())
                                 : 0;
            if (!item || need <= 0) {
                engine::Log::Warning("[BuildableObject] " + ctx.name() + ": requirement \"" + name + "\" x" +
                                     std::to_string(need) + " is no item or no count, skipped");
                continue;
            }
            requirements.push_back({item, need});
        }
    builder->SetRequirements(requirements);

    BuildableObject::Parts parts;
    GameObject* deck = MiniGameEmpty("Pieces", root, {0, 0, 0});
    for (int i = 0; i < count; ++i) {
        const float drop = i == count - 1 ? ctx.Float("rampDrop", 0.0f) : 0.0f;
        GameObject* piece = DeckPiece("Piece" + std::to_string(i), deck,
                                      {start + length * (static_cast<float>(i) + 0.5f), deckY, 0}, length, width, drop);
        piece->SetActive(false);
        parts.openedObjects.push_back(piece);
    }
    // The cage: red barrier poles in a frame, pushed along as the deck grows.
    const float end = start + length * static_cast<float>(count);
    GameObject* cage = MiniGameEmpty("BlockingCage", root, {start - 0.1f, 0, 0});
    for (int i = 0; i < 5; ++i)
        Shape(engine::PrimitiveType::Cylinder, "Pole" + std::to_string(i), cage,
              {0, 0.85f, -width * 0.5f + 0.1f + (width - 0.2f) * static_cast<float>(i) / 4.0f}, {0.07f, 0.6f, 0.07f},
              kSignalRed, {}, "metal", 0.5f);
    for (const auto& [bar, y] : {std::pair{"BarTop", 1.45f}, {"BarBottom", 0.45f}})
        Box(bar, cage, {0, y, 0}, {0.08f, 0.1f, width}, Color(0.92f, 0.9f, 0.86f, 1));
    auto* stop = cage->AddComponent<engine::BoxCollider>();
    stop->SetCenter({0, 0.9f, 0});
    stop->SetSize({0.3f, 1.8f, width});
    parts.blockingCage = cage;
    parts.cageStart = MiniGameEmpty("CageStart", root, {start - 0.1f, 0, 0})->transform();
    parts.cageFinish = MiniGameEmpty("CageFinish", root, {end - 0.1f, 0, 0})->transform();

    // The rock border: boulders heaped across the standing deck's end.
    const float borderX = ctx.Float("border", start - 0.8f);
    GameObject* border = MiniGameEmpty("RockBorder", root, {borderX, 0.25f, 0});
    const float rocks[][4] = {{0, 0.3f, -1.0f, 0.75f}, {0.1f, 0.28f, 0.05f, 0.7f}, {-0.05f, 0.3f, 1.0f, 0.8f},
                              {0.05f, 0.75f, -0.45f, 0.55f}, {0.0f, 0.72f, 0.55f, 0.5f}};
    for (std::size_t i = 0; i < std::size(rocks); ++i)
        Shape(engine::PrimitiveType::Sphere, "Boulder" + std::to_string(i), border, {rocks[i][0], rocks[i][1], rocks[i][2]},
              {rocks[i][3], rocks[i][3] * 0.8f, rocks[i][3]}, kRock, {0, 30.0f * static_cast<float>(i), 0}, "rock", 1.0f);
    auto* heap = border->AddComponent<engine::BoxCollider>();
    heap->SetCenter({0, 0.6f, 0});
    heap->SetSize({0.9f, 1.2f, width});
    parts.rockBorder = border;

    // The spot: a stack of planks and a toolbox where the deck ends, the panel over it.
    GameObject* spot = MiniGameEmpty("Spot", root, ctx.Vec3("spot", {borderX - 0.9f, 0.25f, 0}));
    spot->SetLayer(Interactable::Layer);
    for (int i = 0; i < 3; ++i)
        Box("Plank" + std::to_string(i), spot, {0, 0.05f + 0.1f * static_cast<float>(i), -0.6f}, {0.3f, 0.08f, 1.4f},
            kPlank, "planks", 1.0f);
    Box("Toolbox", spot, {0, 0.12f, 0.7f}, {0.25f, 0.24f, 0.5f}, kSignalRed, "metal", 0.4f);
    auto* focus = spot->AddComponent<engine::BoxCollider>();
    focus->SetCenter({0, 0.6f, 0});
    focus->SetSize({0.8f, 1.2f, width});
    focus->SetEnabled(false);
    auto* bridge = spot->AddComponent<Bridge>();
    bridge->SetType(InteractableTypes::Bridge);
    bridge->SetInteractionType(InteractionTypes::AddResources);
    bridge->SetQuestObject(builder);
    parts.activeCollider = focus;
    // At the eye's height over the planks, a hand's breadth past the stack.
    parts.view = RequirementsPanel(ctx.world(), spot, {0.3f, 1.45f, 0}, requirements.size());
    parts.audioSource = Source(spot, nullptr, 20.0f);
    for (const char* clip : {"hammer_1.wav", "hammer_2.wav"})
        parts.buildSounds.push_back(engine::AudioClip::LoadContent(std::string("audio/") + clip));
    builder->SetParts(parts);
    return root;
}

// ----- the antenna -------------------------------------------------------------------------------

engine::ParticleSystem* Burst(GameObject* parent, const std::string& name, Vector3 at) {
    auto* fx = MiniGameEmpty(name, parent, at)->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(false);
    main.SetPlayOnAwake(false);
    main.SetDuration(0.35f);
    main.SetStartLifetime(1.1f);
    main.SetStartSpeed(9.0f);
    main.SetStartSize(0.7f);
    main.SetStartColor(Color(1.0f, 0.62f, 0.2f, 1));
    main.SetGravityModifier(0.4f);
    main.SetMaxParticles(220);
    fx->emission().SetRateOverTime(600.0f);
    fx->shape().SetAngle(80.0f);
    fx->shape().SetRadius(0.4f);
    return fx;
}

engine::ParticleSystem* Smoke(GameObject* parent, const std::string& name, Vector3 at) {
    auto* fx = MiniGameEmpty(name, parent, at)->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(true);
    main.SetPlayOnAwake(false);
    main.SetStartLifetime(6.0f);
    main.SetStartSpeed(1.6f);
    main.SetStartSize(2.2f);
    main.SetStartColor(Color(0.28f, 0.28f, 0.3f, 0.8f));
    main.SetGravityModifier(-0.03f);
    main.SetMaxParticles(90);
    fx->emission().SetRateOverTime(14.0f);
    fx->shape().SetAngle(20.0f);
    fx->shape().SetRadius(1.2f);
    return fx;
}

// A length of lattice mast lying on its side: two chords with rungs, `length` long along local X.
GameObject* FallenSection(const std::string& name, GameObject* parent, Vector3 at, float yaw, float length) {
    GameObject* section = MiniGameEmpty(name, parent, at);
    section->transform()->SetLocalEulerAngles({0, yaw, 4});
    for (int side = -1; side <= 1; side += 2)
        Shape(engine::PrimitiveType::Cylinder, "Chord" + std::to_string(side + 1), section,
              {0, 0.12f + (side > 0 ? 0.9f : 0.0f), 0.9f * static_cast<float>(side) * 0.5f}, {0.14f, length * 0.5f, 0.14f},
              kMast, {0, 0, 90}, "metal", 0.6f);
    for (int i = 0; i < static_cast<int>(length / 2.0f); ++i)
        Shape(engine::PrimitiveType::Box, "Rung" + std::to_string(i), section,
              {-length * 0.5f + 1.0f + 2.0f * static_cast<float>(i), 0.55f, 0}, {0.08f, 1.0f, 0.08f}, kMast, {35, 0, 0},
              "metal", 0.6f);
    auto* body = section->AddComponent<engine::BoxCollider>();
    body->SetCenter({0, 0.5f, 0});
    body->SetSize({length, 1.1f, 1.0f});
    return section;
}

// The service hatch at the mast's foot: a steel lid in a frame, shut; open, the lid stands up and
// the shaft below is black.
void Hatch(GameObject* intact, GameObject* ruin, Vector3 at) {
    GameObject* shut = MiniGameEmpty("HatchShut", intact, at);
    Box("Frame", shut, {0, 0.04f, 0}, {1.0f, 0.08f, 1.0f}, kDarkSteel, "metal", 0.4f);
    Box("Lid", shut, {0, 0.09f, 0}, {0.86f, 0.04f, 0.86f}, kSteel, "metal", 0.4f);
    Box("Handle", shut, {0, 0.13f, 0.3f}, {0.3f, 0.04f, 0.05f}, kDarkSteel);
    GameObject* open = MiniGameEmpty("HatchOpen", ruin, at);
    Box("Frame", open, {0, 0.04f, 0}, {1.0f, 0.08f, 1.0f}, kDarkSteel, "metal", 0.4f);
    Box("Shaft", open, {0, 0.05f, 0}, {0.86f, 0.02f, 0.86f}, Color(0.02f, 0.02f, 0.02f, 1));
    GameObject* lid = Box("Lid", open, {0, 0.5f, -0.47f}, {0.86f, 0.86f, 0.04f}, kSteel, "metal", 0.4f);
    lid->transform()->SetLocalEulerAngles({-12, 0, 0});
}

// The signal hill's antenna: the intact lattice mast (four legs 18 m high, braces every 4 m, the
// blinking red beacon on top) on its concrete base, the equipment cabinet beside it, the install
// zone round the base, the charge taped to the leg facing -X (the west path), the ruin and the
// hatch. The root is the base's foot. values: "saveID", "item" (the dynamite), "safeDistance",
// "health", "energy", "smoke", "requireActiveInstallQuest", "zone" (size), "hatchAt", "hatch"
// (path of its exit), "decorations" (paths of the decorations to stop).
GameObject* BuildAntenna(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    auto* antenna = root->AddComponent<AntennaDestructionController>();
    antenna->SetSaveID(ctx.String("saveID"));
    const Item* dynamite = ItemsContent::Game().Find(ctx.String("item", "Dynamite"));
    if (!dynamite) engine::Log::Warning("[AntennaDestructionController] " + ctx.name() + ": no dynamite item");
    antenna->SetDynamiteItem(dynamite);
    antenna->SetPenalty(ctx.Float("safeDistance", AntennaDestructionController::DefaultSafeDistance),
                        ctx.Float("health", AntennaDestructionController::DefaultCloseExplosionHealth),
                        ctx.Float("energy", AntennaDestructionController::DefaultCloseExplosionEnergy));
    antenna->SetSmokeDuration(ctx.Float("smoke", AntennaDestructionController::DefaultSmokeDuration));
    antenna->SetRequireActiveInstallQuest(ctx.Bool("requireActiveInstallQuest", true));
    AntennaDestructionController::Parts parts;

    Box("Base", root, {0, 0.2f, 0}, {2.6f, 0.4f, 2.6f}, kRock, "rock", 1.5f)->AddComponent<engine::BoxCollider>();
    GameObject* cabinet = Box("Cabinet", root, {2.2f, 0.7f, 0}, {0.8f, 1.4f, 0.5f}, kMast, "metal", 0.6f);
    cabinet->AddComponent<engine::BoxCollider>();

    GameObject* intact = MiniGameEmpty("Intact", root, {0, 0, 0});
    const float legs[][2] = {{-0.9f, -0.9f}, {0.9f, -0.9f}, {-0.9f, 0.9f}, {0.9f, 0.9f}};
    for (int i = 0; i < 4; ++i) {
        GameObject* leg = Shape(engine::PrimitiveType::Cylinder, "Leg" + std::to_string(i), intact,
                                {legs[i][0], 9, legs[i][1]}, {0.14f, 9, 0.14f}, kMast, {}, "metal", 0.6f);
        auto* c = leg->AddComponent<engine::CapsuleCollider>();
        c->SetRadius(0.5f);
        c->SetHeight(2.0f);
    }
    for (int level = 0; level < 4; ++level) {
        const float y = 2.0f + 4.0f * static_cast<float>(level);
        const std::string n = "Brace" + std::to_string(level) + "_";
        Box(n + "0", intact, {0, y, -0.9f}, {1.8f, 0.08f, 0.08f}, kMast, "metal", 0.6f);
        Box(n + "1", intact, {0, y, 0.9f}, {1.8f, 0.08f, 0.08f}, kMast, "metal", 0.6f);
        Box(n + "2", intact, {-0.9f, y, 0}, {0.08f, 0.08f, 1.8f}, kMast, "metal", 0.6f);
        Box(n + "3", intact, {0.9f, y, 0}, {0.08f, 0.08f, 1.8f}, kMast, "metal", 0.6f);
    }
    GameObject* beacon = MiniGameEmpty("Beacon", intact, {0, 18.2f, 0});
    GameObject* bulb = Shape(engine::PrimitiveType::Sphere, "Bulb", beacon, {0, 0, 0}, {0.4f, 0.4f, 0.4f},
                             Color(1.0f, 0.19f, 0.13f, 1));
    bulb->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetEmissionColor(Color(1.0f, 0.13f, 0.06f, 1));
    auto* glow = bulb->AddComponent<engine::Light>();
    glow->SetType(engine::LightType::Point);
    glow->SetColor(Color(1.0f, 0.2f, 0.12f, 1));
    glow->SetIntensity(1.2f);
    glow->SetRange(6.0f);
    auto* blink = beacon->AddComponent<engine::Animator>();
    std::string error;
    if (auto controller = engine::AnimatorController::Load("BeaconBlink", &error))
        blink->SetController(controller);
    else
        engine::Log::Warning("[AntennaDestructionController] " + ctx.name() + ": " + error);
    parts.animatorsToDisable.push_back(blink);
    parts.intactBuilding = intact;

    GameObject* ruin = MiniGameEmpty("Ruin", root, {0, 0, 0});
    const float stubTilt[][2] = {{6, -4}, {-3, -7}, {5, 8}, {-8, 3}};
    for (int i = 0; i < 4; ++i)
        Shape(engine::PrimitiveType::Cylinder, "Stub" + std::to_string(i), ruin, {legs[i][0], 1.5f, legs[i][1]},
              {0.15f, 1.5f, 0.15f}, Color(0.24f, 0.25f, 0.26f, 1), {stubTilt[i][0], 0, stubTilt[i][1]}, "metal", 0.6f)
            ->AddComponent<engine::CapsuleCollider>();
    FallenSection("SectionNorth", ruin, {-1.2f, 0, 5.0f}, 70.0f, 7.0f);
    FallenSection("SectionSouth", ruin, {-3.6f, 0, -2.6f}, -25.0f, 6.0f);
    ruin->SetActive(false);
    parts.destroyedBuilding = ruin;
    Hatch(intact, ruin, ctx.Vec3("hatchAt", {0, 0, -1.9f}));

    // The zone round the base, by the cabinet: the player walking into it installs the charge.
    GameObject* zone = MiniGameEmpty("InstallZone", root, {0, 0, 0});
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->SetCenter({0, 1.0f, 0});
    trigger->SetSize(ctx.Vec3("zone", {3, 2, 3}));
    trigger->SetIsTrigger(true);
    zone->AddComponent<AntennaDynamiteInstallTrigger>()->SetController(antenna);
    parts.installTrigger = trigger;

    // The charge: three red sticks taped to the west leg 2.4 m up, over the summit's brow from the west
    // path, what the player shoots.
    GameObject* charge = MiniGameEmpty("Charge", root, {-1.02f, 2.4f, -0.9f});
    charge->SetLayer(ShotTargetLayer);
    for (int i = 0; i < 3; ++i)
        Shape(engine::PrimitiveType::Cylinder, "Stick" + std::to_string(i), charge,
              {0, 0, -0.07f + 0.07f * static_cast<float>(i)}, {0.06f, 0.16f, 0.06f}, kStick);
    for (float y : {-0.08f, 0.08f}) Box("Tape", charge, {0.005f, y, 0}, {0.075f, 0.03f, 0.23f}, Color(0.15f, 0.15f, 0.16f, 1));
    Shape(engine::PrimitiveType::Cylinder, "Fuse", charge, {-0.02f, 0.2f, 0.07f}, {0.01f, 0.06f, 0.01f},
          Color(0.85f, 0.8f, 0.6f, 1), {0, 0, 25});
    auto* hit = charge->AddComponent<engine::BoxCollider>();
    // Wider than the sticks: a mark a pistol can hit from 25 m, where the blast cannot reach.
    hit->SetSize({0.5f, 0.7f, 0.6f});
    auto* target = charge->AddComponent<AntennaDynamiteCharge>();
    target->SetController(antenna);
    target->SetHitColliders({hit});
    charge->SetActive(false);
    parts.installedDynamiteVisual = charge;
    parts.dynamiteCharge = target;

    parts.explosionFx = Burst(root, "Explosion", {-1.0f, 2.4f, -0.9f});
    parts.smokeFx = Smoke(root, "Smoke", {0, 1.0f, 0});
    parts.explosionAudioSource = Source(MiniGameEmpty("Blast", root, {-1.0f, 2.4f, -0.9f}), nullptr, 160.0f);
    parts.explosionClip = engine::AudioClip::LoadContent("audio/explosion.wav");
    antenna->SetParts(parts);

    engine::Ref<AntennaDestructionController> ref = antenna;
    if (ctx.Has("hatch"))
        ctx.ResolvePath(
            ctx.String("hatch"),
            [ref](GameObject* go) {
                if (auto* a = ref.Get(); a && go) a->SetInsideTransition(go->GetComponent<TransitionObject>());
            },
            "hatch of " + ctx.name());
    ResolveList(ctx, "decorations", [ref, blink](std::vector<GameObject*> found) {
        if (auto* a = ref.Get()) a->SetMachinery(ComponentsOf<DecorationObject>(found), {blink});
    });
    return root;
}

// The antenna's dish on its bracket: a flattened cylinder 1.6 m across facing its local -Z, on a
// body kept kinematic until it falls. values: "antenna", "fallback", "origin" (paths), "mass".
GameObject* BuildAntennaDish(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    Shape(engine::PrimitiveType::Cylinder, "Reflector", root, {0, 0, -0.1f}, {1.6f, 0.06f, 1.6f},
          Color(0.86f, 0.87f, 0.88f, 1), {90, 0, 0}, "metal", 0.5f);
    Shape(engine::PrimitiveType::Cylinder, "Feed", root, {0, 0, -0.45f}, {0.06f, 0.32f, 0.06f}, kDarkSteel, {90, 0, 0});
    Box("Bracket", root, {0, 0, 0.25f}, {0.12f, 0.5f, 0.5f}, kDarkSteel, "metal", 0.4f);
    auto* shell = root->AddComponent<engine::BoxCollider>();
    shell->SetCenter({0, 0, 0});
    shell->SetSize({1.6f, 1.6f, 0.5f});
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(ctx.Float("mass", 25.0f));
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetAngularDrag(0.3f);
    auto* dish = root->AddComponent<AntennaDishFallController>();
    AntennaDishFallController::Parts parts;
    parts.rigidbody = body;
    parts.colliders = {shell};
    for (const char* clip : {"dish_fall_1.wav", "dish_fall_2.wav"})
        parts.fallSounds.push_back(engine::AudioClip::LoadContent(std::string("audio/") + clip));
    dish->SetParts(parts);
    engine::Ref<AntennaDishFallController> ref = dish;
    auto wired = std::make_shared<AntennaDishFallController::Parts>(parts);
    ResolveList(ctx, "links", [ref, wired](std::vector<GameObject*> found) {
        auto* d = ref.Get();
        if (!d) return;
        found.resize(3, nullptr);
        wired->antenna = found[0] ? found[0]->GetComponent<AntennaDestructionController>() : nullptr;
        wired->fallbackTransform = found[1] ? found[1]->transform() : nullptr;
        wired->validationOrigin = found[2] ? found[2]->transform() : nullptr;
        d->SetParts(*wired);
    });
    return root;
}

// The scene's antennas and dishes. values: "antennas", "dishes" (paths).
GameObject* BuildAntennaObjectsHandler(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    auto* handler = root->AddComponent<AntennaObjectsHandler>();
    engine::Ref<AntennaObjectsHandler> ref = handler;
    auto antennas = std::make_shared<std::vector<GameObject*>>();
    ResolveList(ctx, "antennas", [antennas](std::vector<GameObject*> found) { *antennas = std::move(found); });
    ResolveList(ctx, "dishes", [ref, antennas](std::vector<GameObject*> found) {
        if (auto* h = ref.Get())
            h->SetObjects(ComponentsOf<AntennaDestructionController>(*antennas), ComponentsOf<AntennaDishFallController>(found));
    });
    return root;
}

// ----- what scene dumps show ---------------------------------------------------------------------

Json StoryObjectState(const engine::Component& component) {
    if (const auto* h = dynamic_cast<const HeatableObject*>(&component))
        return Json::Object({{"targetQuest", h->TargetQuest()},
                             {"active", h->IsActive()},
                             {"leftTime", h->LeftTime()},
                             {"finished", h->IsFinished()},
                             {"weight", h->CurrentWeight()},
                             {"nearFire", h->CurrentWarmZone() != nullptr}});
    if (const auto* g = dynamic_cast<const GateKPP*>(&component)) {
        const engine::Transform* left = g->LeftPart();
        const engine::Transform* right = g->RightPart();
        return Json::Object({{"targetQuest", g->TargetQuest()},
                             {"active", g->IsActive()},
                             {"open", g->IsOpen()},
                             {"leftLeaf", left ? Point(left->position()) : Json()},
                             {"rightLeaf", right ? Point(right->position()) : Json()}});
    }
    if (const auto* b = dynamic_cast<const GakeKPPButton*>(&component)) return Json::Object({{"lit", b->IsLit()}});
    if (const auto* builder = dynamic_cast<const BuildableObject*>(&component)) {
        Json counts = Json::Array(), required = Json::Array(), pieces = Json::Array();
        if (const BuildingData* data = builder->Data())
            for (int n : data->CurrentCounts) counts.PushBack(n);
        for (const BuildingItem& need : builder->Requirements())
            required.PushBack(Json::Object({{"item", need.Item ? need.Item->name : std::string()}, {"count", need.Count}}));
        for (const auto& piece : builder->Pieces()) pieces.PushBack(piece.Get() && piece.Get()->activeSelf());
        const engine::GameObject* cage = builder->BlockingCage();
        const engine::GameObject* border = builder->RockBorder();
        const BuildableView* view = builder->View();
        Json counters = Json::Array();
        if (view)
            for (std::size_t i = 0; i < builder->Requirements().size(); ++i)
                counters.PushBack(Json::Object({{"text", view->CounterText(i)}, {"done", view->IsDoneShown(i)}}));
        return Json::Object({{"targetQuest", builder->TargetQuest()},
                             {"active", builder->IsActive()},
                             {"counts", std::move(counts)},
                             {"required", std::move(required)},
                             {"complete", builder->IsComplete()},
                             {"pieces", std::move(pieces)},
                             {"cage", cage ? Point(cage->transform()->position()) : Json()},
                             {"cageShown", cage ? Json(cage->activeSelf()) : Json()},
                             {"borderShown", border ? Json(border->activeSelf()) : Json()},
                             {"panelShown", view ? Json(view->IsShowed()) : Json()},
                             {"counters", std::move(counters)}});
    }
    if (const auto* spot = dynamic_cast<const Bridge*>(&component))
        return Json::Object({{"position", Point(spot->transform()->position())}});
    if (const auto* a = dynamic_cast<const AntennaDestructionController*>(&component)) {
        const auto* trigger = dynamic_cast<const engine::BoxCollider*>(a->InstallTrigger());
        const AntennaDynamiteCharge* charge = a->Charge();
        const TransitionObject* hatch = a->InsideTransition();
        return Json::Object(
            {{"saveId", a->SaveID()},
             {"state", std::string(engine::EnumName(a->State()))},
             {"installQuest", a->QuestNumberFor(static_cast<int>(QuestInteractionActionType::InstallDynamite))},
             {"detonateQuest", a->QuestNumberFor(static_cast<int>(QuestInteractionActionType::DetonateDynamite))},
             {"installTrigger", trigger ? Point(trigger->transform()->TransformPoint(trigger->center())) : Json()},
             {"charge", charge ? Point(charge->transform()->position()) : Json()},
             {"shootable", charge ? Json(charge->IsShootable()) : Json()},
             {"smoking", a->IsSmoking()},
             {"hatchOpen", hatch ? Json(hatch->IsOpen()) : Json()}});
    }
    if (const auto* d = dynamic_cast<const AntennaDishFallController*>(&component))
        return Json::Object({{"state", std::string(engine::EnumName(d->State()))},
                             {"position", Point(d->transform()->position())}});
    return Json();
}

}  // namespace

void RegisterStoryObjectPrefabs() {
    engine::DebugHooks::AddComponentState(&StoryObjectState);
    engine::PrefabRegistry::Register("HeatableIce", BuildHeatableIce);
    engine::PrefabRegistry::Register("CheckpointGate", BuildCheckpointGate);
    engine::PrefabRegistry::Register("BuildableBridge", BuildBuildableBridge);
    engine::PrefabRegistry::Register("AntennaController", BuildAntenna);
    engine::PrefabRegistry::Register("AntennaDish", BuildAntennaDish);
    engine::PrefabRegistry::Register("AntennaObjectsHandler", BuildAntennaObjectsHandler);
}
