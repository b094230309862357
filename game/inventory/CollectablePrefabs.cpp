/*
 * Turns the pick-up templates of the settings into prefabs and builds their objects on request.
 * RegisterCollectablePrefabs has to run before a scene asks for a prefab; it hands each accepted
 * template to a builder of its own, so later builds do not read the settings again. BuildPickup
 * then wires collider, outline, model and sound into the collectable, which shows, hides and
 * outlines itself through those references. Bad names and unknown items are logged and the build
 * goes on with what is left.
 */
#include "game/inventory/CollectablePrefabs.h"

#include <algorithm>
#include <functional>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Outline.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/ContentPaths.h"
#include "engine/storage/Settings.h"
#include "game/inventory/CollectablesHandler.h"
#include "game/inventory/FishCollectable.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/OutOfLevelDefender.h"
#include "game/inventory/OutlineCollectableHandler.h"
#include "game/inventory/PhysicalCollectable.h"

namespace {

constexpr int IgnoreRaycastLayer = 2;

// The model's objects under a child "Model", which is what a collected pick-up hides.
engine::GameObject* BuildModel(engine::GameObject* owner, const std::string& model) {
    // The child is made before anything can fail, so a bad name or an unreadable file still gives
    // the caller an object to show and hide, only an empty one.
    auto* child = engine::GameObject::Create("Model", owner->world());
    child->transform()->SetParent(owner->transform(), false);
    if (!engine::IsPlainName(model)) {
        engine::Log::Warning("[CollectablePrefabs] " + owner->name + ": bad model name '" + model + "'");
        return child;
    }
    std::string error;
    auto json = engine::LoadContentJson("models/" + model + ".json", error);
    // Null in three cases: the file did not load, its root is no object, or it has no such key.
    // Only in the first does the warning below print the loader's own error.
    const engine::Json* objects = json && json->IsObject() ? json->Find("objects") : nullptr;
    if (!objects || !objects->IsArray()) {
        engine::Log::Warning("[CollectablePrefabs] " + owner->name + ": " +
                             (json ? "models/" + model + ".json has no \"objects\" list" : error));
        return child;
    }
    engine::SceneBuilder builder(owner->world());
    for (const engine::Json& entry : objects->Elements()) builder.BuildObject(entry, child->transform(), "models/" + model);
    // Once, after the loop, when all the objects of the file exist.
    builder.ResolvePending();
    return child;
}

// The kind is compared letter by letter, so "fish" is an unknown kind and ends as a physical
// pick-up with a warning.
Collectable* AddCollectable(engine::GameObject* go, const std::string& kind) {
    if (kind == "Static") return go->AddComponent<Collectable>();
    if (kind == "Fish") return go->AddComponent<FishCollectable>();
    if (kind != "Physical")
        engine::Log::Warning("[CollectablePrefabs] " + go->name + ": unknown kind \"" + kind + "\", a physical one is made");
    return go->AddComponent<PhysicalCollectable>();
}

// The template gives the defaults and the context's own values win: a template Quantity of 1
// placed with "quantity" 5 gives 5. Size, model, sound and item come from the template alone.
engine::GameObject* BuildPickup(engine::PrefabContext& ctx, const CollectableTemplate& t) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    // The layer the player's pick-up ray looks for.
    if (const int layer = engine::Layers::NameToLayer("Collectable"); layer >= 0) go->SetLayer(layer);
    Collectable* c = AddCollectable(go, t.Kind);
    c->CollectableItem = ItemsContent::Game().Find(t.Item);
    if (!c->CollectableItem)
        engine::Log::Warning("[CollectablePrefabs] " + t.Prefab + ": no item \"" + t.Item + "\", the pick-up gives nothing");
    // The template's range check does not cover values from the context, so they are held here: a
    // quantity of 0 or -3 becomes 1, and hours below 0 become 0.
    c->Quantity = std::max(1, ctx.Int("quantity", t.Quantity));
    c->SetCanBeRestored(ctx.Bool("canBeRestored", t.CanBeRestored));
    c->SetHoursToRestore(std::max(0, ctx.Int("hoursToRestore", t.HoursToRestore)));

    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetSize(t.Size);
    box->SetCenter(t.Center);
    c->SetCollider(box);
    auto* outline = go->AddComponent<engine::Outline>();
    outline->SetEnabled(false);
    c->SetOutline(outline);
    c->SetModel(BuildModel(go, t.Model));
    // An empty name is a valid choice and gets no warning; the clip is just left unset.
    if (!t.Sound.empty()) {
        if (engine::IsPlainName(t.Sound))
            c->SetCollectSound(engine::AudioClip::LoadContent("audio/" + t.Sound + ".wav"));
        else
            engine::Log::Warning("[CollectablePrefabs] " + t.Prefab + ": bad sound name '" + t.Sound + "'");
    }

    if (auto* physical = dynamic_cast<PhysicalCollectable*>(c)) {
        // Lying still until something drops it: a placed pick-up stays where the scene puts it.
        auto* body = go->AddComponent<engine::Rigidbody>();
        // The whole stack's weight, using the quantity settled above: 4 pieces of 0.3 weigh 1.2. A
        // single one of 0.02 is raised to 0.05, so a weightless item never gives the body zero
        // mass; without an item it is 0.5.
        body->SetMass(std::max(0.05f, c->CollectableItem ? c->CollectableItem->Weight * c->Quantity : 0.5f));
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        physical->SetRigidbody(body);
    }
    if (auto* fish = dynamic_cast<FishCollectable*>(c)) {
        // Half the collider's depth ahead of the origin, at the height of its centre: the default
        // Size and Center give (0, 0.1, 0.2).
        auto* anchor = engine::GameObject::Create("LineAnchor", ctx.world());
        anchor->transform()->SetParent(go->transform(), false);
        // The mouth, at the front of the fish, where a hooked fish hangs from the line.
        anchor->transform()->SetLocalPosition({0.0f, t.Center.y, t.Size.z * 0.5f});
        fish->SetLineAnchor(anchor->transform());
    }
    return go;
}

engine::GameObject* BuildHandler(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* handler = go->AddComponent<CollectablesHandler>();
    handler->SetArrowPrefab(ctx.String("arrowPrefab"));
    // "placedUnder": paths of other objects whose pick-ups the scene places as well.
    if (const engine::Json* roots = ctx.Find("placedUnder"); roots && roots->IsArray()) {
        // The path may be resolved after the handler is gone, so the callback holds a Ref and
        // checks it instead of keeping the bare pointer.
        engine::Ref<CollectablesHandler> ref(handler);
        for (const engine::Json& path : roots->Elements()) {
            if (!path.IsString()) continue;
            ctx.ResolvePath(path.AsString(), [ref](engine::GameObject* root) {
                if (CollectablesHandler* h = ref.Get()) h->AddPlacedUnder(root);
            }, "placedUnder");
        }
    }
    return go;
}

// What scene dumps show of a pick-up: what it gives and whether it is still there.
engine::Json CollectableComponentState(const engine::Component& component) {
    if (const auto* c = dynamic_cast<const Collectable*>(&component))
        return engine::Json::Object({{"item", c->CollectableItem ? c->CollectableItem->name : std::string()},
                                     {"quantity", c->Quantity},
                                     {"collected", c->IsCollected()},
                                     {"collectedHour", c->Data()->CollectedHour},
                                     {"canBeRestored", c->CanBeRestored()},
                                     {"reservedByDog", c->IsReservedByDog()}});
    // A component of another type gives a default Json without fields.
    return engine::Json();
}

engine::GameObject* BuildOutOfLevelDefender(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<OutOfLevelDefender>();
    return go;
}

}  // namespace

// Whatever the settings do not fill keeps its default, so with nothing read the list is empty and
// no pick-up prefab gets registered.
CollectableTemplates CollectableTemplates::Load() {
    CollectableTemplates templates;
    engine::LoadSettings(templates, "CollectableTemplates");
    return templates;
}

void RegisterCollectablePrefabs() {
    engine::DebugHooks::AddComponentState(&CollectableComponentState);
    engine::PrefabRegistry::Register("CollectablesHandler", BuildHandler);
    engine::PrefabRegistry::Register("OutOfLevelDefender", BuildOutOfLevelDefender);
    std::set<std::string> seen;
    // The loop's range binds to a member of the returned temporary, which keeps the whole
    // temporary alive until the loop ends. A getter returning a reference in place of the member
    // would not extend it that way.
    for (const CollectableTemplate& t : CollectableTemplates::Load().Templates) {
        // The first template of a name wins, as insert reports false for the second. A bad name is
        // refused before it reaches the set.
        if (!engine::IsPlainName(t.Prefab) || !seen.insert(t.Prefab).second) {
            engine::Log::Warning("[CollectablePrefabs] pick-up template \"" + t.Prefab + "\" is unnamed or named twice; skipped");
            continue;
        }
        // The template is captured by value: the loaded list dies with this loop, while the
        // builder stays in the registry.
        engine::PrefabRegistry::Register(t.Prefab, [t](engine::PrefabContext& ctx) { return BuildPickup(ctx, t); });
    }
}

void AddCollectableOutline(engine::GameObject* player, float radius) {
    auto* go = engine::GameObject::Create("CollectableOutline", player->world());
    go->transform()->SetParent(player->transform(), false);
    // Off the look's rays: the player looks out through this sphere.
    go->SetLayer(IgnoreRaycastLayer);
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    // A trigger reports what enters the sphere without pushing the player or the pick-ups.
    trigger->SetIsTrigger(true);
    trigger->SetRadius(radius);
    go->AddComponent<OutlineCollectableHandler>()->SetTrigger(trigger);
}
