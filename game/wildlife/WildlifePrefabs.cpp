#include "game/wildlife/WildlifePrefabs.h"

#include "game/player/PlayerManager.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/DebugHooks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "engine/storage/Settings.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/wildlife/AIAnimator.h"
#include "game/wildlife/AIAttackHandler.h"
#include "game/wildlife/AICombatActor.h"
#include "game/wildlife/AICombatDecisionMaker.h"
#include "game/wildlife/AICombatVision.h"
#include "game/wildlife/AISoundController.h"
#include "game/wildlife/AIBleedingComponent.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AIHealthHandler.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/AIGroundNormalHandler.h"
#include "game/wildlife/AIMovementController.h"
#include "game/wildlife/AIRoute.h"
#include "game/wildlife/AIRouteAssigner.h"
#include "game/wildlife/AIRouteController.h"
#include "game/wildlife/MovementBarrier.h"
#include "game/wildlife/RetreatPointsHolder.h"
#include "game/wildlife/TransformMovementComponent.h"
#include "game/wildlife/TriggerGoalSetter.h"
#include "game/wildlife/AISensesTargetSupplier.h"
#include "game/wildlife/AISpawnSystem.h"
#include "game/wildlife/AIVision.h"
#include "game/wildlife/AnimalDeathHandler.h"
#include "game/wildlife/AnimalRigHandler.h"
#include "game/wildlife/RigidBodyDeathHandler.h"
#include "game/wildlife/BloodSplat.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/CombatActorRegistry.h"
#include "game/wildlife/DamageSenseTargetSupplier.h"

namespace {

using engine::GameObject;

// The body of each species' template: a box standing on the ground at the animal's origin.
struct AnimalTemplateRow {
    AITypes Type = AITypes::Rabbit;
    engine::Vector3 BodySize{0.5f, 0.5f, 0.5f};
    float HeadFactor = 1.0f;
    float BodyFactor = 1.0f;
    float LegsFactor = 1.0f;
    // 0 leaves the species without bleeding.
    float HoursToKill = 0.0f;
    float DropInterval = 1.0f;
    // A flier moves by arcs through the air instead of on the navmesh.
    bool Flies = false;
    float StoppingDistance = 0.5f;
    // The navmesh areas the species walks, by name; empty: every area.
    std::vector<std::string> Areas;
    // The look: a model of content/models, its animation controller and the table from movement
    // to animation.
    std::string Model;
    std::string Controller;
    AnimalAnimationSettings Animation;
    // The hit tuning of the species' zones (content/settings/<name>.json): what a tool's blow
    // takes from the animal and from the tool. Empty: blows pass through without damage.
    std::string HitSettings;

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("Model", Model);
        a("Controller", Controller);
        a("Animation", Animation);
        a("BodySize", BodySize);
        a("HeadFactor", HeadFactor);
        a("BodyFactor", BodyFactor);
        a("LegsFactor", LegsFactor);
        a("HoursToKill", HoursToKill);
        a("DropInterval", DropInterval);
        a("Flies", Flies);
        a("StoppingDistance", StoppingDistance);
        a("Areas", Areas);
        a("HitSettings", HitSettings);
    }
};

struct AnimalTemplates {
    std::vector<AnimalTemplateRow> Templates;
    // How hard each weapon's kill throws a body, and how long a fallen body stays a physics body.
    std::vector<::PhysicImpact> PhysicImpact;
    float DelayToDisablePhysic = 4.0f;
    // Each blood drop's stain stays this long.
    float BloodLifetime = 30.0f;

    template <class A>
    void Serialize(A& a) {
        a("Templates", Templates);
        a("PhysicImpact", PhysicImpact);
        a("DelayToDisablePhysic", DelayToDisablePhysic);
        a("BloodLifetime", BloodLifetime);
    }

    AnimalTemplateRow Row(AITypes type) const {
        for (const AnimalTemplateRow& row : Templates)
            if (row.Type == type) return row;
        AnimalTemplateRow fallback;
        fallback.Type = type;
        return fallback;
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

engine::Transform* Child(GameObject* parent, const char* name, engine::Vector3 localPosition) {
    auto* go = GameObject::Create(name, parent->world());
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(localPosition);
    return go->transform();
}

AIHittableCollider* Zone(GameObject* root, AIController* controller, AnimalRigHandler* rig,
                         const std::shared_ptr<const BreakableObjectSettings>& hitSettings, const char* name,
                         engine::Vector3 center, engine::Vector3 size, float factor) {
    engine::Transform* t = Child(root, name, center);
    auto* box = t->gameObject()->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    auto* zone = t->gameObject()->AddComponent<AIHittableCollider>();
    zone->SetParts(controller, rig, box);
    zone->SetDamageModifier(factor);
    zone->SetHitSettings(hitSettings);
    return zone;
}

// A short burst at the blow (the hit effect moves it there): `count` flecks thrown `speed` m/s
// that fall back within half a second, small enough for a hare, seen from a few metres.
engine::ParticleSystem* HitBurst(engine::Transform* parent, const char* name, engine::Color colour, float speed,
                                 float size) {
    engine::Transform* t = Child(parent->gameObject(), name, {0, 0, 0});
    auto* fx = t->gameObject()->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(false);
    main.SetPlayOnAwake(false);
    main.SetDuration(0.1f);
    main.SetStartLifetime(0.5f);
    main.SetStartSpeed(speed);
    main.SetStartSize(size);
    main.SetStartColor(colour);
    main.SetGravityModifier(1.0f);
    main.SetMaxParticles(30);
    main.SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
    fx->emission().SetRateOverTime(240.0f);
    // Thrown up and out of the coat, whichever way the animal faces.
    t->SetLocalRotation(engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    fx->shape().SetAngle(60.0f);
    fx->shape().SetRadius(0.05f);
    return fx;
}

int AreaMaskOf(const AnimalTemplateRow& row) {
    if (row.Areas.empty()) return engine::NavMesh::AllAreas;
    int mask = 0;
    for (const std::string& name : row.Areas) {
        const int area = engine::NavMesh::GetAreaFromName(name);
        if (area < 0)
            engine::Log::Warning("[AnimalTemplates] " + std::string(engine::EnumName(row.Type)) + ": Areas: " + name +
                                 " is no navmesh area");
        else
            mask |= 1 << area;
    }
    return mask;
}

// A walker gets a navmesh agent sized from its body (switched on by its movement once it is
// brought to life) and a model that tilts to the ground; a flier gets the flight mover. The
// model child is where the species' looks hang.
AIMovementController* AddMovement(GameObject* root, AIController* controller, const AnimalTemplateRow& row) {
    const engine::Vector3 s = row.BodySize;
    auto* routes = root->AddComponent<AIRouteController>();
    routes->SetController(controller);
    auto* movement = root->AddComponent<AIMovementController>();
    movement->SetParts(controller, routes);
    controller->SetMovement(movement);
    // The species' looks hang here (BuildAnimal), so they tilt with the ground.
    engine::Transform* model = Child(root, "Model", {0, 0, 0});
    if (row.Flies) {
        auto* mover = root->AddComponent<TransformMovementComponent>();
        mover->SetStoppingDistance(row.StoppingDistance);
        movement->SetMovementComponent(mover);
        return movement;
    }
    auto* agent = root->AddComponent<engine::NavMeshAgent>();
    agent->SetEnabled(false);
    agent->SetRadius(std::max(s.x, s.z * 0.5f) * 0.5f);
    agent->SetHeight(s.y);
    agent->SetStoppingDistance(row.StoppingDistance);
    agent->SetAreaMask(AreaMaskOf(row));
    agent->SetAcceleration(12.0f);
    agent->SetAngularSpeed(360.0f);
    movement->SetNavMeshAgent(agent);
    auto* tilt = root->AddComponent<AIGroundNormalHandler>();
    tilt->SetParts(model, Child(root, "GroundRay", {0, s.y * 0.5f, 0}), agent, nullptr);
    return movement;
}

// values: "createOnStart" (bool, default false): an animal placed in a scene by hand comes to life
// by itself; the spawner brings its own animals to life. "keepsItsPlace" (bool, default false): a
// hand-placed animal stays where it was put, off the scene's routes and retreat points. "debugMode" (bool, default false): its
// sight and hearing, movement, combat vision, decisions and bites write their diagnostic lines to
// the log.
//
// The zones are laid out from the species' body box (width w, height h, length l, the animal
// facing +z): the body the middle of the trunk, the head a block at the front top, the legs the
// lower part; the eye a little ahead of the head so that its sight ray starts outside the animal,
// and the rig points in the head, the chest and the hips.
GameObject* BuildAnimal(engine::PrefabContext& ctx, AITypes type) {
    const AnimalConfig* config = AnimalConfig::Find(type);
    const AnimalTemplateRow row = Templates().Row(type);
    const engine::Vector3 s = row.BodySize;
    auto* root = GameObject::Create(ctx.name(), ctx.world());
    // Kinematic: the animal moves itself; a ray that strikes a zone reports the animal's root.
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    auto* controller = root->AddComponent<AIController>();
    controller->SetConfig(config);
    auto* health = root->AddComponent<AIHealthHandler>();
    health->SetController(controller);
    auto* rig = root->AddComponent<AnimalRigHandler>();
    auto* rigRoot = Child(root, "Rig", {0, 0, 0});
    rig->SetRigPoints({Child(rigRoot->gameObject(), "Head", {0, s.y * 0.8f, s.z * 0.38f}),
                       Child(rigRoot->gameObject(), "Chest", {0, s.y * 0.6f, s.z * 0.2f}),
                       Child(rigRoot->gameObject(), "Hips", {0, s.y * 0.6f, -s.z * 0.3f})});
    // Every zone of every animal of a species shares the species' one record.
    const std::shared_ptr<const BreakableObjectSettings> hits =
        row.HitSettings.empty() ? nullptr : BreakableObjectSettings::Load(row.HitSettings);
    AIHittableCollider* zones[] = {
        Zone(root, controller, rig, hits, "Body", {0, s.y * 0.6f, -s.z * 0.05f}, {s.x, s.y * 0.4f, s.z * 0.7f}, row.BodyFactor),
        Zone(root, controller, rig, hits, "Head", {0, s.y * 0.8f, s.z * 0.38f}, {s.x * 0.7f, s.y * 0.4f, s.z * 0.24f}, row.HeadFactor),
        Zone(root, controller, rig, hits, "Legs", {0, s.y * 0.2f, 0}, {s.x * 0.9f, s.y * 0.4f, s.z * 0.8f}, row.LegsFactor)};
    // Every blow knocks snow and hair off the coat, a harmless one too; a wound the animal
    // survives also sprays blood (a killing one has the death's blood instead).
    for (AIHittableCollider* zone : zones)
        zone->SetHitFx(HitBurst(zone->transform(), "HitFx", {0.92f, 0.93f, 0.95f, 1.0f}, 1.5f, 0.04f));
    health->SetHitFx(HitBurst(root->transform(), "BloodHitFx", {0.55f, 0.03f, 0.03f, 1.0f}, 2.5f, 0.05f));
    engine::Transform* eye = Child(root, "Eye", {0, s.y * 0.85f, s.z * 0.5f + 0.05f});
    auto* vision = root->AddComponent<AIVision>();
    vision->SetController(controller);
    vision->SetEye(eye);
    auto* sense = root->AddComponent<DamageSenseTargetSupplier>();
    sense->SetHittableParent(root);
    auto* actor = root->AddComponent<AICombatActor>();
    actor->SetController(controller);
    actor->SetDamageSense(sense);
    // What stands above the animal is what it fears; what stands below, what it may hunt.
    auto* dangers = root->AddComponent<AISensesTargetSupplier>();
    dangers->SetParentActor(actor);
    dangers->SetComparator(Comparator::More);
    auto* victims = root->AddComponent<AISensesTargetSupplier>();
    victims->SetParentActor(actor);
    victims->SetComparator(Comparator::Less);
    auto* bleeding = root->AddComponent<AIBleedingComponent>();
    bleeding->SetController(controller);
    if (config && config->DeathSettings.CanBleed) bleeding->SetHoursToKill(row.HoursToKill);
    bleeding->SetDrops(Child(root, "BleedPoint", {0, s.y * 0.45f, 0}), "BloodDrop", row.DropInterval);
    health->SetBleeding(bleeding);
    controller->SetParts(health, actor, nullptr);
    AIMovementController* movement = AddMovement(root, controller, row);
    // The combat brain: whom it deals with, what it decides and its bites.
    auto* combatVision = root->AddComponent<AICombatVision>();
    combatVision->SetParts(controller, actor, dangers, victims, sense, vision);
    combatVision->SetMovement(movement);
    auto* decisions = root->AddComponent<AICombatDecisionMaker>();
    decisions->SetParts(controller, actor, combatVision);
    actor->SetDecisionMaker(decisions);
    auto* bites = root->AddComponent<AIAttackHandler>();
    bites->SetParts(controller, actor, nullptr);
    if (ctx.Bool("debugMode", false)) {
        vision->SetDebugMode(true);
        movement->SetDebugMode(true);
        combatVision->SetDebugMode(true);
        decisions->SetDebugMode(true);
        bites->SetDebugMode(true);
    }
    controller->SetCreateOnStart(ctx.Bool("createOnStart", false));
    if (AIRouteController* routes = root->GetComponent<AIRouteController>()) routes->SetTakesRoute(!ctx.Bool("keepsItsPlace", false));
    // The body a corpse falls with: off while the animal lives (its zones take the hits).
    auto* corpse = Child(root, "Corpse", {0, s.y * 0.5f, 0})->gameObject()->AddComponent<engine::BoxCollider>();
    corpse->SetSize({s.x, s.y * 0.6f, s.z * 0.9f});
    corpse->SetEnabled(false);
    // The model dresses the zones, which keep their places; it animates by the movement state.
    AIAnimator* animator = nullptr;
    if (!row.Model.empty()) {
        engine::Json values = engine::Json::Object({{"model", row.Model}});
        if (!row.Controller.empty()) values.Set("controller", row.Controller);
        engine::Transform* tilt = root->transform()->Find("Model");
        engine::Transform* parent = tilt ? tilt : root->transform();
        engine::PrefabContext modelContext(ctx.world(), "Body", values, parent);
        if (GameObject* model = engine::PrefabRegistry::Build("Model", modelContext)) {
            model->transform()->SetParent(parent, false);
            animator = root->AddComponent<AIAnimator>();
            animator->SetController(controller);
            animator->SetAnimator(model->GetComponent<engine::Animator>());
            animator->SetStates(row.Animation.States, row.Animation.Death, row.Animation.HitGround,
                                std::string(engine::EnumName(type)));
            if (auto* movement = root->GetComponent<AIMovementController>())
                animator->SetMovementSource(&movement->StateChanged, [movement] { return movement->MovementState(); });
        }
    }
    // The voice: a source at the animal, heard from a few metres to sixty.
    auto* voice = root->AddComponent<engine::AudioSource>();
    voice->SetSpatialBlend(1.0f);
    voice->SetMinDistance(3.0f);
    voice->SetMaxDistance(60.0f);
    voice->SetPausesWithGame(true);
    auto* sounds = root->AddComponent<AISoundController>();
    sounds->SetController(controller);
    sounds->SetAudioSource(voice);
    // The decisions' cues and the bites are heard through it.
    actor->SetSoundController(sounds);
    bites->SetParts(controller, actor, sounds);
    if (config && config->SoundEventRegistry.IdleInterval.Max > 0) {
        auto* calls = root->AddComponent<AITimedSoundController>();
        calls->SetSoundController(sounds);
        calls->SetSoundEventType(AISoundEventType::Idle);
        calls->SetTimeToPlay(config->SoundEventRegistry.IdleInterval.Min, config->SoundEventRegistry.IdleInterval.Max);
    }
    auto* fall = root->AddComponent<RigidBodyDeathHandler>();
    fall->SetParts(body, corpse, animator);
    fall->SetPhysicImpact(Templates().PhysicImpact);
    fall->SetDelayToDisablePhysic(Templates().DelayToDisablePhysic);
    root->AddComponent<AnimalDeathHandler>()->SetController(controller);
    return root;
}

GameObject* BuildEmptyWith(engine::PrefabContext& ctx) { return GameObject::Create(ctx.name(), ctx.world()); }

// The scene's route assigner; its children are the species' route parents (see AIRouteAssigner).
GameObject* BuildRouteAssigner(engine::PrefabContext& ctx) {
    GameObject* go = BuildEmptyWith(ctx);
    go->AddComponent<AIRouteAssigner>();
    return go;
}

// A patrol route; its children are its points.
GameObject* BuildRoute(engine::PrefabContext& ctx) {
    GameObject* go = BuildEmptyWith(ctx);
    go->AddComponent<AIRoute>();
    return go;
}

// The scene's retreat points, as its children.
GameObject* BuildRetreatPoints(engine::PrefabContext& ctx) {
    GameObject* go = BuildEmptyWith(ctx);
    go->AddComponent<RetreatPointsHolder>();
    return go;
}

// values: "goal" (a behaviour goal's name, default "Idle"), "time" (seconds, default 10), "size"
// (the trigger box in metres, default 6 x 3 x 6).
GameObject* BuildTriggerGoalSetter(engine::PrefabContext& ctx) {
    GameObject* go = BuildEmptyWith(ctx);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(ctx.Vec3("size", {6, 3, 6}));
    const std::string goal = ctx.String("goal", "Idle");
    const auto parsed = engine::EnumFromName<AIBehaviourStates>(goal);
    if (!parsed) engine::Log::Warning("[TriggerGoalSetter] " + go->name + ": goal: " + goal + " is no goal, using Idle");
    go->AddComponent<TriggerGoalSetter>()->Set(parsed.value_or(AIBehaviourStates::Idle), ctx.Float("time", 10.0f));
    return go;
}

const engine::Color kBlood(0.45f, 0.02f, 0.03f, 1.0f);

// One drop of blood: a small dark-red sphere that falls with physics until it touches something.
GameObject* BuildBloodDrop(engine::PrefabContext& ctx) {
    auto* go = engine::CreatePrimitive(engine::PrimitiveType::Sphere, ctx.name());
    go->transform()->SetLocalScale({0.06f, 0.06f, 0.06f});
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(engine::Material::Create(kBlood, "BloodDrop"));
    auto* collider = go->GetComponent<engine::Collider>();
    if (!collider) collider = go->AddComponent<engine::SphereCollider>();
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(0.01f);
    body->SetIsKinematic(true);
    go->AddComponent<BloodSplat>()->SetParts(body, collider, "BloodDecal", Templates().BloodLifetime);
    return go;
}

// The stain a drop leaves: a thin dark-red disc lying on the surface, no collider.
GameObject* BuildBloodDecal(engine::PrefabContext& ctx) {
    auto* go = engine::CreatePrimitive(engine::PrimitiveType::Cylinder, ctx.name());
    if (auto* collider = go->GetComponent<engine::Collider>()) go->world().DestroyImmediate(collider);
    auto* disc = go->transform();
    disc->SetLocalScale({0.22f, 0.004f, 0.22f});
    if (auto* renderer = go->GetComponent<engine::MeshRenderer>())
        renderer->SetSharedMaterial(engine::Material::Create(kBlood, "BloodDecal"));
    return go;
}

// One rule of a scene's spawner, as the scene file writes it.
struct SpawnRuleRecord {
    // The species' settings name ("Wolf").
    std::string Species;
    int InitialCount = 0;
    std::vector<SpawnRule::RespawnRow> RespawnData;
    std::vector<engine::Vector3> SpawnPoints;

    template <class A>
    void Serialize(A& a) {
        a("Species", Species);
        a("InitialCount", InitialCount);
        a("RespawnData", RespawnData);
        a("SpawnPoints", SpawnPoints);
    }
};

// values: "parent" (object path of the animals' parent), "rules" (spawn rules in order; a rule
// that cannot be read is logged and left out).
GameObject* BuildSpawnSystem(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* spawner = go->AddComponent<AISpawnSystem>();
    std::vector<SpawnRule> rules;
    if (const engine::Json* list = ctx.Find("rules"); list && list->IsArray()) {
        for (size_t i = 0; i < list->size(); ++i) {
            SpawnRuleRecord record;
            try {
                engine::JsonReader reader(engine::ReadMode::Settings, "[AISpawnSystem] " + ctx.name() + ".rules[" + std::to_string(i) + "]:");
                reader.Read((*list)[i], record);
            } catch (const std::exception& e) {
                engine::Log::Warning("[AISpawnSystem] " + ctx.name() + ".rules[" + std::to_string(i) + "]: " + e.what() + "; left out");
                continue;
            }
            SpawnRule rule;
            rule.Config = AnimalConfig::Find(record.Species);
            rule.InitialCount = record.InitialCount;
            rule.RespawnData = std::move(record.RespawnData);
            rule.SpawnPoints = std::move(record.SpawnPoints);
            rules.push_back(std::move(rule));
        }
    }
    spawner->SetSpawnRules(std::move(rules));
    if (std::string parent = ctx.String("parent"); !parent.empty())
        ctx.ResolvePath(parent, [spawner](GameObject* found) { spawner->SetParent(found ? found->transform() : nullptr); },
                        "parent of AISpawnSystem");
    return go;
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
    if (const auto* vision = dynamic_cast<const AIVision*>(&component)) {
        // Worked out as the dump is written: the senses keep no state of their own.
        const PlayerManager* player = PlayerManager::Instance();
        const engine::GameObject* target = player && !player->IsDestroyed() ? player->gameObject() : nullptr;
        return engine::Json::Object({{"hearRange", vision->HearRange()},
                                     {"visionRange", vision->VisionRange()},
                                     {"halfAngle", vision->GetHalfVisionAngle()},
                                     {"perceivesPlayer", target ? engine::Json(vision->CanDetectSpecificTarget(target)) : engine::Json()},
                                     {"playerDistance", target ? engine::Json(vision->DistanceTo(target)) : engine::Json()}});
    }
    if (const auto* health = dynamic_cast<const AIHealthHandler*>(&component))
        return engine::Json::Object({{"health", health->GetAbsoluteHealth()},
                                     {"maxHealth", health->GetMaxHealth()},
                                     {"alive", health->IsAlive()},
                                     {"bleeding", health->IsBleeding()},
                                     {"deathHour", health->DeathHour()}});
    if (const auto* movement = dynamic_cast<const AIMovementController*>(&component))
        return engine::Json::Object({{"goal", std::string(engine::EnumName(movement->Goal()))},
                                     {"state", std::string(engine::EnumName(movement->MovementState()))},
                                     {"speed", movement->CurrentSpeed()},
                                     {"destination", engine::Json::Array({movement->GetDestination().x, movement->GetDestination().y,
                                                                          movement->GetDestination().z})},
                                     {"positionValid", movement->IsPositionValid()},
                                     {"route", movement->RouteNumber()},
                                     {"routeIndex", movement->RouteIndex()}});
    if (const auto* combatVision = dynamic_cast<const AICombatVision*>(&component)) {
        auto name = [](const ICombatActor* actor) {
            const engine::GameObject* object = actor ? actor->GetGameObject() : nullptr;
            return object ? engine::Json(object->name) : engine::Json();
        };
        return engine::Json::Object({{"dangerous", name(combatVision->GetDangerousTarget())},
                                     {"victim", name(combatVision->GetVictimTarget())},
                                     {"attacker", name(combatVision->GetAttackerActor())}});
    }
    if (const auto* bites = dynamic_cast<const AIAttackHandler*>(&component))
        return engine::Json::Object({{"swinging", bites->IsAttackInProgress()}, {"cooldown", bites->CooldownTimer()}});
    if (const auto* barrier = dynamic_cast<const MovementBarrier*>(&component))
        return engine::Json::Object({{"radius", barrier->Radius()}});
    if (const auto* look = dynamic_cast<const AIAnimator*>(&component)) {
        const engine::Animator* animator = look->GetAnimator();
        return engine::Json::Object({{"alive", look->IsAlive()},
                                     {"state", animator ? engine::Json(animator->currentStateName(0)) : engine::Json()},
                                     {"speed", animator ? engine::Json(animator->speed()) : engine::Json()}});
    }
    if (const auto* voice = dynamic_cast<const AISoundController*>(&component)) {
        const engine::AudioSource* source = voice->Source();
        return engine::Json::Object({{"active", voice->IsActive()},
                                     {"playing", source && source->isPlaying()},
                                     {"clip", source && source->clip() ? engine::Json(source->clip()->name()) : engine::Json()}});
    }
    if (const auto* zone = dynamic_cast<const AIHittableCollider*>(&component))
        return engine::Json::Object({{"damageModifier", zone->DamageModifier()}});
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
    engine::PrefabRegistry::Register("BloodDrop", BuildBloodDrop);
    engine::PrefabRegistry::Register("AIRouteAssigner", BuildRouteAssigner);
    engine::PrefabRegistry::Register("AIRoute", BuildRoute);
    engine::PrefabRegistry::Register("RetreatPoints", BuildRetreatPoints);
    engine::PrefabRegistry::Register("TriggerGoalSetter", BuildTriggerGoalSetter);
    engine::PrefabRegistry::Register("BloodDecal", BuildBloodDecal);
    engine::PrefabRegistry::Register("AISpawnSystem", BuildSpawnSystem);
    for (AITypes type : engine::EnumMembers<AITypes>())
        engine::PrefabRegistry::Register(std::string(engine::EnumName(type)),
                                         [type](engine::PrefabContext& ctx) { return BuildAnimal(ctx, type); });
}
