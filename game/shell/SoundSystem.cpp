/*
 * Plays one-shot effects on the player's audio source, provided the sound option is on. The option
 * is read at play time, so a change applies from the next sound. A missing clip or source means
 * silence.
 */
#include "game/shell/SoundSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/shell/SaveData.h"
#include "game/shell/SaveSystem.h"
#include "game/shell/SettingsData.h"

void SoundSystem::TryToClick() {
    // A destroyed service can still be registered, so a non-null Instance is not enough.
    if (SoundSystem* system = Instance(); system && !system->IsDestroyed()) system->PlaySound(system->_click, 1.0f);
}

// The player's option as the save tree holds it; the default (on) before a tree exists.
bool SoundSystem::IsActive() const {
    SaveSystem* saves = SaveSystem::Instance();
    const SaveData* data = saves ? saves->Data() : nullptr;
    return !data || !data->Settings || data->Settings->Sound;
}

void SoundSystem::PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume) {
    if (!IsActive() || !clip) return;
    if (auto* source = _playerAudioSource.Get()) source->PlayOneShot(clip, volume);
}

void SoundSystem::SetPlayerAudioSource(engine::AudioSource* source) { _playerAudioSource = source; }
