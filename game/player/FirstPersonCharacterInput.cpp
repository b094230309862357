/*
 * Feeds stick input to the character and animates the head. MobileInput stores the stick and
 * UpdateMovement turns it into a world direction, scaled by an acceleration coefficient that a
 * tween may ramp up. Head bob and crawl share UpdateHeadFloating, which combines the resting
 * position, the bob curve and the crawl offset. Game events bound in OnEnable stop the player, or
 * switch input off through two separate block flags.
 */
#include "game/player/FirstPersonCharacterInput.h"

#include <cmath>

#include "engine/character/Character.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/inventory/InventoryView.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/player/ControlSettings.h"
#include "game/player/ControlUI.h"
#include "game/player/MobileController.h"
#include "game/shell/EventBinding.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/PauseUI.h"

void FirstPersonCharacterInput::Awake() {
    _character = gameObject()->GetComponent<engine::Character>();
    // The resting position is the base for every bob, so it is read here before any movement has
    // shifted the head.
    if (engine::Transform* head = _headTransform.Get()) _headDefaultPos = head->localPosition();
}

void FirstPersonCharacterInput::SetHeadTransform(engine::Transform* head) {
    _headTransform = head;
    if (head) _headDefaultPos = head->localPosition();
}

void FirstPersonCharacterInput::SetAcceleration(float startCoef, float duration) {
    // Only an exact 0 starts the ramp; any other value stays as a constant factor, so 0.5 halves
    // the movement direction.
    _accelerationCoef = startCoef;
    _accelerationDuration = duration;
}

void FirstPersonCharacterInput::OnEnable() {
    Bind(true);
    // The lambda drops the offer type, and the token is kept because OnDisable needs it to remove
    // this listener.
    _offerToken = SpecialOffers::OnStartShowOffer.Add([this](SpecialOfferType) { StopMovement(); },
                                                      "FirstPersonCharacterInput::StopMovement");
}

void FirstPersonCharacterInput::OnDisable() {
    Bind(false);
    SpecialOffers::OnStartShowOffer.Remove(_offerToken);
    // Finished rather than dropped: a ramp left half-way would never run again and keep the
    // player slow, a crawl height half-way would keep the head there.
    engine::Tween::Kill(this, true);
    engine::Tween::Kill(&_crawlOffset, true);
}

// One list serves both directions, so an event added here is also released on disable.
void FirstPersonCharacterInput::Bind(bool on) {
    BindEvent(on, ControlUI::OnJumpButtonClick, this, ENGINE_METHOD(FirstPersonCharacterInput::Jump));
    BindEvent(on, MobileController::OnSit, this, ENGINE_METHOD(FirstPersonCharacterInput::OnSit));
    BindEvent(on, MobileController::OnStand, this, ENGINE_METHOD(FirstPersonCharacterInput::OnStand));
    BindEvent(on, AdsSystem::OnShowInterstitial, this, ENGINE_METHOD(FirstPersonCharacterInput::OnShowInterstitial));
    BindEvent(on, AdsSystem::OnShowRewarded, this, ENGINE_METHOD(FirstPersonCharacterInput::OnShowRewarded));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(FirstPersonCharacterInput::StopMovement));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(FirstPersonCharacterInput::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(FirstPersonCharacterInput::OnCloseInventory));
    BindEvent(on, TimeSystem::OnStartSkipping, this, ENGINE_METHOD(FirstPersonCharacterInput::Pause));
    BindEvent(on, TimeSystem::OnFinishSkipping, this, ENGINE_METHOD(FirstPersonCharacterInput::Resume));
}

void FirstPersonCharacterInput::MobileInput(engine::Vector2 input) {
    _moveInput = input;
    UpdateMovement();
}

void FirstPersonCharacterInput::UpdateMovement() {
    if (!_isActive) {
        _moveInput = {};
        return;
    }
    engine::Character* character = _character.Get();
    if (!character) return;
    // Scaled before the magnitude test below, so slow backward walking may not count as a Move.
    // With a BackMoveSpeed of 0.5, a full pull back gives -0.5, squared 0.25, under the 0.5
    // needed.
    if (_moveInput.y < 0.0f && _settings) _moveInput.y *= _settings->BackMoveSpeed;
    const engine::Vector3 right = character->rightVector();
    const engine::Vector3 forward = character->forwardVector();
    if (_moveInput.x * _moveInput.x + _moveInput.y * _moveInput.y >= MinMovementMagnitude)
        OnMovement.Invoke(PlayerActionsTypes::Move);
    const bool idle = std::fabs(_moveInput.x) < IdleThreshold && std::fabs(_moveInput.y) < IdleThreshold;
    if (!idle) {
        UpdateHeadFloating();
        // The coefficient is still 0 on the first frame of a ramp, so the tween check keeps a
        // second ramp from starting beside it.
        if (_accelerationCoef == 0.0f && !(_accelerationTween && _accelerationTween->IsActive())) {
            _accelerationTween = engine::Tween::Float(0.0f, 1.0f, _accelerationDuration,
                                                      [this](float v) { _accelerationCoef = v; });
            _accelerationTween->SetTarget(this).SetLink(this);
        }
    }
    // Runs for an idle stick too: a released stick passes a zero direction, which halts the
    // character.
    character->SetMovementDirection((right * _moveInput.x + forward * _moveInput.y) * _accelerationCoef);
}

void FirstPersonCharacterInput::UpdateHeadFloating() {
    engine::Transform* head = _headTransform.Get();
    if (!head || !_settings) return;
    // Phase of the bob curve, advanced only by calls to this method, so the bob rests while the
    // stick is idle and no crawl tween runs.
    _headFloatingCoef += engine::Time::deltaTime() * _settings->HeadFloatSpeed;
    const float scale = _settings->HeadBobFloatingCurve.Evaluate(_headFloatingCoef);
    head->SetLocalPosition({_headDefaultPos.x, scale * _headDefaultPos.y + _crawlOffset, _headDefaultPos.z});
    // Subtracting 1 instead of resetting keeps the overshoot: 0.98 plus 0.05 gives 1.03 and goes
    // on from 0.03, so the rhythm does not drift.
    if (_headFloatingCoef >= 1.0f) _headFloatingCoef -= 1.0f;
}

void FirstPersonCharacterInput::Jump() {
    if (!_isActive) return;
    engine::Character* character = _character.Get();
    if (!character) return;
    character->Jump();
    // The delayed call goes through a Ref, so it does nothing if this component is gone by then.
    engine::Ref<FirstPersonCharacterInput> self = this;
    engine::Tween::DelayedCall(
        StopJumpingDelay,
        [self] {
            if (FirstPersonCharacterInput* input = self.Get()) input->StopJumping();
        },
        true)
        ->SetLink(this);
    OnJump.Invoke(JumpRecoveryTime);
}

void FirstPersonCharacterInput::StopJumping() {
    // Does not look at _isActive, so a jump is still withdrawn when input went off during the
    // delay.
    if (engine::Character* character = _character.Get()) character->StopJumping();
}

void FirstPersonCharacterInput::StopMovement() {
    _moveInput = {};
    if (engine::Character* character = _character.Get()) character->SetMovementDirection({});
}

void FirstPersonCharacterInput::Pause() {
    _isPhysicallyPaused = true;
    _isActive = false;
    if (engine::Character* character = _character.Get()) character->Pause(true);
}

void FirstPersonCharacterInput::Resume() {
    _isPhysicallyPaused = false;
    // If the inventory was opened before a time skip, the end of the skip leaves input off, and
    // closing the inventory turns it on.
    _isActive = !_isInventoryInputBlocked;
    if (engine::Character* character = _character.Get()) character->Unpause(true);
}

void FirstPersonCharacterInput::OnOpenInventory() {
    // Must be explicit: once inactive, UpdateMovement returns before it sends a direction, and the
    // character would keep the last one.
    StopMovement();
    _isActive = false;
    _isInventoryInputBlocked = true;
}

void FirstPersonCharacterInput::OnCloseInventory() {
    _isInventoryInputBlocked = false;
    _isActive = !_isPhysicallyPaused;
}

void FirstPersonCharacterInput::OnShowInterstitial(InterstitialPlacementTypes) { StopMovement(); }
void FirstPersonCharacterInput::OnShowRewarded(RewardedPlacementTypes) { StopMovement(); }

void FirstPersonCharacterInput::OnSit(float duration) {
    const float target = _settings ? _settings->CrawlOffset : 0.0f;
    StartCrawlTween(0.0f, target, duration);
}

void FirstPersonCharacterInput::OnStand(float duration) {
    const float from = _settings ? _settings->CrawlOffset : 0.0f;
    StartCrawlTween(from, 0.0f, duration);
}

void FirstPersonCharacterInput::StartCrawlTween(float from, float to, float duration) {
    // Stops the earlier tween so that sitting and standing in quick succession do not both write
    // the offset.
    if (_crawlTween) _crawlTween->Kill();
    _crawlTween = engine::Tween::Float(from, to, duration, [this](float v) {
        _crawlOffset = v;
        // Moves the head during the crawl change even when the player stands still.
        UpdateHeadFloating();
    });
    // The offset's address is the target, apart from the ramp, which uses this; OnDisable
    // therefore finishes the two with separate calls.
    _crawlTween->SetTarget(&_crawlOffset).SetLink(this);
}
