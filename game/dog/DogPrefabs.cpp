/*
 * Builds the dog's service, body, spawner and spawn anchors in code and reports their state to the
 * debug hooks. RegisterDogPrefabs is the way in: it hands each builder to the prefab registry
 * under a name, and a builder then creates its object in the context's world, sets up the
 * components from the context's values and returns it. The dog builder goes back to the registry
 * for its model, so "Model" has to be registered by the time a dog is built for the dog to be
 * visible.
 */
#include "game/dog/DogPrefabs.h"

#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/dog/DogActor.h"
#include "game/dog/DogConfig.h"
#include "game/dog/DogHittableCollider.h"
#include "game/dog/DogSceneSpawner.h"
#include "game/dog/DogService.h"
#include "game/dog/DogSpawnAnchor.h"
#include "game/shell/Interactable.h"

namespace {

// The dog's body: the weapons' rays hit it, the player's sight (which takes the first Interactable
// among a hit's parents) does not.
constexpr int kDogLayer = 21;
constexpr const char* kDogLayerName = "Dog";

// Both values are optional: with none given, the service loads the settings called DogConfig and
// starts enabled.
engine::GameObject* BuildDogService(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* service = go->AddComponent<DogService>();
    service->SetConfig(DogConfig::Load(ctx.String("config", "DogConfig")));
    service->SetSystemEnabled(ctx.Bool("isSystemEnabled", true));
    return go;
}

// The position is set after the parenting, so `at` is an offset in the parent's space wherever the
// parent stands.
engine::Transform* Child(engine::GameObject* parent, const char* name, engine::Vector3 at) {
    auto* go = engine::GameObject::Create(name, parent->world());
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    return go->transform();
}

// A husky-built dog about 0.6 m at the shoulder and 1 m long, its front along +Z.
engine::GameObject* BuildDog(engine::PrefabContext& ctx) {
    auto* root = engine::GameObject::Create(ctx.name(), ctx.world());
    root->SetLayer(Interactable::Layer);
    root->AddComponent<DogActor>();
    // The box reaches from 0.075 to 0.825 in height (0.45 ± 0.375) and from -0.45 to 0.65 along Z
    // (0.1 ± 0.55), a little further past the nose than past the tail.
    auto* focus = root->AddComponent<engine::BoxCollider>();
    focus->SetCenter({0, 0.45f, 0.1f});
    focus->SetSize({0.4f, 0.75f, 1.1f});

    // An object has one layer, and the root's is taken by Interactable, so the body that weapons
    // hit needs a child of its own.
    engine::GameObject* hitZone = Child(root, "HitZone", {0, 0.45f, 0.05f})->gameObject();
    hitZone->SetLayer(kDogLayer);
    auto* body = hitZone->AddComponent<engine::CapsuleCollider>();
    body->SetRadius(0.2f);
    body->SetHeight(1.0f);
    // Axis 2 is Z, counting X as 0: the capsule's height runs along the dog's length, not upwards.
    body->SetDirection(2);
    hitZone->AddComponent<DogHittableCollider>();

    engine::Transform* modelParent = Child(root, "Model", {0, 0, 0});
    // The context keeps a reference to its values.
    const engine::Json modelValues = engine::Json::Object({{"model", "Dog"}});
    engine::PrefabContext modelContext(ctx.world(), "Body", modelValues, modelParent);
    // A null model is tolerated: the dog then has no visible body but keeps its actor and both
    // colliders.
    if (engine::GameObject* model = engine::PrefabRegistry::Build("Model", modelContext))
        model->transform()->SetParent(modelParent, false);
    return root;
}

// values: "actorParent" (object path, optional: the parent of the created dog), "debugMode" (bool).
engine::GameObject* BuildDogSpawner(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* spawner = go->AddComponent<DogSceneSpawner>();
    spawner->SetDebugMode(ctx.Bool("debugMode", false));
    // With no path, or when the target comes back null, the spawner has no actor parent and puts
    // the dog under its own transform.
    const std::string parent = ctx.String("actorParent");
    if (!parent.empty())
        ctx.ResolvePath(
            parent, [spawner](engine::GameObject* target) { spawner->SetActorParent(target ? target->transform() : nullptr); },
            "actorParent of DogSceneSpawner");
    return go;
}

// values: "anchorType" (`DogSpawnAnchorType` member name; an unknown one is logged, UntamedStart kept).
engine::GameObject* BuildDogSpawnAnchor(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* anchor = go->AddComponent<DogSpawnAnchor>();
    const std::string type = ctx.String("anchorType", "UntamedStart");
    if (auto parsed = engine::EnumFromName<DogSpawnAnchorType>(type))
        anchor->SetAnchorType(*parsed);
    else
        engine::Log::Warning("[DogSpawnAnchor] " + ctx.name() + ": unknown anchorType \"" + type + "\", UntamedStart kept");
    return go;
}

// Tries the dog's component types in turn and gives an empty Json for a component of another kind.
// The state shown for an actor is the service's, since the service owns it; without a service it
// reads Inactive.
engine::Json DogComponentState(const engine::Component& component) {
    if (dynamic_cast<const DogActor*>(&component)) {
        const DogService* service = DogService::Instance();
        return engine::Json::Object(
            {{"state", std::string(engine::EnumName(service ? service->State() : DogState::Inactive))}});
    }
    if (const auto* anchor = dynamic_cast<const DogSpawnAnchor*>(&component))
        return engine::Json::Object({{"anchorType", std::string(engine::EnumName(anchor->AnchorType()))}});
    if (const auto* spawner = dynamic_cast<const DogSceneSpawner*>(&component)) {
        const DogActor* actor = spawner->SpawnedActor();
        return engine::Json::Object({{"spawned", actor ? engine::Json(actor->gameObject()->name) : engine::Json()}});
    }
    return engine::Json();
}

}  // namespace

void RegisterDogPrefabs() {
    // A layer that already has a name keeps it; the name here just fills a gap.
    if (engine::Layers::LayerToName(kDogLayer).empty()) engine::Layers::SetName(kDogLayer, kDogLayerName);
    engine::DebugHooks::AddComponentState(&DogComponentState);
    engine::PrefabRegistry::Register("DogService", BuildDogService);
    engine::PrefabRegistry::Register("Dog", BuildDog);
    engine::PrefabRegistry::Register("DogSpawner", BuildDogSpawner);
    engine::PrefabRegistry::Register("DogSpawnAnchor", BuildDogSpawnAnchor);
}
