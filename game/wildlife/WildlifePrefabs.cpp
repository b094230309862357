#include "game/wildlife/WildlifePrefabs.h"

#include <functional>
#include <map>
#include <string>

#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Settings.h"
#include "game/wildlife/AICombatActor.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActorRegistry.h"
#include "game/wildlife/DamageSenseTargetSupplier.h"

namespace {

using engine::GameObject;

// The body of each species' template: a box standing on the ground at the animal's origin.
struct AnimalTemplateRow {
    AITypes Type = AITypes::Rabbit;
    engine::Vector3 BodySize{0.5f, 0.5f, 0.5f};

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("BodySize", BodySize);
    }
};

struct AnimalTemplates {
    std::vector<AnimalTemplateRow> Templates;

    template <class A>
    void Serialize(A& a) {
        a("Templates", Templates);
    }

    engine::Vector3 BodySize(AITypes type) const {
        for (const AnimalTemplateRow& row : Templates)
            if (row.Type == type) return row.BodySize;
        return {0.5f, 0.5f, 0.5f};
    }
};

const AnimalTemplates& Templates() {
    static const AnimalTemplates templates = [] {
        AnimalTemplates loaded;
        engine::LoadSettings(loaded, "AnimalTemplates");
        return loaded;
    }();
    return templates;
}

GameObject* BuildRegistry(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<CombatActorRegistry>();
    return go;
}

// values: "createOnStart" (bool, default false): an animal placed in a scene by hand comes to life
// by itself; the spawner brings its own animals to life.
GameObject* BuildAnimal(engine::PrefabContext& ctx, AITypes type) {
    const AnimalConfig* config = AnimalConfig::Find(type);
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    const engine::Vector3 size = Templates().BodySize(type);
    auto* body = root->AddComponent<engine::BoxCollider>();
    body->SetSize(size);
    body->SetCenter({0.0f, size.y * 0.5f, 0.0f});
    auto* controller = root->AddComponent<AIController>();
    controller->SetConfig(config);
    auto* health = root->AddComponent<AIHealthHandler>();
    auto* sense = root->AddComponent<DamageSenseTargetSupplier>();
    sense->SetHittableParent(root);
    auto* actor = root->AddComponent<AICombatActor>();
    actor->SetController(controller);
    actor->SetDamageSense(sense);
    controller->SetParts(health, actor, nullptr);
    controller->SetCreateOnStart(ctx.Bool("createOnStart", false));
    return root;
}

engine::Json WildlifeComponentState(const engine::Component& component) {
    if (const auto* registry = dynamic_cast<const CombatActorRegistry*>(&component))
        return engine::Json::Object({{"threats", registry->Describe()}});
    if (const auto* controller = dynamic_cast<const AIController*>(&component))
        return engine::Json::Object({{"species", std::string(engine::EnumName(controller->Type()))},
                                     {"id", controller->ID()},
                                     {"goal", std::string(engine::EnumName(controller->Goal()))},
                                     {"alive", controller->IsAlive()},
                                     {"health", controller->GetAbsoluteHealth()},
                                     {"maxHealth", controller->GetMaxHealth()},
                                     {"goalLoop", controller->IsGoalLoopRunning()}});
    if (const auto* actor = dynamic_cast<const CombatActor*>(&component)) {
        const AICombatActorSO* settings = actor->GetCombatActorSettings();
        const CombatActorRegistry* registry = CombatActorRegistry::Instance();
        return engine::Json::Object({{"threat", settings ? engine::Json(settings->Threat) : engine::Json()},
                                     {"goal", std::string(engine::EnumName(actor->GetGoal()))},
                                     {"active", actor->IsActive()},
                                     {"registered", registry && registry->Contains(actor)}});
    }
    return engine::Json();
}

std::function<engine::Json(const engine::Component&)>& PreviousStateHook() {
    static std::function<engine::Json(const engine::Component&)> previous;
    return previous;
}

// The other subsystems' dump hooks still answer for their own components.
engine::Json ChainedComponentState(const engine::Component& component) {
    engine::Json state = WildlifeComponentState(component);
    if (state.IsNull() && PreviousStateHook()) return PreviousStateHook()(component);
    return state;
}

void InstallStateHook() {
    using StateHook = engine::Json (*)(const engine::Component&);
    auto& hook = engine::DebugHooks::componentState;
    if (const StateHook* installed = hook.target<StateHook>(); installed && *installed == &ChainedComponentState) return;
    PreviousStateHook() = hook;
    hook = StateHook(&ChainedComponentState);
}

}  // namespace

void RegisterWildlifePrefabs() {
    InstallStateHook();
    engine::PrefabRegistry::Register("CombatActorRegistry", BuildRegistry);
    for (AITypes type : engine::EnumMembers<AITypes>())
        engine::PrefabRegistry::Register(std::string(engine::EnumName(type)),
                                         [type](engine::PrefabContext& ctx) { return BuildAnimal(ctx, type); });
}
