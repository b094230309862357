#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/storage/EnumTraits.h"

namespace engine {
class CameraNoise;
class VirtualCamera;
struct NoiseProfile;
}  // namespace engine

enum class CameraShakeType {
    Light = 0,
    Medium = 1,
    Strong = 2,
};
ENGINE_ENUM_NAMES(CameraShakeType, Light, Medium, Strong)

// Short shakes of the player camera for hits, shots, falls and explosions. A shake swaps a
// preset's noise profile and gains into the rig camera's noise stage for the preset's duration
// (scaled time, so a paused game holds it) and then puts back what the rig had. A weaker shake
// never cuts a stronger one short; an equal or stronger one starts again with a new pattern.
// Any code shakes through the static Shake; the controller enabled last plays it.
class CameraShakeController : public engine::Behaviour {
public:
    static constexpr const char* NoiseStageName = "CameraNoise";

    class CameraShakePreset {
    public:
        CameraShakePreset() = default;
        CameraShakePreset(std::shared_ptr<const engine::NoiseProfile> noiseProfile, float duration,
                          float amplitudeGain, float frequencyGain)
            : _noiseProfile(std::move(noiseProfile)),
              _duration(duration),
              _amplitudeGain(amplitudeGain),
              _frequencyGain(frequencyGain) {}

        const std::shared_ptr<const engine::NoiseProfile>& NoiseProfile() const { return _noiseProfile; }
        float Duration() const { return _duration; }
        float AmplitudeGain() const { return _amplitudeGain; }
        float FrequencyGain() const { return _frequencyGain; }

    private:
        std::shared_ptr<const engine::NoiseProfile> _noiseProfile;
        float _duration = 0.15f;
        float _amplitudeGain = 1.0f;
        float _frequencyGain = 1.0f;
    };

    // Plays the shake on the active controller; nothing without one.
    static void Shake(CameraShakeType type);

    void Play(CameraShakeType type);
    // nullptr for a value that is no shake type.
    const CameraShakePreset* GetPreset(CameraShakeType type) const;
    void StopCurrentShake();
    void RestoreDefaultNoise();

    bool IsShaking() const { return _isShaking; }
    // Shakes started since the controller was made: what a scene dump shows of shakes too short
    // to catch while they play.
    int ShakesPlayed() const { return _shakesPlayed; }
    CameraShakeType ActiveShakeType() const { return _activeShakeType; }
    static CameraShakeController* ActiveController() { return _activeController.Get(); }

    // Settings of the scene object, in place before it wakes.
    void SetVirtualCamera(engine::VirtualCamera* camera);
    void SetPresets(CameraShakePreset light, CameraShakePreset medium, CameraShakePreset strong);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine EndShakeAfter(float seconds);

    static inline engine::Ref<CameraShakeController> _activeController;

    engine::Ref<engine::VirtualCamera> _virtualCamera;
    CameraShakePreset _lightPreset;
    CameraShakePreset _mediumPreset;
    CameraShakePreset _strongPreset;

    engine::Ref<engine::CameraNoise> _noise;
    engine::RoutineHandle _endShake;
    std::shared_ptr<const engine::NoiseProfile> _defaultNoiseProfile;
    float _defaultAmplitudeGain = 0.0f;
    float _defaultFrequencyGain = 1.0f;
    CameraShakeType _activeShakeType = CameraShakeType::Light;
    bool _isShaking = false;
    int _shakesPlayed = 0;
};
