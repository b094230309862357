#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/shell/IPausable.h"

namespace engine {
class AudioSource;
}

class Bonfire;

// The crackle of a burning fire, heard only within its source's distance, with sound effects on
// and the game unpaused; checked again every game minute as the player moves about.
class BonfireSound : public engine::Behaviour, public IPausable {
public:
    void SetBonfire(Bonfire* bonfire);
    void SetIdleSource(engine::AudioSource* source);

    // Whether the crackle's source is on.
    bool IsCrackling() const;
    bool IsPauseActive() const { return _isPauseActive; }

    void Pause() override;
    void Resume() override;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);
    void CheckHearing();
    void OnAlive();
    void OnDeath();
    void OnChangeHealth() {}
    void OnNewMinute(int) { CheckHearing(); }
    void SetSourceOn(bool on);

    engine::Ref<Bonfire> _bonfire;
    engine::Ref<engine::AudioSource> _idleSource;
    bool _isPauseActive = false;
};
