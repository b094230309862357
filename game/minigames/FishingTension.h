#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "engine/storage/EnumTraits.h"
#include "game/minigames/FishingFish.h"

// The line tension of a reel: the player's hold against the fish's pull turns into a tension of
// 0..1; the middle bands land the fish, the top one breaks the line, the bottom one lets it go.

enum class FishingTensionResult {
    Running = 0,
    Success = 1,
    FailLineBreak = 2,
    FailFishEscape = 3,
};
ENGINE_ENUM_NAMES(FishingTensionResult, Running, Success, FailLineBreak, FailFishEscape)

// content/settings/FishingTension.json. A fish's own pull comes from its FishingFishConfig.
struct FishingTensionConfig {
    bool useHookIntro = true;
    float hookIntroDuration = 0.55f;
    // Angular frequency (per second) and final height of the float's splash in the intro.
    float hookIntroSplashFrequency = 18.0f;
    float hookIntroSplashAmplitude = 0.03f;
    float hookIntroStartProgress01 = 0.0f;
    float hookIntroStartTension01 = 0.5f;
    float hookIntroEndTension01 = 0.52f;
    float hookIntroFloatDip01 = 1.0f;
    float hookIntroRodDip01 = 1.0f;
    float startTension = 0.5f;
    // Pull per second added to the target tension while the player holds.
    float playerHoldForce = 0.35f;
    float rodControlMultiplier = 1.0f;
    float greenMin = 0.42f;
    float greenMax = 0.58f;
    float yellowMin = 0.28f;
    float yellowMax = 0.72f;
    float progressSpeedGood = 0.2f;
    float progressSpeedPerfect = 0.26f;
    // Half-width of the perfect core as a share of the green half-width.
    float perfectZoneNormalized = 0.35f;
    float progressSpeedWarning = 0.05f;
    float progressDecaySpeed = 0.08f;
    float requiredProgress = 1.0f;
    float maxLineBreakRisk = 1.0f;
    float maxFishEscapeRisk = 1.0f;
    float lineBreakRiskPerSecond = 0.9f;
    float lineBreakRecoveryPerSecond = 0.35f;
    float tensionSmoothSpeed = 8.0f;
    float tensionResponseSpeed = 1.0f;

    template <class A>
    void Serialize(A& a) {
        a("useHookIntro", useHookIntro);
        a("hookIntroDuration", hookIntroDuration);
        a("hookIntroSplashFrequency", hookIntroSplashFrequency);
        a("hookIntroSplashAmplitude", hookIntroSplashAmplitude);
        a("hookIntroStartProgress01", hookIntroStartProgress01);
        a("hookIntroStartTension01", hookIntroStartTension01);
        a("hookIntroEndTension01", hookIntroEndTension01);
        a("hookIntroFloatDip01", hookIntroFloatDip01);
        a("hookIntroRodDip01", hookIntroRodDip01);
        a("startTension", startTension);
        a("playerHoldForce", playerHoldForce);
        a("rodControlMultiplier", rodControlMultiplier);
        a("greenMin", greenMin);
        a("greenMax", greenMax);
        a("yellowMin", yellowMin);
        a("yellowMax", yellowMax);
        a("progressSpeedGood", progressSpeedGood);
        a("progressSpeedPerfect", progressSpeedPerfect);
        a("perfectZoneNormalized", perfectZoneNormalized);
        a("progressSpeedWarning", progressSpeedWarning);
        a("progressDecaySpeed", progressDecaySpeed);
        a("requiredProgress", requiredProgress);
        a("maxLineBreakRisk", maxLineBreakRisk);
        a("maxFishEscapeRisk", maxFishEscapeRisk);
        a("lineBreakRiskPerSecond", lineBreakRiskPerSecond);
        a("lineBreakRecoveryPerSecond", lineBreakRecoveryPerSecond);
        a("tensionSmoothSpeed", tensionSmoothSpeed);
        a("tensionResponseSpeed", tensionResponseSpeed);
    }

    // A field that is missing, of the wrong kind or not finite keeps its default and is logged by
    // name; band edges out of order are logged once and all four take their defaults, so a typo
    // never wins or loses a reel in its first frame.
    static FishingTensionConfig Parse(const engine::Json& json, std::string_view source);
    // The game's, read once.
    static std::shared_ptr<const FishingTensionConfig> Game();
};

using FishingTensionConfigPtr = std::shared_ptr<const FishingTensionConfig>;

// The tension game of one reel. It has no frame hook of its own: the reeling phase ticks it once a
// frame.
class FishingTensionController : public engine::Behaviour {
public:
    void SetConfig(FishingTensionConfigPtr config) { _config = std::move(config); }
    const FishingTensionConfig* Config() const { return _config.get(); }
    // Every tick logs its numbers.
    void SetDebugLog(bool on) { _debugLog = on; }

    void Initialize(FishingFishConfigPtr fishConfig, float rodControlMultiplier, float fishDifficultyMultiplier);
    void SetPlayerHolding(bool isHolding) { _isPlayerHolding = isHolding; }
    // One frame on the frame's scaled delta; the fish's wave runs on the game clock.
    FishingTensionResult Tick();
    FishingTensionResult Tick(float dt, float now);
    void StopController() { _isRunning = false; }

    bool IsRunning() const { return _isRunning; }
    bool IsPlayerHolding() const { return _isPlayerHolding; }
    float CurrentTension() const { return _currentTension; }
    float TargetTension() const { return _targetTension; }
    float Progress() const { return _progress; }
    float LineBreakRisk() const { return _lineBreakRisk; }
    float FishEscapeRisk() const { return _fishEscapeRisk; }
    float BurstTimer() const { return _burstTimer; }
    float BurstForce() const { return _currentBurstForce; }
    float FishDifficultyMultiplier() const { return _fishDifficultyMultiplierRuntime; }
    float Progress01() const;
    float LineBreakRisk01() const;
    float FishEscapeRisk01() const;
    bool IsInGreenZone() const;
    bool IsInUpperRedZone() const;
    bool IsInLowerRedZone() const;

    // The steps of a tick, in its order.
    void UpdateFishBurst(float dt);
    float GetFishForce(float now) const;
    void UpdateProgress(float dt);
    void UpdateRisks(float dt);
    FishingTensionResult EvaluateResult() const;

private:
    FishingTensionConfigPtr _config;
    bool _debugLog = false;
    FishingFishConfigPtr _fishConfig;
    float _targetTension = 0.0f;
    float _currentTension = 0.0f;
    float _progress = 0.0f;
    float _lineBreakRisk = 0.0f;
    float _fishEscapeRisk = 0.0f;
    float _burstTimer = 0.0f;
    float _currentBurstForce = 0.0f;
    bool _isPlayerHolding = false;
    bool _isRunning = false;
    float _rodControlMultiplierRuntime = 1.0f;
    float _fishDifficultyMultiplierRuntime = 1.0f;
};
