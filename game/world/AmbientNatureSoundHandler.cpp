/*
 * Game-minute events drive the positional sounds, while pause, settings and enable events drive
 * the looping background source. Each check walks the configs, filters by delay and hour, rolls
 * the chance, and then places and starts a clip on an idle emitter. Two vectors, for last play
 * time and last clip, run parallel to the config list and must be resized with it. The sound and
 * pause flags are shared by both halves: the pool is muted by them, whereas the background source
 * is stopped or paused.
 */
#include "game/world/AmbientNatureSoundHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/shell/windows/UIHandler.h"
#include "game/ui/PauseUI.h"

namespace {
std::string Fixed1(float v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", v);
    return buffer;
}
}  // namespace

bool AmbientSoundConfig::IsHourAllowed(int hour) const {
    // A window of 6 to 18 needs both bounds to hold. With 22 to 5, hour 23 passes the first test
    // below and hour 3 the second, while 12 fails both.
    if (EndHour >= StartHour) return hour >= StartHour && hour <= EndHour;
    return hour >= StartHour || hour <= EndHour;
}

bool AmbientSoundConfig::Validate(const std::string& owner) {
    const std::string who = "[AmbientNatureSoundHandler] " + owner + ": config " + Name;
    std::erase(Sounds, nullptr);
    if (Sounds.empty()) {
        engine::Log::Warning(who + " has no clip, skipped");
        return false;
    }
    // Written as a negated comparison so that NaN, which fails every ordering test, is also
    // replaced by 0; the delay below works the same way.
    if (!(SoundChance >= 0.0f)) {
        engine::Log::Warning(who + ": SoundChance " + std::to_string(SoundChance) + " is negative, held at 0");
        SoundChance = 0.0f;
    }
    if (!(MinDelaySeconds >= 0.0f)) {
        engine::Log::Warning(who + ": MinDelaySeconds " + std::to_string(MinDelaySeconds) + " is negative, held at 0");
        MinDelaySeconds = 0.0f;
    }
    for (int* hour : {&StartHour, &EndHour}) {
        if (*hour >= 0 && *hour <= 24) continue;
        const int held = std::clamp(*hour, 0, 24);
        engine::Log::Warning(who + ": hour " + std::to_string(*hour) + " is outside 0..24, held at " + std::to_string(held));
        *hour = held;
    }
    return true;
}

// Playback does not start here but at the next refresh, from enabling, a settings change or the
// end of a pause. Null is accepted and leaves no background source.
void AmbientNatureSoundHandler::SetBackgroundSource(engine::AudioSource* source) {
    _backgroundSource = source;
    if (source) source->SetLoop(true);
}

// Validation may correct a config, so it runs before the move. Dropped configs shift later
// indices, hence the reset of the per-config state afterwards.
void AmbientNatureSoundHandler::SetConfigs(std::vector<AmbientSoundConfig> configs) {
    _ambientSoundConfigs.clear();
    for (AmbientSoundConfig& config : configs)
        if (config.Validate(gameObject()->name)) _ambientSoundConfigs.push_back(std::move(config));
    InitializeRuntimeData();
}

void AmbientNatureSoundHandler::SetSpatialEmitterPool(std::vector<engine::AudioSource*> pool) {
    _spatialEmitterPool.clear();
    for (engine::AudioSource* source : pool) _spatialEmitterPool.emplace_back(source);
    // New emitters must take on the current mute state. While disabled this can wait, because
    // OnEnable applies it.
    if (isActiveAndEnabled()) UpdateSoundSettings();
}

void AmbientNatureSoundHandler::InitializeRuntimeData() {
    // The lowest float makes the elapsed time enormous, so a config's first check passes any
    // ordinary delay without a special case.
    _configSoundTimers.assign(_ambientSoundConfigs.size(), std::numeric_limits<float>::lowest());
    _configLastSounds.assign(_ambientSoundConfigs.size(), -1);
}

void AmbientNatureSoundHandler::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(AmbientNatureSoundHandler::OnNewMinute));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(AmbientNatureSoundHandler::OnEnterPause));
    BindEvent(on, PauseUI::OnExitPause, this, ENGINE_METHOD(AmbientNatureSoundHandler::OnExitPause));
    BindEvent(on, PauseUI::OnChangeSound, this, ENGINE_METHOD(AmbientNatureSoundHandler::UpdateSoundSettings));
}

void AmbientNatureSoundHandler::OnEnable() {
    InitializeRuntimeData();
    // Pause events are not received while disabled, so the flag is read afresh, and before
    // UpdateSoundSettings, which depends on it.
    _isPauseActive = UIHandler::IsPauseOpen();
    Bind(true);
    UpdateSoundSettings();
}

void AmbientNatureSoundHandler::OnDisable() {
    Bind(false);
    StopBackgroundPlayback();
}

void AmbientNatureSoundHandler::OnNewMinute(int minute) {
    if (!_isSoundActive || minute % AmbientCheckIntervalMinutes != 0 || _isPauseActive) return;
    // The methods called from here use both instances without checking them again.
    if (!TimeSystem::Instance() || !PlayerManager::Instance()) return;
    ProcessConfigAmbientSounds();
}

void AmbientNatureSoundHandler::ProcessConfigAmbientSounds() {
    const int hour = TimeSystem::Instance()->ActiveHour();
    const float now = engine::Time::time();
    for (std::size_t i = 0; i < _ambientSoundConfigs.size(); ++i) {
        const AmbientSoundConfig& config = _ambientSoundConfigs[i];
        // The comparison is strict: with a delay of 20 and a last play at 100, the config becomes
        // eligible only after 120. A failed roll leaves the timer alone, so the next check may
        // roll again.
        if (!(now - _configSoundTimers[i] > config.MinDelaySeconds) || !config.IsHourAllowed(hour)) continue;
        if (engine::Random::value() < config.SoundChance) TryPlayConfigAmbientSound(i, now);
    }
}

// Returns the first idle emitter in pool order, looking at no more than the first four entries, or
// null when none is free.
engine::AudioSource* AmbientNatureSoundHandler::GetFreeSpatialEmitter() const {
    const std::size_t count = std::min<std::size_t>(_spatialEmitterPool.size(), SpatialEmitterPoolSize);
    for (std::size_t i = 0; i < count; ++i) {
        engine::AudioSource* source = _spatialEmitterPool[i].Get();
        if (source && source->isActiveAndEnabled() && !source->isPlaying()) return source;
    }
    return nullptr;
}

int AmbientNatureSoundHandler::GetRandomSoundIndex(const AmbientSoundConfig& config, int last) const {
    const int size = static_cast<int>(config.Sounds.size());
    int count = 0;
    for (const auto& clip : config.Sounds)
        if (clip) ++count;
    if (count == 0) return -1;
    // The last clip is excluded only if another remains, so a lone clip may repeat. With four
    // clips and last 1, k is drawn from 0 to 2; k = 1 skips index 1 and returns index 2.
    const bool exclude = count >= 2 && last >= 0 && last < size && config.Sounds[static_cast<std::size_t>(last)];
    const int k = engine::Random::Range(0, exclude ? count - 1 : count);
    int seen = 0;
    for (int i = 0; i < size; ++i) {
        if (!config.Sounds[static_cast<std::size_t>(i)] || (exclude && i == last)) continue;
        if (seen++ == k) return i;
    }
    return -1;
}

engine::Vector3 AmbientNatureSoundHandler::GetConfigSoundPosition(const AmbientSoundConfig& config,
                                                                  engine::Vector3 player) const {
    const float angle = engine::Random::Range(0.0f, 360.0f) * 3.14159265f / 180.0f;
    // Ordering the limits lets a config give them in either order; the height below is treated
    // alike.
    const float distance = engine::Random::Range(std::min(config.MinSpawnDistance, config.MaxSpawnDistance),
                                                 std::max(config.MinSpawnDistance, config.MaxSpawnDistance));
    const float height = engine::Random::Range(std::min(config.MinHeightOffset, config.MaxHeightOffset),
                                               std::max(config.MinHeightOffset, config.MaxHeightOffset));
    return player + engine::Vector3(distance * std::cos(angle), height, distance * std::sin(angle));
}

// Finding no emitter or clip returns before any state changes, so the config stays eligible at the
// next check.
void AmbientNatureSoundHandler::TryPlayConfigAmbientSound(std::size_t index, float now) {
    engine::AudioSource* source = GetFreeSpatialEmitter();
    if (!source) return;
    const AmbientSoundConfig& config = _ambientSoundConfigs[index];
    const int clip = GetRandomSoundIndex(config, _configLastSounds[index]);
    if (clip < 0) return;
    const engine::Vector3 player = PlayerManager::Instance()->transform()->position();
    const engine::Vector3 at = GetConfigSoundPosition(config, player);
    source->SetVolume(config.Volume);
    source->transform()->SetPosition(at);
    // A looping clip would keep the emitter playing and never hand it back to the pool.
    source->SetLoop(false);
    source->SetClip(config.Sounds[static_cast<std::size_t>(clip)]);
    source->Play();
    // Stamped at the start of the clip, so the delay includes the clip's own length.
    _configSoundTimers[index] = now;
    _configLastSounds[index] = clip;
    if (_isAmbientPlaybackDebugLoggingEnabled)
        engine::Log::Info("[Ambient][" + config.Name + "] Clip: " + config.Sounds[static_cast<std::size_t>(clip)]->name() +
                          "; Distance to player: " + Fixed1((at - player).magnitude()) + " m");
}

// Muting does not stop the emitters, so a clip caught by a pause is silenced rather than held.
void AmbientNatureSoundHandler::SetSpatialEmitterMute(bool mute) {
    for (const auto& ref : _spatialEmitterPool)
        if (engine::AudioSource* source = ref.Get()) source->SetMute(mute);
}

void AmbientNatureSoundHandler::UpdateSoundSettings() {
    _isSoundActive = ::Settings::Current().Sound;
    SetSpatialEmitterMute(!_isSoundActive || _isPauseActive);
    RefreshBackgroundPlayback();
}

void AmbientNatureSoundHandler::RefreshBackgroundPlayback() {
    engine::AudioSource* source = _backgroundSource.Get();
    if (!source || !source->clip()) return;
    if (!_isSoundActive) {
        source->Stop();
        // Once stopped, the source must restart through Play, so a leftover paused mark would send
        // it to UnPause instead.
        _isBackgroundPlaybackPaused = false;
        return;
    }
    // Sound switched back on inside the pause menu waits here; OnExitPause refreshes again.
    if (_isPauseActive) return;
    if (_isBackgroundPlaybackPaused) {
        source->UnPause();
        _isBackgroundPlaybackPaused = false;
    } else if (!source->isPlaying()) {
        source->Play();
    }
}

void AmbientNatureSoundHandler::StopBackgroundPlayback() {
    if (engine::AudioSource* source = _backgroundSource.Get()) source->Stop();
    _isBackgroundPlaybackPaused = false;
}

void AmbientNatureSoundHandler::OnEnterPause() {
    _isPauseActive = true;
    SetSpatialEmitterMute(true);
    engine::AudioSource* source = _backgroundSource.Get();
    if (source && source->isPlaying()) {
        source->Pause();
        // Set only when this pause actually halted the source, so that leaving resumes it where it
        // stood.
        _isBackgroundPlaybackPaused = true;
    }
}

void AmbientNatureSoundHandler::OnExitPause() {
    // Must be cleared before the refresh, which otherwise returns early.
    _isPauseActive = false;
    if (_isSoundActive) SetSpatialEmitterMute(false);
    RefreshBackgroundPlayback();
}
