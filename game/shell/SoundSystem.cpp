#include "game/shell/SoundSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

void SoundSystem::TryToClick() {
    if (SoundSystem* system = Instance(); system && !system->IsDestroyed()) system->PlaySound(system->_click, 1.0f);
}

// The sound option joins here with the settings service.
bool SoundSystem::IsActive() const { return true; }

void SoundSystem::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!IsActive() || !clip) return;
    if (auto* source = _playerAudioSource.Get()) source->PlayOneShot(clip, volume);
}

void SoundSystem::SetPlayerAudioSource(engine::AudioSource* source) { _playerAudioSource = source; }
