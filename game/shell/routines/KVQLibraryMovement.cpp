// Moves of KVQLibrary: to a point, eased or linear, in world or parent space, towards a moving
// target, and the tutorial finger's press-and-slide.
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Screen.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/routines/KVQLibrarySteps.h"

using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::Transform;
using engine::Vector3;
using engine::WaitForSeconds;
using kvq::kNoDelay;

namespace {

// Selects which pair of transform accessors is used. A start and an end point must be given in the
// same space, or the blend between them mixes coordinates of two frames.
enum class Space { Local, World };
// Eased passes the fraction through EaseTwice before the blend; Linear uses it unchanged.
enum class Curve { Linear, Eased };
// What a move does once its progress ran out: nothing more, or set the end point exactly.
enum class Landing { AsStepped, Snap };

// Counterpart of Place: a move reads its start here and writes back with the same space value.
Vector3 PositionOf(const Transform& t, Space space) {
    return space == Space::Local ? t.localPosition() : t.position();
}
void Place(Transform& t, Space space, Vector3 p) {
    if (space == Space::Local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

// The shared body of the timed moves to a fixed point: progress while p < 1 and the object
// exists, then the landing.
Routine MoveTo(Ref<Transform> target, Vector3 to, float time, std::optional<float> delay, Space space,
               Curve curve, Landing landing) {
    // An empty optional skips the wait entirely, while a delay of 0 still suspends once at this
    // point.
    if (delay) co_await WaitForSeconds{*delay};
    // Resolved only after the delay, and the start is read later still, so the move begins from
    // wherever the object has got to by then.
    Transform* t = target.Get();
    if (!t) co_return;
    kvq::Progress progress(time);
    const Vector3 start = PositionOf(*t, space);
    // The pointer is refreshed on each pass because the object may be destroyed during the
    // suspension. Once progress has run out the second half is not evaluated, so t may be stale
    // after the loop.
    while (progress.p < 1.0f && (t = target.Get())) {
        // Stepping before placing makes the object move in the very first frame instead of
        // spending it at the start.
        progress.Step();
        const float f = curve == Curve::Eased ? kvq::EaseTwice(progress.Fraction()) : progress.Fraction();
        // Each position is computed from the fixed start, so rounding does not build up and
        // outside moves are overwritten. From 0 to 10, a fraction of 0.25 gives 2.5.
        Place(*t, space, kvq::Lerp(start, to, f));
        co_await NextFrame{};
    }
    // Needs its own lookup, as the last suspension came after the last step. With AsStepped the
    // object stays where that step put it.
    if (landing == Landing::Snap)
        if (Transform* alive = target.Get()) Place(*alive, space, to);
}

// Towards another object's present position (plus an offset), read every frame.
Routine MoveToFollowed(Ref<Transform> mover, Ref<Transform> goal, Vector3 offset, float time, Curve curve) {
    // Resolved once up front to read the start; a missing goal is noticed only inside the loop.
    Transform* t = mover.Get();
    if (!t) co_return;
    kvq::Progress progress(time);
    // The start stays fixed while the goal is read live, so the path bends with the goal. With a
    // start of 0 and a goal at 10, a fraction of 0.5 gives 5; if the goal then jumps to 20, a
    // fraction of 0.6 gives 12.
    const Vector3 start = t->position();
    while (progress.p < 1.0f && (t = mover.Get())) {
        Transform* g = goal.Get();
        // A lost goal ends the move and leaves the mover at its last step.
        if (!g) co_return;
        progress.Step();
        const float f = curve == Curve::Eased ? kvq::EaseTwice(progress.Fraction()) : progress.Fraction();
        t->SetPosition(kvq::Lerp(start, g->position() + offset, f));
        co_await NextFrame{};
    }
}

// Runs three phases in order: scale to the pressed or released size over delayTime, pause, then
// move linearly to the end point. The target is looked up again in each phase, since it may vanish
// in between.
Routine PressAndMoveIn(Ref<Transform> target, Vector3 to, float moveTime, float delayTime, bool isPressing,
                       float pressedScaleMultiplier, Space space) {
    Transform* t = target.Get();
    if (!t) co_return;
    // Read before the press and the pause, so if something else shifts the object during them, the
    // first move step takes it back to this path.
    const Vector3 start = PositionOf(*t, space);
    const Vector3 fromScale = t->localScale();
    // The pressed size is absolute and not relative to the current scale: a multiplier of 0.8
    // gives 0.8 on each axis even if the object was at 2. When not pressing, the multiplier is
    // ignored and the scale returns to 1.
    const Vector3 toScale = isPressing ? Vector3::one() * pressedScaleMultiplier : Vector3::one();

    // Without a positive delay the scale is set at once. The pointer is still good in that branch,
    // as nothing has suspended since it was resolved.
    if (delayTime > 0.0f) {
        kvq::Progress press(delayTime);
        while (press.p < 1.0f && (t = target.Get())) {
            press.Step();
            t->SetLocalScale(kvq::Lerp(fromScale, toScale, press.Fraction()));
            co_await NextFrame{};
        }
    } else {
        t->SetLocalScale(toScale);
    }

    // Waited in both cases, so even an instant press is followed by a short hold before the slide.
    co_await WaitForSeconds{0.2f};

    kvq::Progress move(moveTime);
    while (move.p < 1.0f && (t = target.Get())) {
        move.Step();
        Place(*t, space, kvq::Lerp(start, to, move.Fraction()));
        co_await NextFrame{};
    }
    // Puts the object exactly on the end point if it outlived the slide.
    if ((t = target.Get())) Place(*t, space, to);
}

}  // namespace

// Returns the routine made by MoveTo without being a coroutine itself; the public moves that do
// the same differ only in space, curve, delay and landing.
Routine KVQLibrary::LocalSmoothMovement(Ref<Transform> transform, Vector3 to, float time) {
    return MoveTo(std::move(transform), to, time, kNoDelay, Space::Local, Curve::Eased, Landing::AsStepped);
}

// The delay is the first parameter here and the last in SmoothMovementDelay. Time and delay are
// both floats, so check the order when switching between the two.
Routine KVQLibrary::LocalSmoothMovementWithDelay(float delayTime, Ref<Transform> transform, Vector3 to, float time) {
    return MoveTo(std::move(transform), to, time, delayTime, Space::Local, Curve::Eased, Landing::AsStepped);
}

Routine KVQLibrary::SmoothMovement(Ref<Transform> transform, Vector3 to, float time) {
    return MoveTo(std::move(transform), to, time, kNoDelay, Space::World, Curve::Eased, Landing::AsStepped);
}

Routine KVQLibrary::SmoothMovementDelay(Ref<Transform> transform, Vector3 to, float time, float delay) {
    return MoveTo(std::move(transform), to, time, delay, Space::World, Curve::Eased, Landing::AsStepped);
}

Routine KVQLibrary::LocalLinearMovement(Ref<Transform> transform, Vector3 to, float time) {
    return MoveTo(std::move(transform), to, time, kNoDelay, Space::Local, Curve::Linear, Landing::AsStepped);
}

// The extra argument only selects this overload and its value is ignored. Unlike the
// three-argument version, this one lands exactly on the target.
Routine KVQLibrary::LocalLinearMovement(Ref<Transform> objectToMove, Vector3 targetPos, float time, float /*accuracy*/) {
    return MoveTo(std::move(objectToMove), targetPos, time, kNoDelay, Space::Local, Curve::Linear, Landing::Snap);
}

Routine KVQLibrary::LocalLinearMovementWithDelay(Ref<Transform> transform, Vector3 to, float time, float delayTime) {
    return MoveTo(std::move(transform), to, time, delayTime, Space::Local, Curve::Linear, Landing::AsStepped);
}

Routine KVQLibrary::LinearMovement(Ref<Transform> objectToMove, Vector3 targetPos, float time) {
    return MoveTo(std::move(objectToMove), targetPos, time, kNoDelay, Space::World, Curve::Linear, Landing::Snap);
}

Routine KVQLibrary::LinearMovementWithDelay(Ref<Transform> objectToMove, Vector3 targetPos, float time,
                                            float delayTime) {
    return MoveTo(std::move(objectToMove), targetPos, time, delayTime, Space::World, Curve::Linear, Landing::Snap);
}

// The same straight world-space move as LinearMovement but without the final snap, so the object
// keeps the position of its last step.
Routine KVQLibrary::Throw(Ref<Transform> objectToMove, Vector3 targetPos, float time) {
    return MoveTo(std::move(objectToMove), targetPos, time, kNoDelay, Space::World, Curve::Linear, Landing::AsStepped);
}

// A target missing from the start does not return early: the loop is skipped and the warning below
// is logged with an empty name. MoveTo, in contrast, ends silently.
Routine KVQLibrary::DOLocalMove(Ref<Transform> objectToMove, Vector3 targetPos, float time) {
    Transform* t = objectToMove.Get();
    std::string name = t ? t->name() : std::string();
    kvq::Progress progress(time);
    const Vector3 start = t ? t->localPosition() : Vector3{};
    while (progress.p < 1.0f && (t = objectToMove.Get())) {
        progress.Step();
        t->SetLocalPosition(kvq::Lerp(start, targetPos, progress.Fraction()));
        co_await NextFrame{};
    }
    // Tells a finished move from a lost object; the name was copied earlier because a lost object
    // cannot supply it.
    if ((t = objectToMove.Get()))
        t->SetLocalPosition(targetPos);
    else
        engine::Log::Warning("Ошибка корутины DOLocalMove: потеряна ссылка на " + name);
}

// Distance and not progress ends this move. On a path of 10 with an accuracy of 0.1 it stops once
// the fraction has reached about 0.99, and an object already that close is not moved. A distance
// is never below zero, so a negative accuracy would keep the loop running while the object exists.
Routine KVQLibrary::lerpByTimeNotLocal(Ref<Transform> objectToMove, Vector3 targetPos, float time, float accuracy) {
    Transform* t = objectToMove.Get();
    if (!t) co_return;
    kvq::Progress progress(time);
    const Vector3 start = t->position();
    while ((t = objectToMove.Get()) && Vector3::Distance(t->position(), targetPos) > accuracy) {
        progress.Step();
        t->SetPosition(kvq::Lerp(start, targetPos, progress.Fraction()));
        co_await NextFrame{};
    }
}

Routine KVQLibrary::HideDetailWithDelay(Ref<engine::GameObject> objectToMove, float deltaY, float time,
                                        float delayTime) {
    co_await WaitForSeconds{delayTime};
    engine::GameObject* go = objectToMove.Get();
    if (!go) co_return;
    // The collider is switched off and the body made kinematic before the move, so that physics
    // does not work against the positions written each frame. A missing part is reported, but the
    // object is still moved.
    if (auto* collider = go->GetComponent<engine::Collider>())
        collider->SetEnabled(false);
    else
        kvq::MissingPart("HideDetailWithDelay", go->name, "Collider");
    if (auto* body = go->GetComponent<engine::Rigidbody>())
        body->SetIsKinematic(true);
    else
        kvq::MissingPart("HideDetailWithDelay", go->name, "Rigidbody");
    // The end point is taken from the position after the delay: y = 5 with deltaY = -2 ends at 3.
    // MoveTo gets a fresh reference and checks it itself, so go is not needed once this await
    // suspends.
    co_await MoveTo(Ref<Transform>(go->transform()), go->transform()->position() + Vector3{0, deltaY, 0}, time,
                    kNoDelay, Space::World, Curve::Linear, Landing::Snap);
}

// Eased and without an offset, while LinearMovementUpdated keeps an even pace and aims at the goal
// plus a world-space offset.
Routine KVQLibrary::SmoothMovementUpdated(Ref<Transform> transform, Ref<Transform> to, float time) {
    return MoveToFollowed(std::move(transform), std::move(to), Vector3::zero(), time, Curve::Eased);
}

Routine KVQLibrary::LinearMovementUpdated(Ref<Transform> transform, Ref<Transform> to, Vector3 offset, float time) {
    return MoveToFollowed(std::move(transform), std::move(to), offset, time, Curve::Linear);
}

// Progress serves only as a clock here: the looker faces the target fully in each frame instead of
// turning gradually. Testing at the end of the loop guarantees one turn even for a very short
// time, as long as both objects exist.
Routine KVQLibrary::LookAtUpdated(Ref<Transform> looker, Ref<Transform> target, Vector3 offset, float time) {
    kvq::Progress progress(time);
    do {
        Transform* l = looker.Get();
        Transform* t = target.Get();
        if (!l || !t) co_return;
        progress.Step();
        l->LookAt(t->position() + offset, Vector3::up());
        co_await NextFrame{};
    } while (progress.p < 1.0f);
}

// Each frame closes a fixed share of the remaining distance, so the pace depends on the frame
// rate. With a speed of 0.5 and an accuracy of 1, a distance of 8 shrinks to 4, 2 and 1, and the
// loop ends there.
Routine KVQLibrary::smoothMove(Ref<Transform> objectToMove, Vector3 targetPos, float speed, float accuracy) {
    // Above 1 the step would overshoot, so it is capped to arrive in a single frame. At 0 or below
    // the object gets no closer, and a loop that has begun runs until the object is gone.
    const float f = engine::Mathf::Clamp01(speed);
    Transform* t;
    while ((t = objectToMove.Get()) && Vector3::Distance(t->localPosition(), targetPos) > accuracy) {
        t->SetLocalPosition(kvq::Lerp(t->localPosition(), targetPos, f));
        co_await NextFrame{};
    }
}

Routine KVQLibrary::smoothMoveByTime(Ref<Transform> objectToMove, Vector3 end_pos, float time) {
    Transform* t = objectToMove.Get();
    if (!t) co_return;
    // Kept as a double because subtracting two large clock readings as floats would lose the small
    // difference between them.
    const double startTime = Time::timeAsDouble();
    const float k = kvq::SpeedFactor(time);
    const Vector3 start = t->localPosition();
    const Vector3 direction = end_pos - start;
    auto fraction = [&] {
        const float elapsed = static_cast<float>(Time::timeAsDouble() - startTime);
        return elapsed == 0.0f ? 0.0f : elapsed * k;  // 0 x infinity is no progress, not NaN
    };
    while ((t = objectToMove.Get())) {
        // Compares squared distances to avoid a square root; 1e-10 corresponds to a distance of
        // 0.00001.
        if (Vector3::SqrDistance(t->localPosition(), end_pos) < 1e-10f) co_return;
        const float f = fraction();
        // Tested before placing, so running out of time leaves the object at its last written
        // position with no final snap.
        if (f >= 1.0f) co_return;
        t->SetLocalPosition(start + direction * engine::Mathf::Clamp01(f));
        co_await NextFrame{};
    }
}

// Both end point and start are world positions here; LocalPressAndMove runs the same phases in
// parent space.
Routine KVQLibrary::PressAndMove(Ref<Transform> target, Vector3 to, float moveTime, float delayTime, bool isPressing,
                                 float pressedScaleMultiplier) {
    return PressAndMoveIn(std::move(target), to, moveTime, delayTime, isPressing, pressedScaleMultiplier,
                          Space::World);
}

Routine KVQLibrary::LocalPressAndMove(Ref<Transform> target, Vector3 to, float moveTime, float delayTime,
                                      bool isPressing, float pressedScaleMultiplier) {
    return PressAndMoveIn(std::move(target), to, moveTime, delayTime, isPressing, pressedScaleMultiplier,
                          Space::Local);
}

Routine KVQLibrary::SmoothMovementRelativeToScreenResolution(Ref<Transform> transform, float time, float delay,
                                                             float screenPercent) {
    co_await WaitForSeconds{delay};
    Transform* t = transform.Get();
    if (!t) co_return;
    // Read after the delay, so a resolution change during the wait counts. screenPercent is a
    // fraction of the height, measured from half the height below zero: 0.25 of 1080 gives 270 -
    // 540 = -270.
    const int height = engine::Screen::height();
    const Vector3 start = t->localPosition();
    // Whole pixels: an odd height loses its half pixel.
    const Vector3 end{start.x, screenPercent * static_cast<float>(height) - static_cast<float>(height / 2), start.z};
    kvq::Progress progress(time);
    // The bound includes 1, so a progress of exactly 1 still gets one more step; there is no
    // separate landing afterwards.
    while (progress.p <= 1.0f && (t = transform.Get())) {
        progress.Step();
        t->SetLocalPosition(kvq::Lerp(start, end, progress.Fraction()));
        co_await NextFrame{};
    }
}
