#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace engine {

// What a curve drives on the object it is bound to. The game's models are built from primitives,
// so clips move, turn and scale child objects and tint their renderers; there are no bones.
enum class AnimatedProperty {
    LocalPosition,   // 3 values
    LocalRotation,   // authored as Euler degrees, kept and blended as a quaternion (4 values)
    LocalScale,      // 3 values
    BlendShape,      // 1 value: MeshRenderer blend-shape weight `index`
    MaterialColor,   // 4 values: colour `name` of the renderer's own material
    LightIntensity,  // 1 value
};

// Which object and which of its values a curve animates: `path` is a child path below the
// animator's object ("" is the object itself, "Arms/Right" a grandchild).
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::LocalPosition;
    int index = 0;     // blend shape
    std::string name;  // material colour ("_Color")

    int Components() const;
    bool operator==(const AnimationBinding& o) const {
        return path == o.path && property == o.property && index == o.index && name == o.name;
    }
    // "Arms/Right.localPosition": for log lines.
    std::string Describe() const;
};

struct AnimationValue {
    float v[4] = {0, 0, 0, 0};
};

// Keys sampled with linear interpolation (rotations by shortest-arc slerp); before the first key
// the first value holds, after the last the last.
struct AnimationCurve {
    AnimationBinding binding;
    std::vector<float> times;            // ascending
    std::vector<AnimationValue> values;  // one per time
    AnimationValue Sample(float time) const;
};

// A moment of a clip at which a named method is called on the components of the animator's
// object (see AnimationEvents).
struct AnimationClipEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

// A keyframed clip, read from content/animation/clips/<Name>.json:
//   {"length": 1.0, "loop": true,
//    "curves": [{"path": "Arms/Right", "property": "localPosition", "keys": [[0, 0.3, -0.2, 0.5], ...]},
//               {"path": "Arms/Right", "property": "localRotation", "keys": [[0, 10, 0, 0], ...]},
//               {"path": "Body", "property": "material._Color", "keys": [[0, 1, 1, 1, 1]]},
//               {"path": "Face", "property": "blendShape.0", "keys": [[0, 0], [0.5, 100]]},
//               {"path": "Lamp", "property": "light.intensity", "keys": [[0, 1]]}],
//    "events": [{"time": 0.4, "function": "HitSignal"}]}
// Each key is [time, values...]. "length" defaults to the last key's time (or event's).
class AnimationClip {
public:
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<AnimationClipEvent> events;  // by time

    // Parses a clip; throws std::runtime_error naming what is wrong (the caller adds the file).
    static std::shared_ptr<AnimationClip> FromJson(std::string name, const Json& json);
    // Parses "localPosition", "material._Color", "blendShape.2", "light.intensity".
    static bool ParseProperty(std::string_view text, AnimationBinding& out);
};

}  // namespace engine
