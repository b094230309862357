/*
 * Turns the physics keys of a scene file into components on the object a prefab has built.
 * RegisterPhysicsPrefabs hands one reader per key to the PrefabRegistry; a reader gets the object,
 * the key's value and the prefab's context, and uses Sub to read inside that value. Most settings
 * are read with the component's present value as the default, so a key the scene leaves out
 * changes nothing.
 */
#include "engine/prefabs/PhysicsPrefabs.h"

#include <string>

#include "engine/character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/PrefabRegistry.h"

namespace engine {
namespace {

// The values of a key as a context of their own, for its typed reads; an object or nothing.
PrefabContext Sub(const Json& value, PrefabContext& ctx) {
    // Static, so it outlives the returned context. A value such as true or "Sphere" reads as an
    // object without keys, and every typed read then gives its default.
    static const Json empty = Json::Object();
    return PrefabContext(ctx.world(), ctx.name(), value.IsObject() ? value : empty, ctx.parent());
}

// Takes the mesh the renderer has at this moment. Without one the collider stays on the object,
// but gets no triangles from here.
void MeshFromRenderer(GameObject* go, MeshCollider* c) {
    auto* r = go->GetComponent<MeshRenderer>();
    if (!r || !r->mesh()) {
        Log::Warning("[PhysicsPrefabs] " + go->name + " has no mesh for its mesh collider");
        return;
    }
    const Mesh& m = *r->mesh();
    // The range constructor converts each index to int, whatever type the mesh stores.
    std::vector<int> tris(m.triangles.begin(), m.triangles.end());
    c->SetTriangles(m.vertices, std::move(tris));
}

// Adds a collider each time instead of reusing one, so colliders the prefab already has stay
// beside it. Only false removes them, and only those on this object. A bare true has no "type" and
// so gives a Box of default size.
void ReadCollider(GameObject* go, const Json& value, PrefabContext& ctx) {
    if (value.IsBool() && !value.AsBool()) {
        for (auto* c : go->GetComponents<Collider>()) DestroyImmediate(c);
        return;
    }
    PrefabContext v = Sub(value, ctx);
    std::string type = value.IsString() ? value.AsString() : v.String("type", "Box");
    Collider* made = nullptr;
    if (type == "Box") {
        auto* c = go->AddComponent<BoxCollider>();
        c->SetSize(v.Vec3("size", c->size()));
        c->SetCenter(v.Vec3("center", c->center()));
        made = c;
    } else if (type == "Sphere") {
        auto* c = go->AddComponent<SphereCollider>();
        c->SetRadius(v.Float("radius", c->radius()));
        c->SetCenter(v.Vec3("center", c->center()));
        made = c;
    } else if (type == "Capsule") {
        auto* c = go->AddComponent<CapsuleCollider>();
        c->SetRadius(v.Float("radius", c->radius()));
        c->SetHeight(v.Float("height", c->height()));
        c->SetDirection(v.Int("direction", c->direction()));
        c->SetCenter(v.Vec3("center", c->center()));
        made = c;
    } else if (type == "Mesh" || type == "ConvexMesh") {
        auto* c = go->AddComponent<MeshCollider>();
        c->SetConvex(type == "ConvexMesh");
        MeshFromRenderer(go, c);
        made = c;
    } else {
        Log::Warning("[PhysicsPrefabs] unknown collider type '" + type + "' for " + go->name);
        return;
    }
    // The unknown type has returned above, so made is set here whichever branch ran.
    made->SetIsTrigger(v.Bool("trigger", false));
}

// False leaves a body the prefab already has in place, unlike a false "collider". The body is
// fetched or added here as in the hinge and vehicle readers, so they share one Rigidbody whichever
// runs first.
void ReadRigidbody(GameObject* go, const Json& value, PrefabContext& ctx) {
    if (value.IsBool() && !value.AsBool()) return;
    PrefabContext v = Sub(value, ctx);
    auto* b = go->GetOrAddComponent<Rigidbody>();
    b->SetMass(v.Float("mass", b->mass()));
    b->SetIsKinematic(v.Bool("kinematic", b->isKinematic()));
    b->SetUseGravity(v.Bool("gravity", b->useGravity()));
    b->SetDrag(v.Float("drag", b->drag()));
    b->SetAngularDrag(v.Float("angularDrag", b->angularDrag()));
    // Without the key the mode stays as it is; an explicit false sets None.
    if (v.Has("interpolate"))
        b->SetInterpolation(v.Bool("interpolate", false) ? RigidbodyInterpolation::Interpolate
                                                          : RigidbodyInterpolation::None);
    if (v.Has("velocity")) b->SetVelocity(v.Vec3("velocity", {}));
    // A body the scene places where it lies starts asleep: it stays put at the load instead of
    // settling a few millimetres, and wakes when something touches it.
    if (v.Bool("resting", false)) b->Sleep();
}

void ReadHinge(GameObject* go, const Json& value, PrefabContext& ctx) {
    PrefabContext v = Sub(value, ctx);
    go->GetOrAddComponent<Rigidbody>();
    auto* h = go->AddComponent<HingeJoint>();
    h->SetAnchor(v.Vec3("anchor", h->anchor()));
    h->SetAxis(v.Vec3("axis", h->axis()));
    // One key is enough to switch both limits on, and the missing side is 0: "max": 90 alone gives
    // 0 to 90.
    if (v.Has("min") || v.Has("max")) h->SetLimits(true, v.Float("min", 0), v.Float("max", 0));
    std::string other = v.String("connectedBody");
    if (!other.empty()) {
        // The callback holds a Ref instead of the raw pointer, so it can tell when the joint is
        // gone by the time the path is resolved.
        Ref<HingeJoint> ref(h);
        ctx.ResolvePath(other, [ref](GameObject* target) {
            HingeJoint* joint = ref.Get();
            if (!joint || !target) return;
            // A target without a Rigidbody leaves the joint's connection as it was, with no
            // message.
            if (auto* b = target->GetComponent<Rigidbody>()) joint->SetConnectedBody(b);
        });
    }
}

void ReadCharacter(GameObject* go, const Json& value, PrefabContext& ctx) {
    PrefabContext v = Sub(value, ctx);
    auto* m = go->GetComponent<CharacterMovement>();
    if (!m) {
        go->GetOrAddComponent<Character>();
        // Fetches before adding, in case adding the Character has already brought a movement
        // component with it.
        m = go->GetOrAddComponent<CharacterMovement>();
    }
    m->maxWalkSpeed = v.Float("maxWalkSpeed", m->maxWalkSpeed);
    m->jumpImpulse = v.Float("jumpImpulse", m->jumpImpulse);
    m->stepHeight = v.Float("stepHeight", m->stepHeight);
    m->walkableSlope = v.Float("walkableSlope", m->walkableSlope);
    // The side left out takes the number given here, not the present size: "height": 1.2 alone
    // makes a capsule of radius 0.35.
    if (v.Has("radius") || v.Has("height")) {
        // Awake is run by hand when there is no capsule yet, ahead of the call that sizes it.
        if (!m->capsule()) m->Awake();
        m->SetCapsuleSize(v.Float("radius", 0.35f), v.Float("height", 1.8f));
    }
}

// The chassis' tuning; the Rigidbody comes with it when the prefab has none.
void ReadVehicle(GameObject* go, const Json& value, PrefabContext& ctx) {
    PrefabContext v = Sub(value, ctx);
    // The body goes on before the controller, which acts on the Rigidbody of its own object.
    go->GetOrAddComponent<Rigidbody>();
    auto* c = go->GetOrAddComponent<VehicleController>();
    // With only "maxSpeed": 20 in the scene, a fresh controller keeps its drive force of 1000 N.
    c->SetDriveForce(v.Float("driveForce", c->driveForce()));
    c->SetBrakeForce(v.Float("brakeForce", c->brakeForce()));
    c->SetHandbrakeForce(v.Float("handbrakeForce", c->handbrakeForce()));
    c->SetMaxSpeed(v.Float("maxSpeed", c->maxSpeed()));
    c->SetMaxReverseSpeed(v.Float("maxReverseSpeed", c->maxReverseSpeed()));
    c->SetMaxSteerAngle(v.Float("maxSteerAngle", c->maxSteerAngle()));
    c->SetHighSpeedSteerAngle(v.Float("highSpeedSteerAngle", c->highSpeedSteerAngle()));
    c->SetRollingResistance(v.Float("rollingResistance", c->rollingResistance()));
}

// Belongs on a child of the chassis, one object per wheel. The setters check what they are given:
// a "stiffness" of 0 ends up as the default 20, with a warning.
void ReadWheel(GameObject* go, const Json& value, PrefabContext& ctx) {
    PrefabContext v = Sub(value, ctx);
    auto* w = go->GetOrAddComponent<VehicleWheel>();
    w->SetRadius(v.Float("radius", w->radius()));
    w->SetSuspensionRestLength(v.Float("restLength", w->suspensionRestLength()));
    w->SetSuspensionTravel(v.Float("travel", w->suspensionTravel()));
    w->SetStiffness(v.Float("stiffness", w->stiffness()));
    w->SetCompressionDamping(v.Float("compression", w->compressionDamping()));
    w->SetRelaxationDamping(v.Float("relaxation", w->relaxationDamping()));
    w->SetFrictionSlip(v.Float("frictionSlip", w->frictionSlip()));
    w->SetRollInfluence(v.Float("rollInfluence", w->rollInfluence()));
    w->SetSteers(v.Bool("steers", w->steers()));
    w->SetDrives(v.Bool("drives", w->drives()));
    w->SetHandbrake(v.Bool("handbrake", w->handbrake()));
    w->SetSpins(v.Bool("spins", w->spins()));
}

}  // namespace

// Has to run before a scene that uses these keys is loaded, since the registry knows the readers
// only from here on.
void RegisterPhysicsPrefabs() {
    PrefabRegistry::AddValueReader("vehicle", ReadVehicle);
    PrefabRegistry::AddValueReader("wheel", ReadWheel);
    PrefabRegistry::AddValueReader("collider", ReadCollider);
    PrefabRegistry::AddValueReader("rigidbody", ReadRigidbody);
    PrefabRegistry::AddValueReader("hinge", ReadHinge);
    PrefabRegistry::AddValueReader("character", ReadCharacter);
}

}  // namespace engine
