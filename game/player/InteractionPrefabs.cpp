#include "game/player/InteractionPrefabs.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/player/InteractionObjectsHandler.h"
#include "game/player/InteractionStateObject.h"

namespace {

// The scene's one-way objects. values: "objects" (object paths in the scene, in order; a path
// that names nothing, or an object with no such state, leaves an empty entry).
engine::GameObject* BuildInteractionObjectsHandler(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* handler = go->AddComponent<InteractionObjectsHandler>();
    const engine::Json* paths = ctx.Find("objects");
    if (!paths || !paths->IsArray()) return go;
    auto objects = std::make_shared<std::vector<InteractionStateObject*>>(paths->size(), nullptr);
    engine::Ref<InteractionObjectsHandler> ref(handler);
    for (std::size_t i = 0; i < paths->size(); ++i) {
        const engine::Json& path = (*paths)[i];
        if (!path.IsString()) continue;
        ctx.ResolvePath(path.AsString(), [ref, objects, i, name = path.AsString()](engine::GameObject* target) {
            InteractionObjectsHandler* h = ref.Get();
            if (!h) return;
            InteractionStateObject* object = target ? target->GetComponent<InteractionStateObject>() : nullptr;
            if (!object) engine::Log::Warning("[InteractionObjectsHandler] \"" + name + "\" has no saved interaction state");
            (*objects)[i] = object;
            h->SetObjects(*objects);
        });
    }
    return go;
}

}  // namespace

void RegisterInteractionPrefabs() {
    engine::PrefabRegistry::Register("InteractionObjectsHandler", BuildInteractionObjectsHandler);
}
