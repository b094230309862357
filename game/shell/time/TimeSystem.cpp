#include "game/shell/time/TimeSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/SaveRecords.h"
#include "game/shell/save/LoadRestoreStep.h"
#include "game/shell/save/SaveSystem.h"
#include "game/world/SleepHandler.h"

namespace {
constexpr int kMinutesInDay = TimeSystem::HoursInDay * TimeSystem::MinutesInHour;
}

void TimeSystem::AfterInit() {
    _minuteLengthTotal = 1.0f;
    _timeScale = 1.0f;
}

void TimeSystem::OnEnable() {
    BindEvents(true);
}

void TimeSystem::OnDisable() {
    // A clock switched off while its saved time is still pending must not hold the load open.
    CompleteLoadRestore();
    BindEvents(false);
}

void TimeSystem::BindEvents(bool on) {
    BindEvent(on, SaveSystem::OnPrepareToSave, this, ENGINE_METHOD(TimeSystem::OnPrepareToSave));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(TimeSystem::OnLoadSave));
    BindEvent(on, SleepHandler::OnStartSleep, this, ENGINE_METHOD(TimeSystem::OnStartSleep));
}

// ----- queries -----------------------------------------------------------------------------------

int TimeSystem::GetMinutesSinceStart() const {
    // A file may start the clock at the very top of the int range; the next minute must not wrap
    // the total (and the saved time) round to a negative.
    const long long total = static_cast<long long>(_activeDay) * kMinutesInDay + _activeHour * MinutesInHour +
                            _activeMinute;
    return static_cast<int>(std::min<long long>(total, std::numeric_limits<int>::max()));
}

int TimeSystem::GetMinutesSinceDayStart() const { return _activeHour * MinutesInHour + _activeMinute; }

float TimeSystem::GetHourAndMinutes() const {
    return static_cast<float>(_activeHour) + static_cast<float>(_activeMinute) / static_cast<float>(MinutesInHour);
}

float TimeSystem::GetTimeNormalized() const { return GetHourAndMinutes() / static_cast<float>(HoursInDay); }

float TimeSystem::GetSecondOffset() const { return _secondsSinceStart / _minuteLengthTotal; }

// ----- the advance -------------------------------------------------------------------------------

void TimeSystem::Update() {
    if (!_timeStarted) return;
    _secondsSinceStart += engine::Time::deltaTime() * _timeScale * _skipTimeScale * _constructionSpeedCoef;
    _whileCount = 0;
    // Strictly greater: a frame of exactly one minute's length passes no minute yet.
    while (_secondsSinceStart > _minuteLengthTotal && _whileCount < MaxMinutesPerFrame) {
        ++_whileCount;
        AdvanceMinute();
    }
}

void TimeSystem::AdvanceMinute() {
    _secondsSinceStart -= _minuteLengthTotal;
    ++_activeMinute;

    if (_isSkipModeActive) {
        --_skippingMinutes;
        // The minutes already accumulated in this frame still pass after the skip ended, so a
        // skip may run a few minutes longer than asked.
        if (_skippingMinutes <= 0) StopSkippingTime();
    }

    if (_activeMinute >= MinutesInHour) {
        _activeMinute = 0;
        ++_activeHour;
        if (_activeHour >= HoursInDay) {
            _activeHour = 0;
            ++_activeDay;
            OnNewDay.Invoke(_activeDay);
        }
        OnNewHour.Invoke(_activeHour);
    }
    OnNewMinute.Invoke(_activeMinute);
}

// ----- skips -------------------------------------------------------------------------------------

bool TimeSystem::SkipTime(int minutes) {
    if (_isSkipModeActive) return false;
    _skippingMinutes = minutes;
    StartSkippingTime();
    return true;
}

void TimeSystem::OnStartSleep(Bed*, int time) {
    _timeScale = 1.0f;
    if (_isSkipModeActive) return;
    _skippingMinutes = time;
    StartSkippingTime();
}

void TimeSystem::StartSkippingTime() {
    if (_isSkipModeActive) return;
    _isSkipModeActive = true;

    if (_skippingMinutes <= 0) {
        // Nothing to pass. Left running, a skip of no minutes would wait for the next minute step,
        // and with the clock stopped (speed 0) its factor would be 0/0 and stop the clock for good.
        _skipTimeScale = MinSkipTimeScale;
        OnStartSkipping.Invoke();
        StopSkippingTime();
        return;
    }

    float factor = MaxSkipTimeScale;
    // A stopped clock gets the full factor, so the skip runs at full speed once the game resumes.
    if (_timeScale != 0.0f) {
        factor = _minuteLengthTotal * static_cast<float>(_skippingMinutes) / (SkippingProccessTime * _timeScale);
        if (!std::isfinite(factor)) factor = MaxSkipTimeScale;
    }
    _skipTimeScale = std::clamp(factor, MinSkipTimeScale, MaxSkipTimeScale);
    OnStartSkipping.Invoke();
}

void TimeSystem::StopSkippingTime() {
    if (!_isSkipModeActive) return;
    _isSkipModeActive = false;
    _skipTimeScale = 1.0f;
    OnFinishSkipping.Invoke();
}

// ----- setting the time --------------------------------------------------------------------------

void TimeSystem::SetTime(int minutes) {
    if (minutes < 0) {
        engine::Log::Warning("[TimeSystem] SetTime: negative time " + std::to_string(minutes) + ", using 0");
        minutes = 0;
    }
    _activeDay = minutes / kMinutesInDay;
    _activeHour = (minutes / MinutesInHour) % HoursInDay;
    _activeMinute = minutes % MinutesInHour;
    // All three, in this order, whether or not they changed: every listener learns the time.
    OnNewMinute.Invoke(_activeMinute);
    OnNewHour.Invoke(_activeHour);
    OnNewDay.Invoke(_activeDay);
    _timeScale = 1.0f;
    _skipTimeScale = 1.0f;
}

void TimeSystem::Pause() { _timeScale = 0.0f; }

void TimeSystem::Resume() { _timeScale = 1.0f; }

// ----- save and load -----------------------------------------------------------------------------

void TimeSystem::OnPrepareToSave() {
    // A clock that never received its scene's save holds no time of its own; writing its zero
    // would throw the slot's days away.
    if (!_timeStarted) return;
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot) return;
    slot->Time = GetMinutesSinceStart();
}

void TimeSystem::OnLoadSave(SaveData& data) {
    _timeStarted = true;
    _timeScale = 1.0f;
    _skipTimeScale = 1.0f;

    // A second load in the same scene takes over the pending one and its registration.
    StopRoutine(_restoreRoutine);
    if (!_isLoadRestoreRegistered) {
        if (SaveSystem* saves = SaveSystem::Instance())
            _isLoadRestoreRegistered = saves->RegisterLoadRestoreOperation(LoadRestoreSource);
    }
    _restoreRoutine = StartRoutine(RestoreSavedTime(data.ActiveSlot()));
}

engine::Routine TimeSystem::RestoreSavedTime(std::shared_ptr<SaveSlotData> slot) {
    co_await engine::WaitForSeconds{GlobalConstants::DELAY_02};
    RunLoadRestoreStep(LoadRestoreSource, [this, &slot] {
        SetTime(slot ? slot->Time : SaveSlotData::InitialTimeOffsetMinutes);
        _timeScale = 1.0f;
    });
    CompleteLoadRestore();
}

void TimeSystem::CompleteLoadRestore() {
    if (!_isLoadRestoreRegistered) return;
    _isLoadRestoreRegistered = false;
    if (SaveSystem* saves = SaveSystem::Instance()) saves->CompleteLoadRestoreOperation(LoadRestoreSource);
}
