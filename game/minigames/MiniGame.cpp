/*
 * Runs one mini-game's session, from the gate that decides whether it may start to the close-up
 * view and back to the world. TryToEnterMiniGame checks the finished flag, items and hour, then
 * opens the close-up and tells listeners. Closing undoes the camera, UI, cursor, pause and light
 * but leaves the interaction collider off, so EnableMiniGame must run before an unsolved game
 * reads Ready again. A loaded solved game takes LoadOpenState, which skips the session and its
 * events.
 */
#include "game/minigames/MiniGame.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/Item.h"
#include "game/minigames/MiniGameUI.h"
#include "game/player/PlayerManager.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"

namespace {

std::string ObjectName(const engine::Component& c) {
    const engine::GameObject* go = c.gameObject();
    return go ? go->name : std::string("?");
}

}  // namespace

// The camera is switched off here, so the close-up view stays out of use until OpenCloseUp enables
// it.
void MiniGame::SetParts(const Parts& parts) {
    _camera = parts.camera;
    _closeUpLightAnimator = parts.closeUpLightAnimator;
    _interactionCollider = parts.interactionCollider;
    _miniGameUITemplate = parts.miniGameUITemplate;
    if (auto* camera = _camera.Get()) camera->SetEnabled(false);
}

void MiniGame::SetItemsToCheck(bool use, MiniGameItemNeeds needs) {
    _useInventoryCheck = use;
    if (needs.Counts.size() < needs.Items.size()) {
        engine::Log::Warning("[MiniGame] '" + ObjectName(*this) + "' names " + std::to_string(needs.Items.size()) +
                             " items but " + std::to_string(needs.Counts.size()) + " counts; a missing count reads 1");
        // Keeps the two lists index-aligned: three items with the single count 2 become 2, 1, 1.
        // Surplus counts are left in place and never read.
        needs.Counts.resize(needs.Items.size(), 1);
    }
    _itemsToCheck = std::move(needs);
}

void MiniGame::SetTimeNeed(bool use, MiniGameTimeNeed need) {
    _useTimeCheck = use;
    auto outside = [](int h) { return h < 0 || h >= TimeSystem::HoursInDay; };
    if (outside(need.StartHour) || outside(need.EndHour))
        engine::Log::Warning("[MiniGame] '" + ObjectName(*this) + "' has hours " + std::to_string(need.StartHour) +
                             ".." + std::to_string(need.EndHour) + " outside 0..23; they are compared as given");
    _timeNeed = need;
}

// The order of tests matters: a solved game reports Solved whatever its collider says, and an open
// one has its collider off, so it would read Waiting if the collider were tested first. Without a
// collider the state is Waiting.
MiniGame::State MiniGame::CurrentState() const {
    if (_isFinished) return State::Solved;
    if (_isOpen) return State::Open;
    const engine::Collider* collider = _interactionCollider.Get();
    return collider && collider->enabled() ? State::Ready : State::Waiting;
}

MiniGameUI* MiniGame::UI() const {
    engine::GameObject* ui = _ui.Get();
    return ui ? ui->GetComponent<MiniGameUI>() : nullptr;
}

void MiniGame::SetInteractionColliderEnabled(bool on) {
    if (auto* collider = _interactionCollider.Get()) collider->SetEnabled(on);
}

void MiniGame::SetAppear(bool on) {
    if (auto* animator = _closeUpLightAnimator.Get()) animator->SetBool(AppearState, on);
}

bool MiniGame::TryToEnterMiniGame() {
    // Nothing has changed when this returns false, so a refused attempt can simply be repeated
    // later.
    if (_isFinished || !InventoryCheck() || !TimeCheck()) return false;
    OpenCloseUp();
    // Invoked after the close-up is up, so listeners already see the Open state and can reach the
    // UI.
    OnStartMiniGame.Invoke(_type);
    return true;
}

void MiniGame::OpenCloseUp() {
    GameController::EnableCursor();
    if (_pausesWorld) GameController::Pause();
    if (auto* camera = _camera.Get()) camera->SetEnabled(true);
    SetAppear(true);
    SetInteractionColliderEnabled(false);
    if (!_miniGameUITemplate.empty()) _ui = engine::Instantiate(_miniGameUITemplate);
    _isOpen = true;
}

bool MiniGame::InventoryCheck() {
    if (!_useInventoryCheck) return true;
    PlayerManager* player = PlayerManager::Instance();
    const InventoryManager* inventory = player ? player->Inventory() : nullptr;
    for (std::size_t i = 0; i < _itemsToCheck.Items.size(); ++i) {
        const int need = i < _itemsToCheck.Counts.size() ? _itemsToCheck.Counts[i] : 1;
        // With no player or inventory every item counts as held zero times, so any need above zero
        // refuses entry. The check only reads counts and takes nothing.
        const int held = inventory ? inventory->GetItemCount(_itemsToCheck.Items[i]) : 0;
        if (held < need) return false;
    }
    return true;
}

bool MiniGame::TimeCheck() {
    if (!_useTimeCheck) return true;
    const TimeSystem* time = TimeSystem::Instance();
    const int hour = time ? time->ActiveHour() : 0;
    // Both ends are inclusive: 8 to 17 admits hours 8 and 17 but not 18. Without a time system the
    // hour reads 0.
    return _timeNeed.StartHour <= hour && hour <= _timeNeed.EndHour;
}

// Ends the session whether or not the game was solved; OnFinishMiniGame fires either way, so
// listeners must check the state to tell which.
void MiniGame::CloseMiniGameSession() {
    if (auto* camera = _camera.Get()) camera->SetEnabled(false);
    if (engine::GameObject* ui = _ui.Get()) {
        // Deactivated at once so nothing of it takes this frame's input; destroyed at the frame's end.
        ui->SetActive(false);
        engine::Destroy(ui);
    }
    // Cleared by hand because destruction is deferred; UI() returns null from here on.
    _ui = nullptr;
    _isOpen = false;
    GameController::DisableCursor();
    if (_pausesWorld) GameController::Resume();
    SetAppear(false);
    _isActive = false;
    OnFinishMiniGame.Invoke(_type);
}

void MiniGame::FinishMiniGame() {
    // Set before closing, so listeners of OnFinishMiniGame already read Solved.
    _isFinished = true;
    CloseMiniGameSession();
}

void MiniGame::LoadOpenState() {
    _isFinished = true;
    if (auto* camera = _camera.Get()) camera->SetEnabled(false);
    SetInteractionColliderEnabled(false);
}

void MiniGame::EnableMiniGame() { SetInteractionColliderEnabled(true); }

void MiniGame::Start() { StartHook(); }

void MiniGame::OnEnable() { BindEvent(true, QuestSystem::OnNewQuest, this, ENGINE_METHOD(MiniGame::OnNewQuest)); }

// Must pass the same event, owner and method as OnEnable, so that the binding removed is the one
// that was added.
void MiniGame::OnDisable() { BindEvent(false, QuestSystem::OnNewQuest, this, ENGINE_METHOD(MiniGame::OnNewQuest)); }
