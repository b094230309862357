// Turns of KVQLibrary: to given Euler angles the short way or linearly, spins, and turns around
// another object.
#include <cmath>

#include "engine/core/Transform.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/routines/KVQLibrarySteps.h"

using engine::Mathf;
using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::Time;
using engine::Transform;
using engine::Vector3;
using engine::WaitForSeconds;
using kvq::kNoDelay;

namespace {

enum class Space { Local, World };

Vector3 AnglesOf(const Transform& t, Space space) {
    return space == Space::Local ? t.localEulerAngles() : t.eulerAngles();
}
void Turn(Transform& t, Space space, Vector3 angles) {
    if (space == Space::Local)
        t.SetLocalEulerAngles(angles);
    else
        t.SetEulerAngles(angles);
}

// Each axis through the shorter way: at most 180 degrees, +180 for an exact half turn.
Routine RotateShortWay(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                       std::optional<float> delay, Space space) {
    if (delay) co_await WaitForSeconds{*delay};
    Transform* t = objectToRotate.Get();
    if (!t) co_return;
    const Vector3 start = AnglesOf(*t, space);
    const Vector3 turn{Mathf::DeltaAngle(start.x, targetRotate.x), Mathf::DeltaAngle(start.y, targetRotate.y),
                       Mathf::DeltaAngle(start.z, targetRotate.z)};
    kvq::Progress progress(time);
    while ((t = objectToRotate.Get()) && progress.p <= 1.0f) {
        progress.Step();
        Turn(*t, space, start + turn * progress.Fraction());
        co_await NextFrame{};
    }
}

// Each angle linearly from its read-back value (0..360) to the target, with no wrapping.
Routine RotateLinearly(Ref<Transform> objectToRotate, Vector3 targetRotate, float time, float accuracy,
                       std::optional<float> delay, Space space) {
    if (delay) co_await WaitForSeconds{*delay};
    Transform* t = objectToRotate.Get();
    if (!t) co_return;
    const Vector3 start = AnglesOf(*t, space);
    kvq::Progress progress(time);
    while ((t = objectToRotate.Get()) && Vector3::Distance(AnglesOf(*t, space), targetRotate) > accuracy &&
           progress.p < 0.999f) {
        progress.Step();
        Turn(*t, space, kvq::Lerp(start, targetRotate, progress.Fraction()));
        co_await NextFrame{};
    }
}

// Spins one local axis at `speed` degrees per second for `time`, then sets that angle to its
// start value plus `speed` (one second's worth: a whole turn from the start at 360).
Routine Spin(Ref<Transform> transform, float speed, float time, int axis) {
    Transform* t = transform.Get();
    if (!t) co_return;
    kvq::Progress progress(time);
    const float startAngle = t->localEulerAngles()[axis];
    while (progress.p < 1.0f) {
        if (!(t = transform.Get())) co_return;
        progress.Step();
        Vector3 step{};
        step[axis] = speed * Time::deltaTime();
        t->SetLocalEulerAngles(t->localEulerAngles() + step);
        co_await NextFrame{};
    }
    if (!(t = transform.Get())) co_return;
    Vector3 angles = t->localEulerAngles();
    angles[axis] = startAngle + speed;
    t->SetLocalEulerAngles(angles);
}

}  // namespace

Routine KVQLibrary::RotateLocalEuler(Ref<Transform> objectToRotate, Vector3 targetRotate, float time) {
    return RotateShortWay(std::move(objectToRotate), targetRotate, time, kNoDelay, Space::Local);
}

Routine KVQLibrary::RotateLocalEulerDelay(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                                          float delay) {
    return RotateShortWay(std::move(objectToRotate), targetRotate, time, delay, Space::Local);
}

Routine KVQLibrary::RotateEuler(Ref<Transform> objectToRotate, Vector3 targetRotate, float time) {
    return RotateShortWay(std::move(objectToRotate), targetRotate, time, kNoDelay, Space::World);
}

Routine KVQLibrary::RotateEulerDelay(Ref<Transform> objectToRotate, Vector3 targetRotate, float time, float delay) {
    return RotateShortWay(std::move(objectToRotate), targetRotate, time, delay, Space::World);
}

Routine KVQLibrary::rotateLocalEulerByTime(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                                           float accuracy) {
    return RotateLinearly(std::move(objectToRotate), targetRotate, time, accuracy, kNoDelay, Space::Local);
}

Routine KVQLibrary::RotateLocalEulerWithDelay(Ref<Transform> objectToRotate, Vector3 targetRotate, float time,
                                              float delayTime, float accuracy) {
    return RotateLinearly(std::move(objectToRotate), targetRotate, time, accuracy, delayTime, Space::Local);
}

Routine KVQLibrary::rotateByTime(Ref<Transform> objectToRotate, Vector3 targetRotate, float time, float accuracy) {
    return RotateLinearly(std::move(objectToRotate), targetRotate, time, accuracy, kNoDelay, Space::World);
}

Routine KVQLibrary::RotateAroundZ(Ref<Transform> transform, float speed, float time) {
    return Spin(std::move(transform), speed, time, 2);
}

Routine KVQLibrary::RotateAroundY(Ref<Transform> transform, float speed, float time) {
    return Spin(std::move(transform), speed, time, 1);
}

Routine KVQLibrary::Rotate(Ref<Transform> obj, float duration) {
    Transform* t = obj.Get();
    if (!t) co_return;
    const Vector3 startAngles = t->eulerAngles();
    const float start = startAngles.x;
    const float end = start + 360.0f;
    // Y and Z are kept from the start: once X passes 90 degrees the read-back angles express the
    // same rotation with Y and Z turned by 180, and writing those back would fold the turn over.
    float elapsed = 0.0f;
    while (elapsed < duration) {
        if (!(t = obj.Get())) co_return;
        elapsed += Time::deltaTime();
        const float x = std::fmod(start + (end - start) * Mathf::Clamp01(elapsed / duration), 360.0f);
        t->SetEulerAngles({x, startAngles.y, startAngles.z});
        co_await NextFrame{};
    }
}

Routine KVQLibrary::RotateAroundObject(Ref<Transform> cameraTransform, Ref<Transform> centerTransform, float time) {
    kvq::Progress progress(time);
    do {
        Transform* camera = cameraTransform.Get();
        Transform* center = centerTransform.Get();
        if (!camera || !center) co_return;
        const float dt = Time::deltaTime();
        // The share of the half turn this frame; a zero time makes the whole half turn at once.
        float share = dt == 0.0f ? 0.0f : dt * progress.m;
        if (!std::isfinite(share)) share = 1.0f;
        progress.Advance(dt);
        camera->RotateAround(center->position(), Vector3{0, -1, 0}, -180.0f * share);
        co_await NextFrame{};
    } while (progress.p <= 1.0f);
}
