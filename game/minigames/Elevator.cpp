/*
 * Moves a cage between a lower and an upper point, driven by buttons and stored in the save slot.
 * A panel's Interact hands the press to the elevator, which settles the direction, arms the danger
 * zone, wakes the rider check and releases the other panels. Each physics step then shifts
 * MovingValue, from 0 at the bottom to 1 at the top, and places the platform from it. The save
 * record holds position and motion and is the state the other methods consult, so nothing moves
 * until OnLoadSave has supplied it. Quest progress decides when the panels can be used.
 */
#include "game/minigames/Elevator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/text/Localization.h"
#include "game/inventory/TrashContainer.h"
#include "game/minigames/ElevatorData.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/PlayerManager.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"

namespace {

bool SoundOn() { return Settings::Current().Sound; }

// Accepts null, so panels can pass an effect that was never assigned.
void PlayFx(engine::ParticleSystem* fx, bool on) {
    if (!fx) return;
    if (on)
        fx->Play();
    else
        fx->Stop();
}

}  // namespace

// ----- elevator ----------------------------------------------------------------------------------

void Elevator::SetParts(const Parts& parts) {
    _controlPanels.clear();
    for (ElevatorControlPanel* panel : parts.controlPanels) _controlPanels.emplace_back(panel);
    _dangerZone = parts.dangerZone;
    _rigidbodyCheck = parts.rigidbodyCheck;
    _movingPlatform = parts.movingPlatform;
    _downPoint = parts.downPoint;
    _upPoint = parts.upPoint;
    _moveAudio = parts.moveAudio;
    _insertWinchSound = parts.insertWinchSound;
    _winchInMechanism = parts.winchInMechanism;
    _mechanismAnimator = parts.mechanismAnimator;
    _elevatorAnimator = parts.elevatorAnimator;
}

// Replaces the whole panel list and leaves the other parts as SetParts set them.
void Elevator::SetPanels(const std::vector<ElevatorControlPanel*>& panels) {
    _controlPanels.clear();
    for (ElevatorControlPanel* panel : panels) _controlPanels.emplace_back(panel);
}

// Before a save is loaded the cage counts as standing at the bottom.
float Elevator::CurrentValue() const { return _data ? _data->MovingValue : 0.0f; }
bool Elevator::IsMoving() const { return _data && _data->IsMoving; }
bool Elevator::MovingUp() const { return _data && _data->MovingUp; }

// Straight-line blend between the two points: with heights 0 and 8, a value of 0.25 gives height
// 2. If either point is missing it returns the platform's present position, so moving there leaves
// the cage where it is.
engine::Vector3 Elevator::PointAt(float value) const {
    const engine::Transform* down = _downPoint.Get();
    const engine::Transform* up = _upPoint.Get();
    if (!down || !up) return _movingPlatform.Get() ? _movingPlatform->transform()->position() : engine::Vector3{};
    const engine::Vector3 from = down->position();
    return from + (up->position() - from) * std::clamp(value, 0.0f, 1.0f);
}

void Elevator::OnLoadSave(SaveData& data) {
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!slot) return;
    if (!slot->Elevator) slot->Elevator = std::make_shared<ElevatorData>();
    // The record is shared with the slot, not copied, so every later change to _data is already in
    // the slot's data.
    _data = slot->Elevator;
    if (!_data->IsInitialized) {
        _data->MovingValue = 0.0f;
        _data->IsInitialized = true;
        _data->IsMoving = false;
        _data->MovingUp = false;
    }
    const float value = _data->MovingValue;
    if (!std::isfinite(value) || value < 0.0f || value > 1.0f) {
        // NaN needs its own case because clamp would hand it back unchanged. Otherwise the nearest
        // end is taken: 1.7 and positive infinity become 1, -0.3 becomes 0.
        _data->MovingValue = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
        ReportSaveRepair("Elevator", "MovingValue " + std::to_string(value) + " is outside 0..1, the cage stands at " +
                                         std::to_string(_data->MovingValue));
    }
    QuestSaveableObject::OnLoadSave(data);
    // Step waits for this flag, so the cage can't travel on a value that hasn't been checked.
    _isLoaded = true;
}

// Puts the record into whichever slot is current at saving time; without a loaded record the slot
// is left untouched.
void Elevator::OnPrepareSave() {
    SaveSystem* saves = SaveSystem::Instance();
    if (!saves || !saves->SaveSlot() || !_data) return;
    saves->SaveSlot()->Elevator = _data;
}

void Elevator::Initialize() {
    if (!_data) return;
    if (!_data->IsMoving) {
        // A standing cage has no stored direction that counts, so the nearer end supplies it, with
        // 0.5 counted as up. The lever needs this: a cage at 0 gets Down, and the first Reverse
        // press sends it up.
        _moveDirection = _data->MovingValue >= 0.5f ? ElevatorControlMovementType::Up : ElevatorControlMovementType::Down;
        if (engine::Rigidbody* platform = _movingPlatform.Get()) {
            // Put there outright: the load is no travel.
            platform->transform()->SetPosition(PointAt(_data->MovingValue));
        }
    } else {
        // A cage saved in mid-travel keeps its direction, and Step carries on from the stored
        // value.
        _moveDirection = _data->MovingUp ? ElevatorControlMovementType::Up : ElevatorControlMovementType::Down;
        if (engine::Rigidbody* platform = _movingPlatform.Get()) platform->transform()->SetPosition(PointAt(_data->MovingValue));
    }
}

void Elevator::OnNewQuest(const Quest* quest, int currentQuestNumber) {
    QuestSaveableObject::OnNewQuest(quest, currentQuestNumber);
    // From its quest on the cage stays usable for the rest of the story.
    if (currentQuestNumber >= TargetQuestNumber) {
        _isActive = true;
        if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    }
    // The winch stays visible from its quest on, while the sound below needs the exact quest
    // number, so later quests don't repeat it.
    if (engine::GameObject* winch = _winchInMechanism.Get()) winch->SetActive(currentQuestNumber >= _enableWinchQuestNumber);
    if (currentQuestNumber == _enableWinchQuestNumber && _insertWinchSound && SoundOn())
        if (engine::AudioSource* source = _moveAudio.Get()) source->PlayOneShot(_insertWinchSound);
    SetPanelsEnabled(_isActive);
}

// With the story over, the cage is usable and the winch in place whatever the quest numbers say;
// the insert sound isn't played.
void Elevator::OnCompleteAllQuests() {
    QuestSaveableObject::OnCompleteAllQuests();
    _isActive = true;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    if (engine::GameObject* winch = _winchInMechanism.Get()) winch->SetActive(true);
    SetPanelsEnabled(true);
}

void Elevator::SetPanelsEnabled(bool on) {
    for (const auto& ref : _controlPanels)
        if (ElevatorControlPanel* panel = ref.Get()) {
            if (on)
                panel->Enable();
            else
                panel->Disable();
        }
}

// The sign of the speed tells the animators which way the cage goes. When switching off, the speed
// parameter isn't written, so the value passed then has no effect.
void Elevator::SetAnimators(bool on, float speed) {
    for (engine::Animator* animator : {_mechanismAnimator.Get(), _elevatorAnimator.Get()}) {
        if (!animator) continue;
        animator->SetEnabled(on);
        if (on) animator->SetFloat(SpeedState, speed);
    }
}

void Elevator::PlayMoveSound() {
    if (engine::AudioSource* source = _moveAudio.Get(); source && SoundOn()) source->Play();
}

void Elevator::StopMoveSound() {
    if (engine::AudioSource* source = _moveAudio.Get()) source->Stop();
}

// Also works during travel, where it changes the direction from the current position. The new
// direction has to be settled first, since the animators, the saved flag and the danger zone all
// depend on it.
void Elevator::OnControlButtonPressed(ElevatorControlPanel* panel) {
    if (!_data || !panel) return;
    _data->IsMoving = true;
    ElevatorControlMovementType direction = panel->MovementType();
    // Reverse is turned into the opposite of the last direction, so _moveDirection never holds
    // Reverse: after a trip up the lever gives Down, and the next press gives Up.
    if (direction == ElevatorControlMovementType::Reverse)
        direction = _moveDirection == ElevatorControlMovementType::Up ? ElevatorControlMovementType::Down
                                                                       : ElevatorControlMovementType::Up;
    _moveDirection = direction;
    SetAnimators(true, direction == ElevatorControlMovementType::Down ? -1.0f : 1.0f);
    _data->MovingUp = direction == ElevatorControlMovementType::Up;
    if (ElevatorRigidbodiesCheck* riders = _rigidbodyCheck.Get()) riders->TryToEnableRigidbodies();
    if (ElevatorDangerZoneCheck* zone = _dangerZone.Get()) zone->UpdateState(direction);
    // The pressed panel is left out so that it stays down while the others pop up.
    DisablePanels(panel);
    PlayMoveSound();
}

// Ends a trip at exactly the given value. It uses _data unchecked, so the caller must have tested
// it, as Step does.
void Elevator::StopAt(float value) {
    _data->IsMoving = false;
    _data->MovingValue = value;
    DisablePanels(nullptr);
    SetAnimators(false, 0.0f);
    StopMoveSound();
}

// Stops in mid-shaft and keeps MovingValue, so the next press continues from here. _moveDirection
// stays too: after a stop on the way down, the lever sends the cage back up.
void Elevator::StopHere() {
    if (!_data) return;
    _data->IsMoving = false;
    SetAnimators(false, 0.0f);
    StopMoveSound();
    DisablePanels(nullptr);
}

void Elevator::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

void Elevator::Step(float dt) {
    if (!_isLoaded || !_data || !_data->IsMoving || _isPause) return;
    const float way = _moveDirection == ElevatorControlMovementType::Up ? 1.0f : -1.0f;
    // The speed is a share of the shaft per second, not a distance: at 0.1 and a step of 0.02
    // seconds the value changes by 0.002, so a full trip takes about 10 seconds whatever the
    // height.
    _data->MovingValue += way * dt * _movingSpeed;
    // An overshoot is cut to the end: 0.999 plus 0.002 gives 1.001 and stops at 1. The platform
    // move below still runs in that step, which brings the cage exactly onto its end point.
    if (_data->MovingValue < 0.0f)
        StopAt(0.0f);
    else if (_data->MovingValue > 1.0f)
        StopAt(1.0f);
    // A physics move: the cage travels through the step and carries what stands on it.
    if (engine::Rigidbody* platform = _movingPlatform.Get()) platform->MovePosition(PointAt(_data->MovingValue));
}

void Elevator::OnPlayerInDangerZone() {
    if (!_data || !_data->IsMoving) return;
    StopHere();
}

// Releases the panels except the one given; null releases them all, as at the end of a trip.
void Elevator::DisablePanels(ElevatorControlPanel* exceptionPanel) {
    for (const auto& ref : _controlPanels)
        if (ElevatorControlPanel* panel = ref.Get(); panel && panel != exceptionPanel) panel->Unpress();
}

// IsMoving stays set, so the trip is only held: Step returns early until Resume, which restarts
// the sound only for a cage that was under way.
void Elevator::Pause() {
    _isPause = true;
    StopMoveSound();
}

void Elevator::Resume() {
    _isPause = false;
    if (IsMoving()) PlayMoveSound();
}

// ----- panel -------------------------------------------------------------------------------------

void ElevatorControlPanel::SetParts(const Parts& parts) {
    _elevator = parts.elevator;
    _collider = parts.collider;
    _button = parts.button;
    _pressedPoint = parts.pressedPoint;
    _unpressedPoint = parts.unpressedPoint;
    _pressedFx = parts.pressedFx;
    _unpressedFx = parts.unpressedFx;
    _audiosource = parts.audioSource;
}

// The collider is the panel's only on/off state, so a pressed panel also reads as not enabled.
bool ElevatorControlPanel::IsEnabled() const {
    const engine::Collider* collider = _collider.Get();
    return collider && collider->enabled();
}

std::string ElevatorControlPanel::GetName() {
    switch (_movementType) {
        case ElevatorControlMovementType::Up: return engine::Localized("Elevator_CallUp");
        case ElevatorControlMovementType::Down: return engine::Localized("Elevator_CallDown");
        case ElevatorControlMovementType::Reverse: return engine::Localized("Elevator_Lever");
    }
    return {};
}

void ElevatorControlPanel::MoveButton(engine::Transform* to) {
    engine::Transform* button = _button.Get();
    if (!button || !to) return;
    // Ends a button movement still running; otherwise a quick press and release would leave two
    // routines pulling the button to different places.
    StopAllRoutines();
    StartRoutine(KVQLibrary::LocalLinearMovement(engine::Ref<engine::Transform>(button), to->localPosition(),
                                                 ButtonTravelSeconds));
}

// The elevator hears of it first and releases the other panels. This one then turns its collider
// off, so it can't be pressed again until Unpress or Enable turns it back on.
void ElevatorControlPanel::Interact() {
    if (Elevator* elevator = _elevator.Get()) elevator->OnControlButtonPressed(this);
    _isPressed = true;
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    MoveButton(_pressedPoint.Get());
    PlayFx(_pressedFx.Get(), true);
    PlayFx(_unpressedFx.Get(), false);
    if (engine::AudioSource* click = _audiosource.Get(); click && SoundOn()) click->Play();
}

void ElevatorControlPanel::Unpress() {
    _isPressed = false;
    MoveButton(_unpressedPoint.Get());
    PlayFx(_pressedFx.Get(), false);
    PlayFx(_unpressedFx.Get(), true);
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
}

// Changes only the collider and the effects; the button's place and _isPressed stay as they are.
void ElevatorControlPanel::Enable() {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(true);
    PlayFx(_unpressedFx.Get(), true);
    PlayFx(_pressedFx.Get(), false);
}

// Stops both effects, so an unusable panel shows neither the pressed nor the released state.
void ElevatorControlPanel::Disable() {
    if (engine::Collider* collider = _collider.Get()) collider->SetEnabled(false);
    PlayFx(_unpressedFx.Get(), false);
    PlayFx(_pressedFx.Get(), false);
}

// ----- danger zone -------------------------------------------------------------------------------

void ElevatorDangerZoneCheck::SetParts(Elevator* elevator, engine::Collider* trigger, float limitToEnable) {
    _elevator = elevator;
    _collider = trigger;
    _limitToEnable = limitToEnable;
}

bool ElevatorDangerZoneCheck::IsArmed() const {
    const engine::Collider* collider = _collider.Get();
    return collider && collider->enabled();
}

void ElevatorDangerZoneCheck::UpdateState(ElevatorControlMovementType direction) {
    engine::Collider* collider = _collider.Get();
    const Elevator* elevator = _elevator.Get();
    if (!collider || !elevator) return;
    collider->SetEnabled(direction == ElevatorControlMovementType::Down && elevator->CurrentValue() > _limitToEnable);
}

void ElevatorDangerZoneCheck::OnTriggerEnter(engine::Collider& other) {
    // The search goes up through the parents, so a collider on a child of the player counts as the
    // player, and other objects are ignored.
    if (!other.gameObject() || !other.gameObject()->GetComponentInParent<PlayerManager>()) return;
    if (Elevator* elevator = _elevator.Get()) elevator->OnPlayerInDangerZone();
}

// ----- riders ------------------------------------------------------------------------------------

void ElevatorRigidbodiesCheck::TryToEnableRigidbodies() {
    engine::Collider* trigger = _collider.Get();
    if (!trigger) return;
    trigger->SetEnabled(true);
    // Cancels the timer of an earlier press, which would otherwise close the trigger before the
    // new period is over.
    StopRoutine(_offAgain);
    _offAgain = StartRoutine(KVQLibrary::ActivateCollider(engine::Ref<engine::Collider>(trigger),
                                                          Elevator::RiderCheckSeconds, false));
}

// Trash and the player's character are each looked up through the parents and told that they are
// aboard; other objects get no call.
void ElevatorRigidbodiesCheck::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (!go) return;
    if (auto* trash = go->GetComponentInParent<TrashContainer>()) trash->OnEnterElevator();
    if (auto* character = go->GetComponentInParent<FirstPersonCharacter>()) character->OnEnterElevator();
}

// Only a character is told that it has left; trash gets no matching call.
void ElevatorRigidbodiesCheck::OnTriggerExit(engine::Collider& other) {
    engine::GameObject* go = other.gameObject();
    if (!go) return;
    if (auto* character = go->GetComponentInParent<FirstPersonCharacter>()) character->OnExitElevator();
}
