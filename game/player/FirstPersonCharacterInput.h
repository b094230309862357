#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/time/Tween.h"
#include "game/progression/PlayerActionsTypes.h"
#include "game/shell/IPausable.h"

class ControlSettings;
enum class RewardedPlacementTypes;
enum class InterstitialPlacementTypes;
enum class MiniGameTypes;

namespace engine {
class Character;
class Transform;
}

// Turns the movement stick into the character's movement direction, jumps, bobs the head while
// walking and lowers it while crawling.
//
// Input is off while the game is paused (a pause or a time skip) and while the inventory screen
// is open; each of the two ends restores it only when the other does not hold: opening and
// closing the inventory during a time skip leaves it off until the skip ends. When input is off
// the last movement direction is not cleared here: the situations that must stop the player
// (adverts, offers, the pause menu, the inventory) stop it explicitly.
class FirstPersonCharacterInput : public engine::Behaviour, public IPausable {
public:
    // Raised with Move when the stick is pushed far (squared length at least this).
    static inline engine::Event<PlayerActionsTypes> OnMovement;
    // Raised after a jump with the seconds until the jump button may be used again.
    static inline engine::Event<float> OnJump;
    static constexpr float MinMovementMagnitude = 0.5f;
    // Each axis below this counts as an idle stick.
    static constexpr float IdleThreshold = 0.1f;
    static constexpr float JumpRecoveryTime = 1.0f;
    // Seconds of unscaled time a jump is held before it is withdrawn.
    static constexpr float StopJumpingDelay = 0.1f;

    void MobileInput(engine::Vector2 input);
    void Jump();
    void StopJumping();
    void StopMovement();
    void Pause() override;
    void Resume() override;
    void OnSit(float duration);
    void OnStand(float duration);

    bool IsActive() const { return _isActive; }
    engine::Vector2 MoveInput() const { return _moveInput; }
    float AccelerationCoef() const { return _accelerationCoef; }
    float HeadFloatingCoef() const { return _headFloatingCoef; }
    float CrawlOffset() const { return _crawlOffset; }

    // Settings of the player object.
    void SetSettings(std::shared_ptr<const ControlSettings> settings) { _settings = std::move(settings); }
    // The head's local position at this moment becomes its resting position.
    void SetHeadTransform(engine::Transform* head);
    // 0 makes the first movement ramp up over the duration; 1 (the default) skips the ramp.
    void SetAcceleration(float startCoef, float duration);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void UpdateMovement();
    void UpdateHeadFloating();
    void StartCrawlTween(float from, float to, float duration);
    void OnOpenInventory();
    void OnCloseInventory();
    void OnShowInterstitial(InterstitialPlacementTypes);
    void OnShowRewarded(RewardedPlacementTypes);

    std::shared_ptr<const ControlSettings> _settings;
    engine::Ref<engine::Transform> _headTransform;
    engine::Vector3 _headDefaultPos{};
    engine::Ref<engine::Character> _character;
    engine::TweenHandle _accelerationTween;
    engine::TweenHandle _crawlTween;
    engine::Vector2 _moveInput{};
    float _headFloatingCoef = 0.0f;
    float _accelerationCoef = 1.0f;
    float _accelerationDuration = 0.0f;
    float _crawlOffset = 0.0f;
    bool _isActive = true;
    bool _isInventoryInputBlocked = false;
    bool _isPhysicallyPaused = false;
    int _offerToken = 0;
};
