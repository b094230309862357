/*
 * Runs a gameplay scene's start, its choice of spawn point and its pausing. Start lets the save
 * system apply the loaded game and then takes the frame rate from the settings. While the
 * component is enabled, the PauseUI events lead through its handlers to the static Pause and
 * Resume, which pass the call to every IPausable found at that moment.
 */
#include "game/shell/scenes/GameController.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "game/shell/EventBinding.h"
#include "game/shell/IPausable.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/PauseUI.h"

namespace {

// IPausable carries no name, so this casts across to Component and reads the type of the actual
// object. An implementer that is not a component is logged as plain "IPausable".
std::string TypeName(IPausable* pausable) {
    if (auto* component = dynamic_cast<engine::Component*>(pausable))
        return engine::DemangleTypeName(typeid(*component).name());
    return "IPausable";
}

template <class Call>
void ForEachPausable(const char* operation, Call call) {
    // A fresh search every time: pausing is rare (menus, windows), and a cached list would miss
    // what was spawned since. Refs, because one implementer may destroy another on the way.
    std::vector<engine::Ref<IPausable>> targets;
    // The list is complete before the first call, so objects spawned by a call are not visited in
    // this round.
    for (IPausable* pausable : engine::FindObjectsOfType<IPausable>()) targets.emplace_back(pausable);
    for (auto& target : targets) {
        IPausable* pausable = target.Get();
        // The target was destroyed by an earlier call in this loop.
        if (!pausable) continue;
        try {
            call(*pausable);
        } catch (const std::exception& e) {
            engine::Log::Warning("[GameController] " + TypeName(pausable) + "." + operation + " failed: " + e.what());
        } catch (...) {
            engine::Log::Warning("[GameController] " + TypeName(pausable) + "." + operation + " failed");
        }
    }
}

}  // namespace

void GameController::Start() { StartGame(); }

void GameController::OnEnable() {
    BindEvents(true);
}

void GameController::OnDisable() {
    BindEvents(false);
}

void GameController::BindEvents(bool on) {
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(GameController::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(GameController::OnExitPause));
}

void GameController::OnApplicationQuit() { OnGameMinimized.Invoke(true); }

void GameController::OnEnterPause() { Pause(); }

void GameController::OnExitPause() { Resume(); }

void GameController::StartGame() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves) {
        engine::Log::Warning("[GameController] no SaveSystem; the scene starts without a loaded game");
        return;
    }
    saves->OnLoadScene();
    // Read after the load: a failed load has gone to the menu, and the tree may have been read anew.
    SaveData* data = saves->Data();
    if (!data || !data->Settings) return;
    const int fps = data->Settings->FPS;
    // A stored 0 or -30 is refused and the current rate stays; 30 would be applied.
    if (fps <= 0) {
        engine::Log::Warning("[GameController] frame rate setting " + std::to_string(fps) + " is not usable; kept " +
                             std::to_string(engine::Time::targetFrameRate()));
        return;
    }
    engine::Time::SetTargetFrameRate(fps);
}

engine::Transform* GameController::GetSpawnPoint(SceneNames scene) const {
    SaveSystem* saves = SaveSystem::Instance();
    // An unset or destroyed tutorial point fails this test, and the search goes on in the normal
    // list.
    if (saves && saves->IsActiveTutorial() && _tutorialSpawnPoint) return _tutorialSpawnPoint.Get();
    // The first match decides, even if its point is empty; a second entry for the same scene is
    // never reached.
    for (const auto& entry : _spawnPoints)
        if (entry.Scene == scene) return entry.Point.Get();
    return nullptr;
}

void GameController::Pause() {
    ForEachPausable("Pause", [](IPausable& pausable) { pausable.Pause(); });
}

void GameController::Resume() {
    ForEachPausable("Resume", [](IPausable& pausable) { pausable.Resume(); });
}
