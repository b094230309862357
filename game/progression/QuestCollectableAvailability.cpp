/*
 * Shows or hides a collectable by comparing the story's current quest number with a target number.
 * Each refresh works the answer out again from the quest data instead of tracking changes, so
 * repeated refreshes do no harm. Start refreshes at once, while a loaded save goes through a
 * delayed routine. The reader at the end attaches the component to a prefab's object and fills in
 * its settings.
 */
#include "game/progression/QuestCollectableAvailability.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/Collectable.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"

// Only stores the settings; the collectable changes at the next refresh.
void QuestCollectableAvailability::SetTarget(int questNumber, bool hideBeforeTargetQuest, bool hideAfterTargetQuest) {
    _targetQuestNumber = questNumber;
    _hideBeforeTargetQuest = hideBeforeTargetQuest;
    _hideAfterTargetQuest = hideAfterTargetQuest;
}

void QuestCollectableAvailability::Awake() { _collectable = GetComponent<Collectable>(); }

void QuestCollectableAvailability::OnEnable() { Bind(true); }

// Stopping the routine keeps a pending refresh from acting after the component is disabled.
void QuestCollectableAvailability::OnDisable() {
    Bind(false);
    StopRoutine(_delayedRefresh);
}

void QuestCollectableAvailability::Start() { RefreshAvailability(); }

// One list serves both binding and unbinding, so an event added here is also released in
// OnDisable.
void QuestCollectableAvailability::Bind(bool on) {
    BindEvent(on, QuestSystem::OnNewQuest, this, ENGINE_METHOD(QuestCollectableAvailability::OnQuest));
    BindEvent(on, QuestSystem::OnLoadQuestSystem, this, ENGINE_METHOD(QuestCollectableAvailability::OnQuest));
    BindEvent(on, QuestSystem::OnCompleteQuest, this, ENGINE_METHOD(QuestCollectableAvailability::OnQuest));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(QuestCollectableAvailability::OnLoadSave));
}

// A second load during the wait restarts it, so two routines never overlap.
void QuestCollectableAvailability::OnLoadSave(SaveData&) {
    StopRoutine(_delayedRefresh);
    _delayedRefresh = StartRoutine(DelayedRefresh());
}

// Refreshes on the next frame and again LoadRefreshDelay seconds later, so quest or collectable
// state restored in between is still picked up.
engine::Routine QuestCollectableAvailability::DelayedRefresh() {
    co_await engine::NextFrame{};
    RefreshAvailability();
    co_await engine::WaitForSeconds{LoadRefreshDelay};
    RefreshAvailability();
}

void QuestCollectableAvailability::RefreshAvailability() {
    Collectable* collectable = _collectable.Get();
    if (!HasValidTargetQuest() || !collectable) return;
    // Tested before the quest number, so an item already collected stays hidden even while its
    // target quest is current.
    if (collectable->IsCollected()) {
        HideCollectable();
        return;
    }
    const QuestSystemPlayerData* data = QuestSystem::Data();
    if (!QuestSystem::Instance() || !data) {
        // With no quest number to compare, the story counts as not yet at the target; without the
        // flag the collectable is left as it is.
        if (_hideBeforeTargetQuest) HideCollectable();
        return;
    }
    const int current = data->CurrentQuestNumber;
    // With target 5 and both flags set, quest 4 hides, 5 shows and 6 hides. The target quest
    // itself never hides.
    const bool hidden = current < _targetQuestNumber   ? _hideBeforeTargetQuest
                        : current > _targetQuestNumber ? _hideAfterTargetQuest
                                                       : false;
    if (hidden)
        HideCollectable();
    else
        collectable->Activate();
}

void QuestCollectableAvailability::HideCollectable() {
    if (Collectable* collectable = _collectable.Get()) collectable->Deactivate();
}

namespace {

void ReadQuestAvailability(engine::GameObject* go, const engine::Json& value, engine::PrefabContext& ctx) {
    static const engine::Json empty = engine::Json::Object();
    // A value that is not an object is read as an empty one, giving the defaults below.
    engine::PrefabContext v(ctx.world(), ctx.name(), value.IsObject() ? value : empty, ctx.parent());
    auto* availability = go->GetComponent<QuestCollectableAvailability>();
    // An existing component is reused, so reading again overwrites its settings instead of adding
    // a second one.
    if (!availability) availability = go->AddComponent<QuestCollectableAvailability>();
    availability->SetTarget(v.Int("target", -1), v.Bool("hideBefore", true), v.Bool("hideAfter", true));
}

}  // namespace

void RegisterQuestCollectableAvailabilityReader() {
    engine::PrefabRegistry::AddValueReader("questAvailability", ReadQuestAvailability);
}
