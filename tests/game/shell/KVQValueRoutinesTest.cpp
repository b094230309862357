// Fades, colour blends and single-value ramps.
#include <cmath>
#include <functional>
#include <vector>

#include "KVQTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace engine;
using kvqtest::KVQTest;

namespace {

// Stand-ins for a camera rig's noise stage and a 3D text label: the routines need only these
// accessors.
class ShakeNoise : public Behaviour {
public:
    // The gain starts at 0, so a shake traced on this stage begins from rest.
    float amplitudeGain() const { return gain_; }
    void SetAmplitudeGain(float g) { gain_ = g; }

private:
    float gain_ = 0;
};
// Starts white and opaque. The colour is handed out by value, so changing the alpha means reading
// the whole colour, editing it and setting it back.
class Label3D : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

private:
    Color color_ = Color::white();
};

// Adds nothing to the shared fixture and only gives the fades a suite name of their own. Object
// creation, running of routines and frame stepping come from KVQTest.
class KVQFadeTest : public KVQTest {};

// With the time scale at 0, a fade that counted scaled time would never advance. Run carries out
// the first step itself, which is why alpha is already above 0 before another Frame. At 60 frames
// a second 0.2 s is 12 steps, so the bound of 14 leaves a little slack, while the final alpha has
// to equal 1 exactly.
TEST_F(KVQFadeTest, CanvasGroupFadeRunsOnUnscaledTimeAndLandsExactly) {
    auto* group = Make("Panel")->AddComponent<CanvasGroup>();
    group->SetAlpha(0);
    Time::SetTimeScale(0);
    Frame();  // the frame time is now scaled to 0
    auto handle = Run(KVQLibrary::DOFadeCanvasGroup(group, 1.0f, 0.2f));
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LE(FramesUntilDone(handle), 14);
    EXPECT_EQ(group->alpha(), 1.0f);
    // The time scale is static state, not part of the fixture's objects, so it is put back to 1
    // here.
    Time::SetTimeScale(1);
}

// Three frames into a 12-step fade the panel is destroyed. The warning still has to name ShopInfo,
// so the routine must know the name before the object goes; it can't be read from the group
// afterwards.
TEST_F(KVQFadeTest, CanvasGroupGoneMidFadeWarnsWithItsName) {
    LogCapture log;
    auto* group = Make("ShopInfo")->AddComponent<CanvasGroup>();
    auto handle = Run(KVQLibrary::DOFadeCanvasGroup(group, 0.0f, 0.2f));
    Frames(3);
    Destroy(group->gameObject());
    FramesUntilDone(handle, 5);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Ошибка корутины DOFadeCanvasGroup: потеряна ссылка на ShopInfo"));

    // Missing from the start: nothing, quietly.
    log.Clear();
    // The log was cleared just before, since the ShopInfo warning would otherwise fail the
    // emptiness check. An empty reference ends the routine inside Run, without a warning.
    EXPECT_FALSE(Run(KVQLibrary::DOFadeCanvasGroup(Ref<CanvasGroup>(), 1.0f, 0.2f)).IsRunning());
    EXPECT_TRUE(log.Entries().empty());
}

// Fifteen steps of 1/60 s are 0.25 s, half of the 0.5 s fade, so alpha stands at 0.5. The image is
// then turned red. Ending at (1, 0, 0, 0) requires each later step to take red, green and blue
// from the image as it is now; a colour remembered from the start would bring white back.
TEST_F(KVQFadeTest, AlphaFadesKeepAColourChangedDuringThem) {
    auto* image = Make("Mask")->AddComponent<Image>();
    image->SetColor({1, 1, 1, 1});
    auto handle = RunSteps(KVQLibrary::ChangeImageAlpha(image, 0.0f, 0.5f), 15);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-3f);
    image->SetColor(Color::red().WithAlpha(image->color().a));
    FramesUntilDone(handle);
    EXPECT_EQ(image->color(), Color(1, 0, 0, 0));
}

// One table covers the fades of four graphic types. Each case sets a starting alpha, runs its
// routine to the end and checks both how long it took and where it stopped.
TEST_F(KVQFadeTest, AlphaRoutinesStopOnTheAlphaItself) {
    struct Case {
        const char* name;
        float startAlpha;
        // Takes all four graphics so that every case shares one signature. A lambda uses the one
        // it needs, and `which` must point at the same one.
        std::function<Routine(Image*, RawImage*, SpriteRenderer*, Text*)> make;
        int which;  // 0 image, 1 raw image, 2 sprite, 3 text
        float end;
        // False when the routine has nothing to do from startAlpha, either because it is already
        // there or because it moves in one direction only.
        bool changes;
    };
    // Argument order differs between the routines. alphaToFloatSprite takes its target before the
    // time, so (0.5, 0.3) ends at 0.5, while TextAlphaToValue takes it after, so (0.3, 0.4) ends
    // at 0.4. Both are plain floats, so a swapped pair still compiles and shows up only as a wrong
    // end value.
    const std::vector<Case> cases = {
        {"alphaToZero", 0.8f, [](Image* i, RawImage*, SpriteRenderer*, Text*) { return KVQLibrary::alphaToZero(i, 0.3f); },
         0, 0.0f, true},
        {"alphaToZero on a clear image", 0.0f,
         [](Image* i, RawImage*, SpriteRenderer*, Text*) { return KVQLibrary::alphaToZero(i, 0.3f); }, 0, 0.0f, false},
        {"ImageAlphaToZero", 0.8f,
         [](Image* i, RawImage*, SpriteRenderer*, Text*) { return KVQLibrary::ImageAlphaToZero(i, 0.3f, 0.1f); }, 0,
         0.0f, true},
        {"ChangeImageAlphaDelay", 0.2f,
         [](Image* i, RawImage*, SpriteRenderer*, Text*) { return KVQLibrary::ChangeImageAlphaDelay(i, 0.9f, 0.3f, 0.1f); },
         0, 0.9f, true},
        {"alphaToZeroRaw", 1.0f,
         [](Image*, RawImage* r, SpriteRenderer*, Text*) { return KVQLibrary::alphaToZeroRaw(r, 0.3f, 0.25f); }, 1,
         0.25f, true},
        {"alphaToOneRaw", 0.1f,
         [](Image*, RawImage* r, SpriteRenderer*, Text*) { return KVQLibrary::alphaToOneRaw(r, 0.3f); }, 1, 1.0f, true},
        {"alphaToZeroSprite", 0.6f,
         [](Image*, RawImage*, SpriteRenderer* s, Text*) { return KVQLibrary::alphaToZeroSprite(s, 0.3f); }, 2, 0.0f,
         true},
        {"alphaToOneSprite", 0.3f,
         [](Image*, RawImage*, SpriteRenderer* s, Text*) { return KVQLibrary::alphaToOneSprite(s, 0.3f); }, 2, 1.0f,
         true},
        {"alphaToFloatSprite raises", 0.2f,
         [](Image*, RawImage*, SpriteRenderer* s, Text*) { return KVQLibrary::alphaToFloatSprite(s, 0.5f, 0.3f); }, 2,
         0.5f, true},
        {"alphaToFloatSprite never lowers", 0.8f,
         [](Image*, RawImage*, SpriteRenderer* s, Text*) { return KVQLibrary::alphaToFloatSprite(s, 0.5f, 0.3f); }, 2,
         0.8f, false},
        {"TextAlphaToValue", 1.0f,
         [](Image*, RawImage*, SpriteRenderer*, Text* t) { return KVQLibrary::TextAlphaToValue(t, 0.3f, 0.4f); }, 3,
         0.4f, true},
        {"TextAlphaToValueDelay", 0.0f,
         [](Image*, RawImage*, SpriteRenderer*, Text* t) { return KVQLibrary::TextAlphaToValueDelay(t, 0.3f, 1.0f, 0.2f); },
         3, 1.0f, true},
        {"TextAlphaToZero", 0.7f,
         [](Image*, RawImage*, SpriteRenderer*, Text* t) { return KVQLibrary::TextAlphaToZero(t, 0.3f, 0.2f); }, 3, 0.0f,
         true},
        {"alphaToOneText", 0.5f,
         [](Image*, RawImage*, SpriteRenderer*, Text* t) { return KVQLibrary::alphaToOneText(t, 0.3f); }, 3, 1.0f, true},
    };
    // Every case gets fresh objects, so no alpha carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = Make("Faded");
        // Graphics go on separate objects: an object carries one graphic.
        auto* image = go->AddComponent<Image>();
        auto* raw = Make("Raw", go)->AddComponent<RawImage>();
        auto* sprite = Make("Sprite", go)->AddComponent<SpriteRenderer>();
        auto* text = Make("Text", go)->AddComponent<Text>();
        // All four graphics start from the same tint, but only the one chosen by `which` is read
        // back.
        const Color tint{0.2f, 0.4f, 0.6f, c.startAlpha};
        image->SetColor(tint);
        raw->SetColor(tint);
        sprite->SetColor(tint);
        text->SetColor(tint);
        // Captures by reference and reads the component on each call, so it gives the alpha at the
        // moment of the check, not the one at its creation.
        auto alpha = [&] {
            switch (c.which) {
                case 0: return image->color().a;
                case 1: return raw->color().a;
                case 2: return sprite->color().a;
                default: return text->color().a;
            }
        };
        auto handle = Run(c.make(image, raw, sprite, text));
        // The longest cases take 0.3 s plus a 0.2 s delay, about 30 frames, so the limit of 200 is
        // reached only by a routine that hangs.
        const int frames = FramesUntilDone(handle, 200);
        if (c.changes) {
            // A 0.3 s fade is about 18 frames. More than 10 rules out a jump straight to the end
            // without tying the test to an exact count.
            EXPECT_GT(frames, 10);
        } else {
            // Zero frames means the routine had already finished when Run returned.
            EXPECT_EQ(frames, 0) << "ends at once";
        }
        // Compared without a tolerance, so a fade has to assign its end value; a sum of small
        // float steps could miss it by a rounding error. For a case that changes nothing, the end
        // is the untouched starting alpha.
        EXPECT_EQ(alpha(), c.end);
        Destroy(go);
        Frame();
    }
}

TEST_F(KVQFadeTest, TextMeshAlphaGoesEitherWayAndEndsAtOnceWhenThere) {
    auto* label = Make("Sign")->AddComponent<Label3D>();
    label->SetColor({1, 1, 1, 0.5f});
    EXPECT_FALSE(Run(KVQLibrary::AlphaToValueTextMesh(label, 0.5f, 0.3f)).IsRunning());
    FramesUntilDone(Run(KVQLibrary::AlphaToValueTextMesh(label, 0.1f, 0.3f)));
    EXPECT_EQ(label->color().a, 0.1f);
    FramesUntilDone(Run(KVQLibrary::AlphaToValueTextMesh(label, 0.9f, 0.3f)));
    EXPECT_EQ(label->color(), Color(1, 1, 1, 0.9f));
}

// Three kinds of target are covered: an image with an explicit start colour and a delay, renderers
// that share a material, and a material passed in directly.
TEST_F(KVQFadeTest, ColourBlendsLandOnTheTargetColour) {
    auto* image = Make("Switch")->AddComponent<Image>();
    auto handle = Run(KVQLibrary::ColorToColor(image, Color::black(), Color::green(), 0.2f, 0.1f));
    // A delay of 0.1 s is 6 frames. After 5 the image still has its own white, and the 6th frame
    // makes the first blend step.
    Frames(5);
    EXPECT_EQ(image->color(), Color::white()) << "nothing during the delay";
    Frame();
    // Blending from the image's white instead would leave red near 0.92 after this step.
    EXPECT_NEAR(image->color().r, 0.0f, 1e-6f) << "the first step starts from `from`";
    // One step of 1/60 s out of 0.2 s gives a green of about 0.083.
    EXPECT_NEAR(image->color().g, kvqtest::kDt / 0.2f, 1e-4f);
    FramesUntilDone(handle);
    EXPECT_EQ(image->color(), Color::green());

    // The renderer's own copy of the material changes, mirrored into the emission.
    auto shared = Material::Create(Color::white(), "Shared");
    // Both renderers start on the same material and are blended one after the other. `a` is read
    // only after `b` has turned blue, so writing to the shared material would show up as a blue
    // `a` or a `shared` that is no longer white.
    auto* a = Make("A")->AddComponent<MeshRenderer>();
    auto* b = Make("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    FramesUntilDone(Run(KVQLibrary::ChangeMaterialMeshColor(a->gameObject(), Color::red(), 0.2f)));
    FramesUntilDone(Run(KVQLibrary::ChangeMaterialColor(b->gameObject(), Color::blue(), 0.2f)));
    EXPECT_EQ(a->material()->color(), Color::red());
    EXPECT_EQ(a->material()->emissionColor(), Color::red());
    EXPECT_EQ(b->material()->color(), Color::blue());
    EXPECT_EQ(shared->color(), Color::white());

    // Here the material is changed in place, without a renderer. Only alpha moves, from 1 to 0.25,
    // and the grey stays at 0.5.
    auto glass = Material::Create(Color(0.5f, 0.5f, 0.5f, 1.0f));
    FramesUntilDone(Run(KVQLibrary::ChangeMaterialAlphaChannel(glass, 0.25f, 0.2f)));
    EXPECT_EQ(glass->GetColor("_Color"), Color(0.5f, 0.5f, 0.5f, 0.25f));
}

class KVQRampTest : public KVQTest {};

// Two kinds of ramp share the table. Exact forms must finish on the end value itself; tolerance
// forms may stop anywhere close enough and must then leave the value alone when run again.
TEST_F(KVQRampTest, ValueRampsReachTheirEndExactlyOrWithinTheirTolerance) {
    auto* go = Make("Rig");
    auto* audio = go->AddComponent<AudioSource>();
    auto* light = go->AddComponent<Light>();
    auto* camera = go->AddComponent<Camera>();
    auto* agent = go->AddComponent<NavMeshAgent>();
    auto* animator = go->AddComponent<Animator>();
    auto* image = Make("Bar")->AddComponent<Image>();
    // The steps are stored as functions because their order matters: `prepare` sets the starting
    // value, `make` then builds the routine, and `value` reads the result. Tolerance forms call
    // `make` a second time.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<Routine()> make;
        std::function<float()> value;
        float end;
        float tolerance;  // 0: exactly
    };
    // The lambdas hold references to the components above, and several cases share the same audio
    // source, camera or image. Each `prepare` therefore resets its property, so the result doesn't
    // depend on the order of the cases.
    const std::vector<Case> cases = {
        {"ChangeVolume", [&] { audio->SetVolume(1); }, [&] { return KVQLibrary::ChangeVolume(audio, 0.2f, 2.0f); },
         [&] { return audio->volume(); }, 0.2f, 0},
        {"smoothAudioFloat", [&] { audio->SetVolume(0); }, [&] { return KVQLibrary::smoothAudioFloat(audio, 0.8f, 0.3f); },
         [&] { return audio->volume(); }, 0.8f, 0.01f},
        {"ChangeLightIntensity", [&] { light->SetIntensity(1.3f); },
         [&] { return KVQLibrary::ChangeLightIntensity(light, 0.0f, 0.1f); }, [&] { return light->intensity(); }, 0.0f, 0},
        {"SmoothCameraFOWDelay", [&] { camera->SetFieldOfView(60); },
         [&] { return KVQLibrary::SmoothCameraFOWDelay(camera, 40, 0.3f, 0.2f); }, [&] { return camera->fieldOfView(); },
         40, 0.01f},
        {"SmoothCameraOrthoSize", [&] { camera->SetOrthographicSize(5); },
         [&] { return KVQLibrary::SmoothCameraOrthoSize(camera, 8, 0.3f); }, [&] { return camera->orthographicSize(); },
         8, 0.01f},
        {"SmoothFillAmount", [&] { image->SetFillAmount(0); },
         [&] { return KVQLibrary::SmoothFillAmount(image, 1, 0.3f); }, [&] { return image->fillAmount(); }, 1, 0.001f},
        {"SmoothFillerAmount", [&] { image->SetFillAmount(0.9f); },
         [&] { return KVQLibrary::SmoothFillerAmount(image, 0.2f, 0.7f, 0.3f); }, [&] { return image->fillAmount(); },
         0.7f, 0},
        {"SmoothFillerAmountWithDelay", [&] { image->SetFillAmount(0.9f); },
         [&] { return KVQLibrary::SmoothFillerAmountWithDelay(image, 0.2f, 0.7f, 0.3f, 0.1f); },
         [&] { return image->fillAmount(); }, 0.7f, 0},
        {"SmoothAnimatorSpeed", [&] { animator->SetSpeed(1); },
         [&] { return KVQLibrary::SmoothAnimatorSpeed(go, 0.25f, 0.3f); }, [&] { return animator->speed(); }, 0.25f, 0},
        {"SmoothNavAgentSpeed", [&] { agent->SetSpeed(3.5f); },
         [&] { return KVQLibrary::SmoothNavAgentSpeed(agent, 7, 0.3f); }, [&] { return agent->speed(); }, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        const float start = c.value();
        auto handle = Run(c.make());
        // At least 5 frames shows that the value was ramped and not simply set. The limit of 300
        // frames is 5 s.
        EXPECT_GE(FramesUntilDone(handle, 300), 5);
        if (c.tolerance == 0) {
            EXPECT_EQ(c.value(), c.end);
        } else {
            EXPECT_LE(std::fabs(c.value() - c.end), c.tolerance);
        }
        // Already within the tolerance: a tolerance form changes nothing.
        if (c.tolerance > 0) {
            // `prepare` isn't called again, so the second run starts where the first one stopped.
            const float there = c.value();
            // The largest delay among the tolerance forms is the 0.2 s of SmoothCameraFOWDelay,
            // which is 12 frames; the others have none to wait for.
            EXPECT_LE(FramesUntilDone(Run(c.make())), 12) << "at most its delay";
            // Compared with the value reached, not with `end`: a field of view that stopped at
            // 40.008 must stay at 40.008, without being pulled to 40.
            EXPECT_EQ(c.value(), there);
        }
        (void)start;
    }
}

TEST_F(KVQRampTest, ToleranceFormsStopShortWithoutASnap) {
    auto* image = Make("Bar")->AddComponent<Image>();
    image->SetFillAmount(0);
    FramesUntilDone(Run(KVQLibrary::SmoothFillAmount(image, 1, 20.0f)));
    EXPECT_GE(image->fillAmount(), 0.999f);
    EXPECT_LT(image->fillAmount(), 1.0f);
}

// The two forms differ in when they overwrite the current fill of 0.9. The delayed one leaves it
// until the wait is over; the other replaces it within Run.
TEST_F(KVQRampTest, SmoothFillerAmountSetsItsStartAtOnceButTheDelayedFormDoesNot) {
    auto* image = Make("Bar")->AddComponent<Image>();
    image->SetFillAmount(0.9f);
    Run(KVQLibrary::SmoothFillerAmountWithDelay(image, 0.2f, 0.7f, 0.3f, 0.1f));
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.9f);
    // 0.1 s is 6 frames. The step then made is 1/18 of the way from 0.2 to 0.7, which gives about
    // 0.228.
    Frames(6);  // the first step after the delay
    EXPECT_NEAR(image->fillAmount(), 0.2f + 0.5f * kvqtest::kDt / 0.3f, 1e-4f);

    // The delayed routine is still working on the same image. The check has to follow Run
    // directly, because another Frame would let the older routine write its own value as well.
    Run(KVQLibrary::SmoothFillerAmount(image, 0.0f, 1.0f, 0.3f));
    EXPECT_NEAR(image->fillAmount(), kvqtest::kDt / 0.3f, 1e-4f);
}

// The shape starts at 60, yet the ramp runs from 0 to 100. The 0.25 s delay is 15 frames: after 14
// the weight is still 60, and the 15th drops it to about 3.33, one step of the 0.5 s rise. A ramp
// that continued from the current weight would never go below 60.
TEST_F(KVQRampTest, BlendShapeJumpsToItsStartAfterTheDelayAndReachesTheEnd) {
    auto* face = Make("Face")->AddComponent<MeshRenderer>();
    face->SetBlendShapeWeight(0, 60);
    auto handle = Run(KVQLibrary::ChangeBlendshape(face, 0, 100, 0.5f, 0.25f));
    Frames(14);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 60);
    Frame();
    EXPECT_NEAR(face->GetBlendShapeWeight(0), 100.0f * kvqtest::kDt / 0.5f, 1e-3f);
    FramesUntilDone(handle);
    EXPECT_EQ(face->GetBlendShapeWeight(0), 100);
}

// The 0.4 s are split evenly, so the gain should peak near 0.2 s, around the 12th sample. Both the
// peak of 2 and the closing 0 are exact.
TEST_F(KVQRampTest, CameraShakeRisesToItsIntensityAndFallsToZero) {
    auto* noise = Make("Rig")->AddComponent<ShakeNoise>();
    auto gains = Trace(Run(KVQLibrary::SmoothCameraShake(noise, 2.0f, 0.4f)), [&] { return noise->amplitudeGain(); });
    EXPECT_EQ(*std::max_element(gains.begin(), gains.end()), 2.0f);
    // max_element returns the first of equal maxima, so this is the sample at which the intensity
    // is first reached, even if it is held for a while.
    const size_t peak = static_cast<size_t>(std::max_element(gains.begin(), gains.end()) - gains.begin());
    // One and a half frames of slack covers whether the first sample counts as step 0 or step 1.
    EXPECT_NEAR(peak * kvqtest::kDt, 0.2f, 1.5f * kvqtest::kDt);
    EXPECT_EQ(gains.back(), 0.0f);
}

// The routine takes plain numbers and no object, so its running time is all there is to observe:
// 0.5 s is 30 frames, give or take one. From 3 to 3.005 the gap is already small enough for it to
// finish inside Run.
TEST_F(KVQRampTest, SmoothFloatRunsAboutItsTimeAndTouchesNothing) {
    const int frames = FramesUntilDone(Run(KVQLibrary::smoothFloat(0, 10, 0.5f)));
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_FALSE(Run(KVQLibrary::smoothFloat(3, 3.005f, 1.0f)).IsRunning());
}

// Mixes two causes of an early end: a target destroyed while its ramp is running, and a component
// that was never there. Only the second is reported, and as a warning rather than an error.
TEST_F(KVQRampTest, TargetsDestroyedMidRampEndQuietly) {
    auto* go = Make("Torch");
    auto* light = go->AddComponent<Light>();
    auto* audio = go->AddComponent<AudioSource>();
    // Opened before the routines start, so the Animator warning is caught whichever step writes
    // it.
    LogCapture log;
    auto a = Run(KVQLibrary::ChangeLightIntensity(light, 0, 1));
    auto b = Run(KVQLibrary::ChangeVolume(audio, 0, 1));
    auto c = Run(KVQLibrary::SmoothAnimatorSpeed(go, 0, 1));  // no animator: a warning
    Frames(5);
    Destroy(go);
    // The running routines get two frames to notice that their targets are gone.
    Frames(2);
    EXPECT_FALSE(a.IsRunning() || b.IsRunning() || c.IsRunning());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[KVQLibrary] SmoothAnimatorSpeed: Torch has no Animator"));
}

}  // namespace
