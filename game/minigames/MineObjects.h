#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/minigames/MineFuse.h"
#include "game/minigames/MineObjectStateData.h"
#include "game/minigames/MineStorageDoor.h"
#include "game/ui/TransitionObject.h"
#include "game/shell/Interactable.h"
#include "engine/physics/Collider.h"

class Item;
class Quest;
class MineObjectsSaveSystem;
class SaveData;

// The layer of what the story has the player shoot (the fuses, the winch's ropes): shots hit it,
// the player's view and interaction button pass it by, so a fuse is no tree to be felled by hand.
inline constexpr int ShotTargetLayer = 20;
inline constexpr const char* ShotTargetLayerName = "ShotTarget";

// The barricaded mouth of a mine. The player opens it by walking into its trigger while the story's
// unlock quest is current and every key it asks for is in the inventory: the barricade gives way,
// the keys are used up, the exit into the mine opens, the story hears of it and the game saves. It
// never closes again. It saves its own entry as well as through the scene's handler.
class MineEntranceUnlocker : public Interactable {
public:
    static constexpr const char* DefaultMissingKeysThought = "Thought_MineEntranceNeedKeys";

    struct Parts {
        std::vector<engine::GameObject*> closedStateObjects, openedStateObjects;
        std::vector<engine::Collider*> blockingColliders;
        engine::Collider* unlockTrigger = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSaveID(std::string id) { _saveID = std::move(id); }
    // An empty entry (an unknown item in the scene) keeps the entrance shut, as a key nobody holds.
    void SetRequiredKeys(std::vector<const Item*> keys) { _requiredKeys = std::move(keys); }
    void SetMissingKeysThought(std::string code) { _missingKeysThoughtCode = std::move(code); }
    void SetMineTransition(TransitionObject* transition) { _mineTransition = transition; }
    void SetRequireActiveQuest(bool require) { _requireActiveQuest = require; }
    void SetInitialOpened(bool opened) { _isOpened = opened; }

    std::string SaveID() const;
    bool IsOpened() const { return _isOpened; }
    engine::Collider* UnlockTrigger() const { return _unlockTrigger.Get(); }
    TransitionObject* MineTransition() const { return _mineTransition.Get(); }

    void TryUnlock();
    bool IsUnlockQuestActive() const;
    // The first quest of the story's list that would count as the unlock quest; -1 for none.
    int UnlockQuestNumber() const;
    // Every listed key held, counting a key listed twice as two.
    bool HasAllKeys() const;
    // Takes the listed keys, or nothing at all when one is missing.
    bool RemoveRequiredKeys();
    void ShowMissingKeysThought();
    void SetOpenedState(bool opened);
    void SaveOpenedState();

    MineObjectStateData GetSaveData() const { return {SaveID(), _isOpened}; }
    void LoadState(const MineObjectStateData* entry) { SetOpenedState(entry && entry->IsCompleted); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool IsUnlockQuest(const Quest& quest) const;
    void OnPrepareToSave() { SaveOpenedState(); }
    void OnLoadSave(SaveData& data);

    std::string _saveID;
    std::vector<const Item*> _requiredKeys;
    std::string _missingKeysThoughtCode = DefaultMissingKeysThought;
    engine::Ref<TransitionObject> _mineTransition;
    std::vector<engine::Ref<engine::GameObject>> _closedStateObjects, _openedStateObjects;
    std::vector<engine::Ref<engine::Collider>> _blockingColliders;
    engine::Ref<engine::Collider> _unlockTrigger;
    bool _requireActiveQuest = true;
    bool _isOpened = false;
};

// The mine objects of one scene, saved and restored together into the scene's list of the slot's
// mine record: entrances, then fuses, then doors; at a load a door whose fuses are all gone opens
// even without an entry of its own.
class MineObjectsHandler : public engine::Behaviour {
public:
    void SetObjects(std::vector<MineEntranceUnlocker*> entrances, std::vector<MineFuse*> fuses,
                    std::vector<MineStorageDoor*> doors);

    void Save(MineObjectsSaveSystem& record) const;
    void Load(MineObjectsSaveSystem& record);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);

    std::vector<engine::Ref<MineEntranceUnlocker>> _entrances;
    std::vector<engine::Ref<MineFuse>> _fuses;
    std::vector<engine::Ref<MineStorageDoor>> _doors;
};

// The scene of the running game controller (the first location without one).

