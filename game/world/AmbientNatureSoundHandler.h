#pragma once
#include "engine/audio/AudioSource.h"
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/world/AmbientSoundConfig.h"

namespace engine {
class AudioSource;
}

// A scene's background sound: a looping bed (the wind) and, every third game minute, short
// nature sounds from a pool of four positional sources at random points round the player, each
// kind by its own config. It follows the sound switch and the pause menu, not the game's pause,
// and its spacing runs on game seconds so a time skip cannot fire a volley of sounds.
class AmbientNatureSoundHandler : public engine::Behaviour {
public:
    static constexpr int AmbientCheckIntervalMinutes = 3;
    static constexpr int SpatialEmitterPoolSize = 4;

    void SetBackgroundSource(engine::AudioSource* source);
    // Configs that can never play are left out, with a log line.
    void SetConfigs(std::vector<AmbientSoundConfig> configs);
    void SetSpatialEmitterPool(std::vector<engine::AudioSource*> pool);
    void SetDebugLogging(bool on) { _isAmbientPlaybackDebugLoggingEnabled = on; }

    const std::vector<AmbientSoundConfig>& Configs() const { return _ambientSoundConfigs; }
    engine::AudioSource* BackgroundSource() const { return _backgroundSource.Get(); }
    const std::vector<engine::Ref<engine::AudioSource>>& Pool() const { return _spatialEmitterPool; }
    bool IsSoundActive() const { return _isSoundActive; }
    // The clip index each config played last (-1 before its first).
    const std::vector<int>& LastSounds() const { return _configLastSounds; }

    void OnNewMinute(int minute);
    void OnEnterPause();
    void OnExitPause();
    void UpdateSoundSettings();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void InitializeRuntimeData();
    void ProcessConfigAmbientSounds();
    void TryPlayConfigAmbientSound(std::size_t index, float now);
    engine::AudioSource* GetFreeSpatialEmitter() const;
    int GetRandomSoundIndex(const AmbientSoundConfig& config, int last) const;
    engine::Vector3 GetConfigSoundPosition(const AmbientSoundConfig& config, engine::Vector3 player) const;
    void SetSpatialEmitterMute(bool mute);
    void RefreshBackgroundPlayback();
    void StopBackgroundPlayback();

    engine::Ref<engine::AudioSource> _backgroundSource;
    std::vector<AmbientSoundConfig> _ambientSoundConfigs;
    std::vector<engine::Ref<engine::AudioSource>> _spatialEmitterPool;
    bool _isAmbientPlaybackDebugLoggingEnabled = false;
    std::vector<float> _configSoundTimers;
    std::vector<int> _configLastSounds;
    bool _isSoundActive = false;
    bool _isPauseActive = false;
    bool _isBackgroundPlaybackPaused = false;
};
