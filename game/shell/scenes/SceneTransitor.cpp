#include "game/shell/scenes/SceneTransitor.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystem.h"

bool SceneTransitor::IsTransiting() const {
    return _waitingTarget.has_value() || (_sceneLoader && !_sceneLoader->isDone());
}

void SceneTransitor::Transite(SceneNames target) {
    if (!engine::IsEnumMember(target)) {
        engine::Log::Warning("[SceneTransitor] no scene " + std::to_string(static_cast<int>(target)));
        return;
    }
    // A second move asked for before the first reached the loading screen would record the target
    // as the place the player came from.
    if (IsTransiting()) {
        engine::Log::Warning("[SceneTransitor] a move is already under way; the move to " +
                             std::string(engine::EnumName(target)) + " is ignored");
        return;
    }
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot) {
        // The loading screen takes its target from the slot: without one there is nowhere to go.
        engine::Log::Warning("[SceneTransitor] no save slot; the move to " + std::string(engine::EnumName(target)) +
                             " is ignored");
        return;
    }
    // The save would be refused and the move never reach the file: the next save would then put
    // the position in the new scene into the old one's slot record.
    if (saves->IsRestoringLoadedSave() && !saves->HasFailedLoad()) {
        engine::Log::Info("[SceneTransitor] the move to " + std::string(engine::EnumName(target)) +
                          " waits until the loaded game has been applied");
        _waitingTarget = target;
        return;
    }
    Begin(target);
}

void SceneTransitor::Update() {
    if (!_waitingTarget) return;
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves || saves->HasFailedLoad() || !saves->SaveSlot()) {
        engine::Log::Warning("[SceneTransitor] the load failed; the move to " +
                             std::string(engine::EnumName(*_waitingTarget)) + " is cancelled");
        _waitingTarget.reset();
        return;
    }
    if (saves->IsRestoringLoadedSave()) return;
    const SceneNames target = *_waitingTarget;
    _waitingTarget.reset();
    Begin(target);
}

void SceneTransitor::Begin(SceneNames target) {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves->SaveSlot();
    OnTransitionStarted.Invoke(target);

    slot->Location->OnTransite(target);
    // Counted here, before the save, rather than on the loading screen: the target scene reads
    // the file again when it starts, so a count kept only in memory would be lost and the loading
    // screen's hints would never alternate.
    // The count comes from the file and may already be at the top of its range.
    int& counter = slot->Tutorial->LoadSceneCounter;
    if (counter < std::numeric_limits<int>::max()) ++counter;
    saves->Save(false);

    _sceneLoader = engine::SceneManager::LoadSceneAsync(TransitionSceneName);
    _sceneLoader->SetAllowSceneActivation(false);
    StartRoutine(KVQLibrary::DelayedCall([this] { ReleaseTransitionScene(); }, GlobalConstants::TransiteTime));

    OnStartTransite.Invoke(target);
}

void SceneTransitor::ReleaseTransitionScene() {
    // The per-scene services of the scene being left must not block those of the next one.
    SaveSystem::ClearInstances();
    if (_sceneLoader) _sceneLoader->SetAllowSceneActivation(true);
}
