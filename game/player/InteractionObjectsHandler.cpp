/*
 * Moves the completed flags of a scene's one-way objects between the objects and the active save
 * slot. Enabling the component subscribes it to the save system's two events, and disabling it
 * takes both off again. Before a save it gathers one entry per living object and replaces the
 * scene's stored list; after a load it looks up each object's entry by identifier and hands it
 * over. Both directions use the game controller's current scene as the key and do nothing but warn
 * when the slot or the controller is missing.
 */
#include "game/player/InteractionObjectsHandler.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/InteractionObjectsSaveSystem.h"
#include "game/player/InteractionStateObject.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

namespace {

// The slot's record, made and completed on the spot when the slot has none.
InteractionObjectsSaveSystem& Record(SaveSlotData& slot) {
    if (!slot.InteractionObjects) slot.InteractionObjects = std::make_shared<InteractionObjectsSaveSystem>();
    // Runs on an existing record too: it adds the scene lists that are missing and leaves filled
    // ones as they are.
    slot.InteractionObjects->EnsureInitialized();
    return *slot.InteractionObjects;
}

}  // namespace

void InteractionObjectsHandler::SetObjects(const std::vector<InteractionStateObject*>& objects) {
    _objects.assign(objects.begin(), objects.end());
}

void InteractionObjectsHandler::OnEnable() { Subscribe(true); }

void InteractionObjectsHandler::OnDisable() { Subscribe(false); }

void InteractionObjectsHandler::Subscribe(bool on) {
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(InteractionObjectsHandler::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(InteractionObjectsHandler::OnLoadSave));
}

void InteractionObjectsHandler::OnPrepareToSave() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    GameController* controller = GameController::Instance();
    if (!slot || !controller) {
        engine::Log::Warning("[InteractionObjectsHandler] " + gameObject()->name +
                             ": no save slot or game controller, the objects' states are not saved");
        return;
    }
    InteractionObjectsSaveSystem::Entries entries;
    for (const auto& ref : _objects)
        if (const InteractionStateObject* object = ref.Get()) entries.push_back(object->GetSaveData());
    // The stored list is replaced, not merged, so an object that is gone from _objects loses its
    // saved entry here.
    Record(*slot).UpdateObjects(controller->Scene(), entries);
}

void InteractionObjectsHandler::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    GameController* controller = GameController::Instance();
    if (!slot || !controller) {
        engine::Log::Warning("[InteractionObjectsHandler] " + gameObject()->name +
                             ": no save slot or game controller, the objects' states are not loaded");
        return;
    }
    // A reference into the slot's record, not a copy; the shared pointer above keeps the slot
    // alive while the loop reads it.
    const InteractionObjectsSaveSystem::Entries& saved = Record(*slot).GetObjects(controller->Scene());
    for (const auto& ref : _objects) {
        InteractionStateObject* object = ref.Get();
        if (!object) continue;
        const std::string id = object->SaveID();
        const InteractionObjectStateData* match = nullptr;
        // An object without an identifier is never matched, even to an entry whose identifier is
        // empty too.
        if (!id.empty())
            for (const InteractionObjectStateData& entry : saved)
                if (entry.SaveID == id) {
                    match = &entry;
                    break;
                }
        // Called without a match as well: null puts the object back to not completed, so no flag
        // from before the load survives.
        object->LoadState(match);
    }
}
