// Single-number ramps of KVQLibrary: volume, light, camera, fill amount, animation and agent
// speed, blend shape, and a private number.
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Image.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/routines/KVQLibrarySteps.h"

using engine::NextFrame;
using engine::Ref;
using engine::Routine;
using engine::WaitForSeconds;
using kvq::kNoDelay;
using kvq::Ramp;
using kvq::RunWhile;

namespace {

// How near a volume, a camera value or the private number must come to its goal to count as there.
// The run then stops without a snap, so up to this much may remain.
constexpr float kTolerance = 0.01f;
// Ten times finer than kTolerance, so a fill heading for 1 may rest at 0.9995 but not at 0.995.
constexpr float kFillTolerance = 0.001f;

}  // namespace

// Runs for the full time even if the volume is already right, and its last step writes the target
// exactly.
Routine KVQLibrary::ChangeVolume(Ref<engine::AudioSource> audio, float targetVolume, float time) {
    return Ramp(
        std::move(audio), targetVolume, time, kNoDelay, RunWhile::ProgressUpToOne, 0.0f,
        [](const engine::AudioSource& a) { return a.volume(); }, [](engine::AudioSource& a, float v) { a.SetVolume(v); });
}

// `start` is the audio source, not a number; the ramp begins at its present volume. It ends at
// once if that is within 0.01 of `end`, and a fade to 0 may rest at a value such as 0.008.
Routine KVQLibrary::smoothAudioFloat(Ref<engine::AudioSource> start, float end, float time) {
    return Ramp(
        std::move(start), end, time, kNoDelay, RunWhile::OutsideTolerance, kTolerance,
        [](const engine::AudioSource& a) { return a.volume(); }, [](engine::AudioSource& a, float v) { a.SetVolume(v); });
}

// From 0 to 2 over 1 s, frames of 0.25 s write 0.5, 1, 1.5 and 2, then 2 once more because
// progress stands exactly at 1 when it is tested.
Routine KVQLibrary::ChangeLightIntensity(Ref<engine::Light> light, float targetIntensity, float time) {
    return Ramp(
        std::move(light), targetIntensity, time, kNoDelay, RunWhile::ProgressUpToOne, 0.0f,
        [](const engine::Light& l) { return l.intensity(); }, [](engine::Light& l, float v) { l.SetIntensity(v); });
}

// From 60 to 40 the tolerance covers only the last 0.0005 of the progress, so the final write is
// nearly always the target itself.
Routine KVQLibrary::SmoothCameraFOWDelay(Ref<engine::Camera> camera, float targetFow, float time, float delayTime) {
    return Ramp(
        std::move(camera), targetFow, time, delayTime, RunWhile::OutsideTolerance, kTolerance,
        [](const engine::Camera& c) { return c.fieldOfView(); },
        [](engine::Camera& c, float v) { c.SetFieldOfView(v); });
}

// The value is written through the reference that lens() returns, so only the field of view in the
// lens changes.
Routine KVQLibrary::SmoothVirtualCameraFOW(Ref<engine::VirtualCamera> camera, float targetFow, float time) {
    return Ramp(
        std::move(camera), targetFow, time, kNoDelay, RunWhile::OutsideTolerance, kTolerance,
        [](const engine::VirtualCamera& c) { return c.lens().fieldOfView; },
        [](engine::VirtualCamera& c, float v) { c.lens().fieldOfView = v; });
}

// A camera already within 0.01 of `to` is left untouched.
Routine KVQLibrary::SmoothCameraOrthoSize(Ref<engine::Camera> camera, float to, float time) {
    return Ramp(
        std::move(camera), to, time, kNoDelay, RunWhile::OutsideTolerance, kTolerance,
        [](const engine::Camera& c) { return c.orthographicSize(); },
        [](engine::Camera& c, float v) { c.SetOrthographicSize(v); });
}

// Starts from the fill the image has, so a new run begun after stopping an old one goes on from
// where that one left the bar, taking the full time again.
Routine KVQLibrary::SmoothFillAmount(Ref<engine::Image> img, float am, float time) {
    return Ramp(
        std::move(img), am, time, kNoDelay, RunWhile::OutsideTolerance, kFillTolerance,
        [](const engine::Image& i) { return i.fillAmount(); }, [](engine::Image& i, float v) { i.SetFillAmount(v); });
}

Routine KVQLibrary::SmoothFillerAmount(Ref<engine::Image> img, float from, float to, float time) {
    engine::Image* image = img.Get();
    if (!image) co_return;
    image->SetFillAmount(from);
    kvq::Progress progress(time);
    // The image is tested at the start only; a destroyed one still ends the fill quietly.
    while (progress.p < 1.0f && (image = img.Get())) {
        progress.Step();
        image->SetFillAmount(kvq::Lerp(from, to, progress.Fraction()));
        co_await NextFrame{};
    }
}

Routine KVQLibrary::SmoothFillerAmountWithDelay(Ref<engine::Image> img, float from, float to, float time,
                                                float delayTime) {
    // The image keeps its present fill during the wait; `from` is not applied beforehand. The
    // image is first looked up afterwards, so one destroyed meanwhile ends the routine without a
    // write.
    co_await WaitForSeconds{delayTime};
    kvq::Progress progress(time);
    do {
        engine::Image* image = img.Get();
        if (!image) co_return;
        progress.Step();
        image->SetFillAmount(kvq::Lerp(from, to, progress.Fraction()));
        co_await NextFrame{};
    } while (progress.p < 1.0f);
}

Routine KVQLibrary::SmoothAnimatorSpeed(Ref<engine::GameObject> t, float to, float time) {
    engine::GameObject* go = t.Get();
    if (!go) co_return;
    auto* animator = go->GetComponent<engine::Animator>();
    // A missing Animator is reported by object name, while a missing object ends the routine
    // silently.
    if (!animator) {
        kvq::MissingPart("SmoothAnimatorSpeed", go->name, "Animator");
        co_return;
    }
    // The component can be destroyed while its object lives on, so it gets a reference of its own
    // and the loop tests both before each write.
    Ref<engine::Animator> controller(animator);
    const float start = animator->speed();
    kvq::Progress progress(time);
    while (progress.p <= 1.0f && t.Get() && (animator = controller.Get())) {
        progress.Step();
        animator->SetSpeed(kvq::Lerp(start, to, progress.Fraction()));
        co_await NextFrame{};
    }
}

// The starting speed is read once, so a speed set elsewhere during the ramp lasts only until the
// next step.
Routine KVQLibrary::SmoothNavAgentSpeed(Ref<engine::NavMeshAgent> t, float to, float time) {
    return Ramp(
        std::move(t), to, time, kNoDelay, RunWhile::ProgressUpToOne, 0.0f,
        [](const engine::NavMeshAgent& a) { return a.speed(); }, [](engine::NavMeshAgent& a, float v) { a.SetSpeed(v); });
}

Routine KVQLibrary::ChangeBlendshape(Ref<engine::MeshRenderer> m, float from, float to, float time, float delay) {
    // Waits even for a delay of 0, and the weight stays as it was until the wait is over.
    co_await WaitForSeconds{delay};
    engine::MeshRenderer* renderer = m.Get();
    if (!renderer) co_return;
    // Only blend shape 0 is driven, and it starts from `from` whatever weight it had.
    renderer->SetBlendShapeWeight(0, from);
    kvq::Progress progress(time);
    while (progress.p <= 1.0f && (renderer = m.Get())) {
        progress.Step();
        renderer->SetBlendShapeWeight(0, kvq::Lerp(from, to, progress.Fraction()));
        co_await NextFrame{};
    }
}

Routine KVQLibrary::smoothFloat(float start, float end, float time) {
    float value = start;
    kvq::Progress progress(time);
    // Ends once the gap is 0.01 or less: 0 to 1 over 2 s takes about 1.98 s, and a start already
    // that close to the end finishes without waiting a frame.
    while (std::fabs(value - end) > kTolerance) {
        progress.Step();
        value = kvq::Lerp(start, end, progress.Fraction());
        co_await NextFrame{};
    }
}
