#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/storage/EnumTraits.h"
#include "game/shell/IPausable.h"

class AnimalConfig;

// A track of the day's music and the hour it is due.
struct DailyMusicData {
    int StartHour = 0;
    std::shared_ptr<engine::AudioClip> Clip;
};

// The short piece played when an animal of that kind goes for the player.
struct AttackerMusicData {
    const AnimalConfig* Animal = nullptr;
    std::shared_ptr<engine::AudioClip> Clip;
};

enum class AmbientType {
    None = 0,
    Music = 1,
};
ENGINE_ENUM_NAMES(AmbientType, None, Music)

// The background music of a scene: a table of tracks by the hour of the game day, each started
// once when its hour comes (after a short random wait) and never restarted over itself, and a
// piece of attack music cross-faded over the day's music for 15 seconds when an animal sets its
// sights on the player. Silent during time skips and while paused; follows the sound and music
// options.
class MusicSystem : public engine::Behaviour, public IPausable {
public:
    static constexpr float AttackerTimeDelay = 15.0f;
    static constexpr float FadeTime = 2.0f;

    using MusicRows = std::vector<std::shared_ptr<DailyMusicData>>;
    using AttackerRows = std::vector<std::shared_ptr<AttackerMusicData>>;

    void SetType(AmbientType type) { _type = type; }
    void SetSources(engine::AudioSource* music, engine::AudioSource* attacker);
    void SetMusicData(MusicRows rows) { _musicData = std::move(rows); }
    void SetAttackerData(AttackerRows rows) { _attackerData = std::move(rows); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Pause() override;
    void Resume() override;

    void UpdateSoundSettings();
    // The row due at that hour: the latest one started at or before it, else the last of the
    // previous day; -1 without rows.
    int GetMusicIndexForHour(int hour) const;
    void RequestMusicPlayback(int musicIndex, float delay);
    void CancelPendingMusicPlayback();
    void PlayPendingMusic();
    void PlayMusic(int musicIndex);
    void OnEnterScene();

    void OnNewHour(int hour);
    void OnStartSkipping();
    void OnFinishSkipping();
    void OnSetAttacker(const AnimalConfig* animal);
    void OnClearAttacker();
    void OnFinishSetAttacker();

    // Read-outs for tests.
    int pendingMusicIndex() const { return _pendingMusicIndex; }
    bool isMusicPlaybackPending() const { return _isMusicPlaybackPending; }
    const std::shared_ptr<engine::AudioClip>& lastPlayedMusicClip() const { return _lastPlayedMusicClip; }
    const AnimalConfig* lastAttacker() const { return _lastAttacker; }

private:
    // The event list, subscribed from OnEnable (true) and dropped from OnDisable (false).
    void BindEvents(bool on);
    bool IsMusicOn() const;
    void FadeSources(float musicVolume, float attackVolume);

    AmbientType _type = AmbientType::Music;
    engine::Ref<engine::AudioSource> _musicSource;
    engine::Ref<engine::AudioSource> _attackerSource;
    MusicRows _musicData;
    AttackerRows _attackerData;

    float _musicDefaultVolume = 0.0f;
    float _attackDefaultVolume = 0.0f;
    const AnimalConfig* _lastAttacker = nullptr;
    // Far in the past, so an attack in the scene's first seconds has its music too.
    float _lastAttackerTime = -1e9f;
    int _pendingMusicIndex = -1;
    bool _isMusicPlaybackPending = false;
    std::shared_ptr<engine::AudioClip> _lastPlayedMusicClip;
    float _lastMusicPlaybackEndTime = 0.0f;
    engine::RoutineHandle _musicFade;
    engine::RoutineHandle _attackFade;
};
