#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class CanvasGroup;
class Collider;
class GameObject;
class GridLayoutGroup;
class Image;
class Light;
class Material;
class MeshRenderer;
class NavMeshAgent;
class NavMeshObstacle;
class RawImage;
class RectTransform;
class Rigidbody;
class SpriteRenderer;
class Text;
class Transform;
class VirtualCamera;
}  // namespace engine

// The game's library of small timed effects: delayed calls and switches, moves and turns, pop
// scales, fades and value ramps. Each starter returns a routine that has taken no step yet; the
// caller runs it on one of its own behaviours (StartRoutine), which takes the first step at once
// and owns it from then on. Start values are read at the first step (after the initial wait, for
// the delayed forms), so a routine built ahead of time animates from wherever its target is when
// it starts. Targets are held weakly: when one is destroyed, the routine that acts on it ends
// quietly instead of touching it. Routines stop with their owner, leaving the target where the
// last step put it.
//
// Durations count in scaled frame time unless stated otherwise; a duration of 0 (or less) lands
// on the end value at the first step that has a frame time.
class KVQLibrary {
public:
    KVQLibrary() = delete;

    // --- Delays and switches ---

    // Calls the action once, `seconds` of scaled time later (0: the next frame). If the routine is
    // disposed of before the action ran (stopped, or its owner went away), it logs that.
    static engine::Routine DelayedCall(std::function<void()> action, float seconds);
    static engine::Routine Deactivate(engine::Ref<engine::GameObject> g, float time);
    static engine::Routine Activate(engine::Ref<engine::GameObject> g, float time);
    static engine::Routine ChangeActiveState(engine::Ref<engine::GameObject> g, float time, bool state);
    static engine::Routine ActivateCollider(engine::Ref<engine::Collider> g, float time, bool status);
    static engine::Routine ChangeAudioSource(engine::Ref<engine::AudioSource> audio, float time, bool status);
    static engine::Routine ChangeImageStatus(engine::Ref<engine::Image> i, bool status, float delay);
    static engine::Routine DeactivateImage(engine::Ref<engine::Image> g, float time);
    static engine::Routine ChangeRaycastImage(engine::Ref<engine::Image> i, bool status, float delay);
    static engine::Routine GridLayourActivate(engine::Ref<engine::GridLayoutGroup> g, float time, bool status);
    static engine::Routine SetInteractableButton(engine::Ref<engine::GameObject> btn, float delay, bool status);
    // Enables the object's pointer-event trigger and shows its image full and opaque white.
    static engine::Routine ActivateBuildingButton(engine::Ref<engine::GameObject> go, float delay);
    static engine::Routine WorkingAnimator(engine::Ref<engine::GameObject> t, float time, bool status);
    static engine::Routine PlayAnimatorWithDelay(engine::Ref<engine::Animator> g, float delay,
                                                 std::string animationName);
    static engine::Routine ChangeParticlesDelay(engine::Ref<engine::GameObject> g, bool isActive, float delay);
    static engine::Routine PlayParticleDelay(engine::Ref<engine::GameObject> g, float time);
    static engine::Routine ChangeMaterialDelay(engine::Ref<engine::GameObject> g,
                                               std::shared_ptr<engine::Material> newMat, float delay);
    // `s` names one of the built-in sprite shapes.
    static engine::Routine ChangeSpriteDelay(engine::Ref<engine::GameObject> obj, std::string s, float delayTime);
    static engine::Routine DisableRigidbody(engine::Ref<engine::Rigidbody> t, float delay);

    // --- Frame by frame ---

    // Scales the body's velocities by 0.95 on each of 100 frames.
    static engine::Routine SmoothDisableRigidbody(engine::Ref<engine::Rigidbody> t);
    // Eases the time scale (and the fixed step with it) down to `limit`, holds it for about `time`
    // real seconds, eases it back and ends on exactly 1 and a fixed step of 0.02.
    static engine::Routine SlowMotion(float time, float limit);
    // A "mm:ss" count-down of `time` seconds (hours dropped).
    static engine::Routine TimeToText(engine::Ref<engine::Text> s, float time);
    // A whole-second count-down of `time` seconds.
    static engine::Routine ReloadingTimer(engine::Ref<engine::Text> s, float time);
    // Counts the number shown by the object's text from `from` to `to`, closing 1/`del` of the
    // remaining distance plus 1 each frame.
    static engine::Routine ChangeNumberSmooth(engine::Ref<engine::GameObject> t, float from, float to, int del);

    // Short form of large numbers: up to 1000 as a whole number, then one decimal and K, M, B, T, Q.
    static std::string NumberToExponent(float i);

    // --- Movement ---

    // Eased moves use smooth-step applied twice, so they start and land softly.
    static engine::Routine LocalSmoothMovement(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time);
    static engine::Routine LocalSmoothMovementWithDelay(float delayTime, engine::Ref<engine::Transform> transform,
                                                        engine::Vector3 to, float time);
    static engine::Routine SmoothMovement(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time);
    static engine::Routine SmoothMovementDelay(engine::Ref<engine::Transform> transform, engine::Vector3 to,
                                               float time, float delay);
    static engine::Routine LocalLinearMovement(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time);
    // `accuracy` is accepted for older callers and not used.
    static engine::Routine LocalLinearMovement(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos,
                                               float time, float accuracy);
    static engine::Routine LocalLinearMovementWithDelay(engine::Ref<engine::Transform> transform, engine::Vector3 to,
                                                        float time, float delayTime);
    static engine::Routine LinearMovement(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos,
                                          float time);
    static engine::Routine LinearMovementWithDelay(engine::Ref<engine::Transform> objectToMove,
                                                   engine::Vector3 targetPos, float time, float delayTime);
    // Warns when the object disappears before it arrived.
    static engine::Routine DOLocalMove(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos, float time);
    static engine::Routine Throw(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos, float time);
    // Runs until the object is within `accuracy` of the target.
    static engine::Routine lerpByTimeNotLocal(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos,
                                              float time, float accuracy);
    // After the delay: collider off, body kinematic, then a linear move by `deltaY` upwards.
    static engine::Routine HideDetailWithDelay(engine::Ref<engine::GameObject> objectToMove, float deltaY, float time,
                                               float delayTime);
    // Follow a target that may itself move: its position is read again every frame.
    static engine::Routine SmoothMovementUpdated(engine::Ref<engine::Transform> transform,
                                                 engine::Ref<engine::Transform> to, float time);
    static engine::Routine LinearMovementUpdated(engine::Ref<engine::Transform> transform,
                                                 engine::Ref<engine::Transform> to, engine::Vector3 offset, float time);
    static engine::Routine LookAtUpdated(engine::Ref<engine::Transform> looker, engine::Ref<engine::Transform> target,
                                         engine::Vector3 offset, float time);
    // Each frame the fraction `speed` of the remaining way, until within `accuracy`.
    static engine::Routine smoothMove(engine::Ref<engine::Transform> objectToMove, engine::Vector3 targetPos,
                                      float speed, float accuracy);
    // Linear by the game clock; stops when the time is up, a frame short of the end point.
    static engine::Routine smoothMoveByTime(engine::Ref<engine::Transform> objectToMove, engine::Vector3 end_pos,
                                            float time);
    // The tutorial finger: press (scale to `pressedScaleMultiplier` over `delayTime`), hold 0.2 s,
    // then slide to `to` over `moveTime`.
    static engine::Routine PressAndMove(engine::Ref<engine::Transform> target, engine::Vector3 to, float moveTime,
                                        float delayTime, bool isPressing, float pressedScaleMultiplier);
    static engine::Routine LocalPressAndMove(engine::Ref<engine::Transform> target, engine::Vector3 to, float moveTime,
                                             float delayTime, bool isPressing, float pressedScaleMultiplier);
    // Moves to the height `screenPercent` of the screen, measured from its middle, in pixels.
    static engine::Routine SmoothMovementRelativeToScreenResolution(engine::Ref<engine::Transform> transform,
                                                                    float time, float delay, float screenPercent);

    // --- Rotation ---

    // Each axis turns the short way (at most 180 degrees) to the target angles.
    static engine::Routine RotateLocalEuler(engine::Ref<engine::Transform> objectToRotate,
                                            engine::Vector3 targetRotate, float time);
    static engine::Routine RotateLocalEulerDelay(engine::Ref<engine::Transform> objectToRotate,
                                                 engine::Vector3 targetRotate, float time, float delay);
    static engine::Routine RotateEuler(engine::Ref<engine::Transform> objectToRotate, engine::Vector3 targetRotate,
                                       float time);
    static engine::Routine RotateEulerDelay(engine::Ref<engine::Transform> objectToRotate,
                                            engine::Vector3 targetRotate, float time, float delay);
    // Each angle linearly, without wrapping, until within `accuracy` or 99.9 % of the time.
    static engine::Routine rotateLocalEulerByTime(engine::Ref<engine::Transform> objectToRotate,
                                                  engine::Vector3 targetRotate, float time, float accuracy);
    static engine::Routine RotateLocalEulerWithDelay(engine::Ref<engine::Transform> objectToRotate,
                                                     engine::Vector3 targetRotate, float time, float delayTime,
                                                     float accuracy);
    static engine::Routine rotateByTime(engine::Ref<engine::Transform> objectToRotate, engine::Vector3 targetRotate,
                                        float time, float accuracy);
    // Spins at `speed` degrees per second for `time`, then sets the angle to its start + `speed`.
    static engine::Routine RotateAroundZ(engine::Ref<engine::Transform> transform, float speed, float time);
    static engine::Routine RotateAroundY(engine::Ref<engine::Transform> transform, float speed, float time);
    // One full turn of the world X angle over `duration`.
    static engine::Routine Rotate(engine::Ref<engine::Transform> obj, float duration);
    // Half a turn around the centre object about the vertical axis.
    static engine::Routine RotateAroundObject(engine::Ref<engine::Transform> cameraTransform,
                                              engine::Ref<engine::Transform> centerTransform, float time);

    // --- Scale and pop feedback ---

    // Swells to 110 % of the base and back in `time`. The base is (1, 1, 1) when `oneAsNormal`,
    // else the scale at the first step.
    static engine::Routine PopScale(engine::Ref<engine::Transform> transform, float time, bool oneAsNormal);
    static engine::Routine PopScaleDelay(engine::Ref<engine::Transform> transform, float time, float delay,
                                         bool oneAsNormal);
    // Swells a little, then shrinks to nothing. The object stays active.
    static engine::Routine PopScaleToZero(engine::Ref<engine::Transform> transform, float time);
    static engine::Routine PopScaleToZeroDelay(engine::Ref<engine::Transform> transform, float time, float delay);
    // Grows from nothing past its rest scale and settles on it; a scale near zero rests at (1, 1, 1).
    static engine::Routine PopScaleFromZero(engine::Ref<engine::Transform> transform, float time);
    static engine::Routine PopScaleFromZeroDelay(engine::Ref<engine::Transform> transform, float time, float delay);
    static engine::Routine LocalScale(engine::Ref<engine::Transform> transform, engine::Vector3 to, float time);
    static engine::Routine LocalScaleWithDelay(float delayTime, engine::Ref<engine::Transform> transform,
                                               engine::Vector3 to, float time);
    // Resumes a scale from `from` to `to` that was already `done` (0..1) of the way.
    static engine::Routine LocalScaleContinueFrom(engine::Ref<engine::Transform> transform, engine::Vector3 from,
                                                  engine::Vector3 to, float time, float done);
    static engine::Routine scaleByTime(engine::Ref<engine::Transform> objectToScale, engine::Vector3 targetScale,
                                       float time, float accuracy);
    static engine::Routine ScaleFromToByTime(engine::Ref<engine::Transform> objectToScale, engine::Vector3 fromScale,
                                             engine::Vector3 targetScale, float time);
    // Each frame the fraction `speed` of the remaining width, until within `accuracy`.
    static engine::Routine smoothChangeSizeDelta(engine::Ref<engine::RectTransform> obj, float to, float speed,
                                                 float accuracy);
    // Grows the obstacle from nothing back to its present size.
    static engine::Routine ScaleNavMeshObstacleSize(engine::Ref<engine::NavMeshObstacle> obstacle, float time);
    static engine::Routine ChangeNavMeshObstacleRadius(engine::Ref<engine::NavMeshObstacle> obstacle,
                                                       float targetRadius, float time);

    // --- Fades ---

    // On unscaled time (it runs while the game is slowed or stopped); warns if the panel
    // disappears during the fade.
    static engine::Routine DOFadeCanvasGroup(engine::Ref<engine::CanvasGroup> canvasGroup, float targetAlpha,
                                             float time);
    // The alpha routines change only the alpha and keep whatever colour the target has meanwhile.
    static engine::Routine ChangeImageAlpha(engine::Ref<engine::Image> s, float target, float time);
    static engine::Routine ChangeImageAlphaDelay(engine::Ref<engine::Image> s, float target, float time, float delay);
    static engine::Routine alphaToZero(engine::Ref<engine::Image> s, float time);
    static engine::Routine ImageAlphaToZero(engine::Ref<engine::Image> s, float time, float delay);
    static engine::Routine alphaToZeroRaw(engine::Ref<engine::RawImage> s, float time, float limit);
    static engine::Routine alphaToOneRaw(engine::Ref<engine::RawImage> s, float time);
    static engine::Routine alphaToZeroSprite(engine::Ref<engine::SpriteRenderer> s, float time);
    static engine::Routine alphaToOneSprite(engine::Ref<engine::SpriteRenderer> s, float time);
    // Only raises the alpha: a sprite already at or above `dest` is left alone.
    static engine::Routine alphaToFloatSprite(engine::Ref<engine::SpriteRenderer> s, float dest, float time);
    static engine::Routine TextAlphaToValue(engine::Ref<engine::Text> s, float time, float target);
    static engine::Routine TextAlphaToValueDelay(engine::Ref<engine::Text> s, float time, float target, float delay);
    static engine::Routine TextAlphaToZero(engine::Ref<engine::Text> s, float time, float delay);
    static engine::Routine alphaToOneText(engine::Ref<engine::Text> s, float time);
    static engine::Routine ChangeMaterialAlphaChannel(std::shared_ptr<engine::Material> mat, float targetAlpha,
                                                      float time);

    // --- Colours ---

    static engine::Routine ColorToColor(engine::Ref<engine::Image> s, engine::Color from, engine::Color to, float time,
                                        float delay);
    // The main colour of the object's renderer material, mirrored into its emission.
    static engine::Routine ChangeMaterialColor(engine::Ref<engine::GameObject> obj, engine::Color to, float time);
    static engine::Routine ChangeMaterialMeshColor(engine::Ref<engine::GameObject> obj, engine::Color to, float time);

    // --- Single values ---

    static engine::Routine ChangeVolume(engine::Ref<engine::AudioSource> audio, float targetVolume, float time);
    // The tolerance forms stop once the value is within 0.01 (the fill amount: 0.001) of the end,
    // without a final snap.
    static engine::Routine smoothAudioFloat(engine::Ref<engine::AudioSource> start, float end, float time);
    static engine::Routine ChangeLightIntensity(engine::Ref<engine::Light> light, float targetIntensity, float time);
    static engine::Routine SmoothCameraFOWDelay(engine::Ref<engine::Camera> camera, float targetFow, float time,
                                                float delayTime);
    // The same for a rig camera's lens: where a camera brain drives the render camera, the lens is
    // what the view takes its field of view from.
    static engine::Routine SmoothVirtualCameraFOW(engine::Ref<engine::VirtualCamera> camera, float targetFow,
                                                  float time);
    static engine::Routine SmoothCameraOrthoSize(engine::Ref<engine::Camera> camera, float to, float time);
    static engine::Routine SmoothFillAmount(engine::Ref<engine::Image> img, float am, float time);
    static engine::Routine SmoothFillerAmount(engine::Ref<engine::Image> img, float from, float to, float time);
    static engine::Routine SmoothFillerAmountWithDelay(engine::Ref<engine::Image> img, float from, float to,
                                                       float time, float delayTime);
    static engine::Routine SmoothAnimatorSpeed(engine::Ref<engine::GameObject> t, float to, float time);
    static engine::Routine SmoothNavAgentSpeed(engine::Ref<engine::NavMeshAgent> t, float to, float time);
    // Blend shape 0, weights 0..100: set to `from` after the delay, then eased to `to`.
    static engine::Routine ChangeBlendshape(engine::Ref<engine::MeshRenderer> m, float from, float to, float time,
                                            float delay);
    // A number only the routine holds; nothing outside changes.
    static engine::Routine smoothFloat(float start, float end, float time);

    // The shake strength of a virtual camera's noise stage (anything with amplitudeGain() and
    // SetAmplitudeGain()): from 0 up to `intensity` in time / 2, then down to 0 in time / 2.
    template <class Noise>
    static engine::Routine SmoothCameraShake(Noise* camera, float intensity, float time) {
        return ShakeGain(engine::Ref<Noise>(camera), intensity, time);
    }
    // The alpha of a 3D text label (anything with color() and SetColor()), up or down to `value`;
    // a label already at `value` is left alone.
    template <class Label>
    static engine::Routine AlphaToValueTextMesh(Label* s, float value, float time) {
        return LabelAlpha(engine::Ref<Label>(s), value, time);
    }

private:
    static float SpeedFactor(float duration) {
        return duration > 0.0f ? 1.0f / duration : std::numeric_limits<float>::infinity();
    }
    static void Advance(float& p, float m) {
        const float dt = engine::Time::deltaTime();
        if (dt != 0.0f) p += dt * m;
    }
    static float Fraction(float p) { return p < 0.0f ? 0.0f : (p > 1.0f ? 1.0f : p); }

    template <class Noise>
    static engine::Routine ShakeGain(engine::Ref<Noise> camera, float intensity, float time) {
        const float m = SpeedFactor(time * 0.5f);
        float p = 0.0f;
        do {
            Noise* noise = camera.Get();
            if (!noise) co_return;
            Advance(p, m);
            noise->SetAmplitudeGain(Fraction(p) * intensity);
            co_await engine::NextFrame{};
        } while (p <= 1.0f);
        p = 0.0f;
        while (p <= 1.0f) {
            Noise* noise = camera.Get();
            if (!noise) co_return;
            Advance(p, m);
            const float f = Fraction(p);
            noise->SetAmplitudeGain(f >= 1.0f ? 0.0f : intensity - intensity * f);
            co_await engine::NextFrame{};
        }
    }

    template <class Label>
    static engine::Routine LabelAlpha(engine::Ref<Label> s, float value, float time) {
        Label* label = s.Get();
        if (!label) co_return;
        const float start = label->color().a;
        if (start == value) co_return;
        const bool falling = start > value;
        const float m = SpeedFactor(time);
        float p = 0.0f;
        while ((label = s.Get()) && (falling ? label->color().a > value : label->color().a < value)) {
            Advance(p, m);
            const float f = Fraction(p);
            auto c = label->color();
            c.a = f >= 1.0f ? value : start + (value - start) * f;
            label->SetColor(c);
            co_await engine::NextFrame{};
        }
    }
};
