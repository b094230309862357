/*
 * Turns the navigation values of a scene file into components. RegisterNavPrefabs hands the
 * functions above it to the PrefabRegistry: one builds a whole object with a surface, the others
 * read one value onto an object that already exists. Values go through Sub, so that a short form
 * such as true and a full JSON object are read by the same code. A missing field keeps the
 * component's present value, and an area name that is not known is logged and skipped.
 */
#include "engine/nav/NavPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/scene/PrefabRegistry.h"

namespace engine {
namespace {

// A value that is no object, such as true, is read as an empty object, so that every field falls
// back to its default. The empty object is static and so outlives the context made from it.
PrefabContext Sub(const Json& value, PrefabContext& ctx) {
    static const Json empty = Json::Object();
    return PrefabContext(ctx.world(), ctx.name(), value.IsObject() ? value : empty, ctx.parent());
}

// Gives a negative number for an unknown name; callers must test for that before they shift by it
// or set it.
int AreaByName(const std::string& name, const std::string& who) {
    const int area = NavMesh::GetAreaFromName(name);
    if (area < 0) Log::Warning("[NavPrefabs] " + who + ": unknown navmesh area '" + name + "'");
    return area;
}

// An area mask as a number, or as a list of area names.
int ReadAreaMask(const PrefabContext& v, int def, const std::string& who) {
    const Json* m = v.Find("areaMask");
    if (!m) return def;
    if (m->IsNumber()) return static_cast<int>(m->AsInt());
    if (!m->IsArray()) {
        Log::Warning("[NavPrefabs] " + who + ": areaMask is a number or a list of area names");
        return def;
    }
    // One bit per area: names with the indices 0 and 3 give 1 | 8 = 9. Elements that are no
    // strings are skipped, and an empty list gives 0, which lets no area through.
    int mask = 0;
    for (const Json& e : m->Elements())
        if (e.IsString())
            if (int a = AreaByName(e.AsString(), who); a >= 0) mask |= 1 << a;
    return mask;
}

GameObject* BuildSurface(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* s = go->AddComponent<NavMeshSurface>();
    NavMeshBuildSettings b;
    // The lower limits keep zero and negative input out of the build: a radius of -1 becomes 0.05.
    b.agentRadius = std::max(0.05f, ctx.Float("agentRadius", b.agentRadius));
    b.agentHeight = std::max(0.1f, ctx.Float("agentHeight", b.agentHeight));
    b.agentClimb = std::max(0.0f, ctx.Float("agentClimb", b.agentClimb));
    b.agentSlope = std::clamp(ctx.Float("agentSlope", b.agentSlope), 0.0f, 89.0f);
    b.cellSize = std::max(0.05f, ctx.Float("cellSize", b.cellSize));
    b.cellHeight = std::max(0.05f, ctx.Float("cellHeight", b.cellHeight));
    // A tile and its border must fit Detour's byte-wide layer size.
    b.tileSize = std::clamp(ctx.Int("tileSize", b.tileSize), 16, 128);
    b.maxAgents = std::clamp(ctx.Int("maxAgents", b.maxAgents), 1, 1024);
    b.maxObstacles = std::clamp(ctx.Int("maxObstacles", b.maxObstacles), 1, 4096);
    // Settings count from the next build on, so they have to be on the component before its Start
    // builds the mesh.
    s->SetSettings(b);
    s->SetBuildInBackground(ctx.Bool("buildInBackground", true));
    s->SetUseCache(ctx.Bool("useCache", true));
    return go;
}

void ReadAgent(GameObject* go, const Json& value, PrefabContext& ctx) {
    // Only a plain false means no agent; it does not remove one that is there. With true, the
    // agent is added with its own defaults.
    if (value.IsBool() && !value.AsBool()) return;
    PrefabContext v = Sub(value, ctx);
    auto* a = go->GetOrAddComponent<NavMeshAgent>();
    a->SetSpeed(v.Float("speed", a->speed()));
    a->SetAngularSpeed(v.Float("angularSpeed", a->angularSpeed()));
    a->SetAcceleration(v.Float("acceleration", a->acceleration()));
    a->SetStoppingDistance(v.Float("stoppingDistance", a->stoppingDistance()));
    a->SetRadius(v.Float("radius", a->radius()));
    a->SetHeight(v.Float("height", a->height()));
    a->SetAutoBraking(v.Bool("autoBraking", a->autoBraking()));
    a->SetUpdateRotation(v.Bool("updateRotation", a->updateRotation()));
    a->SetAvoidancePriority(v.Int("avoidancePriority", a->avoidancePriority()));
    a->SetAreaMask(ReadAreaMask(v, a->areaMask(), go->name));
}

void ReadObstacle(GameObject* go, const Json& value, PrefabContext& ctx) {
    if (value.IsBool() && !value.AsBool()) return;
    PrefabContext v = Sub(value, ctx);
    auto* o = go->GetOrAddComponent<NavMeshObstacle>();
    const std::string shape = v.String("shape", o->shape() == NavMeshObstacleShape::Box ? "Box" : "Capsule");
    if (shape != "Box" && shape != "Capsule") Log::Warning("[NavPrefabs] " + go->name + ": unknown obstacle shape '" + shape + "'");
    // An unknown shape has been warned about by now and ends up as a capsule.
    o->SetShape(shape == "Box" ? NavMeshObstacleShape::Box : NavMeshObstacleShape::Capsule);
    o->SetCenter(v.Vec3("center", o->center()));
    o->SetSize(v.Vec3("size", o->size()));
    o->SetRadius(v.Float("radius", o->radius()));
    o->SetHeight(v.Float("height", o->height()));
    o->SetCarving(v.Bool("carving", o->carving()));
    o->SetCarveOnlyStationary(v.Bool("carveOnlyStationary", o->carveOnlyStationary()));
    o->SetCarvingMoveThreshold(v.Float("moveThreshold", o->carvingMoveThreshold()));
    o->SetCarvingTimeToStationary(v.Float("timeToStationary", o->carvingTimeToStationary()));
}

// "navArea": "DeepSnow", or {"area": "DeepSnow"} / {"ignore": true}.
void ReadArea(GameObject* go, const Json& value, PrefabContext& ctx) {
    auto* m = go->GetOrAddComponent<NavMeshModifier>();
    if (value.IsString()) {
        if (int a = AreaByName(value.AsString(), go->name); a >= 0) m->SetArea(a);
        return;
    }
    PrefabContext v = Sub(value, ctx);
    if (v.Has("area"))
        if (int a = AreaByName(v.String("area"), go->name); a >= 0) m->SetArea(a);
    // The object form always writes this flag, so leaving out "ignore" clears it; the string form
    // above returns before it and leaves the flag as it was.
    m->SetIgnoreFromBuild(v.Bool("ignore", false));
}

}  // namespace

void RegisterNavPrefabs() {
    PrefabRegistry::Register("NavMeshSurface", BuildSurface);
    PrefabRegistry::AddValueReader("navMeshAgent", ReadAgent);
    PrefabRegistry::AddValueReader("navMeshObstacle", ReadObstacle);
    PrefabRegistry::AddValueReader("navArea", ReadArea);
}

}  // namespace engine
