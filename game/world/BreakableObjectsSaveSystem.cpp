/*
 * Holds the breakable records of each scene and converts them to and from JSON. Reading sorts the
 * scene keys into typed lists and a raw remainder, and writing merges the two, so scenes unknown
 * to this build survive a load and save. Reading, lookup and update all go through
 * EnsureInitialized, so the story scenes have a list even when the input lacks them.
 */
#include "game/world/BreakableObjectsSaveSystem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/EnumTraits.h"
#include "engine/storage/Serial.h"

std::map<SceneNames, BreakableObjectsSaveSystem::Records> BreakableObjectsSaveSystem::CreateDefaultBreakables() {
    std::map<SceneNames, Records> scenes;
    for (SceneNames scene : {SceneNames::SCENE_01, SceneNames::SCENE_02, SceneNames::SCENE_03_1, SceneNames::SCENE_04,
                             SceneNames::SCENE_05})
        scenes[scene];
    return scenes;
}

void BreakableObjectsSaveSystem::EnsureInitialized() {
    // Indexing the map adds an empty list only where the scene is missing; lists already filled
    // are left alone.
    for (const auto& entry : CreateDefaultBreakables()) Breakables[entry.first];
}

BreakableObjectsSaveSystem::Records& BreakableObjectsSaveSystem::GetBreakables(SceneNames scene) {
    EnsureInitialized();
    return Breakables[scene];
}

// Null records leave the scene with an empty list. The argument must not be the scene's own list,
// because that list is cleared before the copy.
void BreakableObjectsSaveSystem::UpdateBreakable(SceneNames scene, const Records* records) {
    EnsureInitialized();
    Records& list = Breakables[scene];
    list.clear();
    if (records) list.insert(list.end(), records->begin(), records->end());
}

engine::Json WriteJsonValue(engine::JsonWriter& w, const BreakableObjectsSaveSystem& record) {
    engine::Json scenes = engine::Json::Object();
    for (const auto& [scene, list] : record.Breakables) scenes.Set(engine::EnumName(scene), w.Value(list));
    // Runs after the known scenes, so a typed list wins over a raw entry with the same key.
    if (record.UnknownScenes.IsObject())
        for (const auto& [key, value] : record.UnknownScenes.Items())
            if (!scenes.Contains(key)) scenes.Set(key, value);
    engine::Json out = engine::Json::Object();
    out.Set("Breakables", std::move(scenes));
    return out;
}

void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, BreakableObjectsSaveSystem& record) {
    // Anything but the map of scenes would be gone after the next write: a repair, so the
    // original is copied aside first.
    if (!json.IsObject()) {
        if (!json.IsNull()) r.Warn(r.Here() + ": not a record, the lists start empty");
        record.EnsureInitialized();
        return;
    }
    r.NoteUnreadFields(json, {"Breakables"});
    const engine::Json* scenes = json.Find("Breakables");
    if (!scenes || !scenes->IsObject()) {
        if (scenes && !scenes->IsNull()) r.Warn(r.PathTo("Breakables") + ": not a map of scenes, the lists start empty");
        record.EnsureInitialized();
        return;
    }
    // A known scene absent from the input keeps the list the record already had, which is empty
    // for a newly constructed one.
    for (const auto& [key, value] : scenes->Items()) {
        if (auto scene = engine::EnumFromName<SceneNames>(key)) {
            BreakableObjectsSaveSystem::Records list;
            r.ReadMember("Breakables." + key, value, list);
            record.Breakables[*scene] = std::move(list);
        } else {
            record.UnknownScenes.Set(key, value);
        }
    }
    record.EnsureInitialized();
}
