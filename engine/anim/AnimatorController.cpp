/*
 * Turns controller JSON into a checked graph of parameters, layers, states and transitions, and
 * keeps loaded controllers and clips in two process-wide maps keyed by name. Load reads the file
 * and passes the JSON to FromJson, which gets its clips through a callback, here LoadClip.
 * FromJson reads in dependency order: parameters first, then each layer's states, then that
 * layer's transitions, and at the end the binding table shared by all layers. Names become hashes
 * and then vector indices, so the finished graph is linked by index. Failures inside FromJson are
 * exceptions; Load and LoadClip turn them into a null result and an error text.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/ContentPaths.h"
#include "engine/storage/Settings.h"

namespace engine {

// Hashes byte by byte with unsigned arithmetic, so overflow wraps modulo 2^32. Reading the bytes
// as unsigned char matters for non-ASCII names: a signed char would be sign-extended and flip the
// upper 24 bits in the xor.
int AnimatorStringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    // A hash with its top bit set becomes a negative id, so the sign of an id says nothing about
    // whether it is valid, unlike the indices below, where -1 means not found.
    return static_cast<int>(h);
}

// Linear search by short name hash. FromJson also calls it on a layer still being filled, where it
// sees the states added so far.
int AnimatorLayer::FindState(int nameHash) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Looks in the map that FromJson fills alongside the parameters vector. A parameter pushed into
// the public vector by other code is not found here.
int AnimatorController::FindParameter(int nameHash) const {
    auto it = parameterByHash_.find(nameHash);
    return it == parameterByHash_.end() ? -1 : it->second;
}

namespace {
// A function-local static is built on first use, so a load during another file's static
// initialisation still finds a constructed map.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Controllers() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> m;
    return m;
}
std::map<std::string, std::shared_ptr<const AnimationClip>>& Clips() {
    static std::map<std::string, std::shared_ptr<const AnimationClip>> m;
    return m;
}

AnimatorConditionMode ParseMode(const std::string& m) {
    if (m == "if") return AnimatorConditionMode::If;
    if (m == "ifNot") return AnimatorConditionMode::IfNot;
    if (m == "greater") return AnimatorConditionMode::Greater;
    if (m == "less") return AnimatorConditionMode::Less;
    if (m == "equals") return AnimatorConditionMode::Equals;
    if (m == "notEqual") return AnimatorConditionMode::NotEqual;
    throw std::runtime_error("unknown condition mode '" + m + "'");
}

// Keeps a condition from reading a value its parameter's type does not carry. Exact comparison is
// left to ints; a float parameter takes greater or less.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return type == AnimatorParameterType::Int;
    }
    // Reached for a value outside the enum, which then fits no type.
    return false;
}

// Rejecting NaN here is what makes the later range checks work: NaN < 0 is false, so a NaN
// duration would pass the test for negative values.
float FiniteFloat(const Json& j, const char* what) {
    const float v = j.AsFloat();
    if (!std::isfinite(v)) throw std::runtime_error(std::string(what) + " must be a finite number");
    return v;
}
}  // namespace

// Throws on the first problem. The half-built controller is owned by the local pointer alone, so
// it is freed on the way out and the caller gets either a complete graph or nothing.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(std::string name, const Json& json,
                                                                 const ClipLoader& clipLoader) {
    if (!json.IsObject()) throw std::runtime_error("a controller must be a JSON object");
    auto c = std::make_shared<AnimatorController>();
    c->name = std::move(name);
    if (const Json* params = json.Find("parameters")) {
        for (const Json& p : params->Elements()) {
            AnimatorParameter param;
            param.name = p.At("name").AsString();
            param.nameHash = AnimatorStringToHash(param.name);
            const std::string& type = p.At("type").AsString();
            const Json* def = p.Find("default");
            if (type == "float") {
                param.type = AnimatorParameterType::Float;
                if (def) param.defaultFloat = FiniteFloat(*def, "a default");
            } else if (type == "int") {
                param.type = AnimatorParameterType::Int;
                if (def) param.defaultInt = static_cast<int>(def->AsInt());
            } else if (type == "bool") {
                param.type = AnimatorParameterType::Bool;
                if (def) param.defaultBool = def->AsBool();
            } else if (type == "trigger") {
                // A trigger takes no default: a "default" entry in the JSON is ignored for this
                // type.
                param.type = AnimatorParameterType::Trigger;
            } else {
                throw std::runtime_error("parameter " + param.name + " has unknown type '" + type + "'");
            }
            // Duplicates are detected by hash, so two different names that hash alike are refused
            // too; otherwise a lookup by id could not tell them apart.
            if (c->parameterByHash_.count(param.nameHash))
                throw std::runtime_error("parameter " + param.name + " is declared twice");
            // The size before the push is the index the parameter is about to get: 0 for the
            // first, 1 for the second.
            c->parameterByHash_[param.nameHash] = static_cast<int>(c->parameters.size());
            c->parameters.push_back(std::move(param));
        }
    }
    const Json& layers = json.At("layers");
    if (layers.empty()) throw std::runtime_error("a controller needs at least one layer");
    for (const Json& l : layers.Elements()) {
        AnimatorLayer layer;
        layer.name = l.At("name").AsString();
        // Any finite weight is accepted; nothing here clamps it to 0..1.
        if (const Json* w = l.Find("weight")) layer.defaultWeight = FiniteFloat(*w, "a layer weight");
        for (const Json& s : l.At("states").Elements()) {
            AnimatorState state;
            state.name = s.At("name").AsString();
            state.nameHash = AnimatorStringToHash(state.name);
            // For layer "Base" and state "Idle" this hashes "Base.Idle". Lookups in this code use
            // the short hash, so states in different layers may share a name.
            state.fullPathHash = AnimatorStringToHash(layer.name + "." + state.name);
            if (layer.FindState(state.nameHash) >= 0)
                throw std::runtime_error("layer " + layer.name + " has state " + state.name + " twice");
            if (const Json* sp = s.Find("speed")) state.speed = FiniteFloat(*sp, "a state speed");
            if (const Json* sp = s.Find("speedParameter")) {
                state.speedParameter = c->FindParameter(AnimatorStringToHash(sp->AsString()));
                // The missing case has to be tested first, since -1 cast to size_t would index far
                // outside the vector.
                if (state.speedParameter < 0 ||
                    c->parameters[static_cast<size_t>(state.speedParameter)].type != AnimatorParameterType::Float)
                    throw std::runtime_error("state " + state.name + ": speed parameter " + sp->AsString() +
                                             " is no float parameter");
            }
            // An absent clip and an explicit null both leave the state without one; a named clip
            // that fails to load ends the whole build with the loader's message.
            if (const Json* clip = s.Find("clip"); clip && !clip->IsNull()) {
                std::string error;
                state.clip = clipLoader(clip->AsString(), error);
                if (!state.clip) throw std::runtime_error("state " + state.name + ": " + error);
            }
            layer.states.push_back(std::move(state));
        }
        // Without a "defaultState" entry the index stays 0, which needs at least one state to
        // point at.
        if (layer.states.empty()) throw std::runtime_error("layer " + layer.name + " has no states");
        if (const Json* d = l.Find("defaultState")) {
            layer.defaultState = layer.FindState(AnimatorStringToHash(d->AsString()));
            if (layer.defaultState < 0)
                throw std::runtime_error("layer " + layer.name + ": default state " + d->AsString() + " is missing");
        }
        // Read after all the layer's states, so a transition may name a state listed anywhere in
        // the layer. States of other layers cannot be reached.
        if (const Json* ts = l.Find("transitions")) {
            for (const Json& t : ts->Elements()) {
                AnimatorTransition tr;
                const std::string& from = t.At("from").AsString();
                const std::string& to = t.At("to").AsString();
                tr.destination = layer.FindState(AnimatorStringToHash(to));
                if (tr.destination < 0)
                    throw std::runtime_error("layer " + layer.name + ": transition from " + from +
                                             " to missing state " + to);
                if (const Json* d = t.Find("duration")) tr.duration = FiniteFloat(*d, "a duration");
                if (tr.duration < 0) throw std::runtime_error("a transition duration must be 0 or more");
                if (const Json* o = t.Find("offset")) tr.offset = FiniteFloat(*o, "an offset");
                // The flag is kept apart from the value because 0 is a valid exit time and so
                // cannot stand for "none".
                if (const Json* e = t.Find("exitTime"); e && !e->IsNull()) {
                    tr.hasExitTime = true;
                    tr.exitTime = FiniteFloat(*e, "an exit time");
                    if (tr.exitTime < 0) throw std::runtime_error("an exit time must be 0 or more");
                }
                if (const Json* self = t.Find("canTransitionToSelf")) tr.canTransitionToSelf = self->AsBool();
                if (const Json* conds = t.Find("conditions")) {
                    for (const Json& cj : conds->Elements()) {
                        AnimatorCondition cond;
                        const std::string& pname = cj.At("parameter").AsString();
                        cond.parameter = c->FindParameter(AnimatorStringToHash(pname));
                        if (cond.parameter < 0)
                            throw std::runtime_error("transition " + from + " -> " + to + ": missing parameter " + pname);
                        // A missing mode means If, which fits bools and triggers, so a condition
                        // on a float or int must name its mode or the next check throws.
                        cond.mode = cj.Contains("mode") ? ParseMode(cj.At("mode").AsString()) : AnimatorConditionMode::If;
                        if (!ModeFits(cond.mode, c->parameters[static_cast<size_t>(cond.parameter)].type))
                            throw std::runtime_error("transition " + from + " -> " + to + ": condition mode does not fit " +
                                                     pname);
                        if (const Json* th = cj.Find("threshold")) cond.threshold = FiniteFloat(*th, "a threshold");
                        tr.conditions.push_back(cond);
                    }
                }
                // Nothing to wait for would fire on every frame.
                if (tr.conditions.empty() && !tr.hasExitTime)
                    throw std::runtime_error("transition " + from + " -> " + to + " has neither conditions nor an exit time");
                // "any" is a reserved source name: a state called that can be a destination, but
                // its outgoing transitions would land in the Any State list.
                if (from == "any") {
                    layer.anyStateTransitions.push_back(std::move(tr));
                } else {
                    const int source = layer.FindState(AnimatorStringToHash(from));
                    if (source < 0)
                        throw std::runtime_error("layer " + layer.name + ": transition from missing state " + from);
                    layer.states[static_cast<size_t>(source)].transitions.push_back(std::move(tr));
                }
            }
        }
        c->layers.push_back(std::move(layer));
    }
    // Gives each distinct binding one index across all layers. If the first clip animates X and Y
    // and the second Y and Z, bindings becomes X, Y, Z and the states get 0, 1 and 1, 2.
    // curveBindings thus runs parallel to the clip's curves and must keep their order.
    for (auto& layer : c->layers) {
        for (auto& state : layer.states) {
            if (!state.clip) continue;
            for (const auto& curve : state.clip->curves) {
                int index = -1;
                for (size_t b = 0; b < c->bindings.size(); ++b)
                    if (c->bindings[b] == curve.binding) index = static_cast<int>(b);
                if (index < 0) {
                    index = static_cast<int>(c->bindings.size());
                    c->bindings.push_back(curve.binding);
                }
                state.curveBindings.push_back(index);
            }
        }
    }
    return c;
}

// A cache hit returns before error is touched. Failures are not cached, so a later call tries the
// file again.
std::shared_ptr<const AnimationClip> AnimatorController::LoadClip(const std::string& name, std::string& error) {
    auto& cache = Clips();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    if (!IsPlainName(name)) {
        error = "bad clip name '" + name + "'";
        return nullptr;
    }
    const auto path = ContentPath("animation/clips/" + name + ".json");
    auto json = LoadContentJson("animation/clips/" + name + ".json", error);
    if (!json) return nullptr;
    try {
        auto clip = AnimationClip::FromJson(name, *json);
        cache[name] = clip;
        return clip;
    } catch (const std::exception& e) {
        error = path.string() + ": " + e.what();
        return nullptr;
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& name, std::string* error) {
    auto& cache = Controllers();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string err;
    std::shared_ptr<const AnimatorController> result;
    const auto path = ContentPath("animation/controllers/" + name + ".json");
    std::optional<Json> json;
    // The name check comes before the read, so a refused name opens no file. In the second branch
    // the assignment doubles as the test, and err already holds the reason when it yields nothing.
    if (!IsPlainName(name)) {
        err = "bad controller name '" + name + "'";
    } else if ((json = LoadContentJson("animation/controllers/" + name + ".json", err))) {
        try {
            // Clips loaded before a later failure stay in the clip cache even though the
            // controller is dropped.
            result = FromJson(name, *json, ClipLoader(&AnimatorController::LoadClip));
        } catch (const std::exception& e) {
            err = path.string() + ": " + e.what();
        }
    }
    if (result) {
        cache[name] = result;
    } else {
        // Logged whether or not the caller passed an error pointer, and again on each failed
        // retry.
        Log::Error("[AnimatorController] " + err);
        if (error) *error = err;
    }
    return result;
}

// Drops the caches' references; objects still held elsewhere live on unchanged. Both maps go
// together, because a cached controller would keep handing out its old clips.
void AnimatorController::ClearCache() {
    Controllers().clear();
    Clips().clear();
}

}  // namespace engine
