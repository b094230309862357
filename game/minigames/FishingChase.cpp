/*
 * Runs the phase in which the player keeps the float over a fish's shadow. FishingChaseState
 * resets the evaluator and asks the spawner for a shadow; after a random wait the spawner creates
 * it and hands it back through a callback. From then on each Tick compares float and shadow: the
 * first touch sets the shadow swimming, and the evaluator's verdict calls the success or fail
 * callback. The shadow moves in its parent's local space, with the hole's centre at the origin.
 * Exit has to run to cancel a waiting spawn and remove the shadow.
 */
#include "game/minigames/FishingChase.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"

namespace {

using engine::Vector3;

// Zero for vectors too short to have a direction.
Vector3 Norm(Vector3 v) {
    const float m = v.magnitude();
    return m <= 1e-5f ? Vector3{} : v * (1.0f / m);
}

Vector3 Level(Vector3 v) { return {v.x, 0.0f, v.z}; }

}  // namespace

// --- the judge -------------------------------------------------------------------------------

void FishingFollowEvaluator::Reset() {
    _followTimer = 0.0f;
    _outTimer = 0.0f;
    _startTimer = 0.0f;
    _hasContact = false;
}

FollowResult FishingFollowEvaluator::Evaluate(Vector3 floatPos, Vector3 targetPos) {
    return Evaluate(floatPos, targetPos, engine::Time::deltaTime());
}

// Works in two stages. Until the first contact only the start timer runs; after it, time inside
// the radius adds up over the whole chase, while time outside is counted per slip. Two seconds
// inside, a short slip and one more second make three seconds of following.
FollowResult FishingFollowEvaluator::Evaluate(Vector3 floatPos, Vector3 targetPos, float dt) {
    _lastTargetPos = targetPos;
    const float d = Vector3::Distance(floatPos, targetPos);
    if (!_hasContact) {
        _startTimer += dt;
        if (d <= _tuning.FollowRadius) _hasContact = true;
        // The timeout holds even in the frame that touches: reaching the shadow late is a miss.
        return _startTimer >= _tuning.StartTimeout ? FollowResult::Fail : FollowResult::Running;
    }
    if (d <= _tuning.FollowRadius) {
        _followTimer += dt;
        _outTimer = 0.0f;
    } else {
        _outTimer += dt;
    }
    if (_followTimer >= _tuning.RequiredFollowTime) return FollowResult::Success;
    // Beyond MaxDistance the chase fails at once; between FollowRadius and that distance the
    // player has MaxOutTime to come back.
    if (_outTimer > _tuning.MaxOutTime || d > _tuning.MaxDistance) return FollowResult::Fail;
    return FollowResult::Running;
}

// --- the shadow ------------------------------------------------------------------------------

void FishingTarget::Initialize(FishingFloatController* fishingFloat, FishingFishConfigPtr fishConfig) {
    if (auto* movement = _movement.Get()) movement->Initialize(fishingFloat, std::move(fishConfig));
}

void FishingTarget::Activate() {
    if (auto* movement = _movement.Get()) movement->Activate();
}

void FishingTarget::Despawn() {
    if (engine::GameObject* go = gameObject()) {
        // Out of sight at once; gone at the frame's end.
        go->SetActive(false);
        engine::Destroy(go);
    }
}

bool FishingTarget::IsMoving() const {
    const FishingTargetMovement* movement = _movement.Get();
    return movement && movement->IsActive();
}

void FishingTargetMovement::Initialize(FishingFloatController* floatController, FishingFishConfigPtr fishConfig) {
    _floatController = floatController;
    _fishConfig = std::move(fishConfig);
    _velocity = {};
    _stateTimer = 0.0f;
    _isIdle = false;
    _isActive = false;
    _wanderDirection = {};
    PickWanderDirection();
}

void FishingTargetMovement::PickWanderDirection() {
    _wanderDirection = Norm(Level(engine::Random::insideUnitSphere()));
    _stateTimer = engine::Random::Range(1.0f, 2.5f);
}

void FishingTargetMovement::WanderMove(float dt) {
    _stateTimer -= dt;
    if (_stateTimer <= 0.0f) {
        // When the timer runs out, three times in ten the fish pauses; otherwise it sets off in a
        // new direction.
        if (engine::Random::value() < 0.3f) {
            _isIdle = true;
            _stateTimer = engine::Random::Range(0.8f, 2.0f);
        } else {
            _isIdle = false;
            PickWanderDirection();
            _stateTimer = engine::Random::Range(1.5f, 3.0f);
        }
    }
    Vector3 desired{};
    if (!_isIdle) {
        const Vector3 r = engine::Random::insideUnitSphere();
        desired = Norm(_wanderDirection + 0.2f * Level(r)) * _fishConfig->WanderSpeed;
    }
    // Closes part of the gap to the wanted velocity: 4% in a step of 0.02 s. The clamp stops a
    // frame longer than half a second from overshooting. An idle fish has a zero target and so
    // glides to a halt.
    _velocity += (desired - _velocity) * engine::Mathf::Clamp01(2.0f * dt);
}

// Blends four directions by weight: along the line to the float tip, sideways, a random nudge and
// towards the hole's centre. The sum is normalised, so the weights shape the heading and the speed
// comes from the fish's config alone.
void FishingTargetMovement::CloseMove(float dt, Vector3 floatTip) {
    const Vector3 to = Norm(floatTip - transform()->position());
    Vector3 side = Norm(Vector3::Cross(Vector3::up(), to));
    if (engine::Random::value() > 0.5f) side = side * -1.0f;
    const Vector3 centrePull = Norm(transform()->localPosition()) * -1.0f;
    const Vector3 r = engine::Random::insideUnitSphere();
    const Vector3 direction = Norm(0.75f * to + 0.25f * side + 0.15f * Level(r) + 0.2f * centrePull);
    float speed = _fishConfig->EscapeSpeed;
    // Scaling by dt makes BurstChance a rate per second, roughly independent of the frame rate:
    // 0.5 gives a 1% chance in a step of 0.02 s. A burst raises the target speed for that one
    // step, and the smoothing below passes on just part of it.
    if (engine::Random::value() < _fishConfig->BurstChance * dt) speed *= _fishConfig->BurstMultiplier;
    _velocity += (direction * speed - _velocity) * engine::Mathf::Clamp01(3.0f * dt);
}

void FishingTargetMovement::Tick(float dt) {
    FishingFloatController* fishingFloat = _floatController.Get();
    if (!_isActive || !fishingFloat || !_fishConfig) return;
    engine::Transform* tip = fishingFloat->FloatTip() ? fishingFloat->FloatTip() : fishingFloat->transform();
    const Vector3 floatTip = tip->position();
    if (Vector3::Distance(floatTip, transform()->position()) < _fishConfig->PanicRadius)
        CloseMove(dt, floatTip);
    else
        WanderMove(dt);
    engine::Transform* t = transform();
    // The vertical velocity is dropped, so the shadow keeps its depth whatever height the float
    // tip has.
    Vector3 local = t->localPosition() + Vector3{_velocity.x, 0.0f, _velocity.z} * dt;
    const Vector3 flat = Level(local);
    // Leaving the hole puts the fish back on the rim and turns its wandering towards the centre,
    // or it would keep pressing outwards. With a radius of 1, (1.2, 0, 0) becomes (1, 0, 0) and
    // the new direction is (-1, 0, 0).
    if (flat.magnitude() > _holeRadius) {
        const Vector3 onRim = Norm(flat) * _holeRadius;
        local = {onRim.x, local.y, onRim.z};
        _wanderDirection = Norm(onRim * -1.0f);
    }
    t->SetLocalPosition(local);
    // The fish heads the way it swims; one that hangs still keeps its heading.
    const Vector3 heading = Level(_velocity);
    if (heading.magnitude() > 0.02f) t->SetLocalRotation(engine::Quaternion::LookRotation(heading));
}

void FishingTargetMovement::Update() { Tick(engine::Time::deltaTime()); }

// --- the spawner -----------------------------------------------------------------------------

void FishingTargetSpawner::SetParts(std::string targetTemplate, engine::Transform* spawnContainer) {
    _targetTemplate = std::move(targetTemplate);
    _spawnContainer = spawnContainer;
}

void FishingTargetSpawner::SpawnTarget(std::function<void(FishingTarget*)> onSpawned,
                                       FishingFloatController* fishingFloat, FishingFishConfigPtr fishConfig) {
    // A new request replaces one still waiting, whose callback is dropped uncalled.
    StopSpawn();
    _onSpawned = std::move(onSpawned);
    _float = fishingFloat;
    _fish = std::move(fishConfig);
    _waitLeft = engine::Random::Range(_tuning.MinDelay, _tuning.MaxDelay);
    _spawning = true;
}

void FishingTargetSpawner::StopSpawn() {
    _spawning = false;
    _onSpawned = nullptr;
    _fish = nullptr;
    _float = nullptr;
}

// Tries random points in the spawn circle until one is far enough from the float, and gives up
// after SpawnAttempts so that a large minimum distance cannot loop forever.
Vector3 FishingTargetSpawner::ChooseSpawnPoint(Vector3 floatLocal) const {
    for (int i = 0; i < _tuning.SpawnAttempts; ++i) {
        const engine::Vector2 p = engine::Random::insideUnitCircle();
        const Vector3 candidate{p.x * _tuning.SpawnRadius, 0.0f, p.y * _tuning.SpawnRadius};
        if (Vector3::Distance(candidate, floatLocal) >= _tuning.MinDistanceFromFloat) return candidate;
    }
    // The far side of the hole from the float.
    const Vector3 away = Norm(floatLocal * -1.0f);
    // For a spawn radius of 1 and a float at (0.5, 0, 0) this gives (-0.8, 0, 0). The minimum
    // distance is not checked again here.
    return {away.x * 0.8f * _tuning.SpawnRadius, 0.0f, away.z * 0.8f * _tuning.SpawnRadius};
}

void FishingTargetSpawner::Spawn() {
    engine::Transform* container = _spawnContainer.Get();
    if (_targetTemplate.empty() || !container) {
        engine::Log::Warning("[FishingTargetSpawner] '" + (gameObject() ? gameObject()->name : std::string("?")) +
                             "' has no shadow template or container: no fish shows");
        StopSpawn();
        return;
    }
    FishingFloatController* fishingFloat = _float.Get();
    engine::Transform* tip = fishingFloat ? (fishingFloat->FloatTip() ? fishingFloat->FloatTip() : fishingFloat->transform())
                                          : nullptr;
    const Vector3 floatLocal = tip ? container->InverseTransformPoint(tip->position()) : Vector3{};
    const Vector3 at = ChooseSpawnPoint(floatLocal);
    // Callback and fish are taken out before StopSpawn clears them, and the request is closed
    // before the callback runs, so the callback may ask for another spawn without it being wiped.
    auto onSpawned = std::move(_onSpawned);
    FishingFishConfigPtr fish = std::move(_fish);
    StopSpawn();
    engine::GameObject* go = engine::Instantiate(_targetTemplate, container);
    FishingTarget* target = go ? go->GetComponent<FishingTarget>() : nullptr;
    if (!target) {
        engine::Log::Warning("[FishingTargetSpawner] the template \"" + _targetTemplate + "\" carries no FishingTarget");
        if (go) engine::Destroy(go);
        return;
    }
    go->transform()->SetLocalPosition(at);
    target->Initialize(fishingFloat, std::move(fish));
    if (onSpawned) onSpawned(target);
}

void FishingTargetSpawner::Tick(float dt) {
    if (!_spawning) return;
    _waitLeft -= dt;
    if (_waitLeft <= 0.0f) Spawn();
}

void FishingTargetSpawner::Update() { Tick(engine::Time::deltaTime()); }

// --- the phase -------------------------------------------------------------------------------

FishingChaseState::FishingChaseState(FishingFloatController* fishingFloat, FishingTargetSpawner* spawner,
                                     FishingFollowEvaluator* evaluator, std::shared_ptr<FishingCatchContext> context,
                                     bool isFirstCaughtFish, std::function<void()> onSuccess,
                                     std::function<void()> onFail)
    : _float(fishingFloat),
      _spawner(spawner),
      _evaluator(evaluator),
      _context(std::move(context)),
      _isFirstCaughtFish(isFirstCaughtFish),
      _onSuccess(std::move(onSuccess)),
      _onFail(std::move(onFail)) {}

void FishingChaseState::Enter() {
    _targetActivated = false;
    if (auto* evaluator = _evaluator.Get()) evaluator->Reset();
    if (!_context || !_context->HasFishConfig()) {
        engine::Log::Error("FishingChaseState: catch context has no fish config.");
        if (_onFail) _onFail();
        return;
    }
    if (OnHintStageStarted.HasListeners()) OnHintStageStarted.Invoke(FishingHintStage::Chase, _isFirstCaughtFish);
    if (auto* spawner = _spawner.Get()) {
        // The spawner may still hold this callback after the phase is gone; the weak pointer lets
        // it find that out before touching this object.
        std::weak_ptr<int> alive = _alive;
        spawner->SpawnTarget(
            [this, alive](FishingTarget* target) {
                if (!alive.expired()) OnTargetSpawned(target);
            },
            _float.Get(), _context->FishConfig);
    }
}

void FishingChaseState::OnTargetSpawned(FishingTarget* target) { _currentTarget = target; }

void FishingChaseState::Tick() { Tick(engine::Time::deltaTime()); }

void FishingChaseState::Tick(float dt) {
    FishingTarget* target = _currentTarget.Get();
    FishingFloatController* fishingFloat = _float.Get();
    FishingFollowEvaluator* evaluator = _evaluator.Get();
    // No shadow yet means no judging, so the random wait before it appears does not eat into the
    // start timeout.
    if (!target || !fishingFloat || !evaluator) return;
    engine::Transform* tip = fishingFloat->FloatTip() ? fishingFloat->FloatTip() : fishingFloat->transform();
    const Vector3 floatPos = tip->position();
    const Vector3 targetPos = target->Position();
    if (!_targetActivated) {
        if (Vector3::Distance(floatPos, targetPos) <= evaluator->FollowRadius()) {
            _targetActivated = true;
            target->Activate();
        }
        // Success is not possible yet: before contact, and in the very step that makes it, the
        // evaluator returns only Running or Fail. Nothing of this object is used after the
        // callback, which may end the phase.
        if (evaluator->Evaluate(floatPos, targetPos, dt) == FollowResult::Fail && _onFail) _onFail();
        return;
    }
    switch (evaluator->Evaluate(floatPos, targetPos, dt)) {
        case FollowResult::Success:
            if (_onSuccess) _onSuccess();
            break;
        case FollowResult::Fail:
            if (_onFail) _onFail();
            break;
        case FollowResult::Running: break;
    }
}

void FishingChaseState::Exit() {
    // Stopped before the shadow is removed, so that no new one can arrive after the clean-up.
    if (auto* spawner = _spawner.Get()) spawner->StopSpawn();
    if (FishingTarget* target = _currentTarget.Get()) target->Despawn();
    _currentTarget = nullptr;
    // The reeling hint replaces the chase's; the screen ignores a finish for a stage it does not show.
    if (OnHintStageFinished.HasListeners()) OnHintStageFinished.Invoke(FishingHintStage::Catch);
}
