// Scale effects of KVQLibrary: the pop feedback of buttons and panels, timed scale changes, and
// the sizes of a UI rectangle and of a navigation obstacle.
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/routines/KVQLibrarySteps.h"

using engine::Mathf;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Transform;
using engine::Vector3;
using engine::WaitForSeconds;
using kvq::kNoDelay;

namespace {

// The swell of a pop: 110 % of the base.
constexpr float kPopFactor = 1.1f;
// Below this squared length a scale counts as empty.
constexpr float kEmptyScaleSqr = 0.01f;

// Tells Pop where a pop starts and rests. The peak is 1.1 times the resting scale, or 1.1 times
// the starting scale when the pop ends at zero.
enum class PopKind { AroundBase, ToZero, FromZero };

// Two halves of time / 2 each: first -> peak, then -> end. The pops to and from zero read the
// start of the second half again from the object (normally the peak), so that whoever changed the
// scale meanwhile is followed rather than jumped over.
Routine Pop(Ref<Transform> transform, float time, std::optional<float> delay, PopKind kind, bool oneAsNormal) {
    // The target is looked up and its scale read only after the wait, so the pop builds on the
    // scale the object has when it begins, not on the one it had when the pop was requested.
    if (delay) co_await WaitForSeconds{*delay};
    Transform* t = transform.Get();
    if (!t) co_return;
    const Vector3 present = t->localScale();
    Vector3 first, peak, end;
    switch (kind) {
        case PopKind::AroundBase:
            // With oneAsNormal the base is 1 whatever the object shows: a pop begun at 1.05 peaks
            // at 1.1 and rests at 1. Without it 1.05 is the base, so the peak is 1.155 and the
            // rest 1.05.
            first = end = oneAsNormal ? Vector3::one() : present;
            peak = first * kPopFactor;
            break;
        case PopKind::ToZero:
            first = present;
            peak = present * kPopFactor;
            end = Vector3::zero();
            break;
        // The squared length adds up all three axes, so a uniform scale of 0.05 (0.0075) counts as
        // empty and grows to 1, while 0.06 (0.0108) is kept as the resting scale.
        case PopKind::FromZero:
            // A panel hidden by a pop to zero has no rest scale of its own left: it comes back at 1.
            end = present.sqrMagnitude() > kEmptyScaleSqr ? present : Vector3::one();
            first = Vector3::zero();
            peak = end * kPopFactor;
            break;
    }
    // Each half has its own progress, and its last step lands exactly on its goal. A time of 0
    // turns each half into a single step: the peak shows for one frame, then the end.
    for (int half = 0; half < 2; ++half) {
        Vector3 from = first, to = peak;
        if (half == 1) {
            if (!(t = transform.Get())) co_return;
            // A pop around the base starts its way back from the computed peak, so a scale set by
            // other code between the halves is overwritten at the next step.
            from = kind == PopKind::AroundBase ? peak : t->localScale();
            to = end;
        }
        kvq::Progress progress(time * 0.5f);
        while (progress.p < 1.0f) {
            // The object can be destroyed during any NextFrame, so the pointer is fetched again
            // before every write and never carried across a wait.
            if (!(t = transform.Get())) co_return;
            progress.Step();
            t->SetLocalScale(kvq::Lerp(from, to, progress.Fraction()));
            co_await NextFrame{};
        }
    }
    // The last step already reached the end. This runs a frame later and replaces whatever was
    // written to the scale in between.
    if (kind == PopKind::FromZero && (t = transform.Get())) t->SetLocalScale(end);
}

// Moves in a straight line from the scale found after the wait: from 1 to 2 over 0.5 s, frames of
// 0.1 s give 1.2, 1.4 and so on, and the last step writes `to` itself.
Routine ScaleTo(Ref<Transform> transform, Vector3 to, float time, std::optional<float> delay) {
    if (delay) co_await WaitForSeconds{*delay};
    Transform* t = transform.Get();
    if (!t) co_return;
    const Vector3 start = t->localScale();
    kvq::Progress progress(time);
    while (progress.p < 1.0f && (t = transform.Get())) {
        progress.Step();
        t->SetLocalScale(kvq::Lerp(start, to, progress.Fraction()));
        co_await NextFrame{};
    }
}

}  // namespace

Routine KVQLibrary::PopScale(Ref<Transform> transform, float time, bool oneAsNormal) {
    return Pop(std::move(transform), time, kNoDelay, PopKind::AroundBase, oneAsNormal);
}

Routine KVQLibrary::PopScaleDelay(Ref<Transform> transform, float time, float delay, bool oneAsNormal) {
    return Pop(std::move(transform), time, delay, PopKind::AroundBase, oneAsNormal);
}

// The last argument has no effect here, since Pop looks at oneAsNormal only for a pop around the
// base.
Routine KVQLibrary::PopScaleToZero(Ref<Transform> transform, float time) {
    return Pop(std::move(transform), time, kNoDelay, PopKind::ToZero, false);
}

Routine KVQLibrary::PopScaleToZeroDelay(Ref<Transform> transform, float time, float delay) {
    return Pop(std::move(transform), time, delay, PopKind::ToZero, false);
}

Routine KVQLibrary::PopScaleFromZero(Ref<Transform> transform, float time) {
    return Pop(std::move(transform), time, kNoDelay, PopKind::FromZero, false);
}

Routine KVQLibrary::PopScaleFromZeroDelay(Ref<Transform> transform, float time, float delay) {
    return Pop(std::move(transform), time, delay, PopKind::FromZero, false);
}

Routine KVQLibrary::LocalScale(Ref<Transform> transform, Vector3 to, float time) {
    return ScaleTo(std::move(transform), to, time, kNoDelay);
}

// The delay comes first here but last in ScaleTo. Both it and the time are floats, so a swapped
// call compiles without complaint.
Routine KVQLibrary::LocalScaleWithDelay(float delayTime, Ref<Transform> transform, Vector3 to, float time) {
    return ScaleTo(std::move(transform), to, time, delayTime);
}

// `time` is the length of the whole change and `done` the fraction already behind it: with 2 s and
// 0.75, half a second is left. The object's own scale is not read, and a `done` of 1 or more
// writes nothing.
Routine KVQLibrary::LocalScaleContinueFrom(Ref<Transform> transform, Vector3 from, Vector3 to, float time,
                                           float done) {
    kvq::Progress progress(time, done);
    Transform* t;
    while (progress.p < 1.0f && (t = transform.Get())) {
        progress.Step();
        t->SetLocalScale(kvq::Lerp(from, to, progress.Fraction()));
        co_await NextFrame{};
    }
}

Routine KVQLibrary::scaleByTime(Ref<Transform> objectToScale, Vector3 targetScale, float time, float accuracy) {
    Transform* t = objectToScale.Get();
    if (!t) co_return;
    const Vector3 start = t->localScale();
    kvq::Progress progress(time);
    // The object's real distance from the target ends the run, not the progress. It can therefore
    // stop up to `accuracy` short, and it keeps writing the target if other code moves the scale
    // away. An accuracy of 0 still ends, because a full fraction gives the exact target; a
    // negative one would not.
    while ((t = objectToScale.Get()) && Vector3::Distance(t->localScale(), targetScale) > accuracy) {
        progress.Step();
        t->SetLocalScale(kvq::Lerp(start, targetScale, progress.Fraction()));
        co_await NextFrame{};
    }
}

Routine KVQLibrary::ScaleFromToByTime(Ref<Transform> objectToScale, Vector3 fromScale, Vector3 targetScale,
                                      float time) {
    kvq::Progress progress(time);
    // Writes at least once while the object exists, starting from `fromScale` whatever scale it
    // has. When progress lands exactly on 1 the target is written a second time.
    do {
        Transform* t = objectToScale.Get();
        if (!t) co_return;
        progress.Step();
        t->SetLocalScale(kvq::Lerp(fromScale, targetScale, progress.Fraction()));
        co_await NextFrame{};
    } while (progress.p <= 1.0f);
}

Routine KVQLibrary::smoothChangeSizeDelta(Ref<engine::RectTransform> obj, float to, float speed, float accuracy) {
    // `speed` is the share of the remaining gap closed per frame, not a duration, so the pace
    // follows the frame rate. It must be above 0 for the width to move.
    const float f = Mathf::Clamp01(speed);
    while (engine::RectTransform* rect = obj.Get()) {
        engine::Vector2 size = rect->sizeDelta();
        // Each step closes only part of the gap, so the tolerance ends the run, with no final
        // snap. From 100 to 200 at 0.5 the widths are 150, 175, 187.5; with an accuracy of 1 it
        // stops after seven steps, 0.78 short. The height is left alone.
        if (std::fabs(size.x - to) <= accuracy) co_return;
        size.x = kvq::Lerp(size.x, to, f);
        rect->SetSizeDelta(size);
        co_await NextFrame{};
    }
}

Routine KVQLibrary::ScaleNavMeshObstacleSize(Ref<engine::NavMeshObstacle> obstacle, float time) {
    engine::NavMeshObstacle* o = obstacle.Get();
    if (!o) co_return;
    // The size found at the start is the goal, and growth begins at zero. A second run started
    // before the first has finished would take the half-grown size as its goal.
    const Vector3 target = o->size();
    kvq::Progress progress(time);
    while (progress.p < 1.0f && (o = obstacle.Get())) {
        progress.Step();
        o->SetSize(kvq::Lerp(Vector3::zero(), target, progress.Fraction()));
        co_await NextFrame{};
    }
}

Routine KVQLibrary::ChangeNavMeshObstacleRadius(Ref<engine::NavMeshObstacle> obstacle, float targetRadius,
                                                float time) {
    engine::NavMeshObstacle* o = obstacle.Get();
    if (!o) co_return;
    // Read once: a radius set by other code during the run is overwritten at the next step.
    const float start = o->radius();
    kvq::Progress progress(time);
    while (progress.p < 1.0f && (o = obstacle.Get())) {
        progress.Step();
        o->SetRadius(kvq::Lerp(start, targetRadius, progress.Fraction()));
        co_await NextFrame{};
    }
}
