#include "game/inventory/InventoryPrefabs.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "game/inventory/ItemsList.h"
#include "game/inventory/PredefinedContainer.h"

namespace {

// The scene's numbering of the items: the game's content.
engine::GameObject* BuildItemsList(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    go->AddComponent<ItemsList>();
    return go;
}

// values: "slots" (authored slots, {"_item": name, "_quantity", "_condition"}), "containerType"
// (a ContainerTypes member name; Predefined when absent).
engine::GameObject* BuildPredefinedContainer(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* container = go->AddComponent<PredefinedContainer>();
    if (ctx.Has("containerType")) {
        const std::string name = ctx.String("containerType");
        if (auto type = engine::EnumFromName<ContainerTypes>(name))
            container->SetContainerType(*type);
        else
            engine::Log::Warning("[InventoryPrefabs] " + ctx.name() + ": unknown containerType \"" + name + "\"");
    }
    if (const engine::Json* slots = ctx.Find("slots")) {
        std::vector<Slot> authored;
        try {
            engine::JsonReader reader(engine::ReadMode::Settings, "[InventoryPrefabs] " + ctx.name() + ":");
            reader.Read(*slots, authored);
        } catch (const engine::SaveFormatError& e) {
            engine::Log::Warning("[InventoryPrefabs] " + ctx.name() + ": slots " + e.what() + ", the box is empty");
            authored.clear();
        }
        container->SetPredefinedSlots(std::move(authored));
    }
    return go;
}

}  // namespace

void RegisterInventoryPrefabs() {
    engine::PrefabRegistry::Register("ItemsList", BuildItemsList);
    engine::PrefabRegistry::Register("PredefinedContainer", BuildPredefinedContainer);
}
