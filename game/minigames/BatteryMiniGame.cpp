/*
 * Runs the battery puzzle by finger: a press casts a ray to find a battery, the drag moves it in
 * front of the input camera, and the release seats it in its slot or sends it back to the panel. A
 * press passes from the game to Battery::OnPressed and back to OnBatteryPressed, which may refuse
 * it. _draggedNumber ties press, drop and the delayed PlaceEffect together, and _targetCount falls
 * with each seated battery until zero finishes the game. The overlay's exit button leaves at
 * pickup and returns shortly after a drop.
 */
#include "game/minigames/BatteryMiniGame.h"

#include <algorithm>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Screen.h"
#include "game/player/Vision.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/services/Settings.h"

namespace {

constexpr int MiniGameLayer = 12;

std::string NameOf(const engine::Component& c) {
    const engine::GameObject* go = c.gameObject();
    return go ? go->name : std::string("?");
}

}  // namespace

// --- Battery ---------------------------------------------------------------------------------

void Battery::SetParts(BatteryMiniGame* game, engine::Collider* dragCollider, engine::ParticleSystem* fxOnPlacing,
                       int num) {
    _miniGame = game;
    _dragCollider = dragCollider;
    _fxOnPlacing = fxOnPlacing;
    _batteryNum = num;
}

void Battery::Start() {
    // Return also calls this, possibly before the engine does, so the guard keeps a second call
    // from recording a dragged or seated place as the home.
    if (_started) return;
    _started = true;
    _defaultParent = transform()->parent();
    _defaultPos = transform()->localPosition();
}

void Battery::OnPressed() {
    BatteryMiniGame* game = _miniGame.Get();
    // The collider goes off only once the game has accepted the drag; a refused press leaves it
    // on, so the battery can be tried again.
    if (!game || !game->OnBatteryPressed(_batteryNum)) return;
    if (auto* collider = _dragCollider.Get()) collider->SetEnabled(false);
}

void Battery::Return(bool shouldEnableCollider) {
    // The home parent and position must be recorded before the battery is sent there.
    Start();
    // Stops a slide or turn still running on this battery, which would compete with the way back.
    StopAllRoutines();
    // _defaultPos is local to the home parent, so the parent has to be restored before the move.
    transform()->SetParent(_defaultParent.Get(), true);
    // An inactive battery gets no routine and is put in its place at once.
    if (gameObject()->activeInHierarchy())
        StartRoutine(KVQLibrary::LocalSmoothMovement(transform(), _defaultPos, AnimationTime));
    else
        transform()->SetLocalPosition(_defaultPos);
    if (shouldEnableCollider) Enable();
    else if (auto* collider = _dragCollider.Get())
        collider->SetEnabled(false);
}

void Battery::Enable() {
    if (auto* collider = _dragCollider.Get()) collider->SetEnabled(true);
}

void Battery::Place() {
    if (auto* fx = _fxOnPlacing.Get()) fx->Play();
}

// --- BatteryMiniGame -------------------------------------------------------------------------

void BatteryMiniGame::SetBoxParts(const BoxParts& parts) {
    _batteriesPanel = parts.batteriesPanel;
    _batteries.Batteries.assign(parts.batteries.begin(), parts.batteries.end());
    _batteries.TargetPoints.assign(parts.targetPoints.begin(), parts.targetPoints.end());
    _cameraToInput = parts.cameraToInput;
    _distanceToApply = parts.distanceToApply;
    _offLight = parts.offLight;
    _onLight = parts.onLight;
    _tutorialFinger = parts.tutorialFinger;
    _finishFx = parts.finishFx;
    _placeBatterySound = parts.placeBatterySound;
    _audioSource = parts.audioSource;
    if (_batteries.TargetPoints.size() < _batteries.Batteries.size())
        engine::Log::Warning("[BatteryMiniGame] '" + NameOf(*this) + "' has " +
                             std::to_string(_batteries.Batteries.size()) + " batteries but " +
                             std::to_string(_batteries.TargetPoints.size()) +
                             " slots; those without a slot are left out");
    // Number and place must agree because lookups use the number as the index: a battery at place
    // 1 numbered 2 makes BatteryAt(1) return null.
    for (std::size_t i = 0; i < _batteries.Batteries.size(); ++i) {
        const Battery* battery = _batteries.Batteries[i].Get();
        if (battery && battery->Number() != static_cast<int>(i)) {
            engine::Log::Warning("[BatteryMiniGame] '" + NameOf(*this) + "': battery " + std::to_string(i) +
                                 " is numbered " + std::to_string(battery->Number()) + "; it is left out");
        }
    }
    _targetCount = PlaceableCount();
}

int BatteryMiniGame::PlaceableCount() const {
    int count = 0;
    for (std::size_t i = 0; i < _batteries.Batteries.size(); ++i) {
        const Battery* battery = _batteries.Batteries[i].Get();
        // With four batteries numbered 0 to 3 and three target points, the last fails the size
        // test and the count is 3.
        if (battery && battery->Number() == static_cast<int>(i) && i < _batteries.TargetPoints.size()) ++count;
    }
    return count;
}

Battery* BatteryMiniGame::BatteryAt(int num) const {
    if (num < 0 || num >= static_cast<int>(_batteries.Batteries.size())) return nullptr;
    Battery* battery = _batteries.Batteries[static_cast<std::size_t>(num)].Get();
    return battery && battery->Number() == num ? battery : nullptr;
}

engine::Transform* BatteryMiniGame::SlotOf(int num) const {
    // BatteryAt has already turned away negative numbers, so just the upper bound of the slot list
    // is left to test.
    if (!BatteryAt(num) || num >= static_cast<int>(_batteries.TargetPoints.size())) return nullptr;
    return _batteries.TargetPoints[static_cast<std::size_t>(num)].Get();
}

bool BatteryMiniGame::IsCloseEnough(float distanceToApply, engine::Vector3 battery, engine::Vector3 slot) {
    const engine::Vector3 d = battery - slot;
    // Comparing squares avoids a root, so the threshold is a squared length: 0.04 accepts drops
    // nearer than about 0.2 units, and an offset of (0.1, 0.1, 0) gives 0.02 and seats. At the
    // default of 0 no drop seats.
    return distanceToApply > d.x * d.x + d.y * d.y + d.z * d.z;
}

BatteryMiniGameUI* BatteryMiniGame::BatteryUI() const { return _batteryUI.Get(); }

void BatteryMiniGame::StartHook() {
    if (auto* panel = _batteriesPanel.Get()) {
        // The designed position is kept as the panel's home before it is moved out by Offset;
        // entry slides it home and ClearMiniGameProgress slides it out again.
        _panelDefaultPos = panel->localPosition();
        panel->SetLocalPosition(_panelDefaultPos + Offset);
    }
    _targetCount = PlaceableCount();
}

bool BatteryMiniGame::TryToEnterMiniGame() {
    // The flag reads the other way round from its name: false while the delay runs, true once
    // StartDelay has passed and batteries may be picked up.
    _isStartDelay = false;
    if (!MiniGame::TryToEnterMiniGame()) return false;
    // An overlay of another type gives null here, and the exit button calls are then skipped.
    _batteryUI = dynamic_cast<BatteryMiniGameUI*>(UI());
    if (MiniGameUI* ui = UI()) {
        ui->AddOnExitMiniGamePressed(this, ENGINE_METHOD(BatteryMiniGame::OnExitPressed));
        _exitRegistered = true;
    }
    if (auto* panel = _batteriesPanel.Get()) panel->gameObject()->SetActive(true);
    if (auto* finger = _tutorialFinger.Get()) finger->SetActive(true);
    for (const auto& battery : _batteries.Batteries)
        if (battery.Get()) battery->Return(true);
    if (auto* panel = _batteriesPanel.Get())
        StartRoutine(KVQLibrary::LocalSmoothMovement(panel, _panelDefaultPos, AnimationTime));
    if (auto* finger = _tutorialFinger.Get()) StartRoutine(KVQLibrary::Deactivate(finger, FingerHideDelay));
    StartRoutine(KVQLibrary::DelayedCall([this] { _isStartDelay = true; }, StartDelay));
    return true;
}

bool BatteryMiniGame::OnBatteryPressed(int num) {
    // Refuses a press during the entry delay, while another battery is carried, or for a number
    // without a slot; false tells Battery::OnPressed to leave its collider on.
    if (!_isStartDelay || _isDragged || !SlotOf(num)) return false;
    _isDragged = true;
    if (auto* ui = BatteryUI()) ui->DisableExitButton();
    _draggedNumber = num;
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    return true;
}

void BatteryMiniGame::Update() {
    if (!UIObject()) return;
    const engine::Vector2 finger = engine::Input::mousePosition();
    // A press accepted here sets _isDragged through OnBatteryPressed, so the battery already
    // follows the finger in this same frame.
    if (!_isDragged && engine::Input::GetMouseButtonDown(0)) TryPickUp(finger);
    if (!_isStartDelay || !_isDragged) return;
    Drag(finger);
    if (engine::Input::GetMouseButtonUp(0)) {
        // Ends the drag but leaves _draggedNumber as it is, since JudgeDrop and later PlaceEffect
        // look the battery up by it.
        _isDragged = false;
        JudgeDrop();
    }
}

void BatteryMiniGame::TryPickUp(engine::Vector2 screenPoint) {
    engine::Camera* camera = _cameraToInput.Get();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    engine::RaycastHit hit;
    // The mask 1 << 12 has just the bit of layer 12, so colliders on other layers do not block the
    // ray; trigger colliders count as hits, and the reach is 10 units.
    if (!engine::Physics::Raycast(ray.origin, ray.direction, hit, 10.0f, engine::LayerMask(1 << MiniGameLayer),
                                  engine::QueryTriggerInteraction::Collide))
        return;
    // The test for a null hit.collider matters: a battery without a drag collider would otherwise
    // match an empty hit.
    for (const auto& battery : _batteries.Batteries)
        if (battery.Get() && hit.collider && hit.collider == battery->DragCollider()) {
            battery->OnPressed();
            return;
        }
}

void BatteryMiniGame::Drag(engine::Vector2 screenPoint) {
    engine::Camera* camera = _cameraToInput.Get();
    Battery* battery = BatteryAt(_draggedNumber);
    if (!camera || !battery) return;
    const float width = static_cast<float>(engine::Screen::width());
    // On a screen 1080 wide the range is 270 to 810, so a finger at 100 holds the battery at 270.
    // The height is not limited.
    const float x = engine::Mathf::Clamp(screenPoint.x, width * OffsetX, width * (1.0f - OffsetX));
    battery->transform()->SetPosition(camera->ScreenToWorldPoint({x, screenPoint.y, DragDepth}));
}

void BatteryMiniGame::JudgeDrop() {
    Battery* battery = BatteryAt(_draggedNumber);
    engine::Transform* slot = SlotOf(_draggedNumber);
    if (!battery || !slot) return;
    // Measured between world positions, before the battery is moved under the slot.
    if (IsCloseEnough(_distanceToApply, battery->transform()->position(), slot->position())) {
        // With the slot as parent, the local zero position and rotation used below are the seated
        // pose. The collider stays off from the press, so a seated battery cannot be picked up
        // again.
        battery->transform()->SetParent(slot, true);
        if (battery->gameObject()->activeInHierarchy()) {
            battery->StartRoutine(KVQLibrary::LocalSmoothMovement(battery->transform(), engine::Vector3{}, AnimationTime));
            battery->StartRoutine(KVQLibrary::RotateLocalEuler(battery->transform(), engine::Vector3{}, AnimationTime));
        }
        // Waits as long as the slide, 0.3 seconds, so sound and effect come when the battery
        // arrives. The name lets ClearMiniGameProgress cancel the call.
        Invoke(PlaceEffectName, AnimationTime, [this] { PlaceEffect(); });
        return;
    }
    // Turns the collider back on, so the same battery can be dragged again.
    battery->Return(true);
    // A drop that leaves batteries to place gives the way out back.
    if (auto* ui = BatteryUI()) ui->EnableExitButtonDelayed(ExitButtonReturnDelay);
}

void BatteryMiniGame::PlaceEffect() {
    if (Battery* battery = BatteryAt(_draggedNumber)) {
        battery->Place();
        if (battery->gameObject()->activeInHierarchy())
            battery->StartRoutine(KVQLibrary::PopScale(battery->transform(), Battery::AnimationTime, false));
    }
    if (_audioSource.Get() && _placeBatterySound && Settings::Current().Sound)
        _audioSource->PlayOneShot(_placeBatterySound);
    VibrateSystem::TryToTaptic(TapticTypes::Light);
    // From a count of 3, the first two placements leave 2 and 1 and bring the exit button back;
    // the third reaches 0 and goes on to the lights and FinishMiniGame.
    --_targetCount;
    if (_targetCount > 0) {
        if (auto* ui = BatteryUI()) ui->EnableExitButtonDelayed(ExitButtonReturnDelay);
        return;
    }
    if (auto* off = _offLight.Get()) off->SetActive(false);
    if (auto* on = _onLight.Get()) on->SetActive(true);
    if (auto* fx = _finishFx.Get()) fx->Play();
    // Taken before FinishMiniGame, which clears _batteryUI.
    BatteryMiniGameUI* ui = BatteryUI();
    FinishMiniGame();
    // The overlay is closed by now; the request only matters to one that is still shown.
    if (ui && ui->gameObject()->activeInHierarchy()) ui->EnableExitButtonDelayed(ExitButtonReturnDelay);
}

void BatteryMiniGame::PlayRunningSound() {
    engine::AudioSource* source = _audioSource.Get();
    if (!source || !Settings::Current().Sound) return;
    source->SetLoop(true);
    source->Play();
}

void BatteryMiniGame::FinishMiniGame() {
    // The flag limits the removal to a handler that entry really added.
    if (MiniGameUI* ui = UI(); ui && _exitRegistered)
        ui->RemoveOnExitMiniGamePressed(this, ENGINE_METHOD(BatteryMiniGame::OnExitPressed));
    _exitRegistered = false;
    MiniGame::FinishMiniGame();
    _batteryUI = nullptr;
    PlayRunningSound();
    // Raised last, after the base class has finished and the overlay reference is cleared.
    OnCompleteMiniGame.Invoke(QuestActionTypes::InsertItems);
}

void BatteryMiniGame::OnExitPressed() {
    // Colliders go off at once, so no battery can be grabbed while the box closes; the next entry
    // turns them on again.
    for (const auto& battery : _batteries.Batteries)
        if (battery.Get()) battery->Return(false);
    SetInteractionColliderEnabled(true);
    if (MiniGameUI* ui = UI()) ui->RemoveOnExitMiniGamePressed(this, ENGINE_METHOD(BatteryMiniGame::OnExitPressed));
    _exitRegistered = false;
    ClearMiniGameProgress();
    CloseMiniGameSession();
    _batteryUI = nullptr;
}

void BatteryMiniGame::ClearMiniGameProgress() {
    _isDragged = false;
    // A battery dropped just before the exit may still have its effect waiting; left to run, it
    // would lower the count restored below although the battery is back on the panel.
    CancelInvoke(PlaceEffectName);
    if (auto* panel = _batteriesPanel.Get()) {
        StartRoutine(KVQLibrary::LocalSmoothMovement(panel, _panelDefaultPos + Offset, AnimationTime));
        // The 0.6 second delay outlasts the 0.3 second slide, so the panel is hidden after it has
        // moved out.
        StartRoutine(KVQLibrary::Deactivate(panel->gameObject(), PanelHideDelay));
    }
    for (const auto& battery : _batteries.Batteries)
        if (battery.Get()) battery->Return(false);
    // Leaving gives up the batteries already seated, so the next attempt starts from the full
    // count.
    _targetCount = PlaceableCount();
}

void BatteryMiniGame::LoadOpenState() {
    MiniGame::LoadOpenState();
    if (auto* off = _offLight.Get()) off->SetActive(false);
    if (auto* on = _onLight.Get()) on->SetActive(true);
    // Sets the solved pose directly, the same one JudgeDrop slides to, without effects or raising
    // OnCompleteMiniGame here. Batteries without a slot stay where they are.
    for (std::size_t i = 0; i < _batteries.Batteries.size(); ++i) {
        Battery* battery = BatteryAt(static_cast<int>(i));
        engine::Transform* slot = SlotOf(static_cast<int>(i));
        if (!battery || !slot) continue;
        battery->transform()->SetParent(slot, false);
        battery->transform()->SetLocalPosition({});
        battery->transform()->SetLocalEulerAngles({});
    }
    PlayRunningSound();
}

// --- BatteryMiniGameUI -----------------------------------------------------------------------

void BatteryMiniGameUI::StartHook() {
    MiniGameUI::StartHook();
    FillTexts(HeaderKey, RulesKey);
    if (auto* button = _exitButton.Get()) _defaultExitButtonPos = button->localPosition();
}

void BatteryMiniGameUI::DisableExitButton() {
    // The overlay's layout places the button after the start hook ran: its first resting place is
    // where it is before it ever slides.
    if (!_hasSlid) {
        if (auto* button = _exitButton.Get()) _defaultExitButtonPos = button->localPosition();
        // From now on the stored place is final: a later read could catch the button part way
        // through a slide and take that for its home.
        _hasSlid = true;
    }
    // Both directions share one routine handle, so a new slide replaces the one still running.
    StopRoutine(_exitButtonRoutine);
    if (auto* button = _exitButton.Get())
        _exitButtonRoutine = StartRoutine(
            KVQLibrary::LocalSmoothMovement(button, _defaultExitButtonPos + engine::Vector3{HiddenShift, 0, 0}, SlideTime));
    _lastDisableTime = engine::Time::time();
}

void BatteryMiniGameUI::EnableExitButtonDelayed(float delay) {
    _lastDelay = delay;
    Invoke(EnableExitButtonName, delay, [this] { EnableExitButton(); });
}

void BatteryMiniGameUI::EnableExitButton() {
    // Drops a request overtaken by a newer pickup. Pickup at 10.0 and drop at 12.0 fire this at
    // 12.3: 0.3 is less than 2.3 and the button returns. If another pickup came at 12.1, just 0.2
    // has passed and it stays hidden until that drop asks again.
    if (!(_lastDelay < engine::Time::time() - _lastDisableTime)) return;
    StopRoutine(_exitButtonRoutine);
    if (auto* button = _exitButton.Get())
        _exitButtonRoutine = StartRoutine(KVQLibrary::LocalSmoothMovement(button, _defaultExitButtonPos, SlideTime));
}
