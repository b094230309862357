// The mine's story objects as scene objects, built from primitives like the rest of the locations:
// the barricaded mouth of the quarry's mine, the winch on its headframe, the shaft house's cage,
// landing panels and winding engine, and the lower drift's fuses and powder store door. Each
// prefab's origin is its foot; references to other objects are scene paths, resolved once the
// whole scene is built.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/ItemsContent.h"
#include "game/minigames/DestroyableDamageTaker.h"
#include "game/minigames/DestroyableData.h"
#include "game/minigames/Elevator.h"
#include "game/minigames/ElevatorData.h"
#include "game/minigames/MineObjects.h"
#include "game/minigames/MiniGamePrefabs.h"
#include "game/minigames/WinchHolder.h"
#include "game/progression/QuestCollectableAvailability.h"
#include "game/shell/Interactable.h"
#include "game/ui/TransitionObject.h"
#include "game/world/BreakableObjectSettings.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Json;
using engine::Vector3;

constexpr int CollectableLayer = 11;

const Color kMetal(0.36f, 0.38f, 0.4f, 1), kDarkMetal(0.2f, 0.21f, 0.23f, 1), kWood(0.48f, 0.35f, 0.22f, 1),
    kRope(0.62f, 0.52f, 0.36f, 1), kPorcelain(0.92f, 0.91f, 0.86f, 1), kSoot(0.07f, 0.06f, 0.06f, 1),
    kRust(0.5f, 0.25f, 0.14f, 1), kSignal(0.85f, 0.62f, 0.12f, 1);

GameObject* Empty(const std::string& name, GameObject* parent, Vector3 at, Vector3 euler = {}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

// A textured look (content/textures), one copy every `repeat` metres; the plain colour without it.
void Look(GameObject* go, const char* texture, float repeat) {
    auto* r = go->GetComponent<engine::MeshRenderer>();
    auto tex = engine::Texture::Find(texture);
    if (!r || !tex) return;
    r->sharedMaterial()->SetMainTexture(tex);
    r->sharedMaterial()->SetFloat(engine::Material::kMainTexRepeat, repeat);
}

GameObject* Shape(engine::PrimitiveType type, const std::string& name, GameObject* parent, Vector3 at, Vector3 scale,
                  Color colour, Vector3 euler = {}, const char* texture = nullptr, float repeat = 1.0f) {
    GameObject* go = engine::CreatePrimitive(type, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(colour, name));
    if (texture) Look(go, texture, repeat);
    return go;
}

GameObject* Box(const std::string& name, GameObject* parent, Vector3 at, Vector3 scale, Color colour,
                const char* texture = nullptr, float repeat = 1.0f) {
    return Shape(engine::PrimitiveType::Box, name, parent, at, scale, colour, {}, texture, repeat);
}

// A solid box collider of that size on its own child (so it can be switched apart from the looks).
engine::BoxCollider* Blocker(const std::string& name, GameObject* parent, Vector3 at, Vector3 size) {
    auto* c = Empty(name, parent, at)->AddComponent<engine::BoxCollider>();
    c->SetSize(size);
    return c;
}

engine::BoxCollider* Trigger(GameObject* go, Vector3 center, Vector3 size) {
    auto* c = go->AddComponent<engine::BoxCollider>();
    c->SetCenter(center);
    c->SetSize(size);
    c->SetIsTrigger(true);
    return c;
}

engine::AudioSource* Source(GameObject* go, const char* clip, bool loop, float maxDistance) {
    auto* source = go->AddComponent<engine::AudioSource>();
    if (clip) source->SetClip(engine::AudioClip::LoadContent(std::string("audio/") + clip));
    source->SetLoop(loop);
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);
    source->SetMaxDistance(maxDistance);
    return source;
}

engine::ParticleSystem* Sparks(GameObject* parent, Vector3 at, Color colour) {
    auto* fx = Empty("Sparks", parent, at)->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(false);
    main.SetPlayOnAwake(false);
    main.SetDuration(0.2f);
    main.SetStartLifetime(0.5f);
    main.SetStartSpeed(3.0f);
    main.SetStartSize(0.03f);
    main.SetStartColor(colour);
    main.SetGravityModifier(1.0f);
    main.SetMaxParticles(40);
    fx->emission().SetRateOverTime(180.0f);
    fx->shape().SetAngle(50.0f);
    return fx;
}

// A list of scene paths, each handed to `apply` in order (a missing one as nullptr, logged by the
// builder).
void ResolveList(engine::PrefabContext& ctx, const char* key, std::function<void(std::vector<GameObject*>)> apply) {
    const Json* list = ctx.Find(key);
    std::vector<std::string> paths;
    if (list && list->IsArray())
        for (const Json& entry : list->Elements())
            if (entry.IsString()) paths.push_back(entry.AsString());
    auto found = std::make_shared<std::vector<GameObject*>>(paths.size(), nullptr);
    auto left = std::make_shared<std::size_t>(paths.size());
    if (paths.empty()) {
        apply({});
        return;
    }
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

// ----- the mine mouth's barricade ----------------------------------------------------------------

// The mouth's barricade, the unlock trigger and the entrance. The root stands at the mouth's foot
// facing -Z (the way the player comes). values: "saveID", "keys" (item names), "thought", "transition"
// (path of the exit into the mine), "requireActiveQuest", "opened", "triggerCenter", "triggerSize",
// "width" (of the mouth, m).
GameObject* BuildMineEntrance(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const float width = ctx.Float("width", 3.4f);
    auto* entrance = root->AddComponent<MineEntranceUnlocker>();

    MineEntranceUnlocker::Parts parts;
    GameObject* barricade = Empty("Barricade", root, {0, 0, 0});
    for (int i = 0; i < 3; ++i) {
        const float y = 0.7f + 0.75f * static_cast<float>(i);
        Shape(engine::PrimitiveType::Box, "Plank" + std::to_string(i), barricade, {0, y, 0},
              {width + 0.3f, 0.26f, 0.07f}, kWood, {0, 0, i == 1 ? -4.0f : 3.0f}, "planks", 0.8f);
    }
    // The chain runs corner to corner over the planks to a padlock in the middle.
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        Shape(engine::PrimitiveType::Box, "Chain" + std::to_string(i), barricade, {side * width * 0.25f, 1.45f, -0.06f},
              {width * 0.55f, 0.05f, 0.03f}, kDarkMetal, {0, 0, side * -24.0f}, "metal", 0.3f);
    }
    Box("Padlock", barricade, {0, 1.2f, -0.09f}, {0.12f, 0.14f, 0.05f}, Color(0.55f, 0.5f, 0.3f, 1), "metal", 0.3f);
    Shape(engine::PrimitiveType::Cylinder, "Shackle", barricade, {0, 1.3f, -0.09f}, {0.08f, 0.04f, 0.02f}, kDarkMetal,
          {90, 0, 0});
    parts.closedStateObjects.push_back(barricade);
    parts.blockingColliders.push_back(Blocker("Blocking", root, {0, 2.0f, 0}, {width, 4.0f, 0.4f}));

    // Opened: the planks lean against the rock beside the mouth, the chain hangs loose.
    GameObject* aside = Empty("PlanksAside", root, {width * 0.5f + 0.9f, 0, -0.3f});
    for (int i = 0; i < 3; ++i)
        Shape(engine::PrimitiveType::Box, "Plank" + std::to_string(i), aside,
              {0.18f * static_cast<float>(i), 1.1f, -0.12f * static_cast<float>(i)}, {0.26f, width + 0.3f, 0.07f}, kWood,
              {0, 8.0f * static_cast<float>(i), -14.0f}, "planks", 0.8f);
    Shape(engine::PrimitiveType::Box, "Chain", aside, {-0.25f, 0.4f, -0.05f}, {0.05f, 0.8f, 0.03f}, kDarkMetal, {0, 0, 10});
    aside->SetActive(false);
    parts.openedStateObjects.push_back(aside);

    parts.unlockTrigger = Trigger(root, ctx.Vec3("triggerCenter", {0, 1.25f, -4.25f}), ctx.Vec3("triggerSize", {3, 2.5f, 1.5f}));
    entrance->SetParts(parts);
    entrance->SetSaveID(ctx.String("saveID"));
    entrance->SetMissingKeysThought(ctx.String("thought", MineEntranceUnlocker::DefaultMissingKeysThought));
    entrance->SetRequireActiveQuest(ctx.Bool("requireActiveQuest", true));
    entrance->SetInitialOpened(ctx.Bool("opened", false));
    std::vector<const Item*> keys;
    if (const Json* list = ctx.Find("keys"); list && list->IsArray())
        for (const Json& key : list->Elements()) {
            const Item* item = key.IsString() ? ItemsContent::Game().Find(key.AsString()) : nullptr;
            if (!item)
                engine::Log::Warning("[MineEntranceUnlocker] " + ctx.name() + " names an unknown key \"" +
                                     (key.IsString() ? key.AsString() : std::string("?")) + "\"");
            keys.push_back(item);
        }
    entrance->SetRequiredKeys(std::move(keys));
    if (ctx.Has("transition")) {
        engine::Ref<MineEntranceUnlocker> ref = entrance;
        ctx.ResolvePath(
            ctx.String("transition"),
            [ref](GameObject* go) {
                if (auto* e = ref.Get(); e && go) e->SetMineTransition(go->GetComponent<TransitionObject>());
            },
            "transition of " + ctx.name());
    }
    return root;
}

// ----- fuses and the powder store ----------------------------------------------------------------

// One fuse of a switchgear panel, its foot on the panel's face (facing -Z by default). values:
// "saveID", "destroyed".
GameObject* BuildMineFuse(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    root->SetLayer(ShotTargetLayer);
    auto* fuse = root->AddComponent<MineFuse>();
    MineFuse::Parts parts;
    GameObject* intact = Empty("Intact", root, {0, 0, 0});
    Box("Base", intact, {0, 0, -0.02f}, {0.1f, 0.26f, 0.04f}, kDarkMetal);
    Shape(engine::PrimitiveType::Cylinder, "Body", intact, {0, 0, -0.07f}, {0.07f, 0.09f, 0.07f}, kPorcelain);
    Shape(engine::PrimitiveType::Cylinder, "CapTop", intact, {0, 0.1f, -0.07f}, {0.075f, 0.015f, 0.075f}, kMetal);
    Shape(engine::PrimitiveType::Cylinder, "CapBottom", intact, {0, -0.1f, -0.07f}, {0.075f, 0.015f, 0.075f}, kMetal);
    auto* glow = Box("Glow", intact, {0, 0, -0.108f}, {0.02f, 0.05f, 0.004f}, Color(1.0f, 0.55f, 0.2f, 1));
    glow->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetEmissionColor(Color(1.0f, 0.5f, 0.15f, 1));
    parts.intactModel = intact;
    GameObject* broken = Empty("Destroyed", root, {0, 0, 0});
    Box("Base", broken, {0, 0, -0.02f}, {0.1f, 0.26f, 0.04f}, kSoot);
    Shape(engine::PrimitiveType::Cylinder, "Upper", broken, {0.012f, 0.05f, -0.07f}, {0.066f, 0.04f, 0.066f}, kSoot,
          {0, 0, 14});
    Shape(engine::PrimitiveType::Cylinder, "Lower", broken, {-0.01f, -0.06f, -0.07f}, {0.066f, 0.035f, 0.066f},
          Color(0.16f, 0.14f, 0.12f, 1), {0, 0, -9});
    broken->SetActive(false);
    parts.destroyedModel = broken;
    auto* hit = root->AddComponent<engine::BoxCollider>();
    hit->SetCenter({0, 0, -0.06f});
    hit->SetSize({0.14f, 0.3f, 0.12f});
    parts.hitColliders.push_back(hit);
    parts.electricLoopAudio = Source(root, "fuse_hum_loop.ogg", true, 7.0f);
    parts.electricLoopAudio->SetVolume(0.5f);
    parts.destroyFx = Sparks(root, {0, 0, -0.12f}, Color(1.0f, 0.8f, 0.35f, 1));
    fuse->SetParts(parts);
    auto settings = std::make_shared<BreakableObjectSettings>();
    settings->ObjectName = ctx.String("nameKey", "Mine_Fuse");
    fuse->SetHitSettings(settings);
    fuse->SetSaveID(ctx.String("saveID"));
    fuse->SetInitialDestroyed(ctx.Bool("destroyed", false));
    return root;
}

// A steel door in a doorway, hinged at its left edge; the root is the doorway's foot at its middle,
// the door closing it across X. values: "saveID", "fuses" (paths), "openDuration", "width",
// "height", "openedAngle" (the hinge's local Y when open), "opened".
GameObject* BuildStorageDoor(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const float width = ctx.Float("width", 1.1f), height = ctx.Float("height", 2.0f);
    auto* door = root->AddComponent<MineStorageDoor>();
    GameObject* hinge = Empty("Hinge", root, {-width * 0.5f, 0, 0});
    GameObject* leaf = Box("Leaf", hinge, {width * 0.5f, height * 0.5f, 0}, {width, height, 0.06f}, kMetal, "metal", 0.6f);
    Box("Bar", leaf, {0, 0.1f, -0.8f}, {0.9f, 0.05f, 1.5f}, kDarkMetal);
    Box("Handle", hinge, {width - 0.15f, 1.0f, -0.06f}, {0.04f, 0.18f, 0.05f}, kDarkMetal);
    Box("Sign", hinge, {width * 0.5f, 1.5f, -0.035f}, {0.36f, 0.24f, 0.01f}, kSignal);
    // The leaf blocks as long as it is shut; open it stands aside, along the wall.
    auto* blocking = Blocker("Blocking", root, {0, height * 0.5f, 0}, {width, height, 0.2f});
    door->SetDoor(hinge->transform(), {0, 0, 0}, {0, ctx.Float("openedAngle", -100.0f), 0});
    door->SetOpenDuration(ctx.Float("openDuration", MineStorageDoor::DefaultOpenDuration));
    door->SetBlockingColliders({blocking});
    door->SetSaveID(ctx.String("saveID"));
    door->SetInitialOpened(ctx.Bool("opened", false));
    engine::Ref<MineStorageDoor> ref = door;
    ResolveList(ctx, "fuses", [ref](std::vector<GameObject*> found) {
        if (auto* d = ref.Get()) d->SetLinkedFuses(ComponentsOf<MineFuse>(found));
    });
    return root;
}

// The scene's list of mine objects. values: "entrances", "fuses", "doors" (paths).
GameObject* BuildMineObjectsHandler(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    auto* handler = root->AddComponent<MineObjectsHandler>();
    engine::Ref<MineObjectsHandler> ref = handler;
    auto lists = std::make_shared<std::vector<std::vector<GameObject*>>>(3);
    auto left = std::make_shared<int>(3);
    int index = 0;
    for (const char* key : {"entrances", "fuses", "doors"}) {
        ResolveList(ctx, key, [ref, lists, left, index](std::vector<GameObject*> found) {
            (*lists)[static_cast<std::size_t>(index)] = std::move(found);
            if (--*left > 0) return;
            if (auto* h = ref.Get())
                h->SetObjects(ComponentsOf<MineEntranceUnlocker>((*lists)[0]), ComponentsOf<MineFuse>((*lists)[1]),
                              ComponentsOf<MineStorageDoor>((*lists)[2]));
        });
        ++index;
    }
    return root;
}

// ----- the winch on the headframe ----------------------------------------------------------------

// A drum in a frame: the winch as it hangs, lies and stands in the winding engine.
GameObject* WinchModel(const std::string& name, GameObject* parent, Vector3 at) {
    GameObject* model = Empty(name, parent, at);
    for (int side = -1; side <= 1; side += 2) {
        Box("Cheek" + std::to_string(side + 1), model, {0.32f * static_cast<float>(side), 0, 0}, {0.06f, 0.55f, 0.5f},
            kDarkMetal, "metal", 0.4f);
    }
    Shape(engine::PrimitiveType::Cylinder, "Drum", model, {0, 0.02f, 0}, {0.36f, 0.29f, 0.36f}, kMetal, {0, 0, 90}, "metal",
          0.4f);
    Shape(engine::PrimitiveType::Cylinder, "Cable", model, {0, 0.02f, 0}, {0.4f, 0.2f, 0.4f}, Color(0.3f, 0.3f, 0.28f, 1),
          {0, 0, 90});
    Box("Crank", model, {0.42f, 0.12f, 0}, {0.04f, 0.3f, 0.04f}, kRust);
    Box("Foot", model, {0, -0.26f, 0}, {0.7f, 0.04f, 0.5f}, kDarkMetal);
    return model;
}

// The winch holder: the root is the headframe's foot at its middle. The winch hangs from the beam
// by three ropes (the cut shape of each shrinks it to its knot at the beam); the loose rope piece
// falls with it. values: "quest" (the shooting quest), "item", "count", "collectQuest" (the quest
// of the fallen winch), "beam" (height of the beam's underside), "winchHeight" (of the winch's
// middle), "ropes" (x offsets), "fallback" (the landing point, from the root).
GameObject* BuildWinchHolder(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    auto* holder = root->AddComponent<WinchHolder>();
    holder->SetTargetQuestNumber(ctx.Int("quest", 3));
    const float beam = ctx.Float("beam", 7.0f), hang = ctx.Float("winchHeight", 5.8f);
    const float ropeTop = beam, ropeBottom = hang + 0.3f, ropeLength = ropeTop - ropeBottom;
    WinchHolder::Parts parts;
    std::vector<float> xs{-0.3f, 0.0f, 0.3f};
    if (const Json* list = ctx.Find("ropes"); list && list->IsArray()) {
        xs.clear();
        for (const Json& x : list->Elements())
            if (x.IsNumber()) xs.push_back(static_cast<float>(x.AsDouble()));
    }
    for (std::size_t i = 0; i < xs.size(); ++i) {
        GameObject* rope = Empty("Rope" + std::to_string(i + 1), root, {xs[i], ropeBottom + ropeLength * 0.5f, 0});
        rope->SetLayer(ShotTargetLayer);
        // The rope is a thin cylinder whose cut shape shrinks it to the knot at the beam.
        GameObject* strand = Shape(engine::PrimitiveType::Cylinder, "Strand", rope, {0, 0, 0},
                                   {0.035f, ropeLength * 0.5f, 0.035f}, kRope);
        auto mesh = engine::Mesh::CreatePrimitive(engine::PrimitiveType::Cylinder);
        mesh->AddScaleBlendShape("Cut", {1.0f, 0.0f, 1.0f}, {0, 1.0f, 0});
        auto* strandRenderer = strand->GetComponent<engine::MeshRenderer>();
        strandRenderer->SetMesh(mesh);
        auto* hit = rope->AddComponent<engine::BoxCollider>();
        // Wider than the strand: a rope 6 m up is a hard mark for open sights.
        hit->SetSize({0.14f, ropeLength, 0.14f});
        hit->SetEnabled(false);
        auto* taker = rope->AddComponent<DestroyableDamageTaker>();
        taker->SetParts(holder, hit, strandRenderer, strandRenderer);
        parts.damageTakers.push_back(taker);
    }

    // The winch and its pick-up: kinematic while it hangs, its colliders off until it falls.
    GameObject* winch = Empty("Winch", root, {0, hang, 0});
    winch->SetLayer(CollectableLayer);
    auto* collectable = winch->AddComponent<WinchCollectable>();
    collectable->CollectableItem = ItemsContent::Game().Find(ctx.String("item", "Winch"));
    if (!collectable->CollectableItem)
        engine::Log::Warning("[WinchHolder] " + ctx.name() + ": no item \"" + ctx.String("item", "Winch") + "\"");
    collectable->Quantity = std::max(1, ctx.Int("count", 1));
    GameObject* model = WinchModel("Model", winch, {0, 0, 0});
    collectable->SetModel(model);
    auto* pick = winch->AddComponent<engine::BoxCollider>();
    pick->SetSize({0.8f, 0.6f, 0.6f});
    pick->SetEnabled(false);
    collectable->SetCollider(pick);
    GameObject* frame = Empty("Frame", winch, {0, 0, 0});
    auto* solid = frame->AddComponent<engine::BoxCollider>();
    solid->SetSize({0.72f, 0.56f, 0.5f});
    solid->SetEnabled(false);
    auto* body = winch->AddComponent<engine::Rigidbody>();
    body->SetMass(8.0f);
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetAngularDrag(0.4f);
    winch->AddComponent<QuestCollectableAvailability>()->SetTarget(ctx.Int("collectQuest", 4), false, true);
    parts.collectable = collectable;
    parts.collectableWinchRb = body;
    parts.collectableCollider = pick;
    parts.givenItem = collectable->CollectableItem;
    parts.givenCount = collectable->Quantity;

    // The loose rope piece the winch hung by, tied round the drum.
    GameObject* loose = Shape(engine::PrimitiveType::Cylinder, "LooseRope", root, {0.15f, hang + 0.45f, 0.05f},
                              {0.03f, 0.2f, 0.03f}, kRope, {0, 0, 25});
    auto* looseCollider = loose->AddComponent<engine::BoxCollider>();
    looseCollider->SetSize({1.0f, 2.0f, 1.0f});
    looseCollider->SetEnabled(false);
    auto* looseBody = loose->AddComponent<engine::Rigidbody>();
    looseBody->SetMass(0.3f);
    looseBody->SetIsKinematic(true);
    looseBody->SetUseGravity(false);
    parts.ropeObject = loose;

    parts.fallbackPoint = Empty("FallbackPoint", root, ctx.Vec3("fallback", {0.8f, 0.35f, 1.2f}))->transform();
    parts.audioSource = Source(Empty("Sound", root, {0, hang, 0}), nullptr, false, 30.0f);
    parts.breakSound = engine::AudioClip::LoadContent("audio/rope_snap.wav");
    parts.fallSound = engine::AudioClip::LoadContent("audio/winch_fall.wav");
    holder->SetParts(parts);
    return root;
}

// ----- the cage, its panels and the winding engine -----------------------------------------------

// A panel with its button on a post or a wall; the root is its foot, the button facing -Z. The
// button is what the player looks at and presses.
ElevatorControlPanel* BuildPanel(GameObject* root, ElevatorControlMovementType type, float height) {
    root->SetLayer(Interactable::Layer);
    Box("Plate", root, {0, height, 0}, {0.22f, 0.3f, 0.05f}, kDarkMetal, "metal", 0.3f);
    const Color cap = type == ElevatorControlMovementType::Up     ? Color(0.2f, 0.7f, 0.3f, 1)
                      : type == ElevatorControlMovementType::Down ? Color(0.85f, 0.55f, 0.15f, 1)
                                                                  : Color(0.8f, 0.18f, 0.14f, 1);
    GameObject* unpressed = Empty("Unpressed", root, {0, height, -0.06f});
    GameObject* pressed = Empty("Pressed", root, {0, height, -0.035f});
    GameObject* button = Shape(engine::PrimitiveType::Cylinder, "Button", root, unpressed->transform()->localPosition(),
                               {0.09f, 0.025f, 0.09f}, cap, {90, 0, 0});
    button->GetComponent<engine::MeshRenderer>()->sharedMaterial()->SetEmissionColor(cap * 0.35f);
    auto* focus = root->AddComponent<engine::BoxCollider>();
    focus->SetCenter({0, height, -0.04f});
    focus->SetSize({0.24f, 0.32f, 0.1f});
    focus->SetEnabled(false);
    auto* panel = root->AddComponent<ElevatorControlPanel>();
    panel->SetType(InteractableTypes::Switch);
    panel->SetInteractionType(InteractionTypes::Press);
    panel->SetMovementType(type);
    ElevatorControlPanel::Parts parts;
    parts.collider = focus;
    parts.button = button->transform();
    parts.pressedPoint = pressed->transform();
    parts.unpressedPoint = unpressed->transform();
    parts.audioSource = Source(root, "click.wav", false, 10.0f);
    parts.pressedFx = Sparks(root, {0, height, -0.08f}, cap);
    panel->SetParts(parts);
    return panel;
}

ElevatorControlMovementType PanelType(engine::PrefabContext& ctx, const char* fallback) {
    const std::string name = ctx.String("type", fallback);
    if (auto type = engine::EnumFromName<ElevatorControlMovementType>(name)) return *type;
    engine::Log::Warning("[ElevatorControlPanel] " + ctx.name() + ": unknown type \"" + name + "\", Reverse used");
    return ElevatorControlMovementType::Reverse;
}

// A landing panel on its post. values: "type" (Up, Down, Reverse), "height" (of the button).
GameObject* BuildLandingPanel(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    const float height = ctx.Float("height", 1.25f);
    Box("Post", root, {0, (height - 0.15f) * 0.5f, 0.06f}, {0.08f, height - 0.15f, 0.08f}, kDarkMetal);
    BuildPanel(root, PanelType(ctx, "Reverse"), height);
    return root;
}

// The animator that turns a "Drum" child while the cage runs: "WindingDrum" (float "Speed", 1 up,
// -1 down), off at rest.
engine::Animator* WindingAnimator(GameObject* root) {
    auto* animator = root->AddComponent<engine::Animator>();
    std::string error;
    if (auto controller = engine::AnimatorController::Load("WindingDrum", &error))
        animator->SetController(controller);
    else
        engine::Log::Warning("[Elevator] " + root->name + ": " + error);
    animator->SetEnabled(false);
    return animator;
}

// The cage. The root is the shaft's bottom; the deck travels between "down" and "up" (from the
// root). values: "quest", "winchQuest", "speed" (share of the travel a second), "limit" (the value
// above which the danger zone watches), "deck" (size), "panels" (paths of the landing panels),
// "winch" (path of the winch in the engine), "mechanism" (path of the winding engine, whose drum
// turns with the cage's sheave).
GameObject* BuildElevator(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    auto* elevator = root->AddComponent<Elevator>();
    elevator->SetTargetQuestNumber(ctx.Int("quest", 9));
    elevator->SetEnableWinchQuestNumber(ctx.Int("winchQuest", 9));
    elevator->SetMovingSpeed(ctx.Float("speed", 0.125f));
    const Vector3 deck = ctx.Vec3("deck", {2.6f, 0.12f, 2.6f});
    const Vector3 down = ctx.Vec3("down", {0, 0, 0}), up = ctx.Vec3("up", {0, 8, 0});

    GameObject* downPoint = Empty("DownPoint", root, down);
    GameObject* upPoint = Empty("UpPoint", root, up);
    GameObject* platform = Empty("Platform", root, down);
    Box("Deck", platform, {0, -deck.y * 0.5f, 0}, deck, kWood, "planks", 0.8f);
    auto* floor = platform->AddComponent<engine::BoxCollider>();
    floor->SetCenter({0, -deck.y * 0.5f, 0});
    floor->SetSize(deck);
    // Rails on three sides; the -X side (the landings') stays open.
    const float hx = deck.x * 0.5f, hz = deck.z * 0.5f;
    auto rail = [&](const std::string& name, Vector3 at, Vector3 size) {
        Box(name, platform, at, size, kMetal, "metal", 0.5f);
        auto* c = Empty(name + "Block", platform, at)->AddComponent<engine::BoxCollider>();
        c->SetSize(size);
    };
    rail("RailBack", {hx - 0.04f, 0.55f, 0}, {0.06f, 1.1f, deck.z});
    rail("RailLeft", {0, 0.55f, hz - 0.04f}, {deck.x, 1.1f, 0.06f});
    rail("RailRight", {0, 0.55f, -hz + 0.04f}, {deck.x, 1.1f, 0.06f});
    Box("Hanger", platform, {0, 2.4f, 0}, {0.1f, 2.6f, 0.1f}, kDarkMetal);
    Box("Crosshead", platform, {0, 3.7f, 0}, {deck.x, 0.12f, 0.16f}, kDarkMetal, "metal", 0.5f);
    auto* body = platform->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetInterpolation(engine::RigidbodyInterpolation::None);

    // The cage's own panel, on the back rail facing the rider.
    GameObject* own = Empty("Panel", platform, {hx - 0.1f, 0, 0.6f}, {0, 90, 0});
    ElevatorControlPanel* ownPanel = BuildPanel(own, PanelType(ctx, "Reverse"), 1.15f);

    // Riders are told for a second after each press; under the deck the danger zone watches.
    GameObject* riders = Empty("RiderCheck", platform, {0, 0, 0});
    auto* riderTrigger = Trigger(riders, {0, 0.9f, 0}, {deck.x - 0.2f, 1.8f, deck.z - 0.2f});
    riderTrigger->SetEnabled(false);
    auto* riderCheck = riders->AddComponent<ElevatorRigidbodiesCheck>();
    riderCheck->SetCollider(riderTrigger);
    GameObject* danger = Empty("DangerZone", platform, {0, 0, 0});
    auto* dangerTrigger = Trigger(danger, {0, -1.1f, 0}, {deck.x - 0.2f, 1.9f, deck.z - 0.2f});
    dangerTrigger->SetEnabled(false);
    auto* zone = danger->AddComponent<ElevatorDangerZoneCheck>();
    zone->SetParts(elevator, dangerTrigger, ctx.Float("limit", 0.15f));

    Elevator::Parts parts;
    parts.controlPanels.push_back(ownPanel);
    parts.dangerZone = zone;
    parts.rigidbodyCheck = riderCheck;
    parts.movingPlatform = body;
    parts.downPoint = downPoint->transform();
    parts.upPoint = upPoint->transform();
    parts.moveAudio = Source(Empty("Motor", root, up + Vector3{0, 1.5f, 0}), "cage_motor_loop.ogg", true, 25.0f);
    // The sheave over the shaft, turning with the cage.
    GameObject* sheave = Empty("Sheave", root, up + Vector3{0, 4.2f, 0});
    GameObject* wheel = Empty("Drum", sheave, {0, 0, 0});
    Shape(engine::PrimitiveType::Cylinder, "Wheel", wheel, {0, 0, 0}, {0.8f, 0.05f, 0.8f}, Color(0.35f, 0.36f, 0.38f, 1),
          {0, 0, 90}, "metal", 0.5f);
    Box("Spoke", wheel, {0.06f, 0, 0}, {0.03f, 0.78f, 0.06f}, kDarkMetal);
    parts.elevatorAnimator = WindingAnimator(sheave);
    parts.insertWinchSound = engine::AudioClip::LoadContent("audio/winch_insert.wav");
    elevator->SetParts(parts);
    elevator->SetCollider(nullptr);
    // The panel knows its cage; the landing panels and the winch come with the scene.
    engine::Ref<Elevator> ref = elevator;
    auto bind = [ref](ElevatorControlPanel* panel) {
        if (panel && ref.Get()) panel->SetElevator(ref.Get());
    };
    bind(ownPanel);
    ResolveList(ctx, "panels", [ref, bind, ownPanel](std::vector<GameObject*> found) {
        Elevator* e = ref.Get();
        if (!e) return;
        std::vector<ElevatorControlPanel*> panels{ownPanel};
        for (GameObject* go : found)
            if (auto* panel = go ? go->GetComponent<ElevatorControlPanel>() : nullptr) {
                bind(panel);
                panels.push_back(panel);
            }
        e->SetPanels(panels);
    });
    if (ctx.Has("winch"))
        ctx.ResolvePath(
            ctx.String("winch"),
            [ref](GameObject* go) {
                if (auto* e = ref.Get()) e->SetWinchInMechanism(go);
            },
            "winch of " + ctx.name());
    if (ctx.Has("mechanism"))
        ctx.ResolvePath(
            ctx.String("mechanism"),
            [ref](GameObject* go) {
                if (auto* e = ref.Get(); e && go) e->SetMechanismAnimator(go->GetComponent<engine::Animator>());
            },
            "mechanism of " + ctx.name());
    return root;
}

// The winding engine beside the shaft: a motor and a cable drum on a frame, with the winch the
// player brings standing in its mechanism (hidden until its quest). The root is its foot.
GameObject* BuildWindingEngine(engine::PrefabContext& ctx) {
    GameObject* root = GameObject::Create(ctx.name(), ctx.world());
    Box("Bed", root, {0, 0.08f, 0}, {1.9f, 0.16f, 0.9f}, kDarkMetal, "metal", 0.6f);
    for (int side = -1; side <= 1; side += 2)
        Box("Frame" + std::to_string(side + 1), root, {0.75f * static_cast<float>(side), 0.6f, 0}, {0.08f, 0.9f, 0.8f},
            kMetal, "metal", 0.6f);
    // The drum turns about its axis (X) while the cage runs: "Drum" is the pivot the animator turns.
    GameObject* drum = Empty("Drum", root, {0, 0.75f, 0});
    Shape(engine::PrimitiveType::Cylinder, "Barrel", drum, {0, 0, 0}, {0.6f, 0.7f, 0.6f}, kMetal, {0, 0, 90}, "metal", 0.5f);
    Shape(engine::PrimitiveType::Cylinder, "Cable", drum, {0, 0, 0}, {0.64f, 0.5f, 0.64f}, Color(0.25f, 0.25f, 0.24f, 1),
          {0, 0, 90});
    Box("Spoke", drum, {0.37f, 0, 0}, {0.04f, 0.62f, 0.08f}, kRust);
    WindingAnimator(root);
    Shape(engine::PrimitiveType::Cylinder, "Motor", root, {-0.45f, 0.42f, -0.6f}, {0.45f, 0.35f, 0.45f}, kRust, {0, 0, 90});
    auto* blocker = root->AddComponent<engine::BoxCollider>();
    blocker->SetCenter({0, 0.6f, -0.1f});
    blocker->SetSize({1.9f, 1.2f, 1.1f});
    GameObject* winch = WinchModel("Winch", root, {0.35f, 1.45f, -0.1f});
    winch->SetActive(false);
    return root;
}

// ----- what scene dumps show ---------------------------------------------------------------------

Json Point(const engine::Transform* t) {
    if (!t) return Json();
    const Vector3 p = t->position();
    Json a = Json::Array();
    a.PushBack(p.x);
    a.PushBack(p.y);
    a.PushBack(p.z);
    return a;
}

Json Point(Vector3 p) {
    Json a = Json::Array();
    a.PushBack(p.x);
    a.PushBack(p.y);
    a.PushBack(p.z);
    return a;
}

Json MineState(const engine::Component& component) {
    if (const auto* e = dynamic_cast<const MineEntranceUnlocker*>(&component)) {
        const engine::Collider* trigger = e->UnlockTrigger();
        const auto* box = dynamic_cast<const engine::BoxCollider*>(trigger);
        const TransitionObject* exit = e->MineTransition();
        return Json::Object({{"saveId", e->SaveID()},
                             {"opened", e->IsOpened()},
                             {"unlockQuest", e->UnlockQuestNumber()},
                             {"trigger", box ? Point(box->transform()->TransformPoint(box->center())) : Json()},
                             {"exitOpen", exit ? Json(exit->IsOpen()) : Json()}});
    }
    if (const auto* f = dynamic_cast<const MineFuse*>(&component))
        return Json::Object({{"saveId", f->SaveID()}, {"destroyed", f->IsDestroyed()}, {"humPlaying", f->IsHumPlaying()}});
    if (const auto* d = dynamic_cast<const MineStorageDoor*>(&component))
        return Json::Object({{"saveId", d->SaveID()},
                             {"opened", d->IsOpened()},
                             {"angle", d->Door() ? Json(d->Door()->localEulerAngles().y) : Json()}});
    if (const auto* e = dynamic_cast<const Elevator*>(&component)) {
        const engine::Rigidbody* platform = e->Platform();
        return Json::Object({{"targetQuest", e->TargetQuest()},
                             {"winchQuest", e->EnableWinchQuestNumber()},
                             {"active", e->IsActive()},
                             {"value", e->CurrentValue()},
                             {"moving", e->IsMoving()},
                             {"up", e->MovingUp()},
                             {"platform", platform ? Point(platform->transform()) : Json()},
                             {"downPoint", Point(e->DownPoint())},
                             {"upPoint", Point(e->UpPoint())},
                             {"winchShown", e->WinchInMechanism() ? Json(e->WinchInMechanism()->activeSelf()) : Json()}});
    }
    if (const auto* p = dynamic_cast<const ElevatorControlPanel*>(&component))
        return Json::Object({{"type", std::string(engine::EnumName(p->MovementType()))},
                             {"enabled", p->IsEnabled()},
                             {"pressed", p->IsPressed()}});
    if (const auto* w = dynamic_cast<const WinchHolder*>(&component)) {
        Json ropes = Json::Array();
        for (std::size_t i = 0; i < w->Ropes().size(); ++i) ropes.PushBack(w->IsDestroyedPart(static_cast<int>(i)));
        const engine::Transform* winch = w->WinchTransform();
        return Json::Object({{"targetQuest", w->TargetQuest()},
                             {"active", w->IsActive()},
                             {"ropes", std::move(ropes)},
                             {"fallen", w->IsFallen()},
                             {"landed", w->IsLanded()},
                             {"taken", w->IsTaken()},
                             {"kicks", w->Kicks()},
                             {"winch", Point(winch)}});
    }
    return Json();
}

}  // namespace

void RegisterMineScenePrefabs() {
    if (engine::Layers::LayerToName(ShotTargetLayer).empty()) engine::Layers::SetName(ShotTargetLayer, ShotTargetLayerName);
    engine::DebugHooks::AddComponentState(&MineState);
    engine::PrefabRegistry::Register("MineEntranceUnlocker", BuildMineEntrance);
    engine::PrefabRegistry::Register("MineFuse", BuildMineFuse);
    engine::PrefabRegistry::Register("MineStorageDoor", BuildStorageDoor);
    engine::PrefabRegistry::Register("MineObjectsHandler", BuildMineObjectsHandler);
    engine::PrefabRegistry::Register("WinchHolder", BuildWinchHolder);
    engine::PrefabRegistry::Register("Elevator", BuildElevator);
    engine::PrefabRegistry::Register("ElevatorPanel", BuildLandingPanel);
    engine::PrefabRegistry::Register("WindingEngine", BuildWindingEngine);
}
