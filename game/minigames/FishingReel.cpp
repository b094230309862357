/*
 * Runs the pull between player and hooked fish, from the hook's intro to the catch or the loss.
 * FishingTensionState leads: Enter shows the bar, spawns the fish and starts the intro or the
 * play, Tick advances the controller and acts on its result, and Exit undoes it all. The numbers
 * come from the controller; the state sends them to the bar as events and to the world presenter
 * by direct calls. The bar answers with press and release events, which the state passes to the
 * controller. Tick and the hold handlers do nothing before Enter has succeeded or after Exit.
 */
#include "game/minigames/FishingReel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/World.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "game/shell/EventBinding.h"

namespace {

using engine::Mathf;
using engine::Vector3;

}  // namespace

// --- the world presentation ------------------------------------------------------------------

void FishingTensionWorldPresenter::SetPoints(const Points& p) {
    _caughtFishAnchor = p.caughtFishAnchor;
    _rodStartPoint = p.rodStart;
    _rodEndPoint = p.rodEnd;
    _floatStartPoint = p.floatStart;
    _floatEndPoint = p.floatEnd;
    _fishStartPoint = p.fishStart;
    _fishEndPoint = p.fishEnd;
}

// The dips are added as they stand, so a dip downwards needs a negative value. manualRodY is half
// the rod's swing: tension moves the rod from minus this value to plus it.
void FishingTensionWorldPresenter::SetOffsets(float manualRodY, float introRodDip, float introFloatDip) {
    _manualRodYOffset = manualRodY;
    _introRodDipOffset = introRodDip;
    _introFloatDipOffset = introFloatDip;
}

float FishingTensionWorldPresenter::Height(const engine::Ref<engine::Transform>& point) const {
    const engine::Transform* p = point.Get();
    // An unset point counts as level with the presenter, so a missing pair gives a flat path at 0
    // and no failure.
    if (!p) return 0.0f;
    // Above the hole, so the same points serve a hole at any height of the ice.
    return p->position().y - transform()->position().y;
}

float FishingTensionWorldPresenter::CalculateRodY(float progress01, float tension01) const {
    const float start = Height(_rodStartPoint);
    // Progress moves the rod along its path and tension shifts it around that path, with 0.5 as
    // the neutral middle. With start 1, end 2 and a manual offset of 0.2, progress 0.5 and tension
    // 0.75 give 1.5 + (0.3 - 0.2) = 1.6.
    return start + Mathf::Clamp01(progress01) * (Height(_rodEndPoint) - start) +
           (Mathf::Clamp01(tension01) * 2.0f * _manualRodYOffset - _manualRodYOffset);
}

float FishingTensionWorldPresenter::CalculateFloatY(float progress01) const {
    const float start = Height(_floatStartPoint);
    return start + Mathf::Clamp01(progress01) * (Height(_floatEndPoint) - start);
}

void FishingTensionWorldPresenter::EnterState(FishingRodController* rod, FishingFloatController* floaty) {
    _rodController = rod;
    _floatController = floaty;
    // Progress 0 with tension 0.5 is the rest pose: the rod sits on its start point with no
    // tension shift. A fish attached later takes its place in AttachCaughtFish.
    UpdatePresentation(0.0f, 0.5f);
}

void FishingTensionWorldPresenter::UpdatePresentation(float progress01, float tension01) {
    const float p = Mathf::Clamp01(progress01), t = Mathf::Clamp01(tension01);
    if (auto* rod = _rodController.Get()) rod->SetExternalWorldUpOffset(CalculateRodY(p, t));
    if (auto* f = _floatController.Get()) f->SetExternalYOffset(CalculateFloatY(p));
    UpdateCaughtFishPresentation(p);
}

void FishingTensionWorldPresenter::SetStateInstant(float progress01, float tension01) {
    UpdatePresentation(progress01, tension01);
}

// Same pose as UpdatePresentation with the intro's dips on top. The dips are clamped to 0..1 and
// scaled by the offsets, while splash01 is added to the float's height unclamped and unscaled, so
// it may be negative and swing the float both ways.
void FishingTensionWorldPresenter::UpdateHookIntroPresentation(float progress01, float tension01, float rodDip01,
                                                               float floatDip01, float splash01) {
    const float p = Mathf::Clamp01(progress01), t = Mathf::Clamp01(tension01);
    if (auto* rod = _rodController.Get())
        rod->SetExternalWorldUpOffset(CalculateRodY(p, t) + Mathf::Clamp01(rodDip01) * _introRodDipOffset);
    if (auto* f = _floatController.Get())
        f->SetExternalYOffset(CalculateFloatY(p) + Mathf::Clamp01(floatDip01) * _introFloatDipOffset + splash01);
    UpdateCaughtFishPresentation(p);
}

// Writes the fish's whole local pose at each update, so a move or turn made elsewhere lasts only
// until the next one. Only y follows progress: from -2 to 0, progress 0.25 gives -1.5. The x and z
// stay as AttachCaughtFish and AlignFishByLineAnchor left them.
void FishingTensionWorldPresenter::UpdateCaughtFishPresentation(float progress01) {
    FishCollectable* fish = _attachedFish.Get();
    if (!fish) return;
    const float start = Height(_fishStartPoint);
    const float y = start + Mathf::Clamp01(progress01) * (Height(_fishEndPoint) - start);
    fish->transform()->SetLocalPosition({_fishFixedX, y, _fishFixedZ});
    fish->transform()->SetLocalEulerAngles(_fishLocalEulerAngles);
}

void FishingTensionWorldPresenter::AttachCaughtFish(FishCollectable* fish) {
    engine::Transform* anchor = _caughtFishAnchor.Get();
    // Without an anchor the fish is not held here at all; the state then still reaches it through
    // the catch context.
    if (!fish || !anchor) return;
    _attachedFish = fish;
    engine::Transform* t = fish->transform();
    t->SetParent(anchor, false);
    const FishingFloatController* f = _floatController.Get();
    // The float's tip is preferred, then the float itself. Its position is turned into the
    // anchor's space because the fish's local position is set there.
    const engine::Transform* tip = f ? (f->FloatTip() ? f->FloatTip() : f->transform()) : nullptr;
    const Vector3 under = tip ? anchor->InverseTransformPoint(tip->position()) : Vector3{};
    _fishFixedX = under.x;
    _fishFixedZ = under.z;
    // Rotation and scale must be set before AlignFishByLineAnchor, which measures where the mouth
    // ends up in the world; turning the fish afterwards would swing the mouth off the line.
    t->SetLocalEulerAngles(_fishLocalEulerAngles);
    t->SetLocalScale({1, 1, 1});
    const Vector3 desired{_fishFixedX, Height(_fishStartPoint), _fishFixedZ};
    t->SetLocalPosition(desired);
    AlignFishByLineAnchor(fish, desired);
}

void FishingTensionWorldPresenter::AlignFishByLineAnchor(FishCollectable* fish, Vector3 desired) {
    engine::Transform* anchor = _caughtFishAnchor.Get();
    engine::Transform* mouth = fish ? fish->LineAnchor() : nullptr;
    if (!anchor || !mouth) return;
    // The mouth, not the fish's middle, hangs under the float.
    const Vector3 shift = desired - anchor->InverseTransformPoint(mouth->position());
    engine::Transform* t = fish->transform();
    // Moves the body by the gap between mouth and target. With the target at x 0 and the mouth at
    // x 0.3, the body shifts by -0.3.
    t->SetLocalPosition(t->localPosition() + shift);
    // The body's corrected x and z replace the target's, or the next update would put the body's
    // origin back under the float.
    _fishFixedX = t->localPosition().x;
    _fishFixedZ = t->localPosition().z;
}

// Gives up the fish without destroying it and hands it to the caller, null if there was none. The
// reference is dropped, so a later DestroyAttachedFish or pose update no longer touches it.
FishCollectable* FishingTensionWorldPresenter::DetachCaughtFish() {
    FishCollectable* fish = _attachedFish.Get();
    _attachedFish = nullptr;
    if (fish) fish->transform()->SetParent(nullptr, true);
    return fish;
}

void FishingTensionWorldPresenter::DestroyAttachedFish() {
    if (FishCollectable* fish = _attachedFish.Get()) {
        fish->gameObject()->SetActive(false);
        engine::Destroy(fish->gameObject());
    }
    _attachedFish = nullptr;
}

// Clears the offsets on rod and float only; an attached fish stays until it is detached or
// destroyed.
void FishingTensionWorldPresenter::ResetPresentation() {
    if (auto* rod = _rodController.Get()) rod->SetExternalWorldUpOffset(0.0f);
    if (auto* f = _floatController.Get()) f->SetExternalYOffset(0.0f);
}

// --- the bar ---------------------------------------------------------------------------------

void FishingTensionUI::SetParts(const Parts& p) {
    _root = p.root;
    _tensionSlider = p.tensionSlider;
    _progressFill = p.progressFill;
    _lineBreakRiskFill = p.lineBreakRiskFill;
    _lineBreakRiskCanvasGroup = p.lineBreakRiskGroup;
    _fishEscapeRiskFill = p.fishEscapeRiskFill;
    _fishEscapeRiskCanvasGroup = p.fishEscapeRiskGroup;
}

bool FishingTensionUI::IsVisible() const {
    const engine::GameObject* root = _root.Get();
    return root && root->activeSelf();
}

void FishingTensionUI::Press() {
    // A repeated press is swallowed, so each start event is matched by one end event.
    if (_isHolding) return;
    _isHolding = true;
    if (OnTensionHoldStarted.HasListeners()) OnTensionHoldStarted.Invoke();
}

void FishingTensionUI::Release() {
    if (!_isHolding) return;
    EndHold();
}

void FishingTensionUI::EndHold() {
    // Cleared before the event, so a listener that hides the bar in reply does not end the same
    // hold twice.
    _isHolding = false;
    if (OnTensionHoldEnded.HasListeners()) OnTensionHoldEnded.Invoke();
}

void FishingTensionUI::HandleSetVisible(bool visible) {
    if (engine::GameObject* root = _root.Get()) root->SetActive(visible);
    if (visible) return;
    // Hiding the bar under a held finger ends the hold here, since the hold must not outlast the
    // bar. The values then go back to neutral so that the next showing does not open on old ones.
    if (_isHolding) EndHold();
    HandleUpdateTension(0.5f);
    HandleUpdateProgress(0.0f);
    HandleUpdateLineBreakRisk(0.0f);
    HandleUpdateFishEscapeRisk(0.0f);
}

void FishingTensionUI::HandleUpdateTension(float value) {
    if (engine::Transform* marker = _tensionSlider.Get())
        marker->SetLocalPosition({0.0f, Mathf::Clamp01(value) * _heightRange - _heightRange / 2.0f, 0.0f});
}

void FishingTensionUI::HandleUpdateProgress(float value) {
    if (engine::Image* fill = _progressFill.Get()) fill->SetFillAmount(Mathf::Clamp01(value));
}

namespace {

// A gauge shows and catches touches only while its risk is above 0.
void Gauge(engine::Image* fill, engine::CanvasGroup* group, float value) {
    if (fill) fill->SetFillAmount(Mathf::Clamp01(value));
    if (!group) return;
    // Tests the raw value, so even 0.01 shows the gauge at full alpha, while 0 or less hides it.
    const bool shown = value > 0.0f;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(shown);
    group->SetInteractable(shown);
}

}  // namespace

void FishingTensionUI::HandleUpdateLineBreakRisk(float value) {
    Gauge(_lineBreakRiskFill.Get(), _lineBreakRiskCanvasGroup.Get(), value);
}

void FishingTensionUI::HandleUpdateFishEscapeRisk(float value) {
    Gauge(_fishEscapeRiskFill.Get(), _fishEscapeRiskCanvasGroup.Get(), value);
}

// The events belong to the FishingTensionState class and not to one object, so the bar needs no
// pointer to the running phase and keeps working when a new one replaces it.
void FishingTensionUI::Bind(bool on) {
    BindEvent(on, FishingTensionState::OnSetUIVisible, this, ENGINE_METHOD(FishingTensionUI::HandleSetVisible));
    BindEvent(on, FishingTensionState::OnUpdateUITension, this, ENGINE_METHOD(FishingTensionUI::HandleUpdateTension));
    BindEvent(on, FishingTensionState::OnUpdateUIProgress, this, ENGINE_METHOD(FishingTensionUI::HandleUpdateProgress));
    BindEvent(on, FishingTensionState::OnUpdateUILineBreakRisk, this,
              ENGINE_METHOD(FishingTensionUI::HandleUpdateLineBreakRisk));
    BindEvent(on, FishingTensionState::OnUpdateUIFishEscapeRisk, this,
              ENGINE_METHOD(FishingTensionUI::HandleUpdateFishEscapeRisk));
}

void FishingTensionUI::OnEnable() { Bind(true); }

void FishingTensionUI::OnDisable() {
    Bind(false);
    // A disabled bar can no longer be relied on for the release, so the hold is closed here and
    // the phase stops pulling.
    if (_isHolding) EndHold();
}

// --- the phase -------------------------------------------------------------------------------

FishingTensionState::FishingTensionState(Parts p)
    : _runner(p.runner),
      _rod(p.rod),
      _float(p.fishingFloat),
      _lineRenderer(p.line),
      _tensionController(p.controller),
      _worldPresenter(p.presenter),
      _config(std::move(p.config)),
      _catchContext(std::move(p.context)),
      _rodControlMultiplier(p.rodControlMultiplier),
      _onSuccess(std::move(p.onSuccess)),
      _onFail(std::move(p.onFail)),
      _isFirstCaughtFish(p.isFirstCaughtFish) {}

FishingTensionState::~FishingTensionState() {
    // Never left subscribed by a visit that dropped it without its exit.
    Bind(false);
}

void FishingTensionState::Bind(bool on) {
    BindEvent(on, FishingTensionUI::OnTensionHoldStarted, this, &FishingTensionState::OnTensionHoldStarted);
    BindEvent(on, FishingTensionUI::OnTensionHoldEnded, this, &FishingTensionState::OnTensionHoldEnded);
}

void FishingTensionState::Enter() {
    // Both checks fail before anything is subscribed or shown. _isEntered is still false then, so
    // a later Exit returns at once.
    if (!_tensionController.Get() || !_config) {
        engine::Log::Error("FishingTensionState: controller or config is null.");
        if (_onFail) _onFail();
        return;
    }
    if (!_catchContext || !_catchContext->HasFishConfig()) {
        engine::Log::Error("FishingTensionState: catch context has no fish config.");
        if (_onFail) _onFail();
        return;
    }
    _isEntered = true;
    _isGameplayActive = false;
    Bind(true);
    Raise(OnSetUIVisible, true);
    // The presenter must get the rod and float before the fish is spawned, because
    // AttachCaughtFish hangs the fish under that float.
    if (auto* presenter = _worldPresenter.Get()) presenter->EnterState(_rod.Get(), _float.Get());
    Raise(OnEnterTensionState);
    Raise(OnHintStageStarted, FishingHintStage::Tension, _isFirstCaughtFish);
    engine::Behaviour* runner = _runner.Get();
    // The intro needs a behaviour to run its routine; without one, play starts at once even if the
    // config asks for the intro.
    if (_config->useHookIntro && runner)
        _introRoutine = runner->StartRoutine(HookIntroRoutine());
    else
        StartGameplay();
    // Until a success sets this, leaving the phase destroys the fish.
    _preserveSpawnedFishOnExit = false;
    EnsureFishSpawnedForTension();
}

// Creates the fish from its template and ties it to context, presenter and line. A failure here is
// only logged: the phase goes on with no fish to show.
void FishingTensionState::EnsureFishSpawnedForTension() {
    if (!_catchContext || !_catchContext->HasFishConfig()) {
        engine::Log::Error("FishingTensionState: catch context has no fish config.");
        return;
    }
    const FishingFishConfig& fishConfig = *_catchContext->FishConfig;
    engine::GameObject* go =
        fishConfig.FishTemplate.empty() ? nullptr : engine::Instantiate(fishConfig.FishTemplate, nullptr);
    FishCollectable* fish = go ? go->GetComponent<FishCollectable>() : nullptr;
    if (!fish) {
        // A template that is no fish pick-up would hang a stray object under the hole.
        if (go) engine::Destroy(go);
        engine::Log::Error("FishingTensionState: no fish template for " + fishConfig.DisplayName);
        return;
    }
    // Switches off the fish's own component and its collider while it hangs on the line.
    SetFishAttachedState(fish, true);
    _catchContext->SetSpawnedFish(fish);
    if (auto* presenter = _worldPresenter.Get()) presenter->AttachCaughtFish(fish);
    // The line ends at the mouth, or at the fish's own transform if it has no line anchor.
    if (auto* line = _lineRenderer.Get()) line->SetFishTarget(fish->LineAnchor() ? fish->LineAnchor() : fish->transform());
}

void FishingTensionState::SetFishAttachedState(FishCollectable* fish, bool isAttached) {
    if (!fish) return;
    fish->SetEnabled(!isAttached);
    if (auto* collider = fish->gameObject()->GetComponent<engine::Collider>()) collider->SetEnabled(false);
}

void FishingTensionState::StartGameplay() {
    FishingTensionController* controller = _tensionController.Get();
    if (!controller) return;
    // The fish on the line now, not the visit's first: each attempt rolls its own.
    const FishingFishConfigPtr fish = _catchContext ? _catchContext->FishConfig : nullptr;
    // Initialize comes before the events below, so the bar and the world start from this attempt's
    // values. Without a fish config the difficulty multiplier is a neutral 1.
    controller->Initialize(fish, _rodControlMultiplier, fish ? fish->TensionDifficultyMultiplier : 1.0f);
    _isGameplayActive = true;
    Raise(OnUpdateUITension, controller->CurrentTension());
    Raise(OnUpdateUIProgress, controller->Progress01());
    Raise(OnUpdateUILineBreakRisk, controller->LineBreakRisk01());
    Raise(OnUpdateUIFishEscapeRisk, controller->FishEscapeRisk01());
    if (auto* presenter = _worldPresenter.Get()) presenter->SetStateInstant(controller->Progress01(), controller->CurrentTension());
    Raise(OnTensionGameplayStarted);
}

engine::Routine FishingTensionState::HookIntroRoutine() {
    Raise(OnHookIntroStarted);
    // A copy, so every frame of the intro works from the same numbers.
    const FishingTensionConfig c = *_config;
    // The floor of 0.01 keeps the division below away from zero and gives the loop at least one
    // pass.
    const float duration = std::max(c.hookIntroDuration, 0.01f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        // Time is added before the pose is computed, so the last pass always reaches t = 1. With a
        // duration of 0.5 and frames of 0.2, t runs 0.4, 0.8, 1. Tension from 0.5 to 0.8 then
        // reads 0.62 on the first pass.
        elapsed += engine::Time::deltaTime();
        const float t = Mathf::Clamp01(elapsed / duration);
        const float tension = c.hookIntroStartTension01 + t * (c.hookIntroEndTension01 - c.hookIntroStartTension01);
        if (auto* presenter = _worldPresenter.Get())
            presenter->UpdateHookIntroPresentation(c.hookIntroStartProgress01, tension, t * c.hookIntroRodDip01,
                                                   t * c.hookIntroFloatDip01,
                                                   t * c.hookIntroSplashAmplitude * std::sin(c.hookIntroSplashFrequency * elapsed));
        Raise(OnUpdateUITension, tension);
        // The bar stays at zero progress and zero risk during the intro, whatever start progress
        // the world pose uses.
        Raise(OnUpdateUIProgress, 0.0f);
        Raise(OnUpdateUILineBreakRisk, 0.0f);
        Raise(OnUpdateUIFishEscapeRisk, 0.0f);
        co_await engine::NextFrame{};
    }
    // The handle is dropped before play starts, so Exit does not try to stop a routine that is
    // already at its end.
    _introRoutine.Clear();
    Raise(OnHookIntroFinished);
    StartGameplay();
}

void FishingTensionState::Tick() {
    if (!_isEntered || !_isGameplayActive) return;
    FishingTensionController* controller = _tensionController.Get();
    if (!controller) return;
    // The result is kept until bar and world have been updated, so they show the final values
    // before a callback can end the phase.
    const FishingTensionResult result = controller->Tick();
    Raise(OnUpdateUITension, controller->CurrentTension());
    Raise(OnUpdateUIProgress, controller->Progress01());
    Raise(OnTensionProgressChanged, controller->Progress01());
    Raise(OnUpdateUILineBreakRisk, controller->LineBreakRisk01());
    Raise(OnUpdateUIFishEscapeRisk, controller->FishEscapeRisk01());
    if (auto* presenter = _worldPresenter.Get())
        presenter->UpdatePresentation(controller->Progress01(), controller->CurrentTension());
    switch (result) {
        case FishingTensionResult::Success:
            // Set before the callback, since Exit reads it and the callback may lead there.
            _preserveSpawnedFishOnExit = true;
            if (_onSuccess) _onSuccess();
            break;
        case FishingTensionResult::FailLineBreak:
        case FishingTensionResult::FailFishEscape: {
            _preserveSpawnedFishOnExit = false;
            // Copied first: the failure may end the visit and drop this phase.
            std::function<void()> onFail = _onFail;
            if (onFail) onFail();
            Raise(OnCallThought, engine::Localized(result == FishingTensionResult::FailLineBreak ? BreakLineThoughtKey
                                                                                             : EscapeThoughtKey));
            break;
        }
        case FishingTensionResult::Running: break;
    }
}

void FishingTensionState::OnTensionHoldStarted() {
    // A finger that went down during the intro does not pull: the player presses again.
    if (!_isEntered || !_isGameplayActive) return;
    if (auto* controller = _tensionController.Get()) controller->SetPlayerHolding(true);
    Raise(OnTensionHoldStateChanged, true);
}

// Asks only for _isEntered, unlike the press, so a release during the intro still clears the hold.
void FishingTensionState::OnTensionHoldEnded() {
    if (!_isEntered) return;
    if (auto* controller = _tensionController.Get()) controller->SetPlayerHolding(false);
    Raise(OnTensionHoldStateChanged, false);
}

void FishingTensionState::Exit() {
    if (!_isEntered) return;
    // Cleared first, so a second Exit, or one reached from a listener below, does nothing.
    _isEntered = false;
    _isGameplayActive = false;
    Bind(false);
    // An intro left running would later call StartGameplay on a phase that has ended.
    if (engine::Behaviour* runner = _runner.Get(); runner && _introRoutine.IsRunning()) runner->StopRoutine(_introRoutine);
    _introRoutine.Clear();
    FishingTensionController* controller = _tensionController.Get();
    if (controller) controller->StopController();
    FishingTensionWorldPresenter* presenter = _worldPresenter.Get();
    if (presenter) presenter->ResetPresentation();
    Raise(OnSetUIVisible, false);
    Raise(OnHintStageFinished, FishingHintStage::Tension);
    // After a success the fish is only unhooked and the context keeps naming it for whoever takes
    // it next. Otherwise it is destroyed and the context's reference cleared.
    if (_preserveSpawnedFishOnExit) {
        if (presenter) presenter->DetachCaughtFish();
    } else {
        if (presenter) presenter->DestroyAttachedFish();
        if (_catchContext) {
            // The context may still name a fish the presenter never held (no anchor).
            if (FishCollectable* fish = _catchContext->SpawnedFish.Get()) {
                fish->gameObject()->SetActive(false);
                engine::Destroy(fish->gameObject());
            }
            _catchContext->SetSpawnedFish(nullptr);
        }
    }
    // Bind(false) ran before the bar was hidden, so a hold ended by the hiding never reaches
    // OnTensionHoldEnded. The controller's hold is therefore cleared here, and the false hold
    // state is raised below.
    if (controller) controller->SetPlayerHolding(false);
    if (auto* line = _lineRenderer.Get()) line->ClearFishTarget();
    Raise(OnExitTensionState);
    Raise(OnTensionGameplayStopped);
    Raise(OnTensionHoldStateChanged, false);
}
