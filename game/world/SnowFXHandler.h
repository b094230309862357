#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/storage/EnumTraits.h"
#include "engine/time/Routine.h"
#include "game/shell/IPausable.h"
#include "game/shell/services/SettingsData.h"


// The falling snow of a scene: light, medium and heavy snow in two versions (a dense set for the
// High and Ultra presets, a light one for Low and Middle), switched on a schedule of game hours
// with a cross-fade. The schedule moves an hour later every game day (23 wraps to 0), in memory
// only: a reloaded scene starts again from its own hours. Pure presentation, nothing saved.
class SnowFXHandler : public engine::Behaviour, public IPausable {
public:
    enum class SnowTypes { Low = 0, Middle = 1, High = 2 };
    using Set = std::array<engine::ParticleSystem*, 3>;

    // At this game hour the snow turns to this strength.
    struct SnowSetting {
        SnowTypes Type = SnowTypes::Low;
        int Hour = 0;

        template <class A>
        void Serialize(A& a) {
            a("Type", Type);
            a("Hour", Hour);
        }
    };

    void SetActive(bool active) { _isActive = active; }
    // Entries with an hour outside 0..23 are left out, with a log line.
    void SetSchedule(std::vector<SnowSetting> settings);
    void SetSets(const Set& high, const Set& low);
    void SetTimeToUpdate(float seconds) { _timeToUpdate = seconds; }

    const std::vector<SnowSetting>& Schedule() const { return _snowSettings; }
    // The system now snowing, or nullptr.
    engine::ParticleSystem* CurrentSnow() const { return _currentSnowFx.Get(); }
    bool IsInitialized() const { return _isInitialized; }
    bool UsesHighSet() const { return _useHigh; }

    // The clock's hour, once, 1 s after the start.
    void Initialize();
    void OnNewHour(int hour);
    void OnNewDay(int day);
    void OnSetQualityLevel(QualityTypes type);
    void Pause() override;
    void Resume() override;

    void Start() override;
    void OnEnable() override { Bind(true); }
    void OnDisable() override { Bind(false); }

private:
    void Bind(bool on);
    engine::ParticleSystem* SystemOf(SnowTypes type) const;
    void SwitchTo(engine::ParticleSystem* next);
    void CancelPendingStop(engine::ParticleSystem* system);

    bool _isActive = true;
    std::vector<SnowSetting> _snowSettings;
    std::array<engine::Ref<engine::ParticleSystem>, 3> _lowSnowFX;
    std::array<engine::Ref<engine::ParticleSystem>, 3> _highSnowFx;
    float _timeToUpdate = 4.0f;
    bool _useHigh = false;
    engine::Ref<engine::ParticleSystem> _currentSnowFx;
    bool _isInitialized = false;
    // The last game day heard from the clock; -1 before the first.
    int _lastDay = -1;
    // The fading-out systems' stop and switch-off, cancelled when one is chosen again.
    struct PendingStop {
        engine::Ref<engine::ParticleSystem> system;
        engine::RoutineHandle stop;
        engine::RoutineHandle deactivate;
    };
    std::vector<PendingStop> _pendingStops;
};
ENGINE_ENUM_NAMES(SnowFXHandler::SnowTypes, Low, Middle, High)
