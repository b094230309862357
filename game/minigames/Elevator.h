#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/storage/EnumTraits.h"
#include "game/minigames/QuestSaveableObject.h"
#include "game/shell/IPausable.h"
#include "game/shell/Interactable.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Transform.h"

class ElevatorData;
class ElevatorControlPanel;
class ElevatorDangerZoneCheck;
class ElevatorRigidbodiesCheck;

// Which way a panel sends the elevator. Stored in scenes: the values never change.
enum class ElevatorControlMovementType { Up = 0, Down = 1, Reverse = 2 };
ENGINE_ENUM_NAMES(ElevatorControlMovementType, Up, Down, Reverse)

// A mine cage the story makes usable from its quest on. Its platform is a kinematic body moved
// each physics step between a lower and an upper point; where it is, 0 (down) to 1 (up), is kept
// in the slot, so a stop half-way survives saves. The winch the player brings is shown in its
// mechanism from a second quest number on.
class Elevator : public QuestSaveableObject, public IPausable {
public:
    static constexpr const char* SpeedState = "Speed";
    static constexpr float RiderCheckSeconds = 1.0f;

    struct Parts {
        std::vector<ElevatorControlPanel*> controlPanels;
        ElevatorDangerZoneCheck* dangerZone = nullptr;
        ElevatorRigidbodiesCheck* rigidbodyCheck = nullptr;
        engine::Rigidbody* movingPlatform = nullptr;
        engine::Transform* downPoint = nullptr;
        engine::Transform* upPoint = nullptr;
        engine::AudioSource* moveAudio = nullptr;
        std::shared_ptr<engine::AudioClip> insertWinchSound;
        engine::GameObject* winchInMechanism = nullptr;
        engine::Animator* mechanismAnimator = nullptr;
        engine::Animator* elevatorAnimator = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetMovingSpeed(float fractionPerSecond) { _movingSpeed = fractionPerSecond; }
    void SetEnableWinchQuestNumber(int number) { _enableWinchQuestNumber = number; }
    void SetPanels(const std::vector<ElevatorControlPanel*>& panels);
    void SetWinchInMechanism(engine::GameObject* winch) { _winchInMechanism = winch; }
    void SetMechanismAnimator(engine::Animator* animator) { _mechanismAnimator = animator; }
    engine::Animator* MechanismAnimator() const { return _mechanismAnimator.Get(); }
    engine::Animator* ElevatorAnimator() const { return _elevatorAnimator.Get(); }

    float CurrentValue() const;
    bool IsMoving() const;
    bool MovingUp() const;
    ElevatorControlMovementType Direction() const { return _moveDirection; }
    bool IsPaused() const { return _isPause; }
    int EnableWinchQuestNumber() const { return _enableWinchQuestNumber; }
    float MovingSpeed() const { return _movingSpeed; }
    const ElevatorData* Data() const { return _data.get(); }
    engine::Rigidbody* Platform() const { return _movingPlatform.Get(); }
    engine::Transform* DownPoint() const { return _downPoint.Get(); }
    engine::Transform* UpPoint() const { return _upPoint.Get(); }
    engine::GameObject* WinchInMechanism() const { return _winchInMechanism.Get(); }
    engine::AudioSource* MoveAudio() const { return _moveAudio.Get(); }
    const std::vector<engine::Ref<ElevatorControlPanel>>& Panels() const { return _controlPanels; }
    ElevatorDangerZoneCheck* DangerZone() const { return _dangerZone.Get(); }
    ElevatorRigidbodiesCheck* RiderCheck() const { return _rigidbodyCheck.Get(); }
    // Where the platform stands at a value (clamped to 0..1).
    engine::Vector3 PointAt(float value) const;

    void OnControlButtonPressed(ElevatorControlPanel* panel);
    void OnPlayerInDangerZone();
    void DisablePanels(ElevatorControlPanel* exceptionPanel);
    // One physics step of dt seconds (FixedUpdate runs it on the fixed step).
    void Step(float dt);

    void Initialize() override;
    void OnNewQuest(const Quest* quest, int currentQuestNumber) override;
    void OnCompleteAllQuests() override;
    void OnPrepareSave() override;
    void OnLoadSave(SaveData& data) override;
    void Pause() override;
    void Resume() override;
    void FixedUpdate() override;

private:
    void StopAt(float value);
    void StopHere();
    void SetAnimators(bool on, float speed);
    void SetPanelsEnabled(bool on);
    void PlayMoveSound();
    void StopMoveSound();

    std::vector<engine::Ref<ElevatorControlPanel>> _controlPanels;
    engine::Ref<ElevatorDangerZoneCheck> _dangerZone;
    engine::Ref<ElevatorRigidbodiesCheck> _rigidbodyCheck;
    engine::Ref<engine::Rigidbody> _movingPlatform;
    engine::Ref<engine::Transform> _downPoint, _upPoint;
    engine::Ref<engine::AudioSource> _moveAudio;
    std::shared_ptr<engine::AudioClip> _insertWinchSound;
    float _movingSpeed = 0.125f;
    int _enableWinchQuestNumber = 0;
    engine::Ref<engine::GameObject> _winchInMechanism;
    engine::Ref<engine::Animator> _mechanismAnimator, _elevatorAnimator;
    ElevatorControlMovementType _moveDirection = ElevatorControlMovementType::Down;
    std::shared_ptr<ElevatorData> _data;
    bool _isLoaded = false;
    bool _isPause = false;
};

// A button that calls or sends the elevator: pressed in, it stays in until the elevator stops or
// another panel is pressed.
class ElevatorControlPanel : public Interactable {
public:
    static constexpr float ButtonTravelSeconds = 0.5f;

    struct Parts {
        Elevator* elevator = nullptr;
        engine::Collider* collider = nullptr;
        engine::Transform* button = nullptr;
        engine::Transform* pressedPoint = nullptr;
        engine::Transform* unpressedPoint = nullptr;
        engine::ParticleSystem* pressedFx = nullptr;
        engine::ParticleSystem* unpressedFx = nullptr;
        engine::AudioSource* audioSource = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetMovementType(ElevatorControlMovementType type) { _movementType = type; }
    void SetElevator(Elevator* elevator) { _elevator = elevator; }
    ElevatorControlMovementType MovementType() const { return _movementType; }
    bool IsEnabled() const;
    bool IsPressed() const { return _isPressed; }
    std::string GetName() override;

    void Interact() override;
    void Enable();
    void Disable();
    void Unpress();

private:
    void MoveButton(engine::Transform* to);

    engine::Ref<Elevator> _elevator;
    engine::Ref<engine::Collider> _collider;
    engine::Ref<engine::Transform> _button, _pressedPoint, _unpressedPoint;
    engine::Ref<engine::ParticleSystem> _pressedFx, _unpressedFx;
    engine::Ref<engine::AudioSource> _audiosource;
    ElevatorControlMovementType _movementType = ElevatorControlMovementType::Reverse;
    bool _isPressed = false;
};

// The trigger under the platform: the player standing there stops a descending cage above the
// limit where it is.
class ElevatorDangerZoneCheck : public engine::Behaviour {
public:
    void SetParts(Elevator* elevator, engine::Collider* trigger, float limitToEnable);
    float LimitToEnable() const { return _limitToEnable; }
    bool IsArmed() const;
    // The trigger on exactly while going down above the limit.
    void UpdateState(ElevatorControlMovementType direction);
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<Elevator> _elevator;
    engine::Ref<engine::Collider> _collider;
    float _limitToEnable = 0.15f;
};

// The trigger on the platform: while it is on (a second after each press) what stands there is
// told it rides an elevator.
class ElevatorRigidbodiesCheck : public engine::Behaviour {
public:
    void SetCollider(engine::Collider* trigger) { _collider = trigger; }
    engine::Collider* Trigger() const { return _collider.Get(); }
    void TryToEnableRigidbodies();
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Ref<engine::Collider> _collider;
    engine::RoutineHandle _offAgain;
};
