/*
 * Turns button taps and clock events into the stages of one sleep. The bed and minutes stored at
 * entry are what StartSleep later sends out, whichever button led there. Two flags carry the state
 * across the skip: one lets a finished skip wake only a sleeper, the other remembers a rewarded
 * start until waking.
 */
#include "game/world/SleepHandler.h"

#include "game/monetisation/AdsSystem.h"
#include "game/player/InteractionHandler.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/SleepUI.h"

// One list serves both directions, so what OnEnable binds OnDisable unbinds; the events are static
// and outlive this component.
void SleepHandler::Subscribe(bool on) {
    BindEvent(on, InteractionHandler::OnEnterSleep, this, ENGINE_METHOD(SleepHandler::OnEnterSleep));
    BindEvent(on, SleepUI::OnSleepButtonClicked, this, ENGINE_METHOD(SleepHandler::StartSleep));
    BindEvent(on, SleepUI::OnRVSleepButtonClicked, this, ENGINE_METHOD(SleepHandler::OnRewardedSleep));
    BindEvent(on, SleepUI::OnCancelSleepClicked, this, ENGINE_METHOD(SleepHandler::OnCancelSleep));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(SleepHandler::OnFinishSkipping));
}

void SleepHandler::OnEnterSleep(Bed* bed, int recoveryTime) {
    GameController::Pause();
    _activeBed = bed;
    _recoveryTime = recoveryTime;
    OnEnterSleepUI.InvokeGuarded(bed, recoveryTime);
}

void SleepHandler::StartSleep() {
    // Set before the events go out, so a listener that asks IsSleeping() during OnStartSleep
    // already gets true.
    _isSleeping = true;
    GameController::Resume();
    OnStartSleep.InvokeGuarded(_activeBed.Get(), _recoveryTime);
    OnStartSkippingTime.InvokeGuarded(SkipTypes::Sleep, _recoveryTime);
}

void SleepHandler::OnRewardedSleep() {
    // The reward may come after the scene ended: then there is no one left to wake.
    AdsSystem::TryToShowRewarded(RewardedPlacementTypes::SleepingBag, [handler = engine::Ref<SleepHandler>(this)] {
        if (SleepHandler* live = handler.Get()) live->StartRewardedSleep();
    });
}

void SleepHandler::StartRewardedSleep() {
    _isRVSleep = true;
    OnFullRecovery.InvokeGuarded();
    StartSleep();
}

void SleepHandler::OnCancelSleep() {
    if (TimeSystem* clock = TimeSystem::Instance()) clock->Resume();
    GameController::Resume();
}

void SleepHandler::OnFinishSkipping() {
    if (_isSleeping) ExitSleepMode();
}

void SleepHandler::ExitSleepMode() {
    OnCancelSleep();
    if (_isRVSleep) {
        // Cleared here so that the next plain sleep does not end with a full recovery too.
        _isRVSleep = false;
        OnFullRecovery.InvokeGuarded();
    }
    // Still true during the recovery event above, but already false for the save and for
    // OnFinishSleep's listeners.
    _isSleeping = false;
    // A save the save system refuses (a load still applied) leaves the sleep finished all the same.
    if (SaveSystem* saves = SaveSystem::Instance(); saves && !saves->IsActiveTutorial()) saves->Save(true);
    OnFinishSleep.InvokeGuarded();
    AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnFinishSleep, InterstitialDelay);
}
