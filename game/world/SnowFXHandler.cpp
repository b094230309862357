#include "game/world/SnowFXHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/services/QualitySystem.h"
#include "game/shell/time/TimeSystem.h"

void SnowFXHandler::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewHour, this, ENGINE_METHOD(SnowFXHandler::OnNewHour));
    BindEvent(on, TimeSystem::OnNewDay, this, ENGINE_METHOD(SnowFXHandler::OnNewDay));
    BindEvent(on, QualitySystem::OnSetQualityLevel, this, ENGINE_METHOD(SnowFXHandler::OnSetQualityLevel));
}

void SnowFXHandler::SetSchedule(std::vector<SnowSetting> settings) {
    _snowSettings.clear();
    for (const SnowSetting& setting : settings) {
        if (setting.Hour < 0 || setting.Hour > 23) {
            engine::Log::Warning("[SnowFXHandler] " + gameObject()->name + ": schedule hour " +
                                 std::to_string(setting.Hour) + " is outside 0..23, entry skipped");
            continue;
        }
        _snowSettings.push_back(setting);
    }
}

void SnowFXHandler::SetSets(const Set& high, const Set& low) {
    for (std::size_t i = 0; i < 3; ++i) {
        _highSnowFx[i] = high[i];
        _lowSnowFX[i] = low[i];
    }
}

engine::ParticleSystem* SnowFXHandler::SystemOf(SnowTypes type) const {
    const auto index = static_cast<std::size_t>(type);
    return index < 3 ? (_useHigh ? _highSnowFx : _lowSnowFX)[index].Get() : nullptr;
}

void SnowFXHandler::Start() {
    if (!_isActive) return;
    _useHigh = false;
    Invoke("Initialize", 1.0f, [this] { Initialize(); });
}

void SnowFXHandler::Initialize() {
    const TimeSystem* clock = TimeSystem::Instance();
    OnNewHour(clock ? clock->ActiveHour() : 0);
}

void SnowFXHandler::OnNewHour(int hour) {
    if (!_isActive) return;
    if (!_isInitialized) {
        _isInitialized = true;
        // The strength still to come today; after the last entry, no snow until the next one.
        const auto next = std::find_if(_snowSettings.begin(), _snowSettings.end(),
                                       [hour](const SnowSetting& s) { return s.Hour >= hour; });
        if (next == _snowSettings.end()) return;
        engine::ParticleSystem* system = SystemOf(next->Type);
        _currentSnowFx = system;
        if (system) StartRoutine(KVQLibrary::ChangeParticlesDelay(system->gameObject(), true, _timeToUpdate));
        return;
    }
    for (const SnowSetting& setting : _snowSettings)
        if (setting.Hour == hour) SwitchTo(SystemOf(setting.Type));
}

void SnowFXHandler::SwitchTo(engine::ParticleSystem* next) {
    engine::ParticleSystem* current = _currentSnowFx.Get();
    // The system already snowing (a load at a scheduled hour, two entries of one strength) keeps
    // snowing: stopping it would leave no snow until the next switch.
    if (current && current == next) {
        CancelPendingStop(next);
        next->gameObject()->SetActive(true);
        if (!next->isPlaying()) next->Play();
        return;
    }
    if (current) {
        engine::GameObject* old = current->gameObject();
        PendingStop pending{current, StartRoutine(KVQLibrary::ChangeParticlesDelay(old, false, _timeToUpdate)),
                            StartRoutine(KVQLibrary::Deactivate(old, _timeToUpdate * 1.1f))};
        _pendingStops.push_back(std::move(pending));
    }
    _currentSnowFx = next;
    if (!next) return;
    CancelPendingStop(next);
    next->gameObject()->SetActive(true);
    StartRoutine(KVQLibrary::ChangeParticlesDelay(next->gameObject(), true, _timeToUpdate));
}

void SnowFXHandler::CancelPendingStop(engine::ParticleSystem* system) {
    std::erase_if(_pendingStops, [this, system](PendingStop& pending) {
        if (pending.system.Get() == system) {
            StopRoutine(pending.stop);
            StopRoutine(pending.deactivate);
            return true;
        }
        return !pending.deactivate.IsRunning();
    });
}

void SnowFXHandler::OnNewDay(int day) {
    // The clock names the day whenever it sets the time (a load, the start of a scene) as well as
    // when one passes; only a day that really passed since the first one heard moves the schedule,
    // or every load would shift the snow an hour.
    const bool passed = _lastDay >= 0 && day > _lastDay;
    if (_lastDay < 0 || day > _lastDay) _lastDay = day;
    if (!passed) return;
    for (SnowSetting& setting : _snowSettings) setting.Hour = setting.Hour >= 23 ? 0 : setting.Hour + 1;
}

void SnowFXHandler::OnSetQualityLevel(QualityTypes type) {
    // Only later switches take the new set; the snow now falling stays.
    _useHigh = type == QualityTypes::High || type == QualityTypes::Ultra;
}

void SnowFXHandler::Pause() {
    if (!_isActive || !_isInitialized) return;
    if (engine::ParticleSystem* system = _currentSnowFx.Get()) system->Pause(true);
}

void SnowFXHandler::Resume() {
    if (!_isActive || !_isInitialized) return;
    if (engine::ParticleSystem* system = _currentSnowFx.Get()) system->Play(true);
}
