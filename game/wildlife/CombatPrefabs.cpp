#include "game/wildlife/CombatPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/EnumTraits.h"
#include "game/wildlife/Arrow.h"
#include "game/wildlife/ShotInteraction.h"

namespace {

constexpr int kIgnoreRaycastLayer = 2;

engine::GameObject* Model(engine::GameObject* owner, const char* name, const char* model) {
    engine::GameObject* go = engine::Instantiate("Model", owner->transform(), engine::Json::Object({{"model", model}}), name);
    if (!go) {
        go = engine::GameObject::Create(name, owner->world());
        go->transform()->SetParent(owner->transform(), false);
    }
    return go;
}

// The flying arrow: the pick-up's model while it flies, a short stub with its fletching once it
// broke in a target. A thin trigger box along the shaft tells it what it flew into; it is on the
// layer rays ignore, so neither the shots nor its own sweep see it. values: "flySpeed" (m/s, 45),
// "despawnTime" (s, 20), "maxFlyingTime" (s, 4), "pitchPerSecond" (degrees, 6).
engine::GameObject* BuildArrow(engine::PrefabContext& ctx) {
    auto* root = engine::GameObject::Create(ctx.name(), ctx.world());
    root->SetLayer(kIgnoreRaycastLayer);
    Arrow::Parts parts;
    parts.activeArrow = Model(root, "Active", "Pickup_Arrow");
    parts.brokenArrow = Model(root, "Broken", "BrokenArrow");
    parts.brokenArrow->SetActive(false);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->SetSize({0.04f, 0.04f, 0.8f});
    box->SetIsTrigger(true);
    box->SetEnabled(false);
    parts.rigidbody = body;
    parts.collider = box;
    auto* arrow = root->AddComponent<Arrow>();
    arrow->SetParts(parts);
    Arrow::Tuning tuning;
    tuning.flySpeed = ctx.Float("flySpeed", tuning.flySpeed);
    tuning.despawnTime = ctx.Float("despawnTime", tuning.despawnTime);
    tuning.maxFlyingTime = ctx.Float("maxFlyingTime", tuning.maxFlyingTime);
    tuning.flyingAngleChangePerSec = ctx.Float("pitchPerSecond", tuning.flyingAngleChangePerSec);
    arrow->SetTuning(tuning);
    return root;
}

// "shotReaction": {"type": "Physic" | "Destroy" | "PhysicalDestroy", "force": impulse away from the
// hit}. A Physic target without a body of its own gets one that waits, kinematic, until it is hit.
void ReadShotReaction(engine::GameObject* go, const engine::Json& value, engine::PrefabContext& ctx) {
    static const engine::Json empty = engine::Json::Object();
    engine::PrefabContext v(ctx.world(), ctx.name(), value.IsObject() ? value : empty, ctx.parent());
    const std::string typeName = v.String("type", "Physic");
    ShotReactionTypes type = ShotReactionTypes::Physic;
    if (auto parsed = engine::EnumFromName<ShotReactionTypes>(typeName))
        type = *parsed;
    else
        engine::Log::Warning("[CombatPrefabs] " + go->name + ": unknown shot reaction \"" + typeName + "\", it is pushed");
    engine::Rigidbody* body = go->GetComponent<engine::Rigidbody>();
    if (!body && type == ShotReactionTypes::Physic) {
        body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
    go->AddComponent<ShotInteraction>()->SetReaction(type, v.Float("force", 4.0f), body);
}

}  // namespace

void RegisterCombatPrefabs() {
    engine::PrefabRegistry::Register("Arrow", BuildArrow);
    engine::PrefabRegistry::AddValueReader("shotReaction", ReadShotReaction);
}
