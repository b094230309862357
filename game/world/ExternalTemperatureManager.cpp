/*
 * Turns the game clock into an outside temperature by running the current scene's config over the
 * time of day and the share of days passed. SetSceneConfigs supplies the list, but a config is
 * picked from it only in OnLoadSave, so before a load the temperature keeps the value it has.
 * After that OnNewMinute drives the updates, and the time saved in the slot is worked out once
 * ahead of the clock.
 */
#include "game/world/ExternalTemperatureManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"

namespace {
constexpr int kMinutesInDay = TimeSystem::HoursInDay * TimeSystem::MinutesInHour;
}

void ExternalTemperatureManager::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(ExternalTemperatureManager::OnNewMinute));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(ExternalTemperatureManager::OnLoadSave));
}

void ExternalTemperatureManager::SetSceneConfigs(std::shared_ptr<const TemperatureSceneConfigList> configs) {
    _sceneConfigs = std::move(configs);
    // The raw pointer came from the previous list, so it is dropped with it. Until the next
    // OnLoadSave picks a config, both Calculate methods leave the temperature alone.
    _config = nullptr;
    if (_sceneConfigs && _sceneConfigs->Scenes.empty()) {
        // Without curves the outside holds the fixed value, not whatever an earlier list computed.
        _currentTemperature = FixedTemperature;
        engine::Log::Warning("[ExternalTemperatureManager] " + gameObject()->name +
                             ": the temperature list is empty, the outside stays at " +
                             std::to_string(static_cast<int>(FixedTemperature)) + " degrees");
    }
}

void ExternalTemperatureManager::SetMaxDays(float days) {
    // Written as a negated test so that NaN is turned away too. _maxDays is a divisor and has to
    // stay above 0.
    if (!(days > 0.0f)) {
        engine::Log::Warning("[ExternalTemperatureManager] " + gameObject()->name + ": maxDays " + std::to_string(days) +
                             " is not above 0, the days curve runs over one day");
        days = 1.0f;
    }
    _maxDays = days;
}

float ExternalTemperatureManager::GetTimeNormalized() {
    const TimeSystem* clock = TimeSystem::Instance();
    if (!clock) return 0.0f;
    // 06:30 gives (30 / 60 + 6) / 24, about 0.27.
    return (static_cast<float>(clock->ActiveMinute()) / 60.0f + static_cast<float>(clock->ActiveHour())) / 24.0f;
}

float ExternalTemperatureManager::GetActiveDay() const {
    const TimeSystem* clock = TimeSystem::Instance();
    return clock ? engine::Mathf::Clamp01(static_cast<float>(clock->ActiveDay()) / _maxDays) : 0.0f;
}

void ExternalTemperatureManager::CalculateTemperature() {
    if (_config) _currentTemperature = _config->Calculate(GetTimeNormalized(), GetActiveDay());
}

void ExternalTemperatureManager::CalculateAt(int minutesSinceStart) {
    if (!_config) return;
    // The same sums as the clock getters, from a plain minute count. With a 1440-minute day, 1950
    // is day 1 at minute 510, or 08:30: time is about 0.354, and day is 1 / 30 with the default
    // span.
    const int ofDay = minutesSinceStart % kMinutesInDay;
    const float time = (static_cast<float>(ofDay % 60) / 60.0f + static_cast<float>(ofDay / 60)) / 24.0f;
    const float day = engine::Mathf::Clamp01(static_cast<float>(minutesSinceStart / kMinutesInDay) / _maxDays);
    _currentTemperature = _config->Calculate(time, day);
}

void ExternalTemperatureManager::OnNewMinute(int minute) {
    // While the clock has not reached the saved time, the marker stays set and the ordinary
    // five-minute rule below still applies.
    if (_pendingSavedTime >= 0) {
        const TimeSystem* clock = TimeSystem::Instance();
        if (clock && clock->GetMinutesSinceStart() == _pendingSavedTime) {
            _pendingSavedTime = -1;
            CalculateTemperature();
            return;
        }
    }
    if (minute % 5 == 0) CalculateTemperature();
}

void ExternalTemperatureManager::OnLoadSave(SaveData& data) {
    const GameController* controller = GameController::Instance();
    if (_sceneConfigs && controller) _config = _sceneConfigs->GetConfig(controller->Scene());
    const std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    if (!slot || !_config) return;
    // A negative time counts as the start of day 0, which also keeps it apart from -1, the mark
    // for nothing pending.
    const int saved = std::max(0, slot->Time);
    CalculateAt(saved);
    _pendingSavedTime = saved;
}
