// The routine contract (first step, start values, stop, reset) and the delayed calls and switches.
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "KVQTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

using namespace engine;
using kvqtest::KVQTest;

namespace {

class KVQContractTest : public KVQTest {};

// The start frame does not count towards the wait. At 60 frames a second 0.25 s takes 15 frames
// and 1 s takes 60, while a delay of zero still takes one.
TEST_F(KVQContractTest, DelayedCallRunsAfterItsWaitAndNeverEarly) {
    struct Case {
        float seconds;
        int framesUntilCall;  // frames after the start frame
    };
    for (Case c : {Case{0.0f, 1}, Case{0.25f, 15}, Case{1.0f, 60}}) {
        SCOPED_TRACE(c.seconds);
        int calls = 0;
        auto handle = Run(KVQLibrary::DelayedCall([&] { ++calls; }, c.seconds));
        EXPECT_EQ(calls, 0) << "never in the frame it was started";
        // For a zero delay this runs no frames, and the call is expected in the single frame
        // below.
        Frames(c.framesUntilCall - 1);
        EXPECT_EQ(calls, 0);
        Frame();
        EXPECT_EQ(calls, 1);
        EXPECT_FALSE(handle.IsRunning());
        // Half a second more shows that the action is not repeated once the routine has ended.
        Frames(30);
        EXPECT_EQ(calls, 1);
    }
}

// A delayed call that is dropped during its wait reports this in the log, once, however it was
// dropped: by stopping the handle, disabling the owner or destroying it.
TEST_F(KVQContractTest, DelayedCallDisposedBeforeItsActionLogsOnceAndNeverCalls) {
    enum class End { Stopped, OwnerDisabled, OwnerDestroyed };
    for (End end : {End::Stopped, End::OwnerDisabled, End::OwnerDestroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        // A new owner for each pass, because two of the endings leave it disabled or destroyed.
        auto* host = Make("Host")->AddComponent<kvqtest::RoutineOwner>();
        LogCapture log;
        bool called = false;
        auto handle = host->StartRoutine(KVQLibrary::DelayedCall([&] { called = true; }, 0.5f));
        Frames(10);
        if (end == End::Stopped) host->StopRoutine(handle);
        if (end == End::OwnerDisabled) host->SetEnabled(false);
        if (end == End::OwnerDestroyed) Destroy(host->gameObject());
        // The wait is 30 frames and 10 have passed, so the action would have run well within these
        // 60.
        Frames(60);
        EXPECT_FALSE(called);
        EXPECT_EQ(log.Count("action cant start"), 1);
    }
}

TEST_F(KVQContractTest, DelayedCallThatRanOrFailedDoesNotClaimItNeverRan) {
    LogCapture log;
    Run(KVQLibrary::DelayedCall([] {}, 0.1f));
    // An action that throws has still been started, so the message about not starting must stay
    // away and the exception is logged as an error instead.
    Run(KVQLibrary::DelayedCall([] { throw std::runtime_error("boom"); }, 0.1f));
    Frames(10);
    EXPECT_EQ(log.Count("action cant start"), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom")) << "the failure reaches the runner";
}

TEST_F(KVQContractTest, StartersTakeNoStepAndReadStartValuesWhenTheyRun) {
    auto* t = Make("Target")->transform();
    // Built but not yet run: the routine is held here for five frames and must leave the target
    // alone.
    Routine pending = KVQLibrary::LocalScale(t, {3, 3, 3}, 0.5f);
    Frames(5);
    EXPECT_EQ(t->localScale(), Vector3::one()) << "building a routine changes nothing";

    // The start is read at the first step, not when the starter was called.
    t->SetLocalScale({2, 2, 2});
    // Run takes the first step at once, in the same frame, which is why the scale is checked
    // without a frame in between.
    auto handle = Run(std::move(pending));
    // The share of the way covered per second. From 2 to 3 the first step gives 2 + 1 × 1/60 × 2,
    // about 2.033; had the start been read when the routine was built, it would be 1 + 2 × 1/60 ×
    // 2, about 1.067.
    float m = 1.0f / 0.5f;
    EXPECT_TRUE(kvqtest::Near(t->localScale(), Vector3::one() * (2.0f + 1.0f * kvqtest::kDt * m)));
    EXPECT_GT(FramesUntilDone(handle), 0);
    // Compared exactly: the last step sets the target value itself and leaves no rounding error.
    EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));
}

TEST_F(KVQContractTest, DelayedFormsReadStartValuesAfterTheWait) {
    auto* t = Make("Target")->transform();
    // The move lasts 1 s, after a wait of 0.5 s.
    auto handle = Run(KVQLibrary::LocalLinearMovementWithDelay(t, {10, 0, 0}, 1.0f, 0.5f));
    Frames(10);
    EXPECT_EQ(t->localPosition(), Vector3::zero()) << "nothing moves during the wait";
    t->SetLocalPosition({5, 0, 0});
    // Frames 11 to 30. The wait of 0.5 s ends on the 30th, and the first step of the move is taken
    // in that same frame.
    Frames(20);
    // The first step of the move: from 5, not from 0.
    EXPECT_TRUE(kvqtest::Near(t->localPosition(), {5.0f + 5.0f * kvqtest::kDt, 0, 0}));
    FramesUntilDone(handle);
    EXPECT_EQ(t->localPosition(), Vector3(10, 0, 0));
}

// A negative delay behaves like zero. The duration is zero too, so a single step reaches the final
// value, and that step must come one frame after the start, not in the start frame.
TEST_F(KVQContractTest, DelayedFormsWithADelayOfZeroOrLessStillWaitAFrame) {
    auto* t = Make("Target")->transform();
    struct Case {
        const char* name;
        std::function<Routine(Transform*)> make;
        std::function<bool(Transform*)> stepped;
    };
    const std::vector<Case> cases = {
        {"LocalScaleWithDelay", [](Transform* x) { return KVQLibrary::LocalScaleWithDelay(-0.5f, x, {2, 2, 2}, 0); },
         [](Transform* x) { return x->localScale() == Vector3(2, 2, 2); }},
        {"LinearMovementWithDelay",
         [](Transform* x) { return KVQLibrary::LinearMovementWithDelay(x, {0, 3, 0}, 0, -1.0f); },
         [](Transform* x) { return x->position() == Vector3(0, 3, 0); }},
        {"RotateLocalEulerDelay",
         [](Transform* x) { return KVQLibrary::RotateLocalEulerDelay(x, {0, 0, 90}, 0, -0.1f); },
         [](Transform* x) { return std::fabs(x->localEulerAngles().z - 90.0f) < 1e-3f; }},
        {"PopScaleDelay", [](Transform* x) { return KVQLibrary::PopScaleDelay(x, 0, -0.2f, true); },
         [](Transform* x) { return x->localScale() == Vector3::one() * 1.1f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one target, so each begins from the same position, rotation and scale.
        t->SetPosition(Vector3::zero());
        t->SetLocalEulerAngles(Vector3::zero());
        t->SetLocalScale(Vector3::one());
        Run(c.make(t));
        EXPECT_FALSE(c.stepped(t)) << "not in the frame it was started";
        Frame();
        EXPECT_TRUE(c.stepped(t));
    }
}

// With a duration of zero the rate is 1 / 0, which is infinite, and multiplied by a frame time of
// zero it would give NaN. The routines must therefore hold their start values until the clock
// moves again.
TEST_F(KVQContractTest, InstantRoutinesWaitOutAStoppedClockInsteadOfGoingNaN) {
    auto* t = Make("Target")->transform();
    auto* image = Make("Mask")->AddComponent<Image>();
    image->SetColor({1, 1, 1, 1});
    Time::SetTimeScale(0);
    Frame();  // frame time 0 from here on
    auto scale = Run(KVQLibrary::LocalScale(t, {2, 2, 2}, 0));
    auto fade = Run(KVQLibrary::ChangeImageAlpha(image, 0, 0));
    Frames(3);
    EXPECT_EQ(t->localScale(), Vector3::one());
    EXPECT_EQ(image->color().a, 1.0f);
    // Waiting is not the same as finishing: both must still be alive, or they would miss the frame
    // in which time resumes.
    EXPECT_TRUE(scale.IsRunning() && fade.IsRunning());
    Time::SetTimeScale(1);
    Frame();
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(image->color().a, 0.0f);
    // The scale routine needs one more frame to end after it has reached its value, whereas the
    // fade ends in the same frame.
    EXPECT_EQ(FramesUntilDone(scale), 1);
    EXPECT_FALSE(fade.IsRunning());
}

// Neither routine has been started, so Reset is refused from the outset and not only once a
// routine is under way.
TEST_F(KVQContractTest, ResetIsNotSupported) {
    Routine r = KVQLibrary::PopScale(Make("Target")->transform(), 0.3f, true);
    EXPECT_THROW(r.Reset(), NotSupportedError);
    Routine d = KVQLibrary::DelayedCall([] {}, 1.0f);
    EXPECT_THROW(d.Reset(), NotSupportedError);
}

TEST_F(KVQContractTest, OwnerDisabledOrDestroyedMidRoutineLeavesTheLastValue) {
    enum class End { Disabled, Deactivated, Destroyed };
    for (End end : {End::Disabled, End::Deactivated, End::Destroyed}) {
        SCOPED_TRACE(static_cast<int>(end));
        // Owner and target are separate objects, so the target can still be read after its owner
        // has been destroyed.
        auto* host = Make("Host")->AddComponent<kvqtest::RoutineOwner>();
        auto* t = Make("Target")->transform();
        host->StartRoutine(KVQLibrary::LocalLinearMovement(t, {6, 0, 0}, 1.0f));
        Frames(29);  // 30 steps: half way
        EXPECT_NEAR(t->localPosition().x, 3.0f, 1e-3f);
        if (end == End::Disabled) host->SetEnabled(false);
        if (end == End::Deactivated) host->gameObject()->SetActive(false);
        // Destruction waits for the end of the frame, so that frame's step still runs.
        if (end == End::Destroyed) Destroy(host->gameObject());
        Frame();
        const Vector3 last = t->localPosition();
        // Destruction lets one more step through: 31 of 60 steps over a distance of 6 gives 3.1,
        // against 3.0 for the other two endings.
        EXPECT_NEAR(last.x, end == End::Destroyed ? 3.1f : 3.0f, 1e-3f);
        // Only about 30 frames of the move were left, so 90 would reveal a late jump to the final
        // value.
        Frames(90);
        EXPECT_EQ(t->localPosition(), last) << "no further step and no final value";
    }
}

// A target carrying every part the switches act on.
struct SwitchScene {
    GameObject* go;
    Collider* collider;
    AudioSource* audio;
    Animator* animator;
    ParticleSystem* particles;
    MeshRenderer* mesh;
    SpriteRenderer* sprite;
    Rigidbody* body;
    Image* image;
    GridLayoutGroup* grid;
    Button* button;
    EventTrigger* trigger;
    // Created anew for each scene, so a match on the renderer can only come from the switch under
    // test.
    std::shared_ptr<Material> material = Material::Create(Color::red(), "New");
};

class KVQSwitchTest : public KVQTest {
protected:
    // Puts all the parts on one object, because some switches take the object and look the part up
    // themselves while others take the part directly.
    SwitchScene Build() {
        SwitchScene s;
        s.go = Make("Switchable");
        s.collider = s.go->AddComponent<BoxCollider>();
        s.audio = s.go->AddComponent<AudioSource>();
        s.animator = s.go->AddComponent<Animator>();
        s.particles = s.go->AddComponent<ParticleSystem>();
        s.mesh = s.go->AddComponent<MeshRenderer>();
        s.sprite = s.go->AddComponent<SpriteRenderer>();
        s.body = s.go->AddComponent<Rigidbody>();
        s.image = s.go->AddComponent<Image>();
        s.grid = s.go->AddComponent<GridLayoutGroup>();
        s.button = s.go->AddComponent<Button>();
        s.trigger = s.go->AddComponent<EventTrigger>();
        return s;
    }
};

TEST_F(KVQSwitchTest, EachSwitchActsExactlyWhenItsDelayEnds) {
    // One row per switch. The prepare step brings the scene into a state where applied is false,
    // make builds the routine for a given delay, and applied tells whether the switch has taken
    // effect.
    struct Case {
        const char* name;
        std::function<void(SwitchScene&)> prepare;
        std::function<Routine(SwitchScene&, float)> make;
        std::function<bool(SwitchScene&)> applied;
    };
    auto none = [](SwitchScene&) {};
    // Stops and clears the system first, so that isPlaying turning true is the work of the switch.
    auto stopParticles = [](SwitchScene& s) {
        s.particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    };
    const std::vector<Case> cases = {
        {"Deactivate", none, [](SwitchScene& s, float d) { return KVQLibrary::Deactivate(s.go, d); },
         [](SwitchScene& s) { return !s.go->activeSelf(); }},
        {"Activate", [](SwitchScene& s) { s.go->SetActive(false); },
         [](SwitchScene& s, float d) { return KVQLibrary::Activate(s.go, d); },
         [](SwitchScene& s) { return s.go->activeSelf(); }},
        {"ChangeActiveState", none, [](SwitchScene& s, float d) { return KVQLibrary::ChangeActiveState(s.go, d, false); },
         [](SwitchScene& s) { return !s.go->activeSelf(); }},
        {"ActivateCollider", none, [](SwitchScene& s, float d) { return KVQLibrary::ActivateCollider(s.collider, d, false); },
         [](SwitchScene& s) { return !s.collider->enabled(); }},
        {"ChangeAudioSource", none, [](SwitchScene& s, float d) { return KVQLibrary::ChangeAudioSource(s.audio, d, false); },
         [](SwitchScene& s) { return !s.audio->enabled(); }},
        {"ChangeImageStatus", none, [](SwitchScene& s, float d) { return KVQLibrary::ChangeImageStatus(s.image, false, d); },
         [](SwitchScene& s) { return !s.image->enabled(); }},
        {"DeactivateImage", none, [](SwitchScene& s, float d) { return KVQLibrary::DeactivateImage(s.image, d); },
         [](SwitchScene& s) { return !s.image->enabled(); }},
        {"ChangeRaycastImage", none, [](SwitchScene& s, float d) { return KVQLibrary::ChangeRaycastImage(s.image, false, d); },
         [](SwitchScene& s) { return !s.image->raycastTarget(); }},
        {"GridLayourActivate", none, [](SwitchScene& s, float d) { return KVQLibrary::GridLayourActivate(s.grid, d, false); },
         [](SwitchScene& s) { return !s.grid->enabled(); }},
        {"SetInteractableButton", none,
         [](SwitchScene& s, float d) { return KVQLibrary::SetInteractableButton(s.go, d, false); },
         [](SwitchScene& s) { return !s.button->interactable(); }},
        {"ActivateBuildingButton",
         [](SwitchScene& s) {
             // Moves the trigger, the fill and the colour away from their final values, so the
             // check below proves that the switch sets all three.
             s.trigger->SetEnabled(false);
             s.image->SetFillAmount(0.3f);
             s.image->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
         },
         [](SwitchScene& s, float d) { return KVQLibrary::ActivateBuildingButton(s.go, d); },
         [](SwitchScene& s) {
             return s.trigger->enabled() && s.image->fillAmount() == 1.0f && s.image->color() == Color(1, 1, 1, 1);
         }},
        {"WorkingAnimator", none, [](SwitchScene& s, float d) { return KVQLibrary::WorkingAnimator(s.go, d, false); },
         [](SwitchScene& s) { return !s.animator->enabled(); }},
        {"PlayAnimatorWithDelay", none,
         [](SwitchScene& s, float d) { return KVQLibrary::PlayAnimatorWithDelay(s.animator, d, "Open"); },
         [](SwitchScene& s) { return s.animator->currentStateName() == "Open"; }},
        {"ChangeParticlesDelay", stopParticles,
         [](SwitchScene& s, float d) { return KVQLibrary::ChangeParticlesDelay(s.go, true, d); },
         [](SwitchScene& s) { return s.particles->isPlaying(); }},
        {"ChangeParticlesDelay stop", [](SwitchScene& s) { s.particles->Play(); },
         [](SwitchScene& s, float d) { return KVQLibrary::ChangeParticlesDelay(s.go, false, d); },
         [](SwitchScene& s) { return !s.particles->isEmitting(); }},
        {"PlayParticleDelay", stopParticles, [](SwitchScene& s, float d) { return KVQLibrary::PlayParticleDelay(s.go, d); },
         [](SwitchScene& s) { return s.particles->isPlaying(); }},
        {"ChangeMaterialDelay", none,
         [](SwitchScene& s, float d) { return KVQLibrary::ChangeMaterialDelay(s.go, s.material, d); },
         [](SwitchScene& s) { return s.mesh->material() == s.material; }},
        {"ChangeSpriteDelay", none, [](SwitchScene& s, float d) { return KVQLibrary::ChangeSpriteDelay(s.go, "circle", d); },
         [](SwitchScene& s) { return s.sprite->sprite() == "circle"; }},
        {"DisableRigidbody", none, [](SwitchScene& s, float d) { return KVQLibrary::DisableRigidbody(s.body, d); },
         [](SwitchScene& s) { return s.body->isKinematic() && !s.body->useGravity(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own scene, since a switch leaves its part changed and could make a
        // later row pass or fail wrongly.
        SwitchScene s = Build();
        c.prepare(s);
        // Opened after the scene is built and prepared, so only messages from the switch itself
        // count.
        LogCapture log;
        auto handle = Run(c.make(s, 0.25f));
        EXPECT_FALSE(c.applied(s));
        // 0.25 s is 15 frames: nothing may show after 14, and the next one must do it.
        Frames(14);
        EXPECT_FALSE(c.applied(s)) << "too early";
        Frame();  // 0.25 s have passed
        EXPECT_TRUE(c.applied(s));
        EXPECT_FALSE(handle.IsRunning());
        // The message is put together only when the check fails, and then there is at least one
        // entry, so front() is not called on an empty list.
        EXPECT_TRUE(log.Entries().empty()) << log.Entries().front().message;
        Destroy(s.go);
        // Destroy takes effect at the end of a frame, so one is run to remove the old scene before
        // the next is built.
        Frame();
    }
}

TEST_F(KVQSwitchTest, TargetsGoneOrIncompleteAreLeftAlone) {
    // Destroyed during the wait: nothing happens, nothing fails.
    SwitchScene s = Build();
    LogCapture log;
    // Three kinds of target that vanish together: the object itself and two components that go
    // with it.
    auto deactivate = Run(KVQLibrary::Deactivate(s.go, 0.1f));
    auto collider = Run(KVQLibrary::ActivateCollider(s.collider, 0.1f, false));
    auto body = Run(KVQLibrary::DisableRigidbody(s.body, 0.1f));
    Destroy(s.go);
    // The wait is 6 frames, so all three routines reach their action after the target has gone.
    // They must end quietly instead of hanging or logging.
    Frames(10);
    EXPECT_FALSE(deactivate.IsRunning() || collider.IsRunning() || body.IsRunning());
    EXPECT_TRUE(log.Entries().empty());

    // An object without the part a switch looks up: a warning naming both, and no failure.
    auto* bare = Make("Bare");
    Run(KVQLibrary::WorkingAnimator(bare, 0.0f, true));
    // Even a zero delay takes one frame, so the warning cannot be expected before this.
    Frame();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[KVQLibrary] WorkingAnimator: Bare has no Animator"));
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
