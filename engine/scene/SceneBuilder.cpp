/*
 * Turns scene-file entries into objects through the prefab registry. BuildObject makes the object,
 * lays the entry's transform, tag and layer over what the factory set, recurses into the children
 * and sets the active flag last. Contexts attached to one builder share its pending list, and the
 * caller runs ResolvePending after the last entry, since a path may name an object built later.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"

namespace engine {

// Absent components keep def: {"y":5} over (1,2,3) gives (1,5,3).
Vector3 JsonToVector3(const Json& j, Vector3 def) {
    if (!j.IsObject()) throw JsonTypeError("expected an object {x,y,z}");
    Vector3 v = def;
    if (auto* x = j.Find("x")) v.x = x->AsFloat();
    if (auto* y = j.Find("y")) v.y = y->AsFloat();
    if (auto* z = j.Find("z")) v.z = z->AsFloat();
    return v;
}

// A string sets the whole colour; an object changes only the channels it names and takes the
// others from def.
Color JsonToColor(const Json& j, Color def) {
    if (j.IsString()) {
        Color c;
        if (!Color::TryParseHtml(j.AsString(), c)) throw JsonTypeError("expected a colour \"#RRGGBB\"");
        return c;
    }
    if (!j.IsObject()) throw JsonTypeError("expected a colour");
    Color c = def;
    if (auto* v = j.Find("r")) c.r = v->AsFloat();
    if (auto* v = j.Find("g")) c.g = v->AsFloat();
    if (auto* v = j.Find("b")) c.b = v->AsFloat();
    if (auto* v = j.Find("a")) c.a = v->AsFloat();
    return c;
}

void SceneBuilder::Attach(PrefabContext& ctx) { ctx.pending_ = &pending_; }

bool SceneBuilder::BuildObject(const Json& entry, Transform* parent, const std::string& sceneName) {
    if (!entry.IsObject()) {
        Log::Warning("[SceneManager] " + sceneName + ": an object entry is not a JSON object");
        return false;
    }
    sceneName_ = sceneName;
    try {
        std::string name = entry.Find("name") ? entry.At("name").AsString() : "GameObject";
        std::string prefab = entry.Find("prefab") ? entry.At("prefab").AsString() : "";
        if (PrefabRegistry::IsLeftOut(prefab)) return true;
        static const Json empty = Json::Object();
        const Json* values = entry.Find("values");
        // The context keeps a pointer to the values, so the fallback is a static object; a
        // temporary here would be gone before Build reads it.
        PrefabContext ctx(world_, name, values ? *values : empty, parent);
        Attach(ctx);
        GameObject* go = PrefabRegistry::Build(prefab, ctx);
        if (!go) {
            Log::Warning("[SceneManager] " + sceneName + ": could not build " + name);
            return false;
        }
        Transform* t = go->transform();
        if (auto* p = entry.Find("position")) t->SetLocalPosition(JsonToVector3(*p, t->localPosition()));
        // Unlike position and scale, absent angles are not taken from the prefab: {"y":90}
        // replaces its whole rotation.
        if (auto* r = entry.Find("rotation")) t->SetLocalRotation(Quaternion::Euler(JsonToVector3(*r, {})));
        if (auto* s = entry.Find("scale")) t->SetLocalScale(JsonToVector3(*s, t->localScale()));
        if (auto* tag = entry.Find("tag")) go->tag = tag->AsString();
        if (auto* layer = entry.Find("layer")) {
            int l = layer->IsString() ? Layers::NameToLayer(layer->AsString()) : static_cast<int>(layer->AsInt());
            if (l < 0) {
                Log::Warning("[SceneManager] " + sceneName + ": unknown layer for " + name);
            } else {
                go->SetLayer(l);
            }
        }
        if (auto* children = entry.Find("children")) {
            // Each child catches its own errors, so a broken one is logged and its siblings still
            // build.
            for (auto& child : children->Elements()) BuildObject(child, t, sceneName);
        }
        if (auto* active = entry.Find("active")) go->SetActive(active->AsBool());
        return true;
    } catch (const std::exception& e) {
        Log::Warning("[SceneManager] " + sceneName + ": bad object entry: " + e.what());
        return false;
    }
}

void SceneBuilder::ResolvePending() {
    // Resolution may add more (a factory run late); drain until stable.
    while (!pending_.empty()) {
        // Taken out first, so that a callback which queues another path appends to pending_ and
        // not to the vector being walked.
        auto batch = std::move(pending_);
        pending_.clear();
        for (auto& [path, apply, field] : batch) {
            GameObject* go = world_.FindByPath(path);
            if (!go) {
                const std::string where = sceneName_.empty() ? std::string() : sceneName_ + ": ";
                Log::Warning("[SceneManager] " + where + (field.empty() ? "reference" : field) + " not found: " + path);
            }
            // Runs for a missing object too, so callbacks must accept nullptr.
            apply(go);
        }
    }
}

}  // namespace engine
