#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/MiniGameUI.h"
#include "game/progression/Quest.h"

namespace engine {
class AudioClip;
}
class BatteryMiniGame;

// One loose battery of the box's panel; the finger drags it onto its own slot.
class Battery : public engine::Behaviour {
public:
    static constexpr float AnimationTime = 0.2f;

    void SetParts(BatteryMiniGame* game, engine::Collider* dragCollider, engine::ParticleSystem* fxOnPlacing, int num);
    int Number() const { return _batteryNum; }
    engine::Collider* DragCollider() const { return _dragCollider.Get(); }

    // The finger touched its collider: the drag starts when the game allows it.
    void OnPressed();
    // Back onto the panel where it started.
    void Return(bool shouldEnableCollider);
    void Enable();
    void Place();

    void Start() override;

private:
    engine::Ref<BatteryMiniGame> _miniGame;
    engine::Ref<engine::Collider> _dragCollider;
    engine::Ref<engine::ParticleSystem> _fxOnPlacing;
    int _batteryNum = 0;
    engine::Ref<engine::Transform> _defaultParent;
    engine::Vector3 _defaultPos{};
    bool _started = false;
};

// The batteries and their slots: TargetPoints[i] is the slot of Batteries[i].
struct BatteriesTransforms {
    std::vector<engine::Ref<Battery>> Batteries;
    std::vector<engine::Ref<engine::Transform>> TargetPoints;
};

class BatteryMiniGameUI;

// The battery box: a panel of loose batteries slides into the close-up, the finger drags each onto
// its own slot, and when all are seated the machine it powers comes on.
class BatteryMiniGame : public MiniGame {
public:
    static constexpr float AnimationTime = 0.3f;
    // The finger's X is held this far in from either side of the screen, as a share of its width.
    static constexpr float OffsetX = 0.25f;
    // Seconds after entry before a battery can be picked up (the panel is still sliding in).
    static constexpr float StartDelay = 2.0f;
    static constexpr float FingerHideDelay = 4.5f;
    static constexpr float PanelHideDelay = 0.6f;
    // The drag plane's distance in front of the input camera.
    static constexpr float DragDepth = 1.0f;
    static constexpr const char* PlaceEffectName = "PlaceEffect";
    // The overlay's exit button comes back this long after a drop.
    static constexpr float ExitButtonReturnDelay = 0.3f;

    // Solved, with the quest kind it solves (InsertItems).
    static inline engine::Event<QuestActionTypes> OnCompleteMiniGame;

    struct BoxParts {
        engine::Transform* batteriesPanel = nullptr;
        std::vector<Battery*> batteries;
        std::vector<engine::Transform*> targetPoints;
        engine::Camera* cameraToInput = nullptr;
        float distanceToApply = 0.0f;
        engine::GameObject* offLight = nullptr;
        engine::GameObject* onLight = nullptr;
        engine::GameObject* tutorialFinger = nullptr;
        engine::ParticleSystem* finishFx = nullptr;
        std::shared_ptr<engine::AudioClip> placeBatterySound;
        engine::AudioSource* audioSource = nullptr;
    };
    // Batteries without a slot, or numbered other than their place, are logged; those without a
    // slot are left out of the count so the box can still be filled.
    void SetBoxParts(const BoxParts& parts);
    void SetOffset(engine::Vector3 offset) { Offset = offset; }

    const BatteriesTransforms& Batteries() const { return _batteries; }
    engine::Camera* CameraToInput() const { return _cameraToInput.Get(); }
    int TargetCount() const { return _targetCount; }
    bool IsDragged() const { return _isDragged; }
    bool IsStartDelayOver() const { return _isStartDelay; }
    int DraggedNumber() const { return _draggedNumber; }
    engine::GameObject* OnLight() const { return _onLight.Get(); }
    engine::GameObject* OffLight() const { return _offLight.Get(); }
    engine::AudioSource* RunningSound() const { return _audioSource.Get(); }
    // How many batteries the box takes: those that have a slot.
    int PlaceableCount() const;

    // Seated: the squared distance is strictly below the threshold.
    static bool IsCloseEnough(float distanceToApply, engine::Vector3 battery, engine::Vector3 slot);

    // A battery's collider was tapped; true when its drag started.
    bool OnBatteryPressed(int num);

    void StartHook() override;
    bool TryToEnterMiniGame() override;
    void ClearMiniGameProgress() override;
    void FinishMiniGame() override;
    void LoadOpenState() override;

    void Update() override;

private:
    Battery* BatteryAt(int num) const;
    engine::Transform* SlotOf(int num) const;
    void TryPickUp(engine::Vector2 screenPoint);
    void Drag(engine::Vector2 screenPoint);
    void JudgeDrop();
    void PlaceEffect();
    void OnExitPressed();
    void PlayRunningSound();
    BatteryMiniGameUI* BatteryUI() const;

    engine::Ref<engine::Transform> _batteriesPanel;
    BatteriesTransforms _batteries;
    engine::Ref<engine::Camera> _cameraToInput;
    float _distanceToApply = 0.0f;
    engine::Ref<engine::GameObject> _offLight;
    engine::Ref<engine::GameObject> _onLight;
    engine::Ref<engine::GameObject> _tutorialFinger;
    engine::Ref<engine::ParticleSystem> _finishFx;
    std::shared_ptr<engine::AudioClip> _placeBatterySound;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Vector3 Offset{0.0f, -2.0f, 0.0f};

    engine::Ref<BatteryMiniGameUI> _batteryUI;
    engine::Vector3 _panelDefaultPos{};
    int _draggedNumber = 0;
    int _targetCount = 0;
    bool _isDragged = false;
    bool _isStartDelay = false;
    bool _exitRegistered = false;
};

// The battery box's overlay: its exit button slides away while a battery is carried.
class BatteryMiniGameUI : public MiniGameUI {
public:
    static constexpr const char* HeaderKey = "MiniGame_Battery_Header";
    static constexpr const char* RulesKey = "MiniGame_Battery_Rules";
    static constexpr float SlideTime = 0.3f;
    // How far aside the hidden button lies.
    static constexpr float HiddenShift = 1000.0f;
    static constexpr const char* EnableExitButtonName = "EnableExitButton";

    void SetExitButton(engine::Transform* button) { _exitButton = button; }
    engine::Transform* ExitButton() const { return _exitButton.Get(); }
    engine::Vector3 DefaultExitButtonPos() const { return _defaultExitButtonPos; }

    void DisableExitButton();
    void EnableExitButtonDelayed(float delay);
    void EnableExitButton();
    void StartHook() override;

private:
    engine::Ref<engine::Transform> _exitButton;
    engine::RoutineHandle _exitButtonRoutine;
    engine::Vector3 _defaultExitButtonPos{};
    bool _hasSlid = false;
    float _lastDisableTime = -1.0f;
    float _lastDelay = 0.0f;
};
