#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Json.h"
#include "game/shell/save/SharedRecordSerial.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/world/BreakableObjectData.h"

namespace engine {
class JsonReader;
class JsonWriter;
}  // namespace engine

// The slot's trees, rocks and crates, per scene: entry i of a scene's list belongs to entry i of
// that scene's list of breakables, so the scene's order is part of the file. The entries are the
// very records the live objects use (shared, not copied). A null entry holds the place of an
// object that was missing when the scene was saved, so the later entries keep their objects.
class BreakableObjectsSaveSystem {
public:
    using Records = std::vector<std::shared_ptr<BreakableObjectData>>;

    std::map<SceneNames, Records> Breakables;
    // Scene keys this build does not know (a newer build's scene): kept and written back as read.
    engine::Json UnknownScenes = engine::Json::Object();

    BreakableObjectsSaveSystem() : Breakables(CreateDefaultBreakables()) {}

    // The five story scenes, each with an empty list.
    static std::map<SceneNames, Records> CreateDefaultBreakables();
    // Every story scene has its list.
    void EnsureInitialized();
    // The scene's list, added empty when missing.
    Records& GetBreakables(SceneNames scene);
    // The scene's list becomes the given records, in order.
    void UpdateBreakable(SceneNames scene, const Records* records);
};

engine::Json WriteJsonValue(engine::JsonWriter& w, const BreakableObjectsSaveSystem& record);
void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, BreakableObjectsSaveSystem& record);
