#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"

class Quest;
class SaveData;

// Base of the story objects that wake when the story reaches their quest, take their final state
// once it is over and keep their state in the slot. The base only mirrors "the current quest is
// mine" onto its flag and collider; the objects' own records come in through the hooks.
//
// At a load the quest system may raise OnNewQuest twice for the same number (the restored quest,
// then its start) and before or after this object's OnLoadSave; the hooks must reach the same state
// in any of those orders.
class QuestSaveableObject : public engine::Behaviour {
public:
    int TargetQuest() const { return TargetQuestNumber; }
    bool IsActive() const { return _isActive; }
    void SetTargetQuestNumber(int number) { TargetQuestNumber = number; }
    void SetCollider(engine::Collider* collider) { _collider = collider; }

    // --- virtual operations, in slot order ---
    // Restores the object's scene state from its record.
    virtual void Initialize() {}
    // The current quest (also the one read at a load).
    virtual void OnNewQuest(const Quest* quest, int currentQuestNumber);
    virtual void OnCompleteAllQuests() {}
    // Stores the object's record into the slot before a write.
    virtual void OnPrepareSave() {}
    // Takes the record from the loaded tree; the base only restores.
    virtual void OnLoadSave(SaveData& data);
    void OnEnable() override;
    void OnDisable() override;

protected:
    int TargetQuestNumber = 0;
    engine::Ref<engine::Collider> _collider;
    bool _isActive = false;

private:
    void Bind(bool on);
};
