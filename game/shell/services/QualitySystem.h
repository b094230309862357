#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "game/minigames/MiniGame.h"
#include "game/shell/services/SettingsData.h"
#include "game/shell/SingletonBehaviour.h"
#include "game/ui/PostProcessor.h"

class SaveData;

// Applies the graphics preset of the options in each gameplay scene: the engine's quality level,
// the camera's image effects, how far the player's camera sees, and the ambient effects.
class QualitySystem : public SingletonBehaviour<QualitySystem> {
public:
    struct Preset {
        int engineLevel;
        bool postProcessing;
        float farClipFactor;  // of the best preset's far clip distance
        bool ambientEffects;
    };
    static constexpr float FogDensity = 0.01f;
    // The preset of a quality setting; none for a value outside the four.
    static std::optional<Preset> PresetFor(QualityTypes quality);

    // After a preset was applied (also for a value that applied nothing).
    static inline engine::Event<QualityTypes> OnSetQualityLevel;

    // The preset of the current options, then the announcement.
    void Initialize();

    void SetCameraPostProcessing(PostProcessor* pp) { _cameraPP = pp; }
    void SetPlayerCamera(engine::VirtualCamera* camera) { _playerCamera = camera; }
    // A scene whose player has no camera rig yet sets the far clip of its plain camera instead.
    void SetViewCamera(engine::Camera* camera) { _viewCamera = camera; }
    void SetAmbientFx(engine::GameObject* fx) { _ambientFx = fx; }
    void SetMaxFarClipPlaneDistance(float distance) { _maxFarClipPlaneDistance = distance; }
    float maxFarClipPlaneDistance() const { return _maxFarClipPlaneDistance; }

    void OnEnable() override;
    void OnDisable() override;

private:
    // The event list, subscribed from OnEnable (true) and dropped from OnDisable (false).
    void BindEvents(bool on);
    void OnLoadSave(SaveData&) { Initialize(); }
    void OnStartMiniGame(MiniGameTypes);
    void OnFinishMiniGame(MiniGameTypes);

    engine::Ref<PostProcessor> _cameraPP;
    engine::Ref<engine::VirtualCamera> _playerCamera;
    engine::Ref<engine::Camera> _viewCamera;
    engine::Ref<engine::GameObject> _ambientFx;
    float _maxFarClipPlaneDistance = 1000.0f;
};
