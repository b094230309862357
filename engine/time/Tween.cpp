/*
 * Runs timed animations and delayed calls from one process-wide list. The factory functions fill a
 * TweenInstance with callbacks and pass it to Add; Step, meant to be called once per frame,
 * advances each active entry and then removes the finished ones. Advance turns elapsed time into
 * progress, Apply eases it and calls the setter, and Complete applies the end value and fires
 * onComplete_. Killing a single tween only clears its active_ flag, so entries stay listed until
 * the next Step.
 */
#include "engine/time/Tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
std::vector<TweenHandle>& Active() {
    static std::vector<TweenHandle> list;
    return list;
}
}  // namespace

// Maps progress, clamped to 0..1, to an eased fraction. The Back curves leave that range on
// purpose: OutBack at 0.5 gives about 1.088, an overshoot before settling on 1.
float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp01(t);
    const float pi = Mathf::PI;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InBack: { const float s = 1.70158f; return t * t * ((s + 1) * t - s); }
        case Ease::OutBack: { const float s = 1.70158f; float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
        // Four parabolas of the same steepness, each shifted to its own bounce. At t = 1 the last
        // gives 7.5625 * 0.04545^2 + 0.984375 = 1, so the motion ends on the target.
        case Ease::OutBounce: {
            if (t < 1 / 2.75f) return 7.5625f * t * t;
            if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
            if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
            t -= 2.625f / 2.75f;
            return 7.5625f * t * t + 0.984375f;
        }
        case Ease::SmoothStep: return t * t * (3 - 2 * t);
    }
    return t;
}

void TweenInstance::Apply(float progress) {
    // The start value is read on the first application, not at creation, so a delayed tween begins
    // from wherever its object is by then.
    if (!started_) {
        started_ = true;
        if (start_) start_();
    }
    // With rawProgress_ the callback gets plain progress and shapes the motion itself, as the
    // punch and shake do.
    if (apply_) apply_(rawProgress_ ? progress : EaseValue(ease_, progress));
    if (onUpdate_) onUpdate_();
}

// Returns whether the tween is still running. With a delay of 0.5 and a duration of 2, an elapsed
// time of 1.5 gives progress 0.5.
bool TweenInstance::Advance(float dt) {
    if (!active_) return false;
    // Checked before any callback runs, because the callbacks may hold a raw pointer to the linked
    // object. Ending here does not fire onComplete_.
    if (linked_ && !link_.IsAlive()) {
        active_ = false;
        return false;
    }
    elapsed_ += dt;
    if (elapsed_ < delay_) return true;
    // A duration of zero or less completes as soon as the delay is over, and this test also avoids
    // dividing by zero.
    float t = duration_ > 0 ? (elapsed_ - delay_) / duration_ : 1.0f;
    if (t >= 1.0f) {
        Complete();
        return false;
    }
    Apply(t);
    // A setter or onUpdate_ may have killed the tween during Apply, so the flag is read again.
    return active_;
}

void TweenInstance::Complete() {
    if (!active_) return;
    // Applying exactly 1 lands on the end value however far the last frame overshot. It is skipped
    // when the linked object is gone.
    if (!(linked_ && !link_.IsAlive())) Apply(1.0f);
    active_ = false;
    if (onComplete_) {
        // active_ is already false and the callback has been moved out, so a callback that kills
        // or completes its own tween finds nothing left to do and cannot fire twice.
        auto fn = std::move(onComplete_);
        fn();
    }
}

// Without complete, the value stays where the last Apply left it and onComplete_ does not run.
void TweenInstance::Kill(bool complete) {
    if (!active_) return;
    if (complete) {
        Complete();
    } else {
        active_ = false;
    }
}

TweenHandle Tween::Add(std::shared_ptr<TweenInstance> t) {
    // Tweens close over the world's objects (raw transforms), so none outlives its world.
    static const bool hooked = (World::AddWorldEndHook([] { KillAll(); }), true);
    (void)hooked;
    // Step compares this with the current frame so that a new tween first advances on a later
    // frame.
    t->createdFrame_ = Time::frameCount();
    Active().push_back(t);
    return t;
}

TweenHandle Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
    auto t = std::make_shared<TweenInstance>();
    t->duration_ = duration;
    t->apply_ = [from, to, setter = std::move(setter)](float p) { setter(from + (to - from) * p); };
    return Add(t);
}

TweenHandle Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration) {
    auto t = std::make_shared<TweenInstance>();
    // Shared between the two callbacks: start_ writes the start value and apply_ reads it. From 2
    // to 10 at eased progress 0.25, the setter gets 4.
    auto from = std::make_shared<float>(0.0f);
    t->duration_ = duration;
    t->start_ = [from, getter = std::move(getter)] { *from = getter(); };
    t->apply_ = [from, to, setter = std::move(setter)](float p) { setter(*from + (to - *from) * p); };
    return Add(t);
}

TweenHandle Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration) {
    auto t = std::make_shared<TweenInstance>();
    auto from = std::make_shared<Vector3>();
    t->duration_ = duration;
    t->start_ = [from, getter = std::move(getter)] { *from = getter(); };
    // Unclamped so that eases which leave 0..1 can really overshoot the target.
    t->apply_ = [from, to, setter = std::move(setter)](float p) { setter(Vector3::LerpUnclamped(*from, to, p)); };
    return Add(t);
}

TweenHandle Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration) {
    auto t = std::make_shared<TweenInstance>();
    auto from = std::make_shared<Color>();
    t->duration_ = duration;
    t->start_ = [from, getter = std::move(getter)] { *from = getter(); };
    t->apply_ = [from, to, setter = std::move(setter)](float p) { setter(Color::LerpUnclamped(*from, to, p)); };
    return Add(t);
}

// A tween of zero duration with no apply_: once the delay is over, Advance goes straight to
// Complete, which calls fn.
TweenHandle Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto t = std::make_shared<TweenInstance>();
    t->duration_ = 0;
    t->delay_ = delay;
    t->unscaled_ = ignoreTimeScale;
    t->onComplete_ = std::move(fn);
    return Add(t);
}

TweenHandle Tween::LocalMove(Transform* tr, Vector3 to, float duration) {
    auto h = To([tr] { return tr->localPosition(); }, [tr](Vector3 v) { tr->SetLocalPosition(v); }, to, duration);
    // The target lets Kill, Complete and IsTweening find the tween by its transform. The link lets
    // Advance stop it before the lambdas touch a transform that is gone.
    h->SetTarget(tr).SetLink(tr);
    return h;
}

TweenHandle Tween::Move(Transform* tr, Vector3 to, float duration) {
    auto h = To([tr] { return tr->position(); }, [tr](Vector3 v) { tr->SetPosition(v); }, to, duration);
    h->SetTarget(tr).SetLink(tr);
    return h;
}

TweenHandle Tween::Scale(Transform* tr, Vector3 to, float duration) {
    auto h = To([tr] { return tr->localScale(); }, [tr](Vector3 v) { tr->SetLocalScale(v); }, to, duration);
    h->SetTarget(tr).SetLink(tr);
    return h;
}

TweenHandle Tween::PunchScale(Transform* tr, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto t = std::make_shared<TweenInstance>();
    auto from = std::make_shared<Vector3>();
    t->duration_ = duration;
    t->rawProgress_ = true;
    t->start_ = [from, tr] { *from = tr->localScale(); };
    elasticity = Mathf::Clamp01(elasticity);
    // At least one half wave, since zero would leave the sine flat and the scale unmoved.
    vibrato = std::max(1, vibrato);
    t->apply_ = [from, tr, punch, vibrato, elasticity](float p) {
        // A decaying oscillation; elasticity scales how far it swings back past the start.
        float wave = std::sin(p * Mathf::PI * static_cast<float>(vibrato));
        if (wave < 0) wave *= elasticity;
        // With vibrato 2 and elasticity 0.5, progress 0.25 gives 1 * 0.75 = 0.75 and progress 0.75
        // gives -0.5 * 0.25 = -0.125. The end is forced to 0, so the scale returns to its start
        // value.
        float amount = p >= 1.0f ? 0.0f : wave * (1.0f - p);
        tr->SetLocalScale(*from + punch * amount);
    };
    t->SetTarget(tr).SetLink(tr);
    return Add(t);
}

TweenHandle Tween::ShakePosition(Transform* tr, float duration, float strength, int vibrato) {
    auto t = std::make_shared<TweenInstance>();
    auto from = std::make_shared<Vector3>();
    t->duration_ = duration;
    t->rawProgress_ = true;
    t->start_ = [from, tr] { *from = tr->localPosition(); };
    t->apply_ = [from, tr, strength, vibrato](float p) {
        (void)vibrato;
        // The last step restores the recorded position exactly, so the shake leaves no offset.
        if (p >= 1.0f) {
            tr->SetLocalPosition(*from);
            return;
        }
        // Each offset is taken from the start position, not the previous one, so the shake does
        // not drift. Its reach shrinks linearly: strength 2 at progress 0.75 leaves 0.5.
        tr->SetLocalPosition(*from + Random::insideUnitSphere() * (strength * (1.0f - p)));
    };
    t->SetTarget(tr).SetLink(tr);
    return Add(t);
}

int Tween::Kill(const void* target, bool complete) {
    int n = 0;
    // Iterates over a copy because completing a tween runs callbacks that may add others and
    // reallocate the list. Tweens added that way are not in the copy and survive this call.
    auto copy = Active();
    for (auto& t : copy) {
        if (t->active_ && t->target_ == target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

int Tween::Complete(const void* target) { return Kill(target, true); }

bool Tween::IsTweening(const void* target) {
    for (auto& t : Active())
        if (t->active_ && t->target_ == target) return true;
    return false;
}

void Tween::KillAll() {
    // Callers, and Step while it runs, may still hold handles, so the instances are marked
    // inactive as well as dropped from the list.
    for (auto& t : Active()) t->active_ = false;
    Active().clear();
}

size_t Tween::ActiveCount() {
    size_t n = 0;
    for (auto& t : Active())
        if (t->active_) ++n;
    return n;
}

void Tween::Step() {
    auto& list = Active();
    const int frame = Time::frameCount();
    // Goes by index and rereads the size each time, because callbacks may append tweens or clear
    // the list through KillAll, which would invalidate iterators.
    for (size_t i = 0; i < list.size(); ++i) {
        // This copy of the handle keeps the instance alive if its own callback empties the list.
        auto t = list[i];
        // Tweens added by a callback during this loop are reached too, but carry the current frame
        // number and wait.
        if (!t->active_ || t->createdFrame_ >= frame) continue;
        try {
            t->Advance(t->unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime());
        } catch (const std::exception& e) {
            Log::Error(std::string("[Tween] tween failed: ") + e.what());
            // A tween that throws is dropped instead of failing again next frame, and the rest
            // still advance.
            t->active_ = false;
        }
    }
    list.erase(std::remove_if(list.begin(), list.end(), [](const TweenHandle& t) { return !t->active_; }),
               list.end());
}

}  // namespace engine
