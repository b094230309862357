/*
 * Turns the dog's settings file into usable objects: item names into items, clip paths into loaded
 * clips, and layer names into a mask.
 */
#include "game/dog/DogConfig.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsContent.h"

engine::Json WriteJsonValue(engine::JsonWriter&, const Item* const& item) {
    return item ? engine::Json(item->name) : engine::Json();
}

void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, const Item*& item) {
    // Cleared first, so a null or unknown name never leaves an earlier item behind; only the
    // unknown name is logged.
    item = nullptr;
    if (json.IsNull()) return;
    std::string name;
    r.ReadInto(json, name);
    item = ItemsContent::Game().Find(name);
    if (!item) r.Warn(r.Here() + ": no item named \"" + name + "\", none is used");
}

const std::vector<std::shared_ptr<engine::AudioClip>>& DogClipList::Clips() const {
    if (_loaded) return _clips;
    // Set before the loop, so an empty list or failed loads are not tried again on each call.
    _loaded = true;
    engine::AudioDevice* device = engine::AudioDevice::Current();
    for (const std::string& path : Paths) {
        // A failed clip keeps its place, so entry i still belongs to path i.
        _clips.push_back(engine::AudioClip::LoadContent(path));
        if (device && _clips.back()) device->Prepare(_clips.back());
    }
    return _clips;
}

void DogClipList::SetClips(std::vector<std::shared_ptr<engine::AudioClip>> clips) {
    _clips = std::move(clips);
    _loaded = true;
}

engine::Json WriteJsonValue(engine::JsonWriter& w, const DogClipList& list) { return w.Value(list.Paths); }

void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, DogClipList& list) {
    // Starts from a fresh list, which also forgets clips loaded from the earlier paths.
    list = DogClipList();
    r.ReadInto(json, list.Paths);
}

void DogConfig::OnLoaded() {
    // Only a missing or empty list means every layer. A list whose names are all unknown gives
    // mask 0, which is no layer.
    if (!_groundMaskLayers || _groundMaskLayers->empty()) {
        GroundMask = engine::LayerMask::All();
        return;
    }
    int mask = 0;
    for (const std::string& name : *_groundMaskLayers) {
        const int layer = engine::Layers::NameToLayer(name);
        if (layer < 0) {
            engine::Log::Warning("[DogConfig] GroundMask: no layer named \"" + name + "\", left out");
            continue;
        }
        // One bit per layer: layers 0 and 3 give 1 | 8 = 9.
        mask |= 1 << layer;
    }
    GroundMask = engine::LayerMask(mask);
}

std::shared_ptr<const DogConfig> DogConfig::Load(std::string_view name) {
    // The result is never null; after a failed read it holds the initial values.
    auto config = std::make_shared<DogConfig>();
    if (!engine::LoadSettings(*config, name) && config->ActorTemplate.empty())
        engine::Log::Warning("[DogConfig] " + std::string(name) +
                             " could not be read: no dog template is set, so no dog appears in the scenes");
    return config;
}
