#pragma once
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/shell/IPausable.h"
#include "game/shell/SingletonBehaviour.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/world/BlizzardSaveData.h"
#include "game/world/BlizzardSettingsSO.h"

namespace engine {
class AudioSource;
class Transform;
}  // namespace engine

class Bonfire;
class SaveData;

// The slot's blizzards, run by one controller per gameplay scene. Every game minute it ends a
// running blizzard at its end minute or, once the slot is old enough and the cooldown over, grows
// the start chance and rolls for a new one. The state is the slot's record (game minutes since the
// start), so skips run through it minute by minute and a blizzard follows the player from scene to
// scene and across restarts.
//
// While one rages: the driving snow follows the player, the fog closes in, the wind howls, and
// other systems read the effects here (the cold, clothes and torch wear, weaker outdoor fires,
// animals at half range and slower). A closed scene shelters the body, the fires and the eyes from
// it; a closed room the player built shelters the body and the eyes, not the fires outside.
class BlizzardController : public SingletonBehaviour<BlizzardController>, public IPausable {
public:
    static constexpr float BlizzardAnimalPerceptionDistanceMultiplier = 0.5f;

    // A blizzard started during play (not one restored at load).
    static inline engine::Event<> OnBlizzardStarted;
    // A running blizzard reached its end on the clock (not one found ended at load).
    static inline engine::Event<> OnBlizzardEnded;
    // Every time the activity is applied, the state restored at load included.
    static inline engine::Event<bool> OnBlizzardActivityChanged;
    // The coming and finishing thoughts, localised.
    static inline engine::Event<const std::string&> OnCallThought;

    void SetSettings(std::shared_ptr<const BlizzardSettingsSO> settings) { _settings = std::move(settings); }
    const BlizzardSettingsSO& Settings() const;
    void SetSystemEnabled(bool enabled) { _isSystemEnabled = enabled; }
    void SetDebugLogging(bool on) { _isDebugLoggingEnabled = on; }
    // The driving-snow volume and the looping wind; either may be missing.
    void SetVisualRoot(engine::Transform* root) { _visualRoot = root; }
    void SetAudioSource(engine::AudioSource* source);

    bool IsActive() const { return enabled() && _isSystemEnabled && _data && _data->IsActive; }
    bool IsSystemEnabled() const { return _isSystemEnabled; }
    static float AnimalPerceptionDistanceMultiplier();
    // 0..1 by the storm's progress.
    float GetCurrentIntensity() const;
    // Degrees added to the outside temperature (0 when calm).
    float CurrentTemperaturePenalty() const;
    // The blizzard reaches the player's body: active, outdoors, not in a closed room.
    bool IsGameplayEffectActiveForPlayer() const;
    bool IsPlayerProtectedByHome() const { return _isPlayerInsideClosedRoom; }
    // Campfires outdoors; furnaces and fireplaces never.
    bool ShouldAffectBonfire(const Bonfire* bonfire) const;
    bool IsBonfireAffected(const Bonfire* bonfire) const { return ShouldAffectBonfire(bonfire); }
    float GetFuelEfficiencyMultiplier(const Bonfire* bonfire) const;
    // The largest int while the fire is not affected.
    int GetBonfireLifetimeClampMinutes(const Bonfire* bonfire) const;
    float GetClothesWearMultiplier() const;
    // A copy of the settings with another factor (tests, tools).
    void SetClothesWearMultiplier(float multiplier);

    // The record, made when missing.
    BlizzardSaveData& Data();
    bool IsLoaded() const { return _isLoaded; }
    // The presentation's state, for dumps and tests.
    bool IsVisualShown() const;
    float WindVolume() const;
    float FogTarget() const { return _currentFogTarget; }

    // Sets the running state as a load would (no start or end event, no thought); tools and tests.
    void SetBlizzardActive(bool active);
    void StartBlizzard();
    void FinishBlizzard(bool notify);

    void OnNewMinute(int minute);
    void OnLoadSave(SaveData& data);
    void OnPrepareToSave();
    void OnEnterClosedRoom();
    void OnExitClosedRoom();
    void OnChangeSoundSettings();
    void Pause() override;
    void Resume() override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    static int CurrentMinute();
    static SceneNames CurrentScene();
    bool IsClosedScene() const;
    void ApplyActivity(bool active, bool notify);
    void ClampSceneBonfires();
    void RefreshPresentation();
    void RefreshVisuals();
    void RefreshSound();
    void RefreshFog();
    void FadeWind(float target, float seconds, bool stopAtEnd);
    void FadeFog(float target, float seconds);
    engine::Routine WindFade(float from, float to, float seconds, bool stopAtEnd);
    engine::Routine FogFade(float from, float to, float seconds);
    void SetFogEnd(float end);
    void GiveFogBack();
    engine::Routine RefreshLater();
    void Debug(const std::string& message) const;
    // Fields of a saved record that cannot be true, logged and mended.
    void ValidateRecord(BlizzardSaveData& record, int now) const;

    std::shared_ptr<const BlizzardSettingsSO> _settings;
    std::shared_ptr<BlizzardSaveData> _data;
    engine::Ref<engine::Transform> _visualRoot;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::RoutineHandle _audioFadeCoroutine;
    engine::RoutineHandle _fogFadeCoroutine;
    bool _isSystemEnabled = true;
    bool _isDebugLoggingEnabled = false;
    bool _isPlayerInsideClosedRoom = false;
    bool _isPauseActive = false;
    bool _isLoaded = false;
    // The scene's fog as it stood before the storm thickened it, given back once clear.
    struct SceneFog {
        bool taken = false;
        bool on = false;
        float start = 0.0f, end = 0.0f;
        float wasStart = 0.0f, wasEnd = 0.0f;
    };
    SceneFog _sceneFog;
    float _defaultAudioVolume = 1.0f;
    // Where the running wind fade is heading, and whether it stops the source there.
    float _windFadeTarget = 0.0f;
    bool _windFadeStops = false;
    float _currentFogTarget = std::numeric_limits<float>::quiet_NaN();
};
