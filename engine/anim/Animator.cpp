/*
 * Runs the state machine of a controller on every layer, blends the sampled clips into one pose
 * and writes it to the bound objects. A registry per World calls Evaluate on its enabled animators
 * in the Animation phase. Evaluate advances the clocks, collects events, ends fades and tries
 * transitions layer by layer, then samples and applies the pose and fires the events last. Play
 * and the cross-fades only change a layer's current and next entries, so objects move at the next
 * Evaluate. Without a controller, parameters and Play requests are merely recorded.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedPropertyTable.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

// The enabled animators of one World, evaluated by one Animation-phase system. Disabling an
// animator while the list is walked (a clip event can) nulls its slot; slots are compacted after
// the walk, so the walk never skips or repeats one.
struct AnimatorRegistry {
    // Each animator keeps its index here in registrySlot_, so Remove finds it without a search.
    // Null entries exist only while holes is true.
    std::vector<Animator*> list;
    bool walking = false;
    bool holes = false;

    void Run(float dt) {
        walking = true;
        // The index and the re-read size matter: a handler may enable another animator, and
        // push_back can then reallocate the list. An animator appended during the walk is reached
        // in the same walk.
        for (size_t i = 0; i < list.size(); ++i) {
            Animator* a = list[i];
            if (a && !a->IsDestroyed() && a->isActiveAndEnabled()) a->Evaluate(dt);
        }
        walking = false;
        Compact();
    }

    void Compact() {
        if (!holes) return;
        holes = false;
        list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
        // Erasing shifts the later entries, so the stored slots must be renumbered: [A, null, B]
        // becomes [A, B] and B's slot goes from 2 to 1.
        for (size_t i = 0; i < list.size(); ++i) list[i]->registrySlot_ = i;
    }

    // The first animator enabled in a World creates the registry and adds the system. Later calls
    // return at the first line, so the system is added once per World.
    static std::shared_ptr<AnimatorRegistry> For(World& world) {
        if (auto r = world.SharedSlot<AnimatorRegistry>()) return r;
        AnimatorRegistry* r = &world.Slot<AnimatorRegistry>([] { return std::make_shared<AnimatorRegistry>(); });
        // The World owns the registry and runs no system once it ends it.
        world.AddSystem(FramePhase::Animation, [r] { r->Run(Time::deltaTime()); });
        return world.SharedSlot<AnimatorRegistry>();
    }

    // A set registry_ means already listed, so enabling twice does not add a second entry.
    static void Add(Animator* a) {
        if (a->registry_) return;
        a->registry_ = For(a->gameObject()->world());
        a->registrySlot_ = a->registry_->list.size();
        a->registry_->list.push_back(a);
    }

    static void Remove(Animator* a) {
        // Taking the pointer out first makes a second call do nothing, as when OnDisable is
        // followed by the destructor. The local copy also keeps the registry alive until this
        // function ends.
        auto r = std::move(a->registry_);
        if (!r) return;
        if (a->registrySlot_ < r->list.size() && r->list[a->registrySlot_] == a) {
            r->list[a->registrySlot_] = nullptr;
            r->holes = true;
            if (!r->walking) r->Compact();
        }
    }
};

namespace {
// currentStateName returns a reference, so the empty result needs an object that outlives the
// call.
const std::string kNoState;
constexpr size_t kRecentPlays = 32;
// A frame that jumps over many loops of a short clip still fires its events a bounded number
// of times.
constexpr int kMaxLoopsPerStep = 8;

// Gives x at t = 0 and y at t = 1.
AnimationValue Blend(AnimatedProperty p, const AnimationValue& x, const AnimationValue& y, float t) {
    AnimationValue out;
    if (p == AnimatedProperty::LocalRotation) {
        // Normalised lerp on the near hemisphere: close enough to slerp for pose blends.
        const float dot = x.v[0] * y.v[0] + x.v[1] * y.v[1] + x.v[2] * y.v[2] + x.v[3] * y.v[3];
        // q and -q are the same rotation. Flipping y when the dot product is negative makes the
        // blend take the shorter way round.
        const float s = dot < 0 ? -1.0f : 1.0f;
        float len = 0;
        for (int i = 0; i < 4; ++i) {
            out.v[i] = Mathf::LerpUnclamped(x.v[i], s * y.v[i], t);
            len += out.v[i] * out.v[i];
        }
        len = std::sqrt(len);
        // A sum close to zero has no direction to normalise, and dividing by its length would give
        // huge or NaN values.
        if (len > 1e-6f)
            for (float& v : out.v) v /= len;
        return out;
    }
    for (int i = 0; i < 4; ++i) out.v[i] = Mathf::LerpUnclamped(x.v[i], y.v[i], t);
    return out;
}

// State clocks run on without wrapping; the wrap or clamp happens here. With a clip of length 2,
// time 5 samples at 1 when looping and at 2 when not, and time -0.5 in a loop samples at 1.5.
float SampleTime(const AnimatorState& s, double time) {
    if (!s.clip) return 0;
    const double len = s.clip->length;
    if (len <= 0) return 0;
    if (s.clip->loop) {
        double t = std::fmod(time, len);
        if (t < 0) t += len;
        return static_cast<float>(t);
    }
    return static_cast<float>(std::clamp(time, 0.0, len));
}
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = AnimatorStringToHash(name);
    return h == shortNameHash || h == fullPathHash;
}

Animator::~Animator() { AnimatorRegistry::Remove(this); }

void Animator::OnEnable() { AnimatorRegistry::Add(this); }
void Animator::OnDisable() { AnimatorRegistry::Remove(this); }

// Replaces the whole run state. A null controller clears the layers but leaves the parameters; a
// new one resets them to its defaults, in its own order, because conditions and speed parameters
// refer to params_ by index. Clearing bound_ makes the next Evaluate look the targets up again and
// take their values at that moment as the new defaults.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    bound_ = false;
    warned_.clear();
    if (!controller_) return;
    params_.clear();
    for (const auto& p : controller_->parameters) {
        Param q;
        q.name = p.name;
        q.hash = p.nameHash;
        q.type = p.type;
        q.f = p.defaultFloat;
        q.i = p.defaultInt;
        q.b = p.defaultBool;
        params_.push_back(std::move(q));
    }
    // Sized before the loop because Enter works out the layer index from the entry's address in
    // layers_.
    layers_.resize(controller_->layers.size());
    for (size_t i = 0; i < layers_.size(); ++i) {
        layers_[i].weight = i == 0 ? 1.0f : std::clamp(controller_->layers[i].defaultWeight, 0.0f, 1.0f);
        Enter(layers_[i], controller_->layers[i].defaultState, 0);
    }
}

void Animator::WarnOnce(const std::string& key, const std::string& message) const {
    // One message per key until SetController clears the set, after which the same problem can be
    // reported again.
    if (!warned_.insert(key).second) return;
    const std::string who = controller_ ? controller_->name : std::string("no controller");
    Log::Warning("[Animator] " + (gameObject() ? gameObject()->name : std::string("?")) + " (" + who + "): " + message);
}

// --- parameters ---

Animator::Param* Animator::FindParam(std::string_view name, AnimatorParameterType type, bool create) {
    const int hash = AnimatorStringToHash(name);
    // With a controller the parameter set is fixed: an unknown name is reported and `create` has
    // no effect. Without one, setters add what they are given. The returned pointer goes into
    // params_, so it must not be kept across a call that may add a parameter.
    if (controller_) {
        Param* p = FindParam(hash, type);
        if (!p && !FindParamByHash(hash)) WarnOnce("param:" + std::string(name), "unknown parameter " + std::string(name));
        return p;
    }
    for (auto& p : params_)
        if (p.hash == hash && p.type == type && p.name == name) return &p;
    if (!create) return nullptr;
    Param p;
    p.name = std::string(name);
    p.hash = hash;
    p.type = type;
    params_.push_back(std::move(p));
    return &params_.back();
}

Animator::Param* Animator::FindParam(int hash, AnimatorParameterType type) {
    for (auto& p : params_) {
        if (p.hash != hash) continue;
        if (p.type == type) return &p;
        // A known parameter of another type yields null, so the setter leaves it unchanged.
        WarnOnce("type:" + p.name, "parameter " + p.name + " is used with the wrong type");
        return nullptr;
    }
    if (controller_) WarnOnce("hash:" + std::to_string(hash), "unknown parameter id " + std::to_string(hash));
    return nullptr;
}

const Animator::Param* Animator::FindParamByHash(int hash) const {
    for (auto& p : params_)
        if (p.hash == hash) return &p;
    return nullptr;
}

// The getters use this const lookup, which neither creates nor warns. An unknown parameter, or one
// of another type, reads as false or 0.
const Animator::Param* Animator::FindParam(std::string_view name) const {
    return FindParamByHash(AnimatorStringToHash(name));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Bool, true)) p->b = value;
}
void Animator::SetBool(int id, bool value) {
    if (Param* p = FindParam(id, AnimatorParameterType::Bool)) p->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == AnimatorParameterType::Bool && p->b;
}
bool Animator::GetBool(int id) const {
    const Param* p = FindParamByHash(id);
    return p && p->type == AnimatorParameterType::Bool && p->b;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Float, true)) p->f = value;
}
void Animator::SetFloat(int id, float value) {
    if (Param* p = FindParam(id, AnimatorParameterType::Float)) p->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == AnimatorParameterType::Float ? p->f : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Param* p = FindParamByHash(id);
    return p && p->type == AnimatorParameterType::Float ? p->f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Param* p = FindParam(name, AnimatorParameterType::Int, true)) p->i = value;
}
void Animator::SetInteger(int id, int value) {
    if (Param* p = FindParam(id, AnimatorParameterType::Int)) p->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == AnimatorParameterType::Int ? p->i : 0;
}
int Animator::GetInteger(int id) const {
    const Param* p = FindParamByHash(id);
    return p && p->type == AnimatorParameterType::Int ? p->i : 0;
}
// Triggers share the bool field. One stays set until a transition with a condition on it is taken,
// or until ResetTrigger or ConsumeTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, true)) p->b = true;
}
void Animator::SetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorParameterType::Trigger)) p->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Param* p = FindParam(name, AnimatorParameterType::Trigger, true)) p->b = false;
}
void Animator::ResetTrigger(int id) {
    if (Param* p = FindParam(id, AnimatorParameterType::Trigger)) p->b = false;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->type == AnimatorParameterType::Trigger && p->b;
}
bool Animator::ConsumeTrigger(std::string_view name) {
    // Passing false for `create` means that asking about a trigger nobody has set does not add it.
    Param* p = FindParam(name, AnimatorParameterType::Trigger, false);
    if (!p || !p->b) return false;
    p->b = false;
    return true;
}

// --- states ---

int Animator::ResolveLayer(int stateHash, int layer, std::string_view nameForLog) const {
    const auto& layers = controller_->layers;
    if (layer >= static_cast<int>(layers.size())) {
        WarnOnce("layer:" + std::to_string(layer), "no layer " + std::to_string(layer));
        return -1;
    }
    // A given layer must contain the state itself; the others are not tried. A negative layer
    // means the first one, in order, that has the state. Failure gives -1, which callers must
    // check before indexing.
    if (layer >= 0) {
        if (layers[static_cast<size_t>(layer)].FindState(stateHash) >= 0) return layer;
    } else {
        for (size_t i = 0; i < layers.size(); ++i)
            if (layers[i].FindState(stateHash) >= 0) return static_cast<int>(i);
    }
    const std::string name = nameForLog.empty() ? "#" + std::to_string(stateHash) : std::string(nameForLog);
    WarnOnce("state:" + name, "unknown state " + name);
    return -1;
}

// Cuts straight to a state and drops any fade in progress. `run` must be an element of layers_,
// since its address gives the layer index, and `state` a valid index in that layer.
void Animator::Enter(LayerRun& run, int state, float normalizedTime) {
    run.next = {};
    run.fadeElapsed = run.fadeDuration = 0;
    const size_t li = static_cast<size_t>(&run - layers_.data());
    const auto& s = controller_->layers[li].states[static_cast<size_t>(state)];
    run.current.state = state;
    // The start is a fraction of the state's length: 0.5 in a state of 2 seconds starts at 1.0.
    // Because previous equals time, `fresh` is what lets an event placed exactly at the start
    // still fire.
    run.current.time = run.current.previous = static_cast<double>(normalizedTime) * s.Length();
    run.current.fresh = true;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        // Without assets only the request is kept, so game code can be driven and checked.
        const size_t index = static_cast<size_t>(layer < 0 ? 0 : layer);
        if (index >= layers_.size()) layers_.resize(index + 1);
        LayerRun& l = layers_[index];
        const bool same = l.stateName == stateName;
        l.stateName = std::string(stateName);
        // NaN stands for "no start time given": the same state keeps its recorded time, while a
        // different one starts at 0.
        if (!std::isnan(normalizedTime))
            l.freeTime = normalizedTime;
        else if (!same)
            l.freeTime = 0;
        ++playCount_;
        // plays_ holds the latest 32 requests, oldest first, while playCount_ counts them all.
        if (plays_.size() >= kRecentPlays) plays_.erase(plays_.begin());
        plays_.push_back({l.stateName, static_cast<int>(index), normalizedTime});
        return;
    }
    const int hash = AnimatorStringToHash(stateName);
    const int li = ResolveLayer(hash, layer, stateName);
    ++playCount_;
    if (plays_.size() >= kRecentPlays) plays_.erase(plays_.begin());
    // Recorded before the check below, so a request for an unknown state also appears, with layer
    // -1.
    plays_.push_back({std::string(stateName), li, normalizedTime});
    if (li < 0) return;
    LayerRun& run = layers_[static_cast<size_t>(li)];
    const int state = controller_->layers[static_cast<size_t>(li)].FindState(hash);
    // Playing the current state again without a start time does not restart it, but it does cancel
    // a fade to another state.
    if (std::isnan(normalizedTime) && run.current.state == state) {
        run.next = {};
        run.fadeElapsed = run.fadeDuration = 0;
        return;
    }
    Enter(run, state, std::isnan(normalizedTime) ? 0.0f : normalizedTime);
}

// The hash is turned back into a name through the controller's layers, so without a controller
// nothing is recorded.
void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
    if (controller_)
        for (const auto& l : controller_->layers)
            if (int s = l.FindState(stateNameHash); s >= 0) {
                Play(l.states[static_cast<size_t>(s)].name, layer, normalizedTime);
                return;
            }
    if (controller_) WarnOnce("state:#" + std::to_string(stateNameHash), "unknown state #" + std::to_string(stateNameHash));
}

void Animator::StartFade(int layerIndex, int state, float seconds, float normalizedTime) {
    LayerRun& run = layers_[static_cast<size_t>(layerIndex)];
    // Written as !(seconds > 0) so that NaN also ends in a direct cut. Past this point the
    // duration is positive, which the divisions by fadeDuration rely on.
    if (run.current.state < 0 || !(seconds > 0)) {
        Enter(run, state, normalizedTime);
        return;
    }
    // A new fade can interrupt a running one, and there is room for just two states, so the
    // stronger one is kept as the source. In a 0.4 second fade, at 0.3 the incoming state becomes
    // current (0.6 > 0.4); at 0.1 the old state stays and the incoming one is dropped.
    if (run.next.state >= 0 && run.fadeElapsed * 2 > run.fadeDuration) run.current = run.next;
    const auto& s = controller_->layers[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(state)];
    run.next.state = state;
    run.next.time = run.next.previous = static_cast<double>(normalizedTime) * s.Length();
    run.next.fresh = true;
    run.fadeElapsed = 0;
    run.fadeDuration = seconds;
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTime) {
    if (!controller_) {
        // Recorded as a plain Play; the fade time is not kept.
        Play(stateName, layer, normalizedTime);
        return;
    }
    const int hash = AnimatorStringToHash(stateName);
    const int li = ResolveLayer(hash, layer, stateName);
    if (li < 0) return;
    StartFade(li, controller_->layers[static_cast<size_t>(li)].FindState(hash), seconds, normalizedTime);
}

void Animator::CrossFadeInFixedTime(int stateNameHash, float seconds, int layer, float normalizedTime) {
    if (!controller_) return;
    const int li = ResolveLayer(stateNameHash, layer, {});
    if (li < 0) return;
    StartFade(li, controller_->layers[static_cast<size_t>(li)].FindState(stateNameHash), seconds, normalizedTime);
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTime) {
    CrossFade(AnimatorStringToHash(stateName), normalizedDuration, layer, normalizedTime);
}

void Animator::CrossFade(int stateNameHash, float normalizedDuration, int layer, float normalizedTime) {
    if (!controller_) return;
    const int li = ResolveLayer(stateNameHash, layer, {});
    if (li < 0) return;
    const LayerRun& run = layers_[static_cast<size_t>(li)];
    const auto& states = controller_->layers[static_cast<size_t>(li)].states;
    // The duration is a fraction of the current state's length, not the target's: 0.25 while in a
    // state of 2 seconds fades for 0.5 seconds. With no current state, a length of 1 is used.
    const float length = run.current.state >= 0 ? states[static_cast<size_t>(run.current.state)].Length() : 1.0f;
    StartFade(li, controller_->layers[static_cast<size_t>(li)].FindState(stateNameHash), normalizedDuration * length,
              normalizedTime);
}

bool Animator::HasState(int layer, int stateNameHash) const {
    if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) return false;
    return controller_->layers[static_cast<size_t>(layer)].FindState(stateNameHash) >= 0;
}

// Reports 0 without a controller even if Play has added entries to layers_. A layer index checked
// against this count therefore also proves that controller_ is set and that both layer lists have
// that index.
int Animator::layerCount() const { return controller_ ? static_cast<int>(controller_->layers.size()) : 0; }

std::string Animator::GetLayerName(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    return controller_->layers[static_cast<size_t>(layer)].name;
}

int Animator::GetLayerIndex(std::string_view name) const {
    for (int i = 0; i < layerCount(); ++i)
        if (controller_->layers[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // The first layer is the base pose: it always counts fully.
    if (layer <= 0 || layer >= layerCount()) return;
    // NaN and infinity become 0, because std::clamp would let NaN through into the pose.
    layers_[static_cast<size_t>(layer)].weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
}

namespace {
AnimatorStateInfo Info(const AnimatorState& s, double time, float speed) {
    AnimatorStateInfo info;
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = s.clip ? s.clip->length : 0.0f;
    // Not wrapped: 2.5 means halfway through the third pass of a loop. Length() must not be 0,
    // also for a state without a clip, whose info.length is 0.
    info.normalizedTime = static_cast<float>(time / s.Length());
    info.speed = speed;
    info.loop = s.Loops();
    return info;
}
}  // namespace

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.current.state < 0) return {};
    const auto& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.current.state)];
    return Info(s, run.current.time, StateSpeed(s));
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || layer >= layerCount()) return {};
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    if (run.next.state < 0) return {};
    const auto& s = controller_->layers[static_cast<size_t>(layer)].states[static_cast<size_t>(run.next.state)];
    return Info(s, run.next.time, StateSpeed(s));
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next.state >= 0;
}

float Animator::GetTransitionProgress(int layer) const {
    if (!IsInTransition(layer)) return 0;
    const LayerRun& run = layers_[static_cast<size_t>(layer)];
    // A next state is set only by StartFade, together with a positive duration, so this does not
    // divide by zero.
    return std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
}

// A negative layer means the first. The reference points into the controller or into layers_, so
// copy it if it must outlive a Play or SetController call.
const std::string& Animator::currentStateName(int layer) const {
    const size_t i = static_cast<size_t>(layer < 0 ? 0 : layer);
    if (i >= layers_.size()) return kNoState;
    if (!controller_) return layers_[i].stateName;
    const int s = layers_[i].current.state;
    return s < 0 ? kNoState : controller_->layers[i].states[static_cast<size_t>(s)].name;
}

float Animator::currentNormalizedTime(int layer) const {
    const size_t i = static_cast<size_t>(layer < 0 ? 0 : layer);
    if (i >= layers_.size()) return 0.0f;
    if (!controller_) return layers_[i].freeTime;
    return GetCurrentAnimatorStateInfo(static_cast<int>(i)).normalizedTime;
}

// --- evaluation ---

float Animator::StateSpeed(const AnimatorState& s) const {
    float v = s.speed;
    // A negative index means no speed parameter. Otherwise the two multiply: speed 1.5 with a
    // parameter of 2 plays at 3.
    if (s.speedParameter >= 0 && static_cast<size_t>(s.speedParameter) < params_.size())
        v *= params_[static_cast<size_t>(s.speedParameter)].f;
    return v;
}

// All conditions must hold, and an empty list holds. Bools and triggers use If and IfNot; Greater
// and Less compare as float; Equals and NotEqual compare integers, with the threshold cut to int.
// Each condition's parameter must be a valid index into params_.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const Param& p = params_[static_cast<size_t>(c.parameter)];
        const float value = p.type == AnimatorParameterType::Float ? p.f : static_cast<float>(p.i);
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If: ok = p.b; break;
            case AnimatorConditionMode::IfNot: ok = !p.b; break;
            case AnimatorConditionMode::Greater: ok = value > c.threshold; break;
            case AnimatorConditionMode::Less: ok = value < c.threshold; break;
            case AnimatorConditionMode::Equals: ok = p.i == static_cast<int>(c.threshold); break;
            case AnimatorConditionMode::NotEqual: ok = p.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Called only once a transition is taken, so a trigger is not spent on one whose other conditions
// fail. Bools keep their value.
void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const auto& c : t.conditions) {
        Param& p = params_[static_cast<size_t>(c.parameter)];
        if (p.type == AnimatorParameterType::Trigger) p.b = false;
    }
}

namespace {
bool ExitTimeMet(const AnimatorTransition& t, bool loops, float previous, float now) {
    if (!t.hasExitTime) return true;
    // Without a loop, or from 1 upwards, the test stays true once the time is reached, so the
    // conditions may become true later.
    if (!loops || t.exitTime >= 1.0f) return now >= t.exitTime;
    // Below 1 on a loop: met each time a loop passes that fraction.
    return std::floor(now - t.exitTime) > std::floor(previous - t.exitTime);
}
}  // namespace

// Takes the first transition that fits, so list order is priority, and any-state transitions come
// before the state's own. `previous` and `now` are in state lengths, the unit of exitTime.
bool Animator::TryTransitions(int layerIndex, float previous, float now) {
    LayerRun& run = layers_[static_cast<size_t>(layerIndex)];
    const AnimatorLayer& layer = controller_->layers[static_cast<size_t>(layerIndex)];
    const AnimatorState& current = layer.states[static_cast<size_t>(run.current.state)];
    auto take = [&](const AnimatorTransition& t) {
        ConsumeTriggers(t);
        StartFade(layerIndex, t.destination, t.duration, t.offset);
        return true;
    };
    for (const auto& t : layer.anyStateTransitions) {
        // Without this check, an any-state transition on a bool that stays true would restart its
        // own destination again and again.
        if (t.destination == run.current.state && !t.canTransitionToSelf) continue;
        if (ExitTimeMet(t, current.Loops(), previous, now) && ConditionsHold(t)) return take(t);
    }
    for (const auto& t : current.transitions)
        if (ExitTimeMet(t, current.Loops(), previous, now) && ConditionsHold(t)) return take(t);
    return false;
}

void Animator::Bind() {
    // These arrays run parallel to the controller's bindings: index b means the same property in
    // each of them.
    const size_t n = controller_->bindings.size();
    targets_.assign(n, {});
    defaults_.assign(n, {});
    pose_.assign(n, {});
    scratchA_.assign(n, {});
    scratchB_.assign(n, {});
    touched_.assign(n, 0);
    touchedList_.clear();
    touchedList_.reserve(n);
    bound_ = true;
    for (size_t b = 0; b < n; ++b) {
        const AnimationBinding& binding = controller_->bindings[b];
        Transform* t = binding.path.empty() ? transform() : transform()->Find(binding.path);
        if (!t) {
            WarnOnce("bind:" + binding.path, "no child " + binding.path + " for " + binding.Describe());
            continue;
        }
        Target& target = targets_[b];
        // The value found now is the default: SamplePose returns the property to it whenever no
        // playing clip drives it.
        AnimationValue& d = defaults_[b];
        switch (binding.property) {
            case AnimatedProperty::LocalPosition: {
                const Vector3 p = t->localPosition();
                d = {{p.x, p.y, p.z, 0}};
                target.transform = t;
                break;
            }
            case AnimatedProperty::LocalRotation: {
                const Quaternion q = t->localRotation();
                d = {{q.x, q.y, q.z, q.w}};
                target.transform = t;
                break;
            }
            case AnimatedProperty::LocalScale: {
                const Vector3 s = t->localScale();
                d = {{s.x, s.y, s.z, 0}};
                target.transform = t;
                break;
            }
            case AnimatedProperty::BlendShape:
            case AnimatedProperty::MaterialColor:
            case AnimatedProperty::LightIntensity:
                if (const AnimatedPropertyAccess* access = AnimatedPropertyTable::Find(binding.property))
                    if (Component* c = access->find(*t->gameObject())) {
                        target.component = c;
                        target.access = access;
                        d = access->read(*c, binding);
                    }
                break;
        }
        // The binding keeps its index with an empty target, so it is still sampled but ApplyPose
        // writes nothing for it.
        if (!target.transform && !target.component)
            WarnOnce("bind:" + binding.Describe(), binding.Describe() + " has nothing to animate");
    }
}

// Starts from the defaults each time, so nothing carries over from the last pose. Layers are
// applied in order, each one blending over the result of those below it.
void Animator::SamplePose() {
    pose_ = defaults_;
    const auto& bindings = controller_->bindings;
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerRun& run = layers_[li];
        const float w = li == 0 ? 1.0f : run.weight;
        if (w <= 0 || run.current.state < 0) continue;
        const auto& states = controller_->layers[li].states;
        touchedList_.clear();
        auto sample = [&](const Playing& p, std::vector<AnimationValue>& into, unsigned char bit) {
            const AnimatorState& s = states[static_cast<size_t>(p.state)];
            if (!s.clip) return;
            const float t = SampleTime(s, p.time);
            for (size_t c = 0; c < s.clip->curves.size(); ++c) {
                const size_t b = static_cast<size_t>(s.curveBindings[c]);
                into[b] = s.clip->curves[c].Sample(t);
                // The list gets each binding once per layer. Bit 1 says that the current state
                // wrote scratchA_, bit 2 that the next state wrote scratchB_; without its bit, a
                // scratch value is left over from earlier and must not be read.
                if (!touched_[b]) touchedList_.push_back(static_cast<int>(b));
                touched_[b] |= bit;
            }
        };
        sample(run.current, scratchA_, 1);
        float fade = 0;
        if (run.next.state >= 0) {
            sample(run.next, scratchB_, 2);
            fade = std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f);
        }
        for (int bi : touchedList_) {
            const size_t b = static_cast<size_t>(bi);
            const AnimatedProperty prop = bindings[b].property;
            // Where just one of the two states drives a property, the pose from the layers below
            // stands in for the other side.
            const AnimationValue& from = (touched_[b] & 1) ? scratchA_[b] : pose_[b];
            AnimationValue v = from;
            if (run.next.state >= 0) v = Blend(prop, from, (touched_[b] & 2) ? scratchB_[b] : pose_[b], fade);
            // If the fade is at 0.25 from 0 to 4, v is 1. With weight 0.5 over a lower pose of 3,
            // the result is 2.
            pose_[b] = w >= 1.0f ? v : Blend(prop, pose_[b], v, w);
            // Clearing just the entries used leaves the flags at zero for the next layer without a
            // pass over the whole array.
            touched_[b] = 0;
        }
    }
}

// Writes every binding that has a live target, including those left at their default, so a change
// made elsewhere to a bound property is overwritten at the next Evaluate. Targets destroyed since
// Bind give null and are skipped.
void Animator::ApplyPose() {
    const auto& bindings = controller_->bindings;
    for (size_t b = 0; b < bindings.size(); ++b) {
        const Target& target = targets_[b];
        const float* v = pose_[b].v;
        switch (bindings[b].property) {
            case AnimatedProperty::LocalPosition:
                if (Transform* t = target.transform.Get()) t->SetLocalPosition({v[0], v[1], v[2]});
                break;
            case AnimatedProperty::LocalRotation:
                if (Transform* t = target.transform.Get()) t->SetLocalRotation({v[0], v[1], v[2], v[3]});
                break;
            case AnimatedProperty::LocalScale:
                if (Transform* t = target.transform.Get()) t->SetLocalScale({v[0], v[1], v[2]});
                break;
            case AnimatedProperty::BlendShape:
            case AnimatedProperty::MaterialColor:
            case AnimatedProperty::LightIntensity:
                if (Component* c = target.component.Get()) target.access->write(*c, bindings[b], pose_[b]);
                break;
        }
    }
}

void Animator::CollectEvents(int layerIndex, const Playing& p) {
    const AnimatorState& s = controller_->layers[static_cast<size_t>(layerIndex)].states[static_cast<size_t>(p.state)];
    if (!s.clip || s.clip->events.empty()) return;
    const double from = p.previous;
    const double to = p.time;
    // A clock that stands still or runs backwards fires nothing, except that a state just entered
    // may fire an event exactly at its start.
    if (to < from || (to == from && !p.fresh)) return;
    const double len = s.clip->length;
    for (const auto& e : s.clip->events) {
        if (!s.clip->loop || len <= 0) {
            // The start of the step is excluded so that adjoining steps do not both fire an event.
            // One at 0.5 fires in the step 0.25 to 0.5 and not in 0.5 to 0.75.
            if ((p.fresh ? e.time >= from : e.time > from) && e.time <= to) pendingEvents_.push_back({s.clip.get(), &e});
            continue;
        }
        // Every k with from < e.time + k * len <= to (from included when the state was just entered).
        double k = std::ceil((from - e.time) / len);
        if (!p.fresh && e.time + k * len <= from) k += 1;
        // An event time beyond the loop length could give a negative k: 1.5 in a loop of length 1,
        // from 0, gives -1 and would fire at 0.5.
        k = std::max(k, 0.0);
        for (int n = 0; n < kMaxLoopsPerStep && e.time + k * len <= to; ++n, k += 1)
            pendingEvents_.push_back({s.clip.get(), &e});
    }
}

void Animator::FireEvents() {
    if (pendingEvents_.empty()) return;
    // A handler may swap the controller or destroy this animator: keep the clips alive and stop
    // as soon as the animator no longer runs.
    auto keep = controller_;
    // Moving the list out first means that an Evaluate reached from a handler starts with an empty
    // list and cannot fire these again. Events left over when the loop stops are dropped.
    auto events = std::move(pendingEvents_);
    pendingEvents_.clear();
    Ref<Animator> self(this);
    for (const auto& e : events) {
        if (!self || !isActiveAndEnabled()) break;
        AnimationEvent ev{e.event, e.clip, this};
        if (AnimationEvents::Send(*gameObject(), ev, keep->name) == 0)
            WarnOnce("event:" + e.event->functionName,
                     "no component of " + gameObject()->name + " has the clip event method " + e.event->functionName);
    }
}

void Animator::Evaluate(float deltaTime) {
    // A NaN or infinite step would stay in the clocks for good. A step of 0 is still evaluated, so
    // a state just played shows its pose.
    if (!controller_ || !std::isfinite(deltaTime)) return;
    if (!bound_) Bind();
    const float step = deltaTime * speed_;
    for (size_t li = 0; li < layers_.size(); ++li) {
        LayerRun& run = layers_[li];
        const auto& states = controller_->layers[li].states;
        auto advance = [&](Playing& p) {
            const AnimatorState& s = states[static_cast<size_t>(p.state)];
            p.previous = p.time;
            p.time += static_cast<double>(step) * StateSpeed(s);
            // Reverse play stops at the start of the state and does not wrap to its end.
            if (p.time < 0) p.time = 0;
        };
        advance(run.current);
        if (run.next.state >= 0) {
            advance(run.next);
            // Fades follow the animator's speed but not the states' own: at speed_ 2, a fade of
            // 0.5 seconds is over in 0.25.
            run.fadeElapsed += step;
        }
        // Must come before the fade can end below, since that overwrites the outgoing state and
        // its last step.
        CollectEvents(static_cast<int>(li), run.current);
        run.current.fresh = false;
        if (run.next.state >= 0) {
            CollectEvents(static_cast<int>(li), run.next);
            run.next.fresh = false;
            if (run.fadeElapsed >= run.fadeDuration) {
                // The incoming state keeps its clock, so its motion runs on without a jump.
                run.current = run.next;
                run.next = {};
                run.fadeElapsed = run.fadeDuration = 0;
            }
        }
        // Transitions wait until no fade is running, though one may start in the same step in
        // which a fade ends. At most one is taken per layer and step, and the state it starts is
        // first advanced at the next Evaluate.
        if (run.next.state < 0) {
            const double len = states[static_cast<size_t>(run.current.state)].Length();
            TryTransitions(static_cast<int>(li), static_cast<float>(run.current.previous / len),
                           static_cast<float>(run.current.time / len));
        }
    }
    SamplePose();
    ApplyPose();
    // Last, so that handlers see the objects in the new pose. A handler may call Play or
    // SetController, which change layers_, and by now no loop is walking it.
    FireEvents();
}

}  // namespace engine
