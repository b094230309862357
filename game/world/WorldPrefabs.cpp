#include "game/world/WorldPrefabs.h"

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/world/ExternalTemperatureManager.h"

namespace {

// values: "temperature" (degrees Celsius, -10).
engine::GameObject* BuildExternalTemperatureManager(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<ExternalTemperatureManager>()->SetCurrentTemperature(ctx.Float("temperature", -10.0f));
    return go;
}

}  // namespace

void RegisterWorldPrefabs() {
    engine::PrefabRegistry::Register("ExternalTemperatureManager", BuildExternalTemperatureManager);
}
