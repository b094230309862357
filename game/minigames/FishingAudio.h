#pragma once
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/inventory/FishCollectable.h"

// The sounds of a reel at the hole: the reel's ratchet while the player pulls, the water churned
// in the middle of the catch's progress (loudest halfway), and a slap when the fish lands on the
// ice. It only listens to the fishing phases' announcements.
class FishingMiniGameAudioController : public engine::Behaviour {
public:
    static constexpr float DefaultSplashProgressStart = 0.3f;
    static constexpr float DefaultSplashProgressEnd = 0.9f;
    static constexpr float LandingVolume = 0.5f;

    struct Parts {
        engine::AudioSource* reelLoop = nullptr;
        engine::AudioSource* waterSplashLoop = nullptr;
        std::shared_ptr<engine::AudioClip> caughtFishSplash;
        engine::ParticleSystem* splashFx = nullptr;
    };
    void SetParts(Parts parts);
    void SetSplashRange(float start, float end, float maxVolume);
    engine::AudioSource* ReelSource() const { return _reelLoopSource.Get(); }
    engine::AudioSource* SplashSource() const { return _waterSplashLoopSource.Get(); }
    engine::ParticleSystem* SplashFx() const { return _splashFx.Get(); }
    bool IsReelPlaying() const;
    bool IsSplashPlaying() const;

    void HandleTensionGameplayStarted();
    void HandleTensionGameplayStopped();
    void HandleHoldStateChanged(bool isHolding);
    void HandleTensionProgressChanged(float progress01);
    void HandleFishLandedOnIce(FishCollectable* fish);
    void PlayReelLoop();
    void StopReelLoop();
    void PlayWaterSplashLoop();
    void StopWaterSplashLoop();
    float EvaluateSplashVolume(float progress01) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnChangeSound();

    engine::Ref<engine::AudioSource> _reelLoopSource;
    engine::Ref<engine::AudioSource> _waterSplashLoopSource;
    std::shared_ptr<engine::AudioClip> _caughtFishSplashClip;
    engine::Ref<engine::ParticleSystem> _splashFx;
    float _splashProgressStart = DefaultSplashProgressStart;
    float _splashProgressEnd = DefaultSplashProgressEnd;
    float _waterSplashMaxVolume = 1.0f;
    bool _isTensionGameplayActive = false;
    bool _isHolding = false;
    bool _isSplashRangeActive = false;
    float _lastProgress = 0.0f;
};
