#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/time/Routine.h"
#include "game/shell/IPausable.h"
#include "game/shell/SingletonBehaviour.h"

class Bed;
class SaveData;
class SaveSlotData;

// The game clock of a gameplay scene: days, hours and minutes, one game minute per real second at
// normal speed. Needs, fires, weather, music and most timed rules of the game run from its
// events, which are raised synchronously inside the frame's advance (day, hour, minute at a day
// change), so a listener reading the clock already sees the new values.
//
// The clock stands still until the scene's save is loaded. Time skips (sleep, crafting) run it up
// to 360 times faster so that the skipped span passes in about three real seconds; the
// construction mode and a pause multiply its speed too. Only the total of game minutes is saved.
class TimeSystem : public SingletonBehaviour<TimeSystem>, public IPausable {
public:
    static constexpr int HoursInDay = 24;
    static constexpr int MinutesInHour = 60;
    static constexpr int SecondsInMinute = 60;
    // At most this many minutes are worked off in one frame; the rest waits for the next frames,
    // so a long hitch during a fast skip cannot flood the listeners.
    static constexpr int MaxMinutesPerFrame = 99;
    static constexpr float MinSkipTimeScale = 1.0f;
    static constexpr float MaxSkipTimeScale = 360.0f;
    static constexpr const char* LoadRestoreSource = "TimeSystem";

    // The real duration in seconds a time skip aims at; the time-skip screen fills its bar over it.
    static inline float SkippingProccessTime = 3.0f;

    static inline engine::Event<int> OnNewDay;
    static inline engine::Event<int> OnNewHour;
    static inline engine::Event<int> OnNewMinute;
    static inline engine::Event<> OnStartSkipping;
    static inline engine::Event<> OnFinishSkipping;

    int ActiveDay() const { return _activeDay; }
    int ActiveHour() const { return _activeHour; }
    int ActiveMinute() const { return _activeMinute; }
    int HoursSinceStart() const { return _activeDay * HoursInDay + _activeHour; }
    bool IsSkipMode() const { return _isSkipModeActive; }

    // The value that is saved.
    int GetMinutesSinceStart() const;
    int GetMinutesSinceDayStart() const;
    float GetHourAndMinutes() const;
    // 0 at midnight, towards 1 at the end of the day.
    float GetTimeNormalized() const;
    // The part of the current minute already run (lets the sun move between minute events).
    float GetSecondOffset() const;

    // Ignored while a skip runs; the answer tells whether this skip started, so that crafting
    // never completes a craft whose minutes did not pass.
    bool SkipTime(int minutes);
    // The bed plays no part in the skip.
    void OnStartSleep(Bed* bed, int time);
    void StopSkippingTime();
    // Jumps to a total of game minutes and tells every listener the new minute, hour and day.
    void SetTime(int minutes);

    void SetTimeSpeed(float speed) { _timeScale = speed; }
    void MultiplySpeed(float multiplier) { _timeScale *= multiplier; }
    void SetTimeGoes(bool flag) { _timeScale = flag ? 1.0f : 0.0f; }

    // The base speed becomes 0, and 1 again on resume (not what it was before the pause).
    void Pause() override;
    void Resume() override;

    void OnEnterConstructionMode(float coef) { _constructionSpeedCoef = coef; }
    void OnExitConstructionMode() { _constructionSpeedCoef = 1.0f; }

    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);

    // Read-outs for tools and tests.
    bool IsTimeStarted() const { return _timeStarted; }
    float TimeScale() const { return _timeScale; }
    float SkipTimeScale() const { return _skipTimeScale; }
    float ConstructionSpeedCoef() const { return _constructionSpeedCoef; }
    int SkippingMinutes() const { return _skippingMinutes; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void AfterInit() override;

private:
    // The event list, subscribed from OnEnable (true) and dropped from OnDisable (false).
    void BindEvents(bool on);
    void StartSkippingTime();
    void AdvanceMinute();
    engine::Routine RestoreSavedTime(std::shared_ptr<SaveSlotData> slot);
    void CompleteLoadRestore();

    float _minuteLengthTotal = 1.0f;
    float _skipTimeScale = 1.0f;
    float _constructionSpeedCoef = 1.0f;
    float _secondsSinceStart = 0.0f;
    float _timeScale = 1.0f;
    int _whileCount = 0;
    int _skippingMinutes = 0;
    int _activeMinute = 0;
    int _activeHour = 0;
    int _activeDay = 0;
    bool _timeStarted = false;
    bool _isSkipModeActive = false;
    bool _isLoadRestoreRegistered = false;
    engine::RoutineHandle _restoreRoutine;
};
