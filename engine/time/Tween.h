#pragma once
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, InBack, OutBack, OutBounce, SmoothStep };

float EaseValue(Ease ease, float t);

// One running tween: it maps its eased progress to a value through a setter each frame.
class TweenInstance {
public:
    TweenInstance& SetEase(Ease e) { ease_ = e; return *this; }
    TweenInstance& SetDelay(float d) { delay_ = d; return *this; }
    // true: the tween runs on unscaled time (fades that must work at time scale 0).
    TweenInstance& SetUpdate(bool ignoreTimeScale) { unscaled_ = ignoreTimeScale; return *this; }
    // The key Kill/Complete/IsTweening look the tween up by.
    TweenInstance& SetTarget(const void* target) { target_ = target; return *this; }
    // The tween dies quietly once this object is destroyed.
    TweenInstance& SetLink(Object* obj) { link_ = obj; linked_ = obj != nullptr; return *this; }
    TweenInstance& OnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }
    TweenInstance& OnUpdate(std::function<void()> fn) { onUpdate_ = std::move(fn); return *this; }

    void Kill(bool complete = false);
    void Complete();
    bool IsActive() const { return active_; }
    const void* target() const { return target_; }
    float duration() const { return duration_; }

private:
    friend class Tween;
    // Advances by dt; false once the tween has ended.
    bool Advance(float dt);
    void Apply(float progress);

    std::function<void()> start_;        // reads start values at the first step
    std::function<void(float)> apply_;   // eased progress in [0, 1] -> value
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    float duration_ = 0;
    float delay_ = 0;
    float elapsed_ = 0;
    Ease ease_ = Ease::OutQuad;
    bool unscaled_ = false;
    bool started_ = false;
    bool active_ = true;
    bool linked_ = false;
    bool rawProgress_ = false;  // shakes and punches use unshaped progress
    int createdFrame_ = 0;
    const void* target_ = nullptr;
    Ref<Object> link_;
};

using TweenHandle = std::shared_ptr<TweenInstance>;

// Our tweening facility. Tweens advance once per frame after routines, from the frame after the
// one that created them.
class Tween {
public:
    static TweenHandle Float(float from, float to, float duration, std::function<void(float)> setter);
    // Reads the start value through the getter at the first step.
    static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to, float duration);
    static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter, Color to, float duration);
    static TweenHandle DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = false);

    static TweenHandle LocalMove(Transform* t, Vector3 to, float duration);
    static TweenHandle Move(Transform* t, Vector3 to, float duration);
    static TweenHandle Scale(Transform* t, Vector3 to, float duration);
    // Oscillates the scale around its start by up to `punch` and comes back to it.
    static TweenHandle PunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
    static TweenHandle ShakePosition(Transform* t, float duration, float strength = 1.0f, int vibrato = 10);

    // Returns how many tweens were affected.
    static int Kill(const void* target, bool complete = false);
    static int Complete(const void* target);
    static bool IsTweening(const void* target);
    static void KillAll();
    static size_t ActiveCount();

    // Frame driver.
    static void Step();

private:
    static TweenHandle Add(std::shared_ptr<TweenInstance> t);
};

}  // namespace engine
