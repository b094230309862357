/*
 * Switches a fire's crackle on and off by the fire's state, the player's distance, the sound
 * setting and the pause. The fire's and the clock's events, Start and Resume lead to the same
 * check, and SetSourceOn applies its answer. The fire must be set before the component is enabled,
 * because Subscribe binds to the fire it finds at that moment.
 */
#include "game/world/BonfireSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/player/PlayerManager.h"
#include "game/shell/EventBinding.h"
#include "game/shell/services/Settings.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/Bonfire.h"

void BonfireSound::SetBonfire(Bonfire* bonfire) { _bonfire = bonfire; }
void BonfireSound::SetIdleSource(engine::AudioSource* source) { _idleSource = source; }

bool BonfireSound::IsCrackling() const {
    const engine::AudioSource* source = _idleSource.Get();
    return source && source->enabled();
}

// Does nothing when the state already matches, so the check each minute does not restart a running
// crackle.
void BonfireSound::SetSourceOn(bool on) {
    engine::AudioSource* source = _idleSource.Get();
    if (!source || source->enabled() == on) return;
    source->SetEnabled(on);
    if (on && !source->isPlaying()) source->Play();
}

void BonfireSound::CheckHearing() {
    const Bonfire* fire = _bonfire.Get();
    const PlayerManager* player = PlayerManager::Instance();
    engine::AudioSource* source = _idleSource.Get();
    // A cold fire is silent whatever woke the check (a load's refresh raises OnAlive on it too).
    if (!fire || !fire->IsAlive()) {
        SetSourceOn(false);
        return;
    }
    // With no player to measure from, the source keeps the state it has.
    if (!player || !source) return;
    const float reach = source->maxDistance();
    const float distance = (player->transform()->position() - transform()->position()).sqrMagnitude();
    // Squared values spare the root: a reach of 10 is compared as 100, and exactly at the reach it
    // is silent.
    SetSourceOn(distance < reach * reach && Settings::Current().Sound && !_isPauseActive);
}

void BonfireSound::OnAlive() {
    SetSourceOn(true);
    CheckHearing();
}

void BonfireSound::OnDeath() { SetSourceOn(false); }

void BonfireSound::Pause() {
    if (!Settings::Current().Sound || !PlayerManager::Instance()) return;
    _isPauseActive = true;
    SetSourceOn(false);
}

void BonfireSound::Resume() {
    // Cleared first, since CheckHearing keeps the source off while the flag is set.
    _isPauseActive = false;
    CheckHearing();
}

void BonfireSound::Start() {
    const Bonfire* fire = _bonfire.Get();
    if (fire && fire->IsAlive())
        OnAlive();
    else
        OnDeath();
}

void BonfireSound::Subscribe(bool on) {
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(BonfireSound::OnNewMinute));
    Bonfire* fire = _bonfire.Get();
    if (!fire) return;
    BindEvent(on, fire->OnAlive, this, ENGINE_METHOD(BonfireSound::OnAlive));
    BindEvent(on, fire->OnChangeHealth, this, ENGINE_METHOD(BonfireSound::OnChangeHealth));
    BindEvent(on, fire->OnDeath, this, ENGINE_METHOD(BonfireSound::OnDeath));
}

void BonfireSound::OnEnable() { Subscribe(true); }
void BonfireSound::OnDisable() { Subscribe(false); }
