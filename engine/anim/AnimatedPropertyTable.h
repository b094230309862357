#pragma once
#include "engine/anim/AnimationClip.h"

namespace engine {

class Component;
class GameObject;

// How the animator reaches a property kept by another module's component (a renderer's blend
// shapes and material colour, a light's intensity). The module of each such component registers
// its accessors here, from the component's own source file, so the animator includes none of
// them; the transform's position, rotation and scale are the animator's own.
struct AnimatedPropertyAccess {
    // The component on the object that carries the property, or nullptr.
    Component* (*find)(GameObject& object) = nullptr;
    // The component's value now: what the pose holds where no clip writes.
    AnimationValue (*read)(Component& component, const AnimationBinding& binding) = nullptr;
    void (*write)(Component& component, const AnimationBinding& binding, const AnimationValue& value) = nullptr;
};

class AnimatedPropertyTable {
public:
    // Returns true, so that a module may register from a static initialiser. A later
    // registration of the same property replaces the earlier one.
    static bool Register(AnimatedProperty property, const AnimatedPropertyAccess& access);
    // nullptr for the transform's properties and for a property no module registered.
    static const AnimatedPropertyAccess* Find(AnimatedProperty property);
};

}  // namespace engine
