/*
 * Turns authored prefab values into two ready game objects, one holding item references and one a
 * list of reminders. Registration ties each builder to a prefab name, so it has to run before a
 * scene asks for either name.
 */
#include "game/progression/PlatformReportPrefabs.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Settings.h"
#include "game/inventory/ItemsContent.h"
#include "game/progression/AchievementsHandler.h"
#include "game/progression/Notification.h"

namespace {

// Returns null both for a missing value and for a name the catalogue doesn't know, with a separate
// warning for each, so a content mistake is logged and the build goes on.
const Item* ItemValue(engine::PrefabContext& ctx, const char* key) {
    const std::string name = ctx.String(key);
    if (name.empty()) {
        engine::Log::Warning(std::string("[AchievementsHandler] ") + ctx.name() + ": no " + key + " item");
        return nullptr;
    }
    const Item* item = ItemsContent::Game().Find(name);
    if (!item)
        engine::Log::Warning(std::string("[AchievementsHandler] ") + ctx.name() + ": " + key + " '" + name +
                             "' is no item");
    return item;
}

engine::GameObject* BuildAchievementsHandler(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* handler = go->AddComponent<AchievementsHandler>();
    // The order of the arguments matters: all five have the same type, so a swap would compile
    // unnoticed.
    handler->SetItems(ItemValue(ctx, "bonfire"), ItemValue(ctx, "rifle"), ItemValue(ctx, "vinylRecord1"),
                      ItemValue(ctx, "vinylRecord2"), ItemValue(ctx, "vinylRecord3"));
    return go;
}

engine::GameObject* BuildNotification(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* notification = go->AddComponent<Notification>();
    NotificationsSettings settings;
    // The list is then moved out of the local settings, which are not used again.
    engine::LoadSettings(settings, ctx.String("notifications", "Notifications"));
    notification->SetData(std::move(settings.Notifications));
    return go;
}

}  // namespace

void RegisterPlatformReportPrefabs() {
    engine::PrefabRegistry::Register("AchievementsHandler", BuildAchievementsHandler);
    engine::PrefabRegistry::Register("Notification", BuildNotification);
}
