#pragma once
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;
struct AnimatedPropertyAccess;
struct AnimatorRegistry;

struct AnimatorStateInfo {
    int shortNameHash = 0;
    int fullPathHash = 0;
    float normalizedTime = 0;  // 1.5 = halfway through the second loop (or past the end)
    float length = 0;          // seconds of the clip at speed 1
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view name) const;
};

// Runs an AnimatorController on its object: per layer a current state (and, during a cross-fade,
// the next one), transitions on bool, float, int and trigger parameters, the sampled pose written
// to the child objects the clips name, and clip events.
//
// When: every enabled animator on an active object is evaluated once a frame in the Animation
// phase (after Update, routines and timed callbacks, before LateUpdate), on scaled time times
// speed(). A disabled animator, or speed 0, freezes the pose and fires no events; enabling it
// again goes on from where it stood.
//
// Pose: every property any clip of the controller animates is written every frame. A state that
// does not animate a property leaves it where the layers below put it (the rest pose, read when
// the animator first binds, for the first layer). Layers above the first blend over the result
// by their weight. Targets are found by child path when first evaluated (Rebind() after
// rebuilding the children); a missing one is logged once and skipped.
//
// Events: a clip event fires once each time the state's time passes it, so once per loop even
// when a long frame jumps past it, for the current and the next state of a cross-fade. They run
// after the pose is written, each call guarded (see AnimationEvents). An event whose method no
// component has is logged once per animator.
//
// Bad input: an unknown state or parameter name is logged once per animator (with the
// controller's name) and ignored. Without a controller the animator keeps any parameter it is
// given and records Play calls, so code can drive it before its assets exist.
class Animator : public Behaviour {
public:
    struct PlayRequest {
        std::string state;
        int layer;
        float normalizedTime;  // NaN: keep the state's time if it is already playing, else 0
    };

    ~Animator() override;

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const { return controller_; }
    // Starts every layer in its default state at time 0 with the controller's default parameters.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Resolves the clip targets again (after the object's children changed).
    void Rebind() { bound_ = false; }

    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(int id) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const;
    int GetInteger(int id) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool IsTriggerSet(std::string_view name) const;
    // Reads and clears a trigger.
    bool ConsumeTrigger(std::string_view name);

    // Plays a state at once, ending any cross-fade on its layer. Layer -1: the first layer that
    // has the state. A NaN time keeps the state's time when it is already the current one
    // (playing a running state again does not restart it), else starts at 0.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    void Play(int stateNameHash, int layer = -1, float normalizedTime = std::numeric_limits<float>::quiet_NaN());
    // Fades from the current state to the given one over `seconds`; the target starts at
    // `normalizedTime`. A fade already running is cut: its heavier side becomes the source.
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1, float normalizedTime = 0);
    void CrossFadeInFixedTime(int stateNameHash, float seconds, int layer = -1, float normalizedTime = 0);
    // The same with the duration as a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1, float normalizedTime = 0);
    void CrossFade(int stateNameHash, float normalizedDuration, int layer = -1, float normalizedTime = 0);

    bool HasState(int layer, int stateNameHash) const;
    int layerCount() const;
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // The state being faded to (an empty info when not in a cross-fade).
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // How far the layer's cross-fade has come (0..1), 0 when not fading.
    float GetTransitionProgress(int layer) const;

    // The state last played or entered on the layer ("" before any).
    const std::string& currentStateName(int layer = 0) const;
    float currentNormalizedTime(int layer = 0) const;
    // The latest Play calls, oldest first, and how many there were in all.
    const std::vector<PlayRequest>& recentPlayRequests() const { return plays_; }
    int playCount() const { return playCount_; }

    // One evaluation step of `deltaTime` seconds (times speed()). The frame loop calls it for
    // every enabled animator; tools and benchmarks may call it directly.
    void Evaluate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct AnimatorRegistry;
    struct Param {
        std::string name;
        int hash = 0;
        AnimatorParameterType type = AnimatorParameterType::Bool;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double time = 0;      // seconds of state time (double: loops run for hours)
        double previous = 0;  // time at the start of the step, for events
        bool fresh = true;    // just entered: events at its start time fire
    };
    struct LayerRun {
        Playing current;
        Playing next;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
        std::string stateName;  // controller-less Play
        float freeTime = 0;     // controller-less normalised time
    };
    struct Target {
        Ref<Transform> transform;
        // Another module's component, reached through the property table.
        Ref<Component> component;
        const AnimatedPropertyAccess* access = nullptr;
    };

    Param* FindParam(std::string_view name, AnimatorParameterType type, bool create);
    Param* FindParam(int hash, AnimatorParameterType type);
    const Param* FindParam(std::string_view name) const;
    const Param* FindParamByHash(int hash) const;
    void WarnOnce(const std::string& key, const std::string& message) const;
    int ResolveLayer(int stateHash, int layer, std::string_view nameForLog) const;
    void Enter(LayerRun& run, int state, float normalizedTime);
    void StartFade(int layerIndex, int state, float seconds, float normalizedTime);
    float StateSpeed(const AnimatorState& s) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    bool TryTransitions(int layerIndex, float prevNormalized, float normalized);
    void Bind();
    void SamplePose();
    void ApplyPose();
    void CollectEvents(int layerIndex, const Playing& p);
    void FireEvents();

    std::shared_ptr<const AnimatorController> controller_;
    float speed_ = 1.0f;
    std::vector<Param> params_;
    std::vector<LayerRun> layers_;
    std::vector<PlayRequest> plays_;
    int playCount_ = 0;
    bool bound_ = false;
    std::vector<Target> targets_;
    std::vector<AnimationValue> defaults_;
    std::vector<AnimationValue> pose_;
    std::vector<AnimationValue> scratchA_;
    std::vector<AnimationValue> scratchB_;
    std::vector<unsigned char> touched_;
    std::vector<int> touchedList_;
    struct PendingEvent {
        const AnimationClip* clip;
        const AnimationClipEvent* event;
    };
    std::vector<PendingEvent> pendingEvents_;
    mutable std::set<std::string> warned_;
    std::shared_ptr<AnimatorRegistry> registry_;  // while enabled
    size_t registrySlot_ = 0;
};

}  // namespace engine
