/*
 * Keeps the named prefab factories and turns a name plus a JSON object of values into a
 * GameObject. Instantiate opens a construction scope, attaches the PrefabContext to a
 * SceneBuilder, calls Build and resolves the queued paths before the scope closes. Build runs the
 * factory, then applies name, parent and value readers in that order. The tables are shared
 * statics without a lock, so registration and building must not run on different threads at the
 * same time.
 */
#include "engine/scene/PrefabRegistry.h"

#include <map>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/SceneBuilder.h"

namespace engine {
namespace {
// Created on first use, so registration at start-up needs nothing set up before it. std::less<>
// lets a string_view be looked up without building a string.
std::map<std::string, PrefabFactory, std::less<>>& Registry() {
    static std::map<std::string, PrefabFactory, std::less<>> r;
    return r;
}
const Json& EmptyObject() {
    static const Json empty = Json::Object();
    return empty;
}
}  // namespace

// Keeps a pointer to values, not a copy, so the caller's Json must outlive the context. Anything
// but an object is replaced by the shared empty one, so reads then give their defaults.
PrefabContext::PrefabContext(World& world, std::string name, const Json& values, Transform* parent)
    : world_(&world), name_(std::move(name)), values_(values.IsObject() ? &values : &EmptyObject()), parent_(parent) {}

const Json* PrefabContext::Find(std::string_view key) const { return values_->Find(key); }
bool PrefabContext::Has(std::string_view key) const { return Find(key) != nullptr; }

namespace {
// A missing key gives def silently; a get that throws is logged and gives def too, so one bad
// value does not stop the build.
template <class T, class F>
T Read(const PrefabContext& ctx, std::string_view key, T def, F&& get) {
    const Json* v = ctx.Find(key);
    if (!v) return def;
    try {
        return get(*v);
    } catch (const std::exception&) {
        Log::Warning("[PrefabContext] " + ctx.name() + ": value '" + std::string(key) + "' has the wrong type");
        return def;
    }
}
}  // namespace

float PrefabContext::Float(std::string_view key, float def) const {
    return Read(*this, key, def, [](const Json& j) { return j.AsFloat(); });
}
int PrefabContext::Int(std::string_view key, int def) const {
    return Read(*this, key, def, [](const Json& j) { return static_cast<int>(j.AsInt()); });
}
bool PrefabContext::Bool(std::string_view key, bool def) const {
    return Read(*this, key, def, [](const Json& j) { return j.AsBool(); });
}
std::string PrefabContext::String(std::string_view key, std::string def) const {
    return Read(*this, key, def, [](const Json& j) { return j.AsString(); });
}
Vector3 PrefabContext::Vec3(std::string_view key, Vector3 def) const {
    return Read(*this, key, def, [&](const Json& j) { return JsonToVector3(j, def); });
}
Color PrefabContext::Colour(std::string_view key, Color def) const {
    return Read(*this, key, def, [&](const Json& j) { return JsonToColor(j, def); });
}

void PrefabContext::ResolvePath(std::string path, std::function<void(GameObject*)> apply, std::string field) {
    // SceneBuilder::Attach sets pending_. Without it the path is looked up at once and nothing is
    // logged here if it is missing. Once queued, apply runs in ResolvePending, so what it captures
    // must still be alive then.
    if (pending_) {
        pending_->push_back(PendingReference{std::move(path), std::move(apply), std::move(field)});
    } else {
        apply(world_->FindByPath(path));
    }
}

namespace {
std::vector<std::pair<std::string, PrefabValueReader>>& ValueReaders() {
    static std::vector<std::pair<std::string, PrefabValueReader>> readers;
    return readers;
}
}  // namespace

void PrefabRegistry::AddValueReader(std::string key, PrefabValueReader reader) {
    for (auto& [k, r] : ValueReaders())
        if (k == key) {
            // Replacing in place keeps the key's position, and with it the order in which Build
            // runs the readers.
            r = std::move(reader);
            return;
        }
    ValueReaders().emplace_back(std::move(key), std::move(reader));
}

void PrefabRegistry::Register(std::string name, PrefabFactory factory) {
    Registry()[std::move(name)] = std::move(factory);
}

namespace {
std::set<std::string, std::less<>>& LeftOut() {
    static std::set<std::string, std::less<>> names;
    return names;
}
}  // namespace

void PrefabRegistry::LeaveOut(std::string name) { LeftOut().insert(std::move(name)); }

bool PrefabRegistry::IsLeftOut(std::string_view name) {
    // Both tables are read at each call, so it does not matter whether LeaveOut or Register came
    // first.
    return Registry().find(name) == Registry().end() && LeftOut().count(name) > 0;
}

bool PrefabRegistry::Has(std::string_view name) {
    return name.empty() || name == "Empty" || Registry().find(name) != Registry().end();
}

std::vector<std::string> PrefabRegistry::Names() {
    std::vector<std::string> out{"Empty"};
    for (auto& [n, f] : Registry()) out.push_back(n);
    return out;
}

GameObject* PrefabRegistry::Build(std::string_view prefab, PrefabContext& ctx) {
    GameObject* go = nullptr;
    if (prefab.empty() || prefab == "Empty") {
        go = GameObject::Create(ctx.name(), ctx.world());
    } else {
        auto it = Registry().find(prefab);
        if (it == Registry().end()) {
            Log::Warning("[PrefabRegistry] unknown prefab: " + std::string(prefab));
            return nullptr;
        }
        go = it->second(ctx);
        if (!go) {
            Log::Warning("[PrefabRegistry] prefab built nothing: " + std::string(prefab));
            return nullptr;
        }
        if (!ctx.name().empty()) go->name = ctx.name();
    }
    // The factory may have set the parent itself, so the object is moved only when that differs.
    if (ctx.parent() && go->transform()->parent() != ctx.parent()) go->transform()->SetParent(ctx.parent(), false);
    for (auto& [key, reader] : ValueReaders())
        if (const Json* v = ctx.Find(key)) reader(go, *v, ctx);
    return go;
}

GameObject* Instantiate(std::string_view prefab, Transform* parent, const Json& values, std::string name) {
    World& world = World::Current();
    SceneBuilder builder(world);
    world.BeginConstruction();
    PrefabContext ctx(world, name.empty() ? std::string(prefab) : std::move(name), values, parent);
    builder.Attach(ctx);
    GameObject* go = PrefabRegistry::Build(prefab, ctx);
    // Runs before EndConstruction, so that Awake finds its references set.
    builder.ResolvePending();
    world.EndConstruction();
    return go;
}

GameObject* Instantiate(std::string_view prefab, Vector3 position, Transform* parent, const Json& values) {
    World& world = World::Current();
    // This outer scope holds Awake back past the inner Instantiate, which closes a scope of its
    // own, until the position is set.
    world.BeginConstruction();
    GameObject* go = Instantiate(prefab, parent, values);
    if (go) go->transform()->SetPosition(position);
    world.EndConstruction();
    return go;
}

}  // namespace engine
