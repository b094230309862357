#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/storage/EnumTraits.h"

class VehicleDriverMode;
class VehicleFuelService;

namespace engine {
class AudioClip;
class AudioSource;
class Transform;
class VehicleSound;
}

enum class EngineState { Off = 0, Starting = 1, Running = 2, Stopping = 3 };
ENGINE_ENUM_NAMES(EngineState, Off, Starting, Running, Stopping)

// The engine's life around the vehicle's sound: it cranks and catches (the start clip) when the
// driver sits down with fuel in the tank, runs while they drive, runs down (the stop clip) when
// they get out, dies at once when the tank runs dry, starts again when the tank is filled with the
// driver seated, and holds every source still while the pause menu is open. It runs the sound
// component's frame itself.
class VehicleEngineSound : public engine::Behaviour {
public:
    // On the same object by default, else in the parents.
    void SetSound(engine::VehicleSound* sound);
    void SetDriverMode(VehicleDriverMode* mode);
    void SetFuelService(VehicleFuelService* fuel);
    void SetClips(std::shared_ptr<engine::AudioClip> start, std::shared_ptr<engine::AudioClip> stop);

    EngineState State() const { return m_engineState; }
    float EngineStateTimer() const { return m_engineStateTimer; }
    bool IsPausedByPauseUI() const { return m_isPausedByPauseUI; }
    engine::VehicleSound* Sound() const;
    // The source of the start and stop clips once made.
    engine::AudioSource* EngineStateSource() const;

    void ResolveGameplayReferences();
    bool IsTargetDriverMode(const VehicleDriverMode* mode) const;
    bool HasFuel() const;
    bool IsPlayerInThisVehicle() const;

    void StartEngine();
    void StopEngine();
    void ForceEngineOff();
    void UpdateEngineState(float dt);
    void PlayEngineStateOneShot(const std::shared_ptr<engine::AudioClip>& clip);
    static float GetClipDuration(const std::shared_ptr<engine::AudioClip>& clip);
    engine::AudioSource* GetEngineStateAudioSource();
    engine::Vector3 GetEngineAudioPosition() const;
    void StopEngineRelatedAudio();
    void PauseAllAudioSources();
    void ResumeAllAudioSources();

    // One frame of `dt` seconds (Update runs it on the frame's time).
    void Tick(float dt);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void HandleEnterPauseUI();
    void HandleExitPauseUI();
    void HandleVehicleEnterStarted(VehicleDriverMode& mode);
    void HandleVehicleExitStarted(VehicleDriverMode& mode);
    void HandleFuelEnded();
    void HandleFuelNormalizedChanged(float fraction);
    void CutEngine();

    engine::Ref<engine::VehicleSound> m_sound;
    engine::Ref<VehicleDriverMode> m_driverMode;
    engine::Ref<VehicleFuelService> m_fuelService;
    std::shared_ptr<engine::AudioClip> m_engineStartClip, m_engineStopClip;
    bool m_isPausedByPauseUI = false;
    EngineState m_engineState = EngineState::Off;
    engine::Ref<engine::AudioSource> m_engineStateAudioSource;
    float m_engineStateTimer = 0;
    float m_lastFuelNormalized = 0;
    engine::Ref<VehicleFuelService> m_boundFuel;
    bool m_isBound = false;
};
