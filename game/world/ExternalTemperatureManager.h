#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "game/world/TemperatureSceneConfig.h"

class SaveData;

// The outside air temperature of a location, in degrees Celsius: the scene's curves over the hour
// and the slot's days, recomputed every 5 game minutes (skips included). A scene without curves
// keeps its fixed value.
//
// At load the value is computed from the slot's saved time at once, and again on the minute event
// with which the clock applies that time, whatever its minute: until then the clock reads midnight
// of day 0, and a value left waiting for the next fifth minute would be a wrong warmth input.
class ExternalTemperatureManager : public engine::Behaviour {
public:
    static constexpr float FixedTemperature = -10.0f;

    float CurrentTemperature() const { return _currentTemperature; }
    void SetCurrentTemperature(float temperature) { _currentTemperature = temperature; }
    // The curves of every location; an empty list keeps the fixed value, with a log line.
    void SetSceneConfigs(std::shared_ptr<const TemperatureSceneConfigList> configs);
    // The day count at which the days curve reaches its end; 0 or less is taken as one day.
    void SetMaxDays(float days);
    float MaxDays() const { return _maxDays; }
    const TemperatureSceneConfig* Config() const { return _config; }

    void OnNewMinute(int minute);
    void OnLoadSave(SaveData& data);
    void CalculateTemperature();
    // The clock's time of day 0..1, 0 without a clock.
    static float GetTimeNormalized();
    // The clock's day count over the span, 0..1.
    float GetActiveDay() const;

    void OnEnable() override { Bind(true); }
    void OnDisable() override { Bind(false); }

private:
    void Bind(bool on);
    void CalculateAt(int minutesSinceStart);

    std::shared_ptr<const TemperatureSceneConfigList> _sceneConfigs;
    const TemperatureSceneConfig* _config = nullptr;
    float _maxDays = 30.0f;
    float _currentTemperature = FixedTemperature;
    // The slot's saved time, until the clock's minute event applies it.
    int _pendingSavedTime = -1;
};
