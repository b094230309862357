/*
 * Builds the "Model" prefab: an object with children read from a model JSON file and, on request,
 * an Animator. A bad name or file is logged and the object is still returned, without those
 * children.
 */
#include "engine/anim/AnimationPrefabs.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/Settings.h"

namespace engine {
namespace {
GameObject* BuildModel(PrefabContext& ctx) {
    GameObject* go = GameObject::Create(ctx.name(), ctx.world());
    const std::string model = ctx.String("model");
    // An empty name, a leading dot or a slash is refused, which keeps the path a plain file name
    // directly under models/.
    if (model.empty() || model.front() == '.' || model.find('/') != std::string::npos) {
        Log::Warning("[Model] " + ctx.name() + ": bad model name '" + model + "'");
    } else {
        std::string error;
        auto json = LoadContentJson("models/" + model + ".json", error);
        const Json* objects = json && json->IsObject() ? json->Find("objects") : nullptr;
        if (!objects || !objects->IsArray()) {
            Log::Warning("[Model] " + ctx.name() + ": " + (json ? "models/" + model + ".json has no \"objects\" list" : error));
        } else {
            SceneBuilder builder(ctx.world());
            for (const Json& entry : objects->Elements()) builder.BuildObject(entry, go->transform(), "models/" + model);
            // Called once all entries are built, not per entry.
            builder.ResolvePending();
        }
    }
    // Added after the children, and also when the model failed to load.
    if (ctx.Has("controller")) {
        auto* animator = go->AddComponent<Animator>();
        // A broken controller is logged by the loader; the animator then only keeps parameters.
        if (auto controller = AnimatorController::Load(ctx.String("controller"))) animator->SetController(controller);
    }
    return go;
}
}  // namespace

void RegisterAnimationPrefabs() { PrefabRegistry::Register("Model", BuildModel); }

}  // namespace engine
