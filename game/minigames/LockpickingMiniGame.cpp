/*
 * Runs a lock of several levels, where the knife and the current pin turn while the input is held
 * and the release is judged by angle. StartHook records the rest poses that later steps return to,
 * so it has to run before a level is solved or lost. Entering the game allows turning, and a
 * release leads to the next level, a fresh try or the level before. _currentLevel indexes the
 * knife points, zones and pins alike. Solving the last level finishes the game, while leaving
 * early puts everything back to the start.
 */
#include "game/minigames/LockpickingMiniGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/services/Settings.h"

namespace {

template <class T>
std::vector<engine::Ref<T>> Refs(const std::vector<T*>& list) {
    return std::vector<engine::Ref<T>>(list.begin(), list.end());
}

}  // namespace

void LockpickingMiniGame::SetLockParts(const LockParts& parts) {
    _knife = parts.knife;
    _lockedDoor = parts.lockedDoor;
    _knifePoints = Refs(parts.knifePoints);
    _holeZones = Refs(parts.holeZones);
    _holes = Refs(parts.holes);
    _audioSource = parts.audioSource;
    _startPicking = parts.startPicking;
    _wrongSound = parts.wrongSound;
    _correctSound = parts.correctSound;
    _finishSound = parts.finishSound;
    const std::size_t a = _knifePoints.size(), b = _holeZones.size(), c = _holes.size();
    if (a != b || b != c) {
        const engine::GameObject* go = gameObject();
        engine::Log::Warning("[LockpickingMiniGame] '" + (go ? go->name : std::string("?")) + "' has " +
                             std::to_string(a) + " knife points, " + std::to_string(b) + " zones and " +
                             std::to_string(c) + " pins; it has " + std::to_string(Levels()) + " levels");
    }
}

int LockpickingMiniGame::Levels() const {
    // With 4 points, 3 zones and 5 pins there are 3 levels. One empty list gives 0, and CheckLevel
    // then refuses entry.
    return static_cast<int>(std::min({_knifePoints.size(), _holeZones.size(), _holes.size()}));
}

float LockpickingMiniGame::ShortestDelta(float from, float to) { return engine::Mathf::DeltaAngle(from, to); }

// For a zone at 10, a pin at 355 is 15 degrees away and hits, while a pin at 340 is 30 away and
// misses.
bool LockpickingMiniGame::IsInsideZone(float zoneAngle, float pinAngle) {
    // The engine reads angles in 0..360, so a plain difference would put a pin at 355 degrees 345
    // degrees away from a zone at 10: the shortest turn is what the player sees.
    return std::fabs(ShortestDelta(pinAngle, zoneAngle)) <= ApprovedDeltaAngle;
}

// Gives null both for an index outside the list and for a reference that holds nothing, so callers
// need a single test.
engine::Transform* LockpickingMiniGame::At(const std::vector<engine::Ref<engine::Transform>>& list, int i) const {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}

bool LockpickingMiniGame::IsLevelValid() const { return _currentLevel >= 0 && _currentLevel < Levels(); }

bool LockpickingMiniGame::CheckLevel() const {
    if (IsLevelValid()) return true;
    const engine::GameObject* go = gameObject();
    engine::Log::Warning("[LockpickingMiniGame] Некорректный индекс уровня " + std::to_string(_currentLevel) + " для '" +
                         (go ? go->name : std::string("?")) + "'. Доступно уровней: " + std::to_string(Levels()) + ".");
    return false;
}

void LockpickingMiniGame::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
    engine::AudioSource* source = _audioSource.Get();
    // The sound setting is read at each call, so a change applies from the next clip on.
    if (source && clip && Settings::Current().Sound) source->PlayOneShot(clip);
}

void LockpickingMiniGame::StartHook() {
    _holesPositions.clear();
    // A missing pin still gets a zero entry, which keeps the positions in step with the pins'
    // indices.
    for (const auto& hole : _holes) _holesPositions.push_back(hole.Get() ? hole->localPosition() : engine::Vector3{});
    if (auto* door = _lockedDoor.Get()) _doorClosedAngle = door->localEulerAngles();
    if (auto* knife = _knife.Get()) _defaultKnifeAngle = knife->transform()->localEulerAngles();
}

bool LockpickingMiniGame::TryToEnterMiniGame() {
    // The level is checked first, so a lock without a playable level is refused before the base
    // class starts anything.
    if (!CheckLevel() || !MiniGame::TryToEnterMiniGame()) return false;
    if (auto* knife = _knife.Get()) {
        StartRoutine(KVQLibrary::Activate(knife, KnifeShowDelay));
        if (auto* point = At(_knifePoints, _currentLevel))
            StartRoutine(KVQLibrary::LinearMovementWithDelay(knife->transform(), point->position(), KnifeMoveTime,
                                                             AnimationTime));
    }
    if (auto* zone = At(_holeZones, _currentLevel)) StartRoutine(KVQLibrary::Activate(zone->gameObject(), ZoneShowDelay));
    if (MiniGameUI* ui = UI()) {
        ui->AddOnExitMiniGamePressed(this, ENGINE_METHOD(LockpickingMiniGame::OnExitPressed));
        // Remembers that the exit handler is attached, so that FinishMiniGame removes it only when
        // there is one.
        _exitRegistered = true;
        if (auto* lockUI = dynamic_cast<LockpickingMiniGameUI*>(ui)) lockUI->Init(this);
    }
    _isReadyToRotate = true;
    return true;
}

// The mouse is polled here while the overlay calls OnStartRotate and OnStopRotate. Both ways share
// _isRotateActive, so a hold may start through either one.
void LockpickingMiniGame::Update() {
    if (_isReadyToRotate) {
        if (engine::Input::GetMouseButtonDown(0)) _isRotateActive = true;
        if (engine::Input::GetMouseButtonUp(0) && _isRotateActive) StopAndJudge();
    }
    if (!_isRotateActive) return;
    if (!IsLevelValid()) {
        _isRotateActive = false;
        return;
    }
    // Negative, so the angle falls: a frame of 0.02 s turns both parts by -1.2 degrees.
    const float turn = -RotateSpeed * engine::Time::deltaTime();
    // Knife and pin get the same step, and either may be absent without stopping the other.
    for (engine::Transform* t : {_knife.Get() ? _knife->transform() : nullptr, At(_holes, _currentLevel)}) {
        if (!t) continue;
        engine::Vector3 e = t->localEulerAngles();
        e.z += turn;
        t->SetLocalEulerAngles(e);
    }
}

void LockpickingMiniGame::OnStartRotate() {
    if (!_isReadyToRotate || !IsLevelValid()) return;
    _isRotateActive = true;
    PlayClip(_startPicking);
}

void LockpickingMiniGame::OnStopRotate() {
    if (_isRotateActive) StopAndJudge();
}

void LockpickingMiniGame::StopAndJudge() {
    if (!_isReadyToRotate || !_isRotateActive || !IsLevelValid()) return;
    // Cleared before judging: if the mouse and the overlay both report one release, the second
    // finds no turn to stop and costs nothing.
    _isRotateActive = false;
    engine::Transform* zone = At(_holeZones, _currentLevel);
    engine::Transform* pin = At(_holes, _currentLevel);
    engine::Transform* knife = _knife.Get() ? _knife->transform() : nullptr;
    const float zoneAngle = zone ? zone->eulerAngles().z : 0.0f;
    const float pinAngle = pin ? pin->localEulerAngles().z : 0.0f;
    if (IsInsideZone(zoneAngle, pinAngle)) {
        SolveLevel();
        VibrateSystem::TryToTaptic(TapticTypes::Light);
        return;
    }
    // The pick turns down from its start, so an angle above the zone's is a release before it; an
    // unturned pick reads 0, which is the start too.
    float knifeAngle = knife ? knife->localEulerAngles().z : 0.0f;
    if (knifeAngle < 0.001f) knifeAngle += 360.0f;
    const float zoneLocal = zone ? zone->localEulerAngles().z : 0.0f;
    // With _continueOnLess set, an early release only resets the try. For a zone at 300, a missed
    // release at 330 keeps the level, but one at 270 has passed the zone and falls back. Without
    // the flag every miss falls back.
    if (_continueOnLess && knifeAngle > zoneLocal) {
        if (knife) StartRoutine(KVQLibrary::RotateLocalEuler(knife, _defaultKnifeAngle, AnimationTime));
        if (pin) StartRoutine(KVQLibrary::RotateLocalEuler(pin, engine::Vector3{}, AnimationTime));
    } else {
        FallBack();
    }
    VibrateSystem::TryToTaptic(TapticTypes::Medium);
}

void LockpickingMiniGame::SolveLevel() {
    const int level = _currentLevel;
    if (auto* zone = At(_holeZones, level)) zone->gameObject()->SetActive(false);
    // Worked out before the index moves on: with 3 levels, level 2 is the last because 2 + 1
    // reaches 3.
    const bool last = level + 1 >= Levels();
    // A solved pin slides to its rest place plus Offset, which marks it as done. The last pin is
    // left out because FinishMiniGame puts the pins back at rest.
    if (!last)
        if (auto* pin = At(_holes, level))
            StartRoutine(KVQLibrary::LocalLinearMovement(
                pin, _holesPositions[static_cast<std::size_t>(level)] + Offset, AnimationTime));
    // After the last level the index equals Levels(), which IsLevelValid rejects, so no further
    // turn can begin.
    ++_currentLevel;
    if (last) {
        FinishMiniGame();
        // Returns before the correct sound, as FinishMiniGame plays its own clip.
        return;
    }
    if (auto* zone = At(_holeZones, _currentLevel))
        StartRoutine(KVQLibrary::Activate(zone->gameObject(), AnimationTime));
    if (auto* knife = _knife.Get()) {
        if (auto* point = At(_knifePoints, _currentLevel))
            StartRoutine(KVQLibrary::LinearMovement(knife->transform(), point->position(), AnimationTime));
        StartRoutine(KVQLibrary::RotateLocalEuler(knife->transform(), _defaultKnifeAngle, AnimationTime));
    }
    PlayClip(_correctSound);
}

// Takes back one level. At level 0 there is none to lose, so just the pin and the knife turn back.
void LockpickingMiniGame::FallBack() {
    engine::Transform* knife = _knife.Get() ? _knife->transform() : nullptr;
    if (_currentLevel == 0) {
        if (auto* pin = At(_holes, 0)) StartRoutine(KVQLibrary::RotateLocalEuler(pin, engine::Vector3{}, AnimationTime));
    } else {
        if (auto* pin = At(_holes, _currentLevel)) pin->SetLocalEulerAngles({});
        // Only the zone of the level being played shows.
        if (auto* failed = At(_holeZones, _currentLevel)) failed->gameObject()->SetActive(false);
        // The failed level's pin and zone are handled above while the index still points at them.
        // From here on it means the level being replayed: failing level 2 slides pin 1 from its
        // solved place back to rest and shows zone 1 again.
        --_currentLevel;
        if (auto* pin = At(_holes, _currentLevel)) {
            pin->SetLocalEulerAngles({});
            StartRoutine(KVQLibrary::LocalLinearMovement(
                pin, _holesPositions[static_cast<std::size_t>(_currentLevel)], AnimationTime));
        }
        if (auto* zone = At(_holeZones, _currentLevel))
            StartRoutine(KVQLibrary::Activate(zone->gameObject(), AnimationTime));
        if (auto* point = At(_knifePoints, _currentLevel); point && knife)
            StartRoutine(KVQLibrary::LinearMovement(knife, point->position(), AnimationTime));
    }
    if (knife) StartRoutine(KVQLibrary::RotateLocalEuler(knife, _defaultKnifeAngle, AnimationTime));
    PlayClip(_wrongSound);
}

void LockpickingMiniGame::FinishMiniGame() {
    // Input is shut off first, so a release arriving during the finish is not judged.
    _isReadyToRotate = false;
    _isRotateActive = false;
    if (MiniGameUI* ui = UI(); ui && _exitRegistered)
        ui->RemoveOnExitMiniGamePressed(this, ENGINE_METHOD(LockpickingMiniGame::OnExitPressed));
    _exitRegistered = false;
    if (auto* knife = _knife.Get()) knife->SetActive(false);
    if (auto* door = _lockedDoor.Get()) StartRoutine(KVQLibrary::RotateLocalEuler(door, _doorOpenedAngle, DoorAnimationTime));
    for (std::size_t i = 0; i < _holes.size(); ++i) {
        engine::Transform* pin = _holes[i].Get();
        if (!pin) continue;
        pin->SetLocalEulerAngles({});
        // The size check covers a finish before StartHook has recorded the positions.
        if (i < _holesPositions.size()) pin->SetLocalPosition(_holesPositions[i]);
    }
    PlayClip(_finishSound);
    MiniGame::FinishMiniGame();
    // Sent last, when the door is already turning and the base class has finished its part.
    OnCompleteMiniGame.Invoke(QuestActionTypes::Lockpicking);
}

void LockpickingMiniGame::OnExitPressed() {
    SetInteractionColliderEnabled(true);
    if (MiniGameUI* ui = UI()) ui->RemoveOnExitMiniGamePressed(this, ENGINE_METHOD(LockpickingMiniGame::OnExitPressed));
    _exitRegistered = false;
    // Progress is cleared before the session closes, so the lock is already back at its first
    // level by then.
    ClearMiniGameProgress();
    CloseMiniGameSession();
}

void LockpickingMiniGame::ClearMiniGameProgress() {
    // Must come first. A delayed Activate or a pin movement still running would undo the resets
    // below, and a later call would also stop the pin rotations started in this method.
    StopAllRoutines();
    for (std::size_t i = 0; i < _holes.size(); ++i) {
        engine::Transform* pin = _holes[i].Get();
        if (!pin) continue;
        if (i < _holesPositions.size()) pin->SetLocalPosition(_holesPositions[i]);
        StartRoutine(KVQLibrary::RotateLocalEuler(pin, engine::Vector3{}, AnimationTime));
    }
    for (const auto& zone : _holeZones)
        if (zone.Get()) zone->gameObject()->SetActive(false);
    // Set at once, without a routine, to the angle StartHook recorded.
    if (auto* door = _lockedDoor.Get()) door->SetLocalEulerAngles(_doorClosedAngle);
    _isReadyToRotate = false;
    _isRotateActive = false;
    if (auto* knife = _knife.Get()) knife->SetActive(false);
    _currentLevel = 0;
}

void LockpickingMiniGame::LoadOpenState() {
    MiniGame::LoadOpenState();
    // A restored lock takes the open pose directly, without the turn that FinishMiniGame plays.
    if (auto* door = _lockedDoor.Get()) door->SetLocalEulerAngles(_doorOpenedAngle);
}

void LockpickingMiniGameUI::OnPress() {
    // A press before Init, or after the game object is gone, does nothing.
    if (auto* game = _miniGame.Get()) game->OnStartRotate();
}

void LockpickingMiniGameUI::OnRelease() {
    if (auto* game = _miniGame.Get()) game->OnStopRotate();
}

void LockpickingMiniGameUI::StartHook() {
    MiniGameUI::StartHook();
    FillTexts(HeaderKey, RulesKey);
}
