#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/time/Routine.h"
#include "game/shell/IPausable.h"

class ControlSettings;
class FirstPersonCharacter;
class FirstPersonCharacterInput;
class FirstPersonCharacterLookInput;
class PlayerManager;
class SaveData;
class StuckedTeleport;
class VehicleDriverMode;
struct TutorialStateSetting;
enum class MiniGameTypes;
enum class SceneNames;

namespace engine {
class CharacterMovement;
class Collider;
class OnScreenJoystick;
class Transform;
}

// Feeds the two on-screen sticks into the player's movement and look every frame, and sets the
// character's walk speed and jump impulse from the player's state. Its object is the player's
// character: where it stands and which way it faces.
//
// The walk speed is the product of the base speed and its factors (running, need effects,
// crawling, carried weight, aiming); the weight factor is recomputed before every update. The jump
// impulse is the authored one up to full capacity and falls linearly to a fraction of it at the
// settings' overload. While inactive (pauses, screens, transitions, driving, parts of the tutorial)
// nothing is fed, so the input components keep what they had until they are told to stop.
class MobileController : public engine::Behaviour, public IPausable {
public:
    static inline engine::Event<float> OnSit;
    static inline engine::Event<float> OnStand;
    static inline engine::Event<> OnShowJumpButton;
    static inline engine::Event<> OnHideJumpButton;

    // The walk-speed factor of a load: the range's x up to 0.5, its y from 1.5, linear between,
    // then held within 0..MaxWeightSpeedBonus.
    static float WeightCoefficient(float weightLoad, const ControlSettings& settings);
    // The jump impulse for a weight: the authored impulse up to capacity, falling to
    // MinOverweightJumpImpulseMultiplier of it at WeightLoadForMinimumJumpImpulse (at least 1.01).
    // maxWeight must be above 0.
    static float JumpImpulse(float defaultImpulse, float currentWeight, float maxWeight,
                             const ControlSettings& settings);

    engine::CharacterMovement* Controller() const;
    FirstPersonCharacter* Character() const;
    FirstPersonCharacterLookInput* LookInput() const;
    // The look stick (the right half of the screen); the HUD's interaction button passes its touches on.
    engine::OnScreenJoystick* TouchField() const;
    bool IsMovementActive() const;
    bool IsActive() const { return _isActive; }
    float WeightCoefficientValue() const { return _weightCoefficient; }

    void AddSpeedCoefficient(float value);
    void SetRunAcceleration();
    void SetWalkAcceleration();
    void UpdateSpeed();
    void UpdateJumpImpulse(float currentWeight, float maxWeight);
    // Turns the player to look at `point` over `duration` seconds (the tutorial's pointing).
    void LookAt(engine::Transform* point, float duration);
    // Puts the character at the scene's start point (position only, no ground update): the way
    // back from outside the level, and the arrival from a scene without a matching spawn point.
    // `withRotation` also turns it to the point's heading.
    void ReturnToStartPoint(bool withRotation = false);
    // A fall from higher than this would end the game before the player could act, and no
    // place in a location is as far above its ground: a position past it is a broken one.
    static constexpr float MaxHeightAboveGround = 1000.0f;
    // Whether the player may be put at `position`: finite, not below the terrain under it nor more
    // than MaxHeightAboveGround above it, and not beside every terrain of a scene that has one
    // (where it would fall for ever).
    static bool IsPlaceable(engine::Vector3 position);
    // Whether `position` is inside the scene at all: finite, over its terrain (when it has any) and
    // within MaxHeightAboveGround above or below it.
    static bool IsWithinSceneBounds(engine::Vector3 position);
    void OnCrawl(bool crawlStatus);
    // Down on the ground (crouched or crawling) since the last sit, until the next stand.
    bool IsCrouched() const { return _isCrouched; }
    void OnStuckedTeleport();

    void Pause() override;
    void Resume() override;
    void ShowJoysticks();
    void HideJoysticks();

    // Wiring of the player.
    struct Parts {
        engine::CharacterMovement* controller = nullptr;
        PlayerManager* playerManager = nullptr;
        engine::Collider* combatCollider = nullptr;
        FirstPersonCharacter* character = nullptr;
        FirstPersonCharacterLookInput* lookInput = nullptr;
        FirstPersonCharacterInput* moveInput = nullptr;
        engine::Transform* camera = nullptr;
        engine::OnScreenJoystick* moveJoystick = nullptr;
        engine::OnScreenJoystick* touchField = nullptr;
        StuckedTeleport* teleport = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSettings(std::shared_ptr<const ControlSettings> settings) { _settings = std::move(settings); }
    // The jump impulse as authored; read from the character when the component wakes.
    void SetDefaultJumpImpulse(float impulse) { _defaultJumpImpulse = impulse; }
    // Wiring: the scene's start point.
    void SetStartPoint(engine::Transform* point);
    engine::Transform* StartPoint() const;
    void SetTeleport(StuckedTeleport* teleport);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Bind(bool on);
    void ActivateStick(engine::OnScreenJoystick* stick);
    void DeactivateStick(engine::OnScreenJoystick* stick);
    void SetStickObjectActive(engine::OnScreenJoystick* stick, bool active);
    void ApplyJoystickMode(bool isDynamic);
    void UpdateJumpImpulseFromWeight();
    engine::Routine LookForAWhile(engine::Ref<engine::Transform> point, float duration);

    void OnMiniGameStarted(MiniGameTypes);
    void OnMiniGameFinished(MiniGameTypes);
    void OnVehicleEnterStarted(VehicleDriverMode&);
    void OnVehicleExited(VehicleDriverMode& mode);
    // Back after a death at the wheel, once the player is revived.
    void OnReviveAfterVehicle();
    void OnStartTutorialOrCutscene();
    void OnTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial();
    void OnStartAim();
    void OnFinishAim();
    void OnStartTransite(SceneNames);
    void OnLoadSave(SaveData&);

    engine::Ref<engine::CharacterMovement> _controller;
    engine::Ref<PlayerManager> _playerManager;
    engine::Ref<engine::Transform> _startPoint;
    engine::Ref<engine::Collider> _combatCollider;
    std::shared_ptr<const ControlSettings> _settings;
    engine::Ref<FirstPersonCharacter> _character;
    engine::Ref<FirstPersonCharacterLookInput> _lookInput;
    engine::Ref<FirstPersonCharacterInput> _moveInput;
    engine::Ref<engine::Transform> _camera;
    engine::Ref<engine::OnScreenJoystick> _moveJoystick;
    engine::Ref<engine::OnScreenJoystick> _touchField;
    engine::Ref<StuckedTeleport> _teleport;

    float _runCoefficient = 1.0f;
    float _effectsCoefficient = 1.0f;
    float _crawlCoefficient = 1.0f;
    bool _isCrouched = false;
    float _weightCoefficient = 1.0f;
    float _aimCoefficient = 1.0f;
    float _defaultJumpImpulse = -1.0f;
    bool _isActive = true;
    bool _isVehicleDrivingModeActive = false;
    bool _isHiddenByDeathAtTheWheel = false;
};
