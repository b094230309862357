/*
 * Turns quest, tutorial and save events into the making and removing of pointers. Each new list of
 * quest targets replaces all quest pointers, and a new tutorial target replaces the tutorial
 * pointer. Both ways go through CreatePointer, which gives null without a prefab name, a parent or
 * a cached player transform, and through DestroyPointer. The templates, types and parent therefore
 * have to be set before the first target arrives.
 */
#include "game/ui/PointerCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/player/PlayerManager.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/Pointer.h"

void PointerCanvas::SetTemplates(std::string tutorialPointerPrefab, std::string questPointerPrefab) {
    _tutorialPointerPrefab = std::move(tutorialPointerPrefab);
    _questPointerPrefab = std::move(questPointerPrefab);
}

void PointerCanvas::SetPointersParent(engine::Transform* parent) { _pointersParent = parent; }

void PointerCanvas::SetTypes(PointerTypes tutorial, PointerTypes defaultQuest) {
    _tutorialPointerType = tutorial;
    _defaultQuestPointerType = defaultQuest;
}

void PointerCanvas::SetTopClearance(engine::RectTransform* widget) { _topClearance = widget; }

Pointer* PointerCanvas::TutorialPointer() const { return _tutorialPointer.Get(); }

void PointerCanvas::OnEnable() { Bind(true); }
void PointerCanvas::OnDisable() { Bind(false); }

void PointerCanvas::Bind(bool on) {
    BindEvent(on, TutorialUI::OnSetPointer, this, ENGINE_METHOD(PointerCanvas::SetTutorialTarget));
    BindEvent(on, TutorialUI::OnClearPointer, this, ENGINE_METHOD(PointerCanvas::ClearTutorialTarget));
    BindEvent(on, QuestSystem::OnQuestMarkersInitialized, this, ENGINE_METHOD(PointerCanvas::InitializeQuestPointers));
    BindEvent(on, QuestSystem::OnQuestMarkersUpdated, this, ENGINE_METHOD(PointerCanvas::UpdateQuestPointers));
    BindEvent(on, QuestSystem::OnQuestMarkersCleared, this, ENGINE_METHOD(PointerCanvas::ClearQuestPointers));
    BindEvent(on, Pointer::OnLostTarget, this, ENGINE_METHOD(PointerCanvas::OnLostPointerTarget));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(PointerCanvas::OnLoadSave));
}

void PointerCanvas::SetTutorialTarget(engine::Transform* target) {
    // The old pointer goes before the checks, so a null target works as a clear.
    ClearTutorialTarget();
    if (!target || !CachePlayerTransform()) return;
    _tutorialPointer = CreatePointer(_tutorialPointerPrefab, _tutorialPointerType, target);
}

void PointerCanvas::ClearTutorialTarget() {
    if (Pointer* pointer = _tutorialPointer.Get()) DestroyPointer(pointer);
    _tutorialPointer = nullptr;
}

void PointerCanvas::ClearQuestPointers() {
    // A Ref whose pointer is already gone gives null, which DestroyPointer ignores.
    for (const engine::Ref<Pointer>& pointer : _questPointers) DestroyPointer(pointer.Get());
    _questPointers.clear();
}

void PointerCanvas::RebuildQuestPointers(const std::vector<engine::Transform*>& targets) {
    // Cleared ahead of the checks: an empty list or a missing player must not leave pointers to
    // old targets on the screen.
    ClearQuestPointers();
    if (targets.empty() || !CachePlayerTransform()) return;
    const PointerTypes type = GetQuestPointerType();
    for (engine::Transform* target : targets) {
        if (!target) continue;
        if (Pointer* pointer = CreatePointer(_questPointerPrefab, type, target)) _questPointers.emplace_back(pointer);
    }
}

void PointerCanvas::OnLostPointerTarget(Pointer* pointer) {
    if (!pointer) return;
    if (pointer == _tutorialPointer.Get()) {
        ClearTutorialTarget();
        return;
    }
    for (auto it = _questPointers.begin(); it != _questPointers.end(); ++it) {
        if (it->Get() != pointer) continue;
        _questPointers.erase(it);
        // This runs inside the pointer's own LateUpdate, which raised the event; as the destroy is
        // deferred, the object outlives that call. The return must follow, since the erase has
        // made the iterator invalid.
        DestroyPointer(pointer);
        return;
    }
}

void PointerCanvas::OnLoadSave(SaveData&) { CachePlayerTransform(); }

Pointer* PointerCanvas::CreatePointer(const std::string& prefab, PointerTypes type, engine::Transform* target) {
    engine::Transform* parent = _pointersParent.Get();
    engine::Transform* player = _playerTransform.Get();
    if (prefab.empty() || !parent || !target || !player) return nullptr;
    engine::GameObject* object = engine::Instantiate(prefab, parent);
    Pointer* pointer = object ? object->GetComponent<Pointer>() : nullptr;
    if (!pointer) {
        // An instance without a Pointer on its root would stay on the layer with no Ref here to
        // remove it by.
        if (object) object->world().Destroy(object);
        return nullptr;
    }
    pointer->SetTopClearance(_topClearance.Get());
    // The empty tip makes Initialize switch the tip text off.
    pointer->Initialize(type, target, player, 0.0f, 0.0f, {});
    return pointer;
}

void PointerCanvas::DestroyPointer(Pointer* pointer) {
    if (!pointer) return;
    // Without a target the pointer cannot raise OnLostTarget again before the destroy lands.
    pointer->ClearTarget();
    engine::GameObject* object = pointer->gameObject();
    // The destroy lands at the end of the frame, after this frame's drawing: switched off now, the
    // pointer leaves the screen in the frame its target went.
    object->SetActive(false);
    object->world().Destroy(object);
}

bool PointerCanvas::CachePlayerTransform() {
    // The cached transform is kept for as long as it exists; once it is gone, the next call asks
    // the player manager again. False means there is no player or it has no pointer point yet, and
    // the callers then make no pointers.
    if (_playerTransform.Get()) return true;
    PlayerManager* player = PlayerManager::Instance();
    if (!player) return false;
    _playerTransform = player->PointerPoint();
    return _playerTransform.Get() != nullptr;
}

PointerTypes PointerCanvas::GetQuestPointerType() const {
    // The type follows the quest that is current at the time of the rebuild; the default serves
    // when there is no quest system or no current quest.
    if (QuestSystem* quests = QuestSystem::Instance())
        if (const Quest* quest = quests->CurrentQuest()) return quest->PointerType;
    return _defaultQuestPointerType;
}
