#include "game/ui/TransitionPrefabs.h"

#include <string>

#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"
#include "game/ui/TransitionObject.h"

namespace {

// values: "target" (the location it leads to, a SceneNames member with a game controller) and
// "size" (the trigger box in metres, its base on the object's origin).
engine::GameObject* BuildTransitionObject(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    // Off the look's rays: the player looks through the zone at the door behind it.
    go->SetLayer(engine::Layers::NameToLayer("Ignore Raycast"));
    const engine::Vector3 size = ctx.Vec3("size", {3, 2.5f, 1.5f});
    auto* zone = go->AddComponent<engine::BoxCollider>();
    zone->SetIsTrigger(true);
    zone->SetSize(size);
    zone->SetCenter({0, size.y * 0.5f, 0});
    auto* exit = go->AddComponent<TransitionObject>();
    exit->SetZoneCollider(zone);
    const std::string target = ctx.String("target");
    const auto scene = engine::EnumFromName<SceneNames>(target);
    if (scene && IsGameplayScene(*scene)) {
        exit->SetTarget(*scene);
    } else {
        engine::Log::Warning("[TransitionObject] " + engine::SceneManager::GetActiveScene().name + ": target of " +
                             ctx.name() + " is \"" + target + "\", which is no location; the exit stays closed");
        zone->SetEnabled(false);
    }
    return go;
}

// What scene dumps show of an exit: where it leads and whether it is open.
engine::Json TransitionComponentState(const engine::Component& component) {
    const auto* exit = dynamic_cast<const TransitionObject*>(&component);
    if (!exit) return engine::Json();
    const auto target = exit->TargetScene();
    return engine::Json::Object({{"target", target ? std::string(engine::EnumName(*target)) : std::string()},
                                 {"open", exit->IsOpen()}});
}

}  // namespace

void RegisterTransitionPrefabs() {
    engine::DebugHooks::AddComponentState(&TransitionComponentState);
    engine::PrefabRegistry::Register("TransitionObject", BuildTransitionObject);
}
