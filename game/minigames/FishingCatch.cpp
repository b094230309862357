/*
 * Runs the landing as a single routine. Enter checks what the flight needs, then starts
 * CatchRoutine on the runner; the routine moves the fish frame by frame, hands it over as a
 * pick-up, waits a moment and calls the finish callback. A failed check calls the same callback at
 * once, so the visit does not hang on a missing part. Exit can cut the routine short, and it acts
 * only after an Enter that passed its checks.
 */
#include "game/minigames/FishingCatch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"

FishingCatchState::FishingCatchState(engine::Behaviour* runner, std::shared_ptr<FishingCatchContext> context,
                                     std::function<engine::Transform*()> dropPoint, std::function<void()> onFinished,
                                     float flightDuration, float flightArcHeight, float finishDelay)
    : _runner(runner),
      _context(std::move(context)),
      _dropPoint(std::move(dropPoint)),
      _onFinished(std::move(onFinished)),
      _flightDuration(flightDuration),
      _flightArcHeight(flightArcHeight),
      _finishDelay(finishDelay) {}

void FishingCatchState::Finish() {
    // Copied first: the finish ends the visit, which drops this phase.
    std::function<void()> onFinished = _onFinished;
    if (onFinished) onFinished();
}

void FishingCatchState::Enter() {
    engine::Behaviour* runner = _runner.Get();
    if (!runner) {
        engine::Log::Error("FishingCatchState: the runner of its routine is missing.");
        Finish();
        return;
    }
    if (!_context || !_context->HasSpawnedFish()) {
        engine::Log::Error("FishingCatchState: spawned fish is missing.");
        Finish();
        return;
    }
    // A fish nothing can touch would lie on the ice as a pick-up no one can take.
    if (_context->SpawnedFish->gameObject()->GetComponentsInChildren<engine::Collider>(true).empty()) {
        engine::Log::Error("FishingCatchState: the spawned fish has no collider.");
        Finish();
        return;
    }
    engine::Transform* point = _dropPoint ? _dropPoint() : nullptr;
    if (!point) {
        engine::Log::Error("FishingCatchState: drop point is null.");
        Finish();
        return;
    }
    _context->SetDropPoint(point);
    // Set only after the checks, so an Exit following a failed Enter announces nothing.
    _isEntered = true;
    if (OnEnterCatchState.HasListeners()) OnEnterCatchState.Invoke();
    _routine = runner->StartRoutine(CatchRoutine());
}

engine::Routine FishingCatchState::CatchRoutine() {
    FishCollectable* fish = _context ? _context->SpawnedFish.Get() : nullptr;
    engine::Transform* drop = _context ? _context->DropPoint.Get() : nullptr;
    if (!fish || !drop) {
        _routine.Clear();
        Finish();
        co_return;
    }
    // Held by reference: a visit ended in flight destroys the fish.
    engine::Ref<FishCollectable> held = fish;
    engine::Ref<engine::Transform> point = drop;
    // Component and colliders are off for the flight, so that the fish cannot be taken before it
    // lands.
    SetFishCollectableState(fish, false);
    const engine::Vector3 startPosition = fish->transform()->position();
    const engine::Quaternion startRotation = fish->transform()->rotation();
    const engine::Vector3 endPosition = drop->position();
    const engine::Quaternion endRotation = drop->rotation();
    // The floor keeps the division below valid for a zero or negative duration; the fish then
    // lands within a frame or so.
    const float duration = std::max(_flightDuration, 0.01f);
    float elapsed = 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        const float t = engine::Mathf::Clamp01(elapsed / duration);
        if (FishCollectable* f = held.Get()) {
            // The sine is 0 at both ends and 1 halfway, so the arc adds nothing at the start and
            // the landing. At the default height of 0.35, t = 0.25 lifts the fish about 0.25 above
            // the straight line and t = 0.5 the full 0.35.
            const engine::Vector3 arc{0.0f, std::sin(std::numbers::pi_v<float> * t) * _flightArcHeight, 0.0f};
            f->transform()->SetPositionAndRotation(startPosition + (endPosition - startPosition) * t + arc,
                                                   engine::Quaternion::Slerp(startRotation, endRotation, t));
        }
        co_await engine::NextFrame{};
    }
    // The raw pointers may be stale after the waits, so both are looked up again. If either is
    // gone the landing is skipped, but the finish still comes.
    fish = held.Get();
    drop = point.Get();
    if (fish && drop) {
        // The flight aimed at the pose taken at its start; this puts the fish where the drop point
        // is now.
        fish->transform()->SetPositionAndRotation(drop->position(), drop->rotation());
        fish->transform()->SetParent(drop, true);
        SetFishCollectableState(fish, true);
        if (OnFishLaunchedToIce.HasListeners()) OnFishLaunchedToIce.Invoke(fish);
    }
    if (_finishDelay > 0.0f) co_await engine::WaitForSeconds{_finishDelay};
    // Cleared before the finish, so an Exit reached through the callback does not try to stop the
    // routine it is called from.
    _routine.Clear();
    Finish();
}

void FishingCatchState::SetFishCollectableState(FishCollectable* fish, bool isEnabled) {
    if (!fish) return;
    fish->SetEnabled(isEnabled);
    for (engine::Collider* collider : fish->gameObject()->GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(isEnabled);
    if (isEnabled) fish->Create();
}

void FishingCatchState::Exit() {
    if (!_isEntered) return;
    _isEntered = false;
    if (engine::Behaviour* runner = _runner.Get(); runner && _routine.IsRunning()) runner->StopRoutine(_routine);
    _routine.Clear();
    if (OnExitCatchState.HasListeners()) OnExitCatchState.Invoke();
}
