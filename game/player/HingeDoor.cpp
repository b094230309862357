/*
 * Checks each frame whether the door swings fast enough to creak and plays the next clip. The
 * clock and the clip index move on only when a creak is played, so a muted or resting door skips
 * no clip.
 */
#include "game/player/HingeDoor.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/services/Settings.h"

void HingeDoor::SetParts(engine::Rigidbody* rb, std::vector<std::shared_ptr<engine::AudioClip>> doorSounds,
                         engine::AudioSource* source) {
    _rb = rb;
    _doorSounds = std::move(doorSounds);
    _source = source;
}

void HingeDoor::Start() { _lastDoorSoundNumber = engine::Random::Range(0, static_cast<int>(_doorSounds.size())); }

void HingeDoor::Update() {
    if (!Settings::Current().Sound) return;
    engine::Rigidbody* rb = _rb.Get();
    engine::AudioSource* source = _source.Get();
    if (!rb || !source || _doorSounds.empty() || rb->IsSleeping()) return;
    // The absolute value lets the door creak in both directions of swing.
    if (std::fabs(rb->angularVelocity().y) <= ForceLimit) return;
    const float now = engine::Time::time();
    if (now - _lastSoundTime <= SoundDelay) return;
    _lastSoundTime = now;
    // The modulo keeps the index in range if SetParts changed the list after Start.
    const std::size_t index = static_cast<std::size_t>(_lastDoorSoundNumber) % _doorSounds.size();
    source->PlayOneShot(_doorSounds[index], SoundVolume);
    _lastDoorSoundNumber = static_cast<int>((index + 1) % _doorSounds.size());
}
