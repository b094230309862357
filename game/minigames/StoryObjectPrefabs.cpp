// The story's works as scene objects, built from primitives like the rest of the locations: the
// winding engine's ice, the checkpoint gate and its button. Each prefab's origin is its foot;
// references to other objects are scene paths, resolved once the whole scene is built.
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/minigames/GateKPP.h"
#include "game/minigames/HeatableObject.h"
#include "game/minigames/MiniGamePrefabs.h"
#include "game/shell/Interactable.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Json;
using engine::Vector3;

const Color kIce(0.72f, 0.86f, 0.95f, 1), kSteel(0.29f, 0.31f, 0.33f, 1), kDarkSteel(0.18f, 0.19f, 0.2f, 1),
    kSignalRed(0.82f, 0.12f, 0.1f, 1);

GameObject* Empty(const std::string& name, GameObject* parent, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go;
}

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
    GameObject* leaf = Empty(name, parent, at);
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
    GameObject* lamp = Empty("Lamp", root, {0, 0.09f, -0.05f});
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
    parts.leftPoint = Empty("LeftOpen", root, {-half * 0.5f - slide, 0, 0})->transform();
    parts.rightPoint = Empty("RightOpen", root, {half * 0.5f + slide, 0, 0})->transform();
    parts.gateSource = Source(root, "gate_rumble.wav", 30.0f);
    GameObject* buttonObject = Empty("Button", root, ctx.Vec3("button", {half + 0.45f, 1.25f, -0.22f}));
    parts.button = BuildGateButton(buttonObject);
    gate->SetParts(parts);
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
    return Json();
}

}  // namespace

void RegisterStoryObjectPrefabs() {
    engine::DebugHooks::AddComponentState(&StoryObjectState);
    engine::PrefabRegistry::Register("HeatableIce", BuildHeatableIce);
    engine::PrefabRegistry::Register("CheckpointGate", BuildCheckpointGate);
}
