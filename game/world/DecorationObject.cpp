/*
 * Runs short bursts of scenery activity from the game clock's events. OnNewHour compares the hour
 * with the list and calls OnActivate, which starts the turn and the effects and schedules
 * OnDeactivate. Initialize, one second after Start, puts the part at the current hour unless an
 * activation is already turning it. Once StopDecorationActivity has set `_isActivityStopped`, no
 * later hour or Resume brings anything back.
 */
#include "game/world/DecorationObject.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"

void DecorationObject::SetWhatToRotate(engine::Transform* part) { _whatToRotate = part; }
void DecorationObject::SetObjectToEnable(engine::GameObject* object) { _objectToEnable = object; }
void DecorationObject::SetAnimator(engine::Animator* animator) { _animator = animator; }
void DecorationObject::SetSource(engine::AudioSource* source) { _source = source; }

void DecorationObject::SetFx(std::vector<engine::ParticleSystem*> fx) {
    _fxToEnable.clear();
    for (engine::ParticleSystem* system : fx) _fxToEnable.emplace_back(system);
}

// The integer division groups four hours to a position: hours 0 to 3 give 0, hour 13 gives 3 * 60
// = 180 and hour 23 gives 300.
float DecorationObject::HourAngle(int hour) { return static_cast<float>(hour / 4) * 60.0f; }

int DecorationObject::CurrentHour() {
    const TimeSystem* clock = TimeSystem::Instance();
    return clock ? clock->ActiveHour() : 0;
}

void DecorationObject::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewHour, this, ENGINE_METHOD(DecorationObject::OnNewHour));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(DecorationObject::OnStartSkipping));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(DecorationObject::OnFinishSkipping));
}

void DecorationObject::OnEnable() { Bind(true); }
void DecorationObject::OnDisable() { Bind(false); }

void DecorationObject::Start() { Invoke("Initialize", 1.0f, [this] { Initialize(); }); }

void DecorationObject::Initialize() {
    if (_isActivityStopped) return;
    // Set even when there is no part or a turn is running: from here on an activation swings from
    // the angle the part has at that moment.
    _isInitialized = true;
    engine::Transform* part = _whatToRotate.Get();
    if (!part) return;
    // An hour that came in the first second (a game loaded a minute before it) already swings the
    // part to this hour's position: stopping that turn here would leave the swing unseen.
    if (_isActive) return;
    StopRoutine(_rotateCoroutine);
    const engine::Vector3 euler = part->localEulerAngles();
    part->SetLocalEulerAngles({euler.x, euler.y, HourAngle(CurrentHour())});
}

void DecorationObject::OnNewHour(int hour) {
    if (_isActivityStopped) return;
    for (int listed : _activateHours)
        if (listed == hour && !_isPauseActive && !_isTimeSkipActive) OnActivate();
}

void DecorationObject::OnStartSkipping() { _isTimeSkipActive = true; }
void DecorationObject::OnFinishSkipping() { _isTimeSkipActive = false; }

void DecorationObject::OnActivate() {
    if (_isActivityStopped || !TimeSystem::Instance()) return;
    _isActive = true;
    if (engine::Transform* part = _whatToRotate.Get()) {
        StopRoutine(_rotateCoroutine);
        engine::Vector3 euler = part->localEulerAngles();
        // Not yet set to the clock: the swing starts from where the part stood the hour before.
        if (!_isInitialized) {
            // Adding a day less one hour steps back an hour without going negative at hour 0. At
            // hour 8 the part is put at 60, the angle of hour 7, and then turns to 120.
            euler.z = HourAngle((CurrentHour() + TimeSystem::HoursInDay - 1) % TimeSystem::HoursInDay);
            part->SetLocalEulerAngles(euler);
        }
        _rotateCoroutine = StartRoutine(
            KVQLibrary::RotateLocalEuler(part, {euler.x, euler.y, HourAngle(CurrentHour())}, _activateTime));
    }
    for (const auto& fx : _fxToEnable)
        if (engine::ParticleSystem* system = fx.Get()) system->Play();
    if (engine::AudioSource* source = _source.Get(); source && ::Settings::Current().Sound) source->Play();
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(true);
    if (engine::GameObject* object = _objectToEnable.Get()) object->SetActive(true);
    // Drops the timer of an earlier activation, which would otherwise cut this one short.
    CancelInvoke("OnDeactivate");
    Invoke("OnDeactivate", _activateTime, [this] { OnDeactivate(); });
}

void DecorationObject::OnDeactivate() {
    // A pause or a skip puts the end off, one second at a time. The waiting flag tells Resume that
    // the active time has run out, so the sound is not started again for the remainder.
    if (_isPauseActive || _isTimeSkipActive) {
        _isWaitToDeactivate = true;
        // The retry keeps the name "OnDeactivate", so the CancelInvoke calls in OnActivate and
        // StopDecorationActivity reach it too.
        Invoke("OnDeactivate", 1.0f, [this] { OnDeactivate(); });
        return;
    }
    _isActive = false;
    _isWaitToDeactivate = false;
    for (const auto& fx : _fxToEnable)
        if (engine::ParticleSystem* system = fx.Get()) system->Stop();
    if (engine::AudioSource* source = _source.Get()) source->Stop();
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    if (engine::GameObject* object = _objectToEnable.Get()) object->SetActive(false);
}

void DecorationObject::Pause() {
    // Only the sound is silenced here; the particles, the animator and the extra object are left
    // as they are.
    if (engine::AudioSource* source = _source.Get()) source->Stop();
    _isPauseActive = true;
}

void DecorationObject::Resume() {
    if (_isActivityStopped) return;
    _isPauseActive = false;
    engine::AudioSource* source = _source.Get();
    if (_isActive && !_isWaitToDeactivate && source && ::Settings::Current().Sound) source->Play();
}

// Shuts everything down itself rather than through OnDeactivate, which would put the end off
// during a pause or a skip.
void DecorationObject::StopDecorationActivity() {
    _isActivityStopped = true;
    _isActive = false;
    _isWaitToDeactivate = false;
    CancelInvoke("OnDeactivate");
    StopRoutine(_rotateCoroutine);
    for (const auto& fx : _fxToEnable)
        if (engine::ParticleSystem* system = fx.Get()) system->Stop();
    if (engine::AudioSource* source = _source.Get()) source->Stop();
    if (engine::Animator* animator = _animator.Get()) animator->SetEnabled(false);
    if (engine::GameObject* object = _objectToEnable.Get()) object->SetActive(false);
}
