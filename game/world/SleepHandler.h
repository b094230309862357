#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/Bed.h"
#include "game/world/TimeSkipUI.h"

// The scene's sleep flow. A bed the player may use pauses the game behind the sleep screen; the
// Sleep button resumes it and has the clock skip the sleep's minutes while the time-skip window
// shows; waking comes when the clock's skip ends, saves the game (outside the tutorial) and may
// show an advert. A sleep bought with a rewarded advert refills every need and health at its start
// and again at waking, and still takes the minutes computed at the bed.
class SleepHandler : public engine::Behaviour {
public:
    // The player is allowed into bed: the game is paused, the screen opens.
    static inline engine::Event<Bed*, int> OnEnterSleepUI;
    // Sleeping starts, with the bed and its minutes; the clock skips them.
    static inline engine::Event<Bed*, int> OnStartSleep;
    // Right after OnStartSleep: the time-skip window opens (always a Sleep skip).
    static inline engine::Event<SkipTypes, int> OnStartSkippingTime;
    // The rewarded full recovery: health and every need full.
    static inline engine::Event<> OnFullRecovery;
    // Waking, after the save and before the advert.
    static inline engine::Event<> OnFinishSleep;

    // Delay in seconds of the advert after waking.
    static constexpr float InterstitialDelay = 0.2f;

    // InteractionHandler::OnEnterSleep.
    void OnEnterSleep(Bed* bed, int recoveryTime);
    // The Sleep button; also the second half of a rewarded sleep.
    void StartSleep();
    // The rewarded-sleep button: the sleep starts only when the advert's reward arrives.
    void OnRewardedSleep();
    void StartRewardedSleep();
    // The cancel button; also the first step of waking.
    void OnCancelSleep();
    // TimeSystem::OnFinishSkipping: wakes only from a sleep.
    void OnFinishSkipping();
    void ExitSleepMode();

    bool IsSleeping() const { return _isSleeping; }
    bool IsRVSleep() const { return _isRVSleep; }
    Bed* ActiveBed() const { return _activeBed.Get(); }
    int RecoveryTime() const { return _recoveryTime; }

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

private:
    void Subscribe(bool on);

    engine::Ref<Bed> _activeBed;
    int _recoveryTime = 0;
    bool _isSleeping = false;
    bool _isRVSleep = false;
};
