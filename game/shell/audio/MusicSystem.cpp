/*
 * Plays the track that suits the game hour and fades over to attack music when an animal goes for
 * the player. Clock events pick a row of _musicData, RequestMusicPlayback plays it at once or
 * holds it as the single pending request, and PlayMusic makes the final checks. Attacks swap the
 * volumes of the two sources, and a delayed call swaps them back.
 */
#include "game/shell/audio/MusicSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/PauseUI.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"

namespace {
constexpr float MinEnterDelay = 3.0f;
constexpr float MaxEnterDelay = 6.0f;
// Upper limit of the random wait before an hour's track starts; it is a delay, not a number of
// game hours.
constexpr float MaxHourDelay = 10.0f;
}  // namespace

void MusicSystem::SetSources(engine::AudioSource* music, engine::AudioSource* attacker) {
    _musicSource = music;
    _attackerSource = attacker;
}

bool MusicSystem::IsMusicOn() const {
    const SettingsData& options = Settings::Current();
    return options.Sound && options.Music;
}

void MusicSystem::Start() {
    // Read before any fade has run, because these are the levels later fades return to; a missing
    // source counts as 0.
    _musicDefaultVolume = _musicSource ? _musicSource->volume() : 0.0f;
    _attackDefaultVolume = _attackerSource ? _attackerSource->volume() : 0.0f;
    UpdateSoundSettings();
    Invoke("OnEnterScene", engine::Random::Range(MinEnterDelay, MaxEnterDelay), [this] { OnEnterScene(); });
}

void MusicSystem::OnEnable() {
    BindEvents(true);
}

void MusicSystem::OnDisable() {
    BindEvents(false);
}

void MusicSystem::BindEvents(bool on) {
    BindEvent(on, TimeSystem::OnNewHour, this, ENGINE_METHOD(MusicSystem::OnNewHour));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(MusicSystem::OnStartSkipping));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(MusicSystem::OnFinishSkipping));
    BindEvent(on, PauseUI::OnChangeSound, this, ENGINE_METHOD(MusicSystem::UpdateSoundSettings));
    BindEvent(on, PlayerDamageSenseTargetSupplier::OnSetAttacker, this, ENGINE_METHOD(MusicSystem::OnSetAttacker));
    BindEvent(on, PlayerDamageSenseTargetSupplier::OnClearAttacker, this, ENGINE_METHOD(MusicSystem::OnClearAttacker));
}

void MusicSystem::OnEnterScene() {
    // Start scheduled this call with a delay, so the component may have been disabled in the
    // meantime.
    if (!isActiveAndEnabled()) return;
    SaveSystem* saves = SaveSystem::Instance();
    TimeSystem* clock = TimeSystem::Instance();
    if (!saves || !saves->Data() || !clock || clock->IsDestroyed()) return;
    if (_type != AmbientType::Music || SaveSystem::IsTutorialActive()) return;
    RequestMusicPlayback(GetMusicIndexForHour(clock->ActiveHour()), 0.0f);
}

void MusicSystem::UpdateSoundSettings() {
    auto* source = _musicSource.Get();
    if (!source) return;
    source->SetEnabled(_type == AmbientType::Music && IsMusicOn());
}

// Picks the row with the latest start not after the hour. With starts at 6, 12 and 20, hour 14
// gives the row of 12; hour 3 finds none in the first pass, and the second gives the row of 20.
// Empty rows are skipped, and -1 means there are no usable rows.
int MusicSystem::GetMusicIndexForHour(int hour) const {
    int best = -1;
    for (size_t i = 0; i < _musicData.size(); ++i) {
        const auto& row = _musicData[i];
        if (!row || row->StartHour > hour) continue;
        if (best < 0 || row->StartHour >= _musicData[static_cast<size_t>(best)]->StartHour) best = static_cast<int>(i);
    }
    if (best >= 0) return best;
    // Every track starts later in the day: the night is still on the previous day's last track.
    for (size_t i = 0; i < _musicData.size(); ++i) {
        const auto& row = _musicData[i];
        if (!row) continue;
        if (best < 0 || row->StartHour > _musicData[static_cast<size_t>(best)]->StartHour) best = static_cast<int>(i);
    }
    return best;
}

void MusicSystem::OnNewHour(int hour) {
    TimeSystem* clock = TimeSystem::Instance();
    // Hours that pass during a skip start nothing; OnFinishSkipping chooses a track for the hour
    // reached.
    if (clock && clock->IsSkipMode()) return;
    if (!IsMusicOn() || _type != AmbientType::Music) return;
    for (size_t i = 0; i < _musicData.size(); ++i) {
        // Needs an exact match, unlike GetMusicIndexForHour: an hour at which no track starts
        // leaves the music as it is. The first matching row wins.
        if (_musicData[i] && _musicData[i]->StartHour == hour) {
            RequestMusicPlayback(static_cast<int>(i), engine::Random::Range(0.0f, MaxHourDelay));
            return;
        }
    }
}

void MusicSystem::RequestMusicPlayback(int musicIndex, float delay) {
    // A new request replaces the waiting one, so at most one track is pending.
    CancelPendingMusicPlayback();
    if (!(delay > 0.0f)) {
        PlayMusic(musicIndex);
        return;
    }
    _pendingMusicIndex = musicIndex;
    _isMusicPlaybackPending = true;
    Invoke("PlayPendingMusic", delay, [this] { PlayPendingMusic(); });
}

void MusicSystem::CancelPendingMusicPlayback() {
    CancelInvoke("PlayPendingMusic");
    _pendingMusicIndex = -1;
    _isMusicPlaybackPending = false;
}

void MusicSystem::PlayPendingMusic() {
    if (!_isMusicPlaybackPending) return;
    // Copied first, since the pending state is reset before playing.
    const int index = _pendingMusicIndex;
    _pendingMusicIndex = -1;
    _isMusicPlaybackPending = false;
    PlayMusic(index);
}

void MusicSystem::PlayMusic(int musicIndex) {
    auto* source = _musicSource.Get();
    if (!source || musicIndex < 0 || musicIndex >= static_cast<int>(_musicData.size())) return;
    const auto& row = _musicData[static_cast<size_t>(musicIndex)];
    // The option is tested again because the player may have turned music off during the delay.
    if (!row || !row->Clip || !IsMusicOn()) return;
    const float now = engine::Time::time();
    // A clip that is still running is not started over: one of 180 s begun at time 100 is refused
    // until 280. A different clip is let through.
    if (row->Clip == _lastPlayedMusicClip && now < _lastMusicPlaybackEndTime) return;
    _lastPlayedMusicClip = row->Clip;
    _lastMusicPlaybackEndTime = now + row->Clip->length();
    source->PlayOneShot(row->Clip, 1.0f);
    engine::Log::Info("[Music] " + row->Clip->name() + " at hour " + std::to_string(row->StartHour));
}

void MusicSystem::OnStartSkipping() {
    // Without this, a track requested before the skip could start in the middle of it.
    CancelPendingMusicPlayback();
    Pause();
}

void MusicSystem::OnFinishSkipping() {
    // Unmuting comes before the checks; otherwise an early return would leave both sources muted.
    Resume();
    TimeSystem* clock = TimeSystem::Instance();
    if (!clock || clock->IsDestroyed() || _type != AmbientType::Music || !IsMusicOn()) return;
    RequestMusicPlayback(GetMusicIndexForHour(clock->ActiveHour()), engine::Random::Range(0.0f, MaxHourDelay));
}

void MusicSystem::Pause() {
    if (auto* s = _musicSource.Get()) s->SetMute(true);
    if (auto* s = _attackerSource.Get()) s->SetMute(true);
}

void MusicSystem::Resume() {
    if (auto* s = _musicSource.Get()) s->SetMute(false);
    if (auto* s = _attackerSource.Get()) s->SetMute(false);
}

void MusicSystem::FadeSources(float musicVolume, float attackVolume) {
    auto* music = _musicSource.Get();
    auto* attack = _attackerSource.Get();
    // Both sources are required: fading just one would leave the pair out of balance.
    if (!music || !attack) return;
    // Running fades are stopped first, or two routines would write the same source's volume.
    StopRoutine(_musicFade);
    StopRoutine(_attackFade);
    _musicFade = StartRoutine(KVQLibrary::ChangeVolume(music, musicVolume, FadeTime));
    _attackFade = StartRoutine(KVQLibrary::ChangeVolume(attack, attackVolume, FadeTime));
}

void MusicSystem::OnSetAttacker(const AnimalConfig* animal) {
    if (!IsMusicOn()) return;
    const float now = engine::Time::time();
    // The same animal is ignored until OnClearAttacker forgets it, and another one until the delay
    // since the last accepted or cleared attacker has passed.
    if (!(now - _lastAttackerTime > AttackerTimeDelay) || animal == _lastAttacker) return;
    // Recorded before the music lookup, so an animal without attack music also starts the delay.
    _lastAttacker = animal;
    _lastAttackerTime = now;
    const AttackerMusicData* row = nullptr;
    for (const auto& r : _attackerData)
        if (r && animal && r->Animal == animal) {
            row = r.get();
            break;
        }
    // A kind without attack music keeps the day's music: fading it out here would leave nothing
    // to bring it back.
    if (!row || !row->Clip) return;
    FadeSources(0.0f, _attackDefaultVolume);
    if (auto* attack = _attackerSource.Get()) attack->PlayOneShot(row->Clip, 1.0f);
    engine::Log::Info("[Music] attack of " + row->Animal->Name + ": " + row->Clip->name());
    // Drops a return still waiting from an earlier attack, which would otherwise fade the new
    // attack music out early.
    CancelInvoke("OnFinishSetAttacker");
    Invoke("OnFinishSetAttacker", AttackerTimeDelay, [this] { OnFinishSetAttacker(); });
}

void MusicSystem::OnFinishSetAttacker() { FadeSources(_musicDefaultVolume, 0.0f); }

// Lets the same animal count as a new attacker, but restarts the delay from this moment. The
// volumes are left alone; the call scheduled by OnSetAttacker brings the day's music back.
void MusicSystem::OnClearAttacker() {
    _lastAttacker = nullptr;
    _lastAttackerTime = engine::Time::time();
}
