#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/storage/EnumTraits.h"
#include "game/minigames/FishingFish.h"
#include "game/minigames/FishingState.h"
#include "game/minigames/FishingTackle.h"

// The chase: a fish's shadow shows up in the hole after a random wait, lies still until the float
// first touches it, then swims; the player keeps the float on it long enough to hook the fish.

enum class FollowResult {
    Running = 0,
    Success = 1,
    Fail = 2,
};
ENGINE_ENUM_NAMES(FollowResult, Running, Success, Fail)

// Judges the pursuit with three clocks: the float must reach the shadow in time, stay on it for a
// total follow time, and never stay away too long or drift too far once it has touched it.
class FishingFollowEvaluator : public engine::Behaviour {
public:
    struct Tuning {
        float FollowRadius = 0.25f;
        float MaxDistance = 0.7f;
        float MaxOutTime = 2.0f;
        float RequiredFollowTime = 4.0f;
        float StartTimeout = 3.0f;
    };
    void SetTuning(const Tuning& t) { _tuning = t; }
    const Tuning& GetTuning() const { return _tuning; }
    float FollowRadius() const { return _tuning.FollowRadius; }

    void Reset();
    // On the frame's scaled delta time.
    FollowResult Evaluate(engine::Vector3 floatPos, engine::Vector3 targetPos);
    FollowResult Evaluate(engine::Vector3 floatPos, engine::Vector3 targetPos, float dt);

    bool HasContact() const { return _hasContact; }
    float FollowTimer() const { return _followTimer; }
    float OutTimer() const { return _outTimer; }
    float StartTimer() const { return _startTimer; }
    engine::Vector3 LastTargetPos() const { return _lastTargetPos; }

private:
    Tuning _tuning;
    engine::Vector3 _lastTargetPos{};
    float _followTimer = 0.0f;
    float _outTimer = 0.0f;
    float _startTimer = 0.0f;
    bool _hasContact = false;
};

class FishingTargetMovement;

// The shadow of the fish.
class FishingTarget : public engine::Behaviour {
public:
    void SetMovement(FishingTargetMovement* movement) { _movement = movement; }
    FishingTargetMovement* Movement() const { return _movement.Get(); }
    void Initialize(FishingFloatController* fishingFloat, FishingFishConfigPtr fishConfig);
    void Activate();
    void Despawn();
    engine::Vector3 Position() const { return transform()->position(); }
    bool IsMoving() const;

private:
    engine::Ref<FishingTargetMovement> _movement;
};

// How the shadow swims in its container's frame (the hole's centre at the origin): it wanders,
// idling now and then, darts at and around the float when the float comes near, and never leaves
// the hole.
class FishingTargetMovement : public engine::Behaviour {
public:
    void SetHoleRadius(float r) { _holeRadius = r; }
    float HoleRadius() const { return _holeRadius; }
    void Initialize(FishingFloatController* floatController, FishingFishConfigPtr fishConfig);
    void Activate() { _isActive = true; }
    bool IsActive() const { return _isActive; }
    bool IsIdle() const { return _isIdle; }
    engine::Vector3 Velocity() const { return _velocity; }
    engine::Vector3 WanderDirection() const { return _wanderDirection; }
    float StateTimer() const { return _stateTimer; }
    // For tests: the shadow's heading and clock as a moment of its swim.
    void SetWander(engine::Vector3 direction, float stateTimer, bool idle) {
        _wanderDirection = direction;
        _stateTimer = stateTimer;
        _isIdle = idle;
    }
    void SetVelocity(engine::Vector3 v) { _velocity = v; }

    void Tick(float dt);
    void Update() override;

private:
    void PickWanderDirection();
    void WanderMove(float dt);
    void CloseMove(float dt, engine::Vector3 floatTip);

    float _holeRadius = 0.9f;
    engine::Ref<FishingFloatController> _floatController;
    FishingFishConfigPtr _fishConfig;
    engine::Vector3 _velocity{};
    engine::Vector3 _wanderDirection{};
    float _stateTimer = 0.0f;
    bool _isIdle = false;
    bool _isActive = false;
};

// Places the shadow after a random wait, somewhere in the hole but not right under the float.
class FishingTargetSpawner : public engine::Behaviour {
public:
    struct Tuning {
        float SpawnRadius = 0.8f;
        float MinDelay = 1.5f;
        float MaxDelay = 4.0f;
        float MinDistanceFromFloat = 0.35f;
        int SpawnAttempts = 10;
    };
    void SetParts(std::string targetTemplate, engine::Transform* spawnContainer);
    void SetTuning(const Tuning& t) { _tuning = t; }
    const Tuning& GetTuning() const { return _tuning; }
    engine::Transform* SpawnContainer() const { return _spawnContainer.Get(); }
    bool IsSpawning() const { return _spawning; }
    float WaitLeft() const { return _waitLeft; }

    void SpawnTarget(std::function<void(FishingTarget*)> onSpawned, FishingFloatController* fishingFloat,
                     FishingFishConfigPtr fishConfig);
    void StopSpawn();
    // Where a shadow would go with the float tip at `floatLocal` in the container's frame.
    engine::Vector3 ChooseSpawnPoint(engine::Vector3 floatLocal) const;

    void Tick(float dt);
    void Update() override;

private:
    void Spawn();

    std::string _targetTemplate;
    engine::Ref<engine::Transform> _spawnContainer;
    Tuning _tuning;
    // The running spawn: its wait and what it was asked for.
    bool _spawning = false;
    float _waitLeft = 0.0f;
    std::function<void(FishingTarget*)> _onSpawned;
    engine::Ref<FishingFloatController> _float;
    FishingFishConfigPtr _fish;
};

// The chase as a phase of the visit.
class FishingChaseState : public IFishingState {
public:
    // The fishing screen's hint line listens.
    static inline engine::Event<FishingHintStage, bool> OnHintStageStarted;
    static inline engine::Event<FishingHintStage> OnHintStageFinished;

    FishingChaseState(FishingFloatController* fishingFloat, FishingTargetSpawner* spawner,
                      FishingFollowEvaluator* evaluator, std::shared_ptr<FishingCatchContext> context,
                      bool isFirstCaughtFish, std::function<void()> onSuccess, std::function<void()> onFail);

    bool CanExitEarly() const override { return true; }
    void Enter() override;
    void Exit() override;
    void Tick() override;
    void Tick(float dt);
    void OnTargetSpawned(FishingTarget* target);

    FishingTarget* CurrentTarget() const { return _currentTarget.Get(); }
    bool TargetActivated() const { return _targetActivated; }

private:
    engine::Ref<FishingFloatController> _float;
    engine::Ref<FishingTargetSpawner> _spawner;
    engine::Ref<FishingFollowEvaluator> _evaluator;
    std::shared_ptr<FishingCatchContext> _context;
    bool _isFirstCaughtFish = false;
    std::function<void()> _onSuccess;
    std::function<void()> _onFail;
    engine::Ref<FishingTarget> _currentTarget;
    bool _targetActivated = false;
    // Lets a spawn that ends after this phase is gone find it gone.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
