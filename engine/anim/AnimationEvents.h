#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator;
class Component;
class GameObject;

// What a clip event handler is told.
struct AnimationEvent {
    const AnimationClipEvent* clipEvent = nullptr;
    const AnimationClip* clip = nullptr;
    Animator* animator = nullptr;
    std::string_view functionName() const { return clipEvent ? std::string_view(clipEvent->functionName) : std::string_view(); }
};

// Clip events call methods by name, and C++ has no reflection: each component class registers
// the methods its clips may name. Registration is per class and idempotent, so a component can do
// it in its constructor behind a function-local static, or a subsystem in its start-up function:
//
//   AnimationEvents::Register<PlayerHandsView>("HitSignal", &PlayerHandsView::HitSignal);
//
// An event is sent to every component of the animator's object whose class (or a base) has the
// name registered; a class registered for itself wins over its bases. The registry is global and
// meant to be filled at start-up on the main thread.
class AnimationEvents {
public:
    template <class T>
    static void Register(std::string name, void (T::*method)()) {
        Add(std::move(name), typeid(T), [method](Component* c, const AnimationEvent&) {
            if (auto* t = dynamic_cast<T*>(c)) {
                (t->*method)();
                return true;
            }
            return false;
        });
    }
    template <class T>
    static void Register(std::string name, void (T::*method)(const AnimationEvent&)) {
        Add(std::move(name), typeid(T), [method](Component* c, const AnimationEvent& e) {
            if (auto* t = dynamic_cast<T*>(c)) {
                (t->*method)(e);
                return true;
            }
            return false;
        });
    }
    static bool IsRegistered(std::string_view name);

    // Calls the event's method on every live component of the object that has it, each guarded:
    // an exception is logged with the class and the next component still gets its call. A
    // component destroyed by an earlier call is skipped. Returns how many were called.
    static int Send(GameObject& target, const AnimationEvent& event, std::string_view logContext);

private:
    using Call = std::function<bool(Component*, const AnimationEvent&)>;
    static void Add(std::string name, std::type_index type, Call call);
};

}  // namespace engine
