/*
 * Follows the quest and save events while the object is enabled, and on each quest event sets its
 * flag and collider by whether the current number is its own.
 */
#include "game/minigames/QuestSaveableObject.h"

#include "game/progression/QuestSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"

void QuestSaveableObject::OnNewQuest(const Quest*, int currentQuestNumber) {
    _isActive = currentQuestNumber == TargetQuestNumber;
    if (auto* collider = _collider.Get()) collider->SetEnabled(_isActive);
}

void QuestSaveableObject::OnLoadSave(SaveData&) { Initialize(); }

void QuestSaveableObject::OnEnable() { Bind(true); }

void QuestSaveableObject::OnDisable() { Bind(false); }

// One list serves both directions, so what is bound on enable is also unbound on disable; a new
// event belongs here, not in OnEnable.
void QuestSaveableObject::Bind(bool on) {
    BindEvent(on, QuestSystem::OnNewQuest, this, ENGINE_METHOD(QuestSaveableObject::OnNewQuest));
    BindEvent(on, QuestSystem::OnLoadQuestSystem, this, ENGINE_METHOD(QuestSaveableObject::OnNewQuest));
    BindEvent(on, QuestSystem::OnCompleteAllQuests, this, ENGINE_METHOD(QuestSaveableObject::OnCompleteAllQuests));
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(QuestSaveableObject::OnPrepareSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(QuestSaveableObject::OnLoadSave));
}
