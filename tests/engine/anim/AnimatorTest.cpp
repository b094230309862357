/*
 * Steps animators through small clips and a controller written as JSON, then checks the arm's
 * pose, the current state and the clip events that come out. The fixture builds a Hands object
 * with an Arm child, which the clips address by path, and puts an event probe beside the animator.
 * Tests set parameters or call Play, then advance time with Frame, Frames or Evaluate, so the
 * number and length of the steps decide what each check sees. Two tests stand outside the fixture:
 * one loads broken controllers from a temporary directory, the other uses an animator that has no
 * controller.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/storage/ContentPaths.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

// Counts the clip events it hears; optional side effects run inside the call.
class EventProbe : public Behaviour {
public:
    // The function-local static makes the registration run once per process, with the first probe;
    // later probes skip it. It must happen before a clip event is due, because events are found by
    // these names.
    EventProbe() {
        static const bool registered = [] {
            AnimationEvents::Register<EventProbe>("Tick", &EventProbe::Tick);
            AnimationEvents::Register<EventProbe>("Boom", &EventProbe::Boom);
            return true;
        }();
        (void)registered;
    }
    void Tick() {
        // Counted before onTick runs, since that call may destroy objects, the probe's own
        // included, and the tick that did so must still show.
        ++*ticks;
        if (onTick) onTick();
    }
    void Boom() { throw std::runtime_error("boom"); }
    // Shared so that a test can read it after the probe is gone.
    std::shared_ptr<int> ticks = std::make_shared<int>(0);
    // Empty by default, and calling an empty std::function throws, hence the test in Tick.
    std::function<void()> onTick;
};

std::shared_ptr<const AnimationClip> Clip(const std::string& name, const std::string& json) {
    return AnimationClip::FromJson(name, Json::Parse(json));
}

// Idle holds the arm at x 0, Raise at x 2; Shot moves it to 4 once over 0.5 s; Wave loops
// 1 s with a Tick event at 0.25.
std::map<std::string, std::shared_ptr<const AnimationClip>> TestClips() {
    // Mystery puts an unregistered method and a throwing one before its Tick, so the Tick shows
    // that neither stops the events after it. Tint raises y, which the other position clips keep
    // at 0, so the upper layer's share can be read on its own.
    return {
        {"Idle", Clip("Idle", R"({"loop": true, "length": 1, "curves": [
            {"path": "Arm", "property": "localPosition", "keys": [[0, 0, 0, 0]]}]})")},
        {"Raise", Clip("Raise", R"({"loop": true, "length": 1, "curves": [
            {"path": "Arm", "property": "localPosition", "keys": [[0, 2, 0, 0]]}]})")},
        {"Shot", Clip("Shot", R"({"length": 0.5, "curves": [
            {"path": "Arm", "property": "localPosition", "keys": [[0, 0, 0, 0], [0.5, 4, 0, 0]]}]})")},
        {"Wave", Clip("Wave", R"({"loop": true, "length": 1, "curves": [
            {"path": "Arm", "property": "localRotation", "keys": [[0, 0, 0, 0], [1, 0, 90, 0]]}],
            "events": [{"time": 0.25, "function": "Tick"}]})")},
        {"Mystery", Clip("Mystery", R"({"loop": true, "length": 1,
            "events": [{"time": 0, "function": "Nobody"}, {"time": 0.1, "function": "Boom"}, {"time": 0.2, "function": "Tick"}]})")},
        {"Tint", Clip("Tint", R"({"loop": true, "length": 1, "curves": [
            {"path": "Arm", "property": "localPosition", "keys": [[0, 0, 10, 0]]}]})")},
    };
}

// The lookup owns a copy of the clip map, so it does not depend on the local one. An unknown name
// fills the error and gives null.
std::shared_ptr<const AnimatorController> Controller(const std::string& json) {
    auto clips = TestClips();
    return AnimatorController::FromJson("TestHands", Json::Parse(json),
                                        [clips](const std::string& name, std::string& error) {
                                            auto it = clips.find(name);
                                            if (it == clips.end()) error = "no clip " + name;
                                            return it == clips.end() ? nullptr : it->second;
                                        });
}

// Fire leads from any state to Shot with no fade, and Shot leaves for Idle by exit time alone.
// Wave goes to Held only when its exit time and the Aim condition are both met. Held plays the
// Raise clip, so state and clip names may differ. Coef defaults to 1, which keeps Shot at normal
// speed until a test changes it.
const char* kController = R"({
  "parameters": [{"name": "Raise", "type": "bool"}, {"name": "Fire", "type": "trigger"},
                 {"name": "Aim", "type": "float"}, {"name": "Coef", "type": "float", "default": 1}],
  "layers": [
    {"name": "Base", "defaultState": "Idle",
     "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Raise", "clip": "Raise"},
                {"name": "Shot", "clip": "Shot", "speedParameter": "Coef"}, {"name": "Wave", "clip": "Wave"},
                {"name": "Held", "clip": "Raise"}, {"name": "Mystery", "clip": "Mystery"}],
     "transitions": [
       {"from": "Idle", "to": "Raise", "duration": 0.2, "conditions": [{"parameter": "Raise", "mode": "if"}]},
       {"from": "Raise", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Raise", "mode": "ifNot"}]},
       {"from": "any", "to": "Shot", "conditions": [{"parameter": "Fire"}]},
       {"from": "Shot", "to": "Idle", "exitTime": 1},
       {"from": "Wave", "to": "Held", "exitTime": 0.5, "conditions": [{"parameter": "Aim", "mode": "greater", "threshold": 0.5}]}]},
    {"name": "Upper", "weight": 0.5, "defaultState": "Empty",
     "states": [{"name": "Empty"}, {"name": "Tint", "clip": "Tint"}]}]
})";

class AnimatorTest : public kvtest::WorldTest {
protected:
    // The arm is parented before the controller is set, so the clips' path "Arm" has a target. The
    // probe shares the animator's object, since only that object hears its events.
    AnimatorTest() {
        root = GameObject::Create("Hands");
        arm = GameObject::Create("Arm");
        arm->transform()->SetParent(root->transform(), false);
        animator = root->AddComponent<Animator>();
        probe = root->AddComponent<EventProbe>();
        animator->SetController(Controller(kController));
    }
    float ArmX() const { return arm->transform()->localPosition().x; }

    GameObject* root;
    GameObject* arm;
    Animator* animator;
    EventProbe* probe;
    // Four steps make the 0.2 s fade and ten make the 0.5 s Shot.
    const float dt = 0.05f;
};

TEST_F(AnimatorTest, ABoolStartsACrossFadeWhoseMiddleIsHalfOfEachPose) {
    Frame(dt);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_FLOAT_EQ(ArmX(), 0.0f);
    animator->SetBool("Raise", true);
    Frame(dt);  // the transition is taken at the end of this step
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Raise"));
    Frame(dt);
    Frame(dt);  // 0.1 s into the 0.2 s fade
    // The fade began at the end of the earlier step, so two steps give 0.1 / 0.2 = 0.5, and the
    // arm stands halfway between x 0 and x 2.
    EXPECT_NEAR(animator->GetTransitionProgress(0), 0.5f, 1e-4f);
    EXPECT_NEAR(ArmX(), 1.0f, 1e-4f);
    Frames(2, dt);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_EQ(animator->currentStateName(), "Raise");
    EXPECT_FLOAT_EQ(ArmX(), 2.0f);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItStartsAndExitTimeReturnsWhenTheClipEnds) {
    Frame(dt);
    animator->SetTrigger("Fire");
    Frame(dt);
    // The transition has no duration, so one step is enough to make Shot the current state.
    EXPECT_EQ(animator->currentStateName(), "Shot");
    EXPECT_FALSE(animator->IsTriggerSet("Fire"));
    // Shot is 0.5 s long and runs at the "Coef" speed; its exit time of 1 brings Idle back.
    animator->SetFloat("Coef", 2.0f);
    Frames(4, dt);  // 0.2 s at double speed: 0.8 of the clip
    EXPECT_EQ(animator->currentStateName(), "Shot");
    // 4 x 0.05 x 2 = 0.4 s of a 0.5 s clip is 0.8, and 0.8 of the way from 0 to 4 is 3.2.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.8f, 1e-4f);
    EXPECT_NEAR(ArmX(), 3.2f, 1e-4f);
    // The first of these steps brings the clip to its end at 0.5 s; the second leaves room for
    // rounding and for the change of state.
    Frames(2, dt);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    Frames(10, dt);
    EXPECT_EQ(animator->currentStateName(), "Idle");  // no trigger, no second shot
}

TEST_F(AnimatorTest, AnExitTimeBelowOneOnALoopWaitsForTheNextPassOfThatFraction) {
    animator->Play("Wave");
    Frames(12, dt);  // 0.6 s: past 0.5 with the condition still false
    // The 0.5 mark has already gone by in this pass, so making the condition true now must not
    // start the transition at once.
    animator->SetFloat("Aim", 1.0f);
    Frames(17, dt);  // 1.45 s
    EXPECT_EQ(animator->currentStateName(), "Wave");
    Frames(2, dt);  // 1.55 s: the second pass of 0.5
    EXPECT_EQ(animator->currentStateName(), "Held");
}

TEST_F(AnimatorTest, AClipEventFiresOncePerLoopEvenWhenAFrameJumpsPastIt) {
    animator->Play("Wave");
    Frame(0.2f);
    EXPECT_EQ(*probe->ticks, 0);
    Frame(0.1f);  // passes 0.25
    EXPECT_EQ(*probe->ticks, 1);
    Frame(0.5f);
    EXPECT_EQ(*probe->ticks, 1);
    Frame(0.3f);  // 1.1 s: the second loop's 0.25 is still ahead
    EXPECT_EQ(*probe->ticks, 1);
    animator->Evaluate(2.0f);  // one long step over 1.25 and 2.25
    // Time runs from 1.1 to 3.1 s, which crosses 1.25 and 2.25 but not 3.25, so the count goes
    // from 1 to 3.
    EXPECT_EQ(*probe->ticks, 3);
}

TEST_F(AnimatorTest, ADisabledAnimatorFreezesItsPoseAndFiresNoEvents) {
    animator->Play("Shot");
    Frames(4, dt);
    // Shot is 0.2 s into its 0.5 s here, so the arm is still on its way and any further step would
    // show as a changed x.
    const float frozen = ArmX();
    animator->SetEnabled(false);
    Frames(20, dt);
    EXPECT_EQ(ArmX(), frozen);
    // Play is accepted while disabled, but its time does not run: 20 steps are a full loop and
    // would have passed the event at 0.25.
    animator->Play("Wave");
    Frames(20, dt);
    EXPECT_EQ(*probe->ticks, 0);
    animator->SetEnabled(true);
    // Ten steps are 0.5 s, so Wave, started while disabled, passes its event once.
    Frames(10, dt);
    EXPECT_EQ(*probe->ticks, 1);
}

TEST_F(AnimatorTest, AComponentDestroyedByAClipEventIsNotCalledAndTheFrameGoesOn) {
    // This probe was added after the fixture's, so its turn comes later in the same event and it
    // is destroyed before it is called. The copied counter stays readable after that.
    auto* second = root->AddComponent<EventProbe>();
    auto secondTicks = second->ticks;
    probe->onTick = [&] { DestroyImmediate(second); };
    auto* elsewhere = GameObject::Create("Other")->AddComponent<EventProbe>();
    animator->Play("Wave");
    Frames(10, dt);
    EXPECT_EQ(*probe->ticks, 1);
    EXPECT_EQ(*secondTicks, 0);
    EXPECT_EQ(*elsewhere->ticks, 0);  // only the animator's own object hears its events
    // An event handler that destroys the animator's whole object stops the rest of the events.
    probe->onTick = [&] { DestroyImmediate(root); };
    // Wave stands at 0.5 s, so this step covers the events at 1.25, 2.25 and 3.25, and the first
    // of them destroys the object. From here on root, arm, animator and probe must not be touched;
    // only the world is asked.
    animator->Evaluate(3.0f);
    Frames(2, dt);
    EXPECT_EQ(world->FindByPath("Hands"), nullptr);
}

TEST_F(AnimatorTest, AnEventThatDestroysAndEnablesOtherAnimatorsLeavesTheFrameWalkWhole) {
    // Builds another object with an Arm and an animator already in Shot, sharing the fixture's
    // controller.
    auto make = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        GameObject* child = GameObject::Create("Arm");
        child->transform()->SetParent(go->transform(), false);
        auto* a = go->AddComponent<Animator>();
        a->SetController(animator->runtimeAnimatorController());
        a->Play("Shot");
        return a;
    };
    // The Ref turns false once its animator is destroyed, which both the handler and the check
    // below rely on. The third animator survives, so a plain pointer does for it.
    Ref<Animator> second = make("Second");
    Animator* third = make("Third");
    third->SetEnabled(false);
    // One handler removes an animator and enables another while the world is still stepping its
    // animators, so the walk must cope with both changes at once.
    probe->onTick = [&] {
        if (second) DestroyImmediate(second->gameObject());
        third->SetEnabled(true);
    };
    animator->Play("Wave");
    Frames(10, dt);  // the Tick at 0.25 s runs inside the walk
    EXPECT_FALSE(second);
    // Enabled at about 0.25 s, the third animator is near the middle of Shot by now. Two more
    // steps stay inside the clip, so its time can only grow and is not reset by the return to
    // Idle.
    const float before = third->GetCurrentAnimatorStateInfo(0).normalizedTime;
    Frames(2, dt);
    EXPECT_GT(third->GetCurrentAnimatorStateInfo(0).normalizedTime, before);
}

TEST_F(AnimatorTest, AnUpperLayerBlendsOverTheBaseByItsWeight) {
    // The second argument is the layer, so Base stays in Idle and gives y 0. At weight 0.5 the
    // blend is 0 + 0.5 x 10 = 5.
    animator->Play("Tint", 1, 0.0f);
    Frame(dt);
    EXPECT_NEAR(arm->transform()->localPosition().y, 5.0f, 1e-4f);  // half of 10
    animator->SetLayerWeight(1, 1.0f);
    Frame(dt);
    EXPECT_NEAR(arm->transform()->localPosition().y, 10.0f, 1e-4f);
    animator->SetLayerWeight(1, 0.0f);
    Frame(dt);
    EXPECT_NEAR(arm->transform()->localPosition().y, 0.0f, 1e-4f);  // back to the rest pose
}

TEST_F(AnimatorTest, PlayFromZeroRestartsAndPlayingTheRunningStateAgainDoesNot) {
    animator->Play("Shot");
    Frames(4, dt);
    animator->Play("Shot");
    // Four steps are 0.2 s of 0.5 s, or 0.4. The second Play gives no time and leaves it there,
    // while an explicit 0 restarts the state below.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.4f, 1e-4f);
    animator->Play("Shot", 0, 0.0f);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // States are looked up per layer: Shot exists in Base but not in Upper. Its name also matches
    // with the layer in front, as in Base.Shot.
    EXPECT_TRUE(animator->HasState(0, Animator::StringToHash("Shot")));
    EXPECT_FALSE(animator->HasState(1, Animator::StringToHash("Shot")));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Base.Shot"));
    animator->CrossFadeInFixedTime(Animator::StringToHash("Raise"), 0.1f, 0, 0.0f);
    // The cross-fade shows at once, without a step in between.
    EXPECT_TRUE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, UnknownStatesParametersAndEventMethodsAreLoggedOnceWithTheController) {
    LogCapture log;
    animator->Play("Dance");
    animator->Play("Dance");
    animator->SetBool("Jump", true);
    // Each wrong call is made twice, so a count of 1 shows that the repeat stays silent.
    animator->SetBool("Jump", true);
    animator->SetBool("Aim", true);  // a float used as a bool
    EXPECT_EQ(log.Count("(TestHands): unknown state Dance"), 1);
    EXPECT_EQ(log.Count("(TestHands): unknown parameter Jump"), 1);
    EXPECT_EQ(log.Count("parameter Aim is used with the wrong type"), 1);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    // A method nobody registered is logged once; one that throws is logged and the next event
    // still runs.
    animator->Play("Mystery");
    Frames(40, dt);  // 2 s: two passes of each event
    EXPECT_EQ(log.Count("no component of Hands has the clip event method Nobody"), 1);
    // A throwing method is logged each time, unlike the missing one: two passes give two entries.
    // The two ticks show that Boom at 0.1 does not stop the event at 0.2.
    EXPECT_EQ(log.Count("clip event Boom threw in EventProbe: boom"), 2);
    EXPECT_EQ(*probe->ticks, 2);
}

TEST(AnimatorControllerLoad, BrokenControllersFailWithTheFileAndWhatIsWrong) {
    // Each case pairs a controller that has one mistake with words the error must contain.
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "Gone", "exitTime": 1}]}]})", "to missing state Gone"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}],
             "transitions": [{"from": "Nowhere", "to": "A", "exitTime": 1}]}]})", "from missing state Nowhere"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Run"}]}]}]})", "missing parameter Run"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A", "clip": "NoSuchClip"}]}]})", "NoSuchClip"},
        {R"({"layers": [{"name": "Base", "states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]}]})",
         "neither conditions nor an exit time"},
    };
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("kelvaro-anim-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "animation/controllers");
    // The content directory is global, so it is put back after the loop for the tests that follow.
    ContentPaths::SetDirectory(dir);
    int i = 0;
    for (const auto& c : cases) {
        const std::string name = "Broken" + std::to_string(i++);
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before Load reads it.
        std::ofstream(dir / "animation/controllers" / (name + ".json")) << c.json;
        std::string error;
        LogCapture log;
        EXPECT_EQ(AnimatorController::Load(name, &error), nullptr) << c.json;
        EXPECT_NE(error.find(name + ".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.message));
    }
    ContentPaths::SetDirectory(std::nullopt);
    std::filesystem::remove_all(dir);
}

TEST(AnimatorWithoutController, KeepsParametersAndPlayRequestsForCodeThatRunsBeforeItsAssets) {
    // GameObject::Create takes no world, so one has to exist before it is called.
    World world;
    Animator* animator = GameObject::Create("Door")->AddComponent<Animator>();
    animator->SetBool("Open", true);
    animator->SetFloat("Speed", 2.5f);
    animator->SetTrigger("Hit");
    EXPECT_TRUE(animator->GetBool("Open"));
    EXPECT_EQ(animator->GetFloat("Speed"), 2.5f);
    EXPECT_FALSE(animator->GetBool("Closed"));
    EXPECT_TRUE(animator->ConsumeTrigger("Hit"));
    // The first call reports the trigger and clears it, so the second finds nothing.
    EXPECT_FALSE(animator->ConsumeTrigger("Hit"));
    animator->Play("Swing", -1, 0.4f);
    animator->Play("Swing");
    // Layer -1 ends up as layer 0 here, and the second Play, which names no time, keeps the 0.4 of
    // the first.
    EXPECT_EQ(animator->currentNormalizedTime(), 0.4f);
    animator->Play("Wave", 2, 0.0f);
    EXPECT_EQ(animator->currentStateName(2), "Wave");
    EXPECT_EQ(animator->currentStateName(0), "Swing");
    EXPECT_EQ(animator->playCount(), 3);
    // Requests are kept in order and the repeat is counted too. NaN marks a Play without a time;
    // it never equals itself, so it needs isnan.
    EXPECT_TRUE(std::isnan(animator->recentPlayRequests()[1].normalizedTime));
}

}  // namespace
