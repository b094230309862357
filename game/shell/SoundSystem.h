#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The player's own sound effects, played as one-shots on the player's audio source. For now it
// carries the button click; the game's other effects join it with the features that raise them.
class SoundSystem : public SingletonBehaviourDontDestroy<SoundSystem> {
public:
    // The click of every button, through the running service; nothing without one.
    static void TryToClick();

    bool IsActive() const;
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip, float volume);

    void SetPlayerAudioSource(engine::AudioSource* source);
    void SetClickClip(std::shared_ptr<engine::AudioClip> clip) { _click = std::move(clip); }

private:
    engine::Ref<engine::AudioSource> _playerAudioSource;
    std::shared_ptr<engine::AudioClip> _click;
};
