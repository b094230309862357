/*
 * Routes clip events to component methods through one table, keyed by function name, that holds a
 * wrapper per registered class. Add fills the table and Send reads it for each component of the
 * target object, trying the exact class first and then the other entries.
 */
#include "engine/anim/AnimationEvents.h"

#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {
struct Entry {
    std::type_index type;
    std::function<bool(Component*, const AnimationEvent&)> call;
};
// Built on first use, so registrations made during static initialisation find it ready. The
// transparent std::less<> lets a string_view be looked up without making a string.
std::map<std::string, std::vector<Entry>, std::less<>>& Table() {
    static std::map<std::string, std::vector<Entry>, std::less<>> t;
    return t;
}
}  // namespace

// The first registration of a class under a name stays; later ones are dropped.
void AnimationEvents::Add(std::string name, std::type_index type, Call call) {
    auto& entries = Table()[std::move(name)];
    for (auto& e : entries)
        if (e.type == type) return;
    entries.push_back({type, std::move(call)});
}

bool AnimationEvents::IsRegistered(std::string_view name) { return Table().find(name) != Table().end(); }

int AnimationEvents::Send(GameObject& target, const AnimationEvent& event, std::string_view logContext) {
    auto it = Table().find(event.functionName());
    if (it == Table().end()) return 0;
    const auto& entries = it->second;
    // Handlers may add or destroy components: walk a snapshot of weak handles.
    std::vector<Ref<Component>> components;
    components.reserve(target.components().size());
    for (auto& c : target.components()) components.emplace_back(c.get());
    int called = 0;
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c) continue;
        const Entry* chosen = nullptr;
        for (const auto& e : entries)
            if (e.type == std::type_index(typeid(*c))) chosen = &e;
        // The exact class goes first because a base class entry also accepts the component through
        // its dynamic_cast.
        try {
            bool done = chosen && chosen->call(c, event);
            for (size_t i = 0; !done && i < entries.size(); ++i) done = entries[i].call(c, event);
            if (done) ++called;
        } catch (const std::exception& ex) {
            // A throwing handler still counts, so the caller does not take the method for missing.
            ++called;
            Log::Error("[Animator] " + std::string(logContext) + ": clip event " + std::string(event.functionName()) +
                       " threw in " + DemangleTypeName(typeid(*c).name()) + ": " + ex.what());
        }
    }
    return called;
}

}  // namespace engine
