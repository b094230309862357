#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Json.h"

namespace engine {

// The id of a state or parameter name (FNV-1a, 32 bits): stable across runs and machines.
int AnimatorStringToHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int nameHash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

// Taken when every condition holds and, with an exit time, once the source state's normalised
// time reaches it: an exit time below 1 on a looping state is met in every loop, 1 or more once.
// The cross-fade lasts `duration` seconds of state time whatever the clips' lengths.
struct AnimatorTransition {
    int destination = 0;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;  // seconds
    float offset = 0;    // normalised start time of the destination
    bool canTransitionToSelf = false;  // Any State transitions only
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    int fullPathHash = 0;  // "Layer.State"
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state holds the pose below it
    float speed = 1;
    int speedParameter = -1;  // a float parameter that multiplies the speed
    std::vector<AnimatorTransition> transitions;
    std::vector<int> curveBindings;  // per clip curve: index into the controller's bindings
    float Length() const { return clip && clip->length > 0 ? clip->length : 1.0f; }
    bool Loops() const { return clip && clip->loop; }
};

struct AnimatorLayer {
    std::string name;
    float defaultWeight = 1;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
    int FindState(int nameHash) const;
};

// States, transitions and parameters, read from content/animation/controllers/<Name>.json:
//   {"parameters": [{"name": "Walk", "type": "bool"}, {"name": "Coef", "type": "float", "default": 1},
//                   {"name": "Go", "type": "trigger"}],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "HandsIdle", "speed": 1, "speedParameter": "Coef"}],
//                "transitions": [{"from": "Idle", "to": "Walk", "duration": 0.2, "exitTime": 0.9,
//                                 "conditions": [{"parameter": "Walk", "mode": "if"}]},
//                                {"from": "any", "to": "Hit", "conditions": [...]}]}]}
// Condition modes: "if", "ifNot" (bools and triggers), "greater", "less" (floats and ints),
// "equals", "notEqual" (ints). Clips come from content/animation/clips/<clip>.json.
//
// Loading is strict: a transition to or from a missing state, a condition on a missing
// parameter, a missing clip or a bad value fails the whole controller with the file's name and
// what is wrong, so an asset error never reaches play as a silently dead state machine.
class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // Every (object, property) any clip animates, so an animator resolves each target once.
    std::vector<AnimationBinding> bindings;

    int FindParameter(int nameHash) const;

    // Cached by name; nullptr and `error` set when the file is missing or wrong.
    static std::shared_ptr<const AnimatorController> Load(const std::string& name, std::string* error = nullptr);
    // Builds from JSON; clips are found through `clipLoader` (by clip name). Throws
    // std::runtime_error naming the problem (without the file name).
    using ClipLoader = std::function<std::shared_ptr<const AnimationClip>(const std::string& clip, std::string& error)>;
    static std::shared_ptr<AnimatorController> FromJson(std::string name, const Json& json,
                                                        const ClipLoader& clipLoader);
    // Reads content/animation/clips/<name>.json, cached; nullptr and `error` set on failure.
    static std::shared_ptr<const AnimationClip> LoadClip(const std::string& name, std::string& error);
    static void ClearCache();

private:
    std::unordered_map<int, int> parameterByHash_;
};

}  // namespace engine
