#include "game/player/InteractionPrefabs.h"

#include "game/shell/Interactable.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/player/HingeDoor.h"
#include "game/player/InteractionObjectsHandler.h"
#include "game/player/InteractionStateObject.h"
#include "game/player/InteractiveDoor.h"

namespace {

// The scene's one-way objects. values: "objects" (object paths in the scene, in order; a path
// that names nothing, or an object with no such state, leaves an empty entry).
engine::GameObject* BuildInteractionObjectsHandler(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* handler = go->AddComponent<InteractionObjectsHandler>();
    const engine::Json* paths = ctx.Find("objects");
    if (!paths || !paths->IsArray()) return go;
    auto objects = std::make_shared<std::vector<InteractionStateObject*>>(paths->size(), nullptr);
    engine::Ref<InteractionObjectsHandler> ref(handler);
    for (std::size_t i = 0; i < paths->size(); ++i) {
        const engine::Json& path = (*paths)[i];
        if (!path.IsString()) continue;
        ctx.ResolvePath(path.AsString(), [ref, objects, i, name = path.AsString()](engine::GameObject* target) {
            InteractionObjectsHandler* h = ref.Get();
            if (!h) return;
            InteractionStateObject* object = target ? target->GetComponent<InteractionStateObject>() : nullptr;
            if (!object) engine::Log::Warning("[InteractionObjectsHandler] \"" + name + "\" has no saved interaction state");
            (*objects)[i] = object;
            h->SetObjects(*objects);
        });
    }
    return go;
}


engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector3 position,
                        engine::Vector3 scale, engine::Color colour) {
    engine::GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Box, name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(position);
    go->transform()->SetLocalScale(scale);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(engine::Material::Create(colour, name));
    return go;
}

// A door leaf with its knob, its hinge edge at the object's local -X side.
engine::GameObject* Leaf(engine::GameObject* parent, engine::Vector3 centre, engine::Vector3 size, engine::Color colour) {
    engine::GameObject* leaf = Box("Leaf", parent, centre, size, colour);
    Box("Handle", parent, centre + engine::Vector3{size.x * 0.38f, -0.05f * size.y, 0},
        {0.05f, 0.05f, size.z + 0.08f}, engine::Color(0.2f, 0.2f, 0.22f, 1));
    return leaf;
}

// A door that swings on its hinge when pushed: the object is the leaf's centre, the hinge its -X
// edge. The leaf lies on the "Door" layer, which the player's capsule does not sweep against, so
// walking into it pushes it through the physics. values: "size"
// {x, y, z} (m, 0.85 x 1.95 x 0.05), "color", "mass" (kg, 18), "angularDrag" (1.5), "min" and
// "max" (degrees of swing either way, -100 and 100), "clips" (the creaks, in order).
engine::GameObject* BuildHingeDoor(engine::PrefabContext& ctx) {
    auto* root = engine::GameObject::Create(ctx.name(), ctx.world());
    root->SetLayer(HingeDoor::DoorLayer);
    const engine::Vector3 size = ctx.Vec3("size", {0.85f, 1.95f, 0.05f});
    Leaf(root, {}, size, ctx.Colour("color", engine::Color(0.45f, 0.31f, 0.19f, 1)));
    root->AddComponent<engine::BoxCollider>()->SetSize(size);
    auto* body = root->AddComponent<engine::Rigidbody>();
    body->SetMass(ctx.Float("mass", 18.0f));
    body->SetAngularDrag(ctx.Float("angularDrag", 1.5f));
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
    auto* hinge = root->AddComponent<engine::HingeJoint>();
    hinge->SetAnchor({-size.x * 0.5f, 0, 0});
    hinge->SetAxis({0, 1, 0});
    hinge->SetLimits(true, ctx.Float("min", -100.0f), ctx.Float("max", 100.0f));

    auto* source = root->AddComponent<engine::AudioSource>();
    source->SetSpatialBlend(1.0f);
    source->SetMaxDistance(25.0f);
    source->SetPausesWithGame(true);
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    if (const engine::Json* list = ctx.Find("clips"); list && list->IsArray()) {
        for (const engine::Json& clip : list->Elements())
            if (clip.IsString()) clips.push_back(engine::AudioClip::LoadContent(clip.AsString()));
    } else {
        for (const char* clip : {"audio/door_creak_1.wav", "audio/door_creak_2.wav", "audio/door_creak_3.wav"})
            clips.push_back(engine::AudioClip::LoadContent(clip));
    }
    if (clips.empty()) engine::Log::Warning("[HingeDoor] " + ctx.name() + " has no creaks; it swings silently");
    root->AddComponent<HingeDoor>()->SetParts(body, std::move(clips), source);
    return root;
}

// A door opened once with the interaction button: the object stands at the hinge, the leaf
// reaches along local +X and its "Hinge" child turns by the controller's clip, towards local +Z
// or, for a player standing on that side, back towards -Z. When the opening is done the door
// stop behind the open leaf becomes solid, so the player cannot slip in between
// the leaf and the wall. values: "size" {x, y, z} (m, 0.85 x 1.95 x 0.05), "color", "openTime"
// (s, 1.2: the clip's length), "controller" ("DoorOpen").
engine::GameObject* BuildInteractiveDoor(engine::PrefabContext& ctx) {
    auto* root = engine::GameObject::Create(ctx.name(), ctx.world());
    const engine::Vector3 size = ctx.Vec3("size", {0.85f, 1.95f, 0.05f});
    auto* hingeObject = engine::GameObject::Create("Hinge", ctx.world());
    hingeObject->transform()->SetParent(root->transform(), false);
    engine::GameObject* leaf = Leaf(hingeObject, {size.x * 0.5f, size.y * 0.5f + 0.02f, 0}, size,
                                    ctx.Colour("color", engine::Color(0.42f, 0.29f, 0.18f, 1)));
    leaf->SetLayer(Interactable::Layer);
    leaf->AddComponent<engine::BoxCollider>();
    auto* outline = leaf->AddComponent<engine::Outline>();
    outline->SetEnabled(false);

    // One stop on each side: the leaf swings away from whoever opens it. The back one stands
    // where the ground may lie lower than the sill (a doorstep), so only its pillar is there.
    auto doorStop = [&](const char* name, float side) {
        engine::GameObject* stop = Box(name, root, {-0.12f, 0.05f, side * (size.x + 0.1f)}, {0.12f, 0.1f, 0.12f},
                                       engine::Color(0.25f, 0.25f, 0.27f, 1));
        if (side < 0.0f) stop->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
        auto* collider = stop->AddComponent<engine::BoxCollider>();
        collider->SetSize({1.0f, 20.0f, 1.0f});
        collider->SetCenter({0, 9.5f, 0});
        collider->SetEnabled(false);
        return collider;
    };
    engine::BoxCollider* stopCollider = doorStop("Stop", 1.0f);
    engine::BoxCollider* backStopCollider = doorStop("StopBack", -1.0f);

    auto* animator = root->AddComponent<engine::Animator>();
    std::string error;
    const std::string controller = ctx.String("controller", "DoorOpen");
    if (auto loaded = engine::AnimatorController::Load(controller, &error))
        animator->SetController(loaded);
    else
        engine::Log::Warning("[InteractiveDoor] " + ctx.name() + ": " + error);
    auto* door = root->AddComponent<InteractiveDoor>();
    door->SetOutline(outline);
    door->SetParts(animator, stopCollider, ctx.Float("openTime", 1.2f));
    door->SetBackStop(backStopCollider);
    return root;
}

}  // namespace

void RegisterInteractionPrefabs() {
    if (engine::Layers::LayerToName(HingeDoor::DoorLayer).empty()) engine::Layers::SetName(HingeDoor::DoorLayer, "Door");
    engine::PrefabRegistry::Register("InteractionObjectsHandler", BuildInteractionObjectsHandler);
    engine::PrefabRegistry::Register("HingeDoor", BuildHingeDoor);
    engine::PrefabRegistry::Register("InteractiveDoor", BuildInteractiveDoor);
}
