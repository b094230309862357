// 1,000 animators with two layers each (a looping base walk with a cross-fade pending and an
// upper aim layer at half weight), each moving four child objects. Reported per animator: the
// state machine step plus pose sampling and writing. "RawCurves" samples the same curves straight
// into the same transforms, the floor the animator's bookkeeping sits on.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/frame/FrameLoop.h"

using namespace engine;

namespace {
// Also the divisor in PerAnimator::Report, so a timed body must cover this many animators' worth
// of work for its figure to be right.
constexpr int kAnimators = 1000;

// Wall time of the timed body, reported as microseconds per animator.
class PerAnimator {
public:
    // Adds one wall-clock span per call, so anything the body does is counted and anything outside
    // it, such as building the scene, is not.
    template <class F>
    void Time(F&& body) {
        const auto start = std::chrono::steady_clock::now();
        body();
        total_ += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        ++runs_;
    }
    void Report(benchmark::State& state) const {
        // Mean time of a run divided by the animators in it: two runs totalling 3000 us give 3000
        // / 2 / 1000 = 1.5. With no runs the counter is left out, which avoids dividing by zero.
        if (runs_) state.counters["us_per_animator"] = total_ / static_cast<double>(runs_) / kAnimators;
    }

private:
    double total_ = 0;
    long runs_ = 0;
};

// Each key is a time followed by its values. The phase shifts only the x position, so clips made
// with 0, 1 and 2 write different poses. The curves go in as position then rotation for A, B, C
// and D, and BM_RawCurves indexes them by that order, so a curve added or moved here must be
// matched there.
std::shared_ptr<const AnimationClip> MakeClip(const char* name, float phase) {
    Json curves = Json::Array();
    const char* parts[] = {"A", "B", "C", "D"};
    for (const char* p : parts) {
        curves.PushBack(Json::Object({{"path", p},
                                      {"property", "localPosition"},
                                      {"keys", Json::Array({Json::Array({0.0, phase, 0.0, 0.0}),
                                                            Json::Array({0.5, phase + 1.0, 0.2, 0.0}),
                                                            Json::Array({1.0, phase, 0.0, 0.0})})}}));
        curves.PushBack(Json::Object({{"path", p},
                                      {"property", "localRotation"},
                                      {"keys", Json::Array({Json::Array({0.0, 0.0, 0.0, 0.0}),
                                                            Json::Array({1.0, 30.0, 10.0, 0.0})})}}));
    }
    return AnimationClip::FromJson(name, Json::Object({{"loop", true}, {"length", 1.0}, {"curves", curves}}));
}

// Base lists Idle first and leaves it once the Walk parameter is true. The transition's duration
// of 100 dwarfs the one-second clips, which keeps both Base states being sampled through a long
// run of steps.
std::shared_ptr<const AnimatorController> MakeController() {
    auto walk = MakeClip("Walk", 0);
    auto idle = MakeClip("Idle", 1);
    auto aim = MakeClip("Aim", 2);
    const char* json = R"({
      "parameters": [{"name": "Walk", "type": "bool"}],
      "layers": [
        {"name": "Base", "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}],
         "transitions": [{"from": "Idle", "to": "Walk", "duration": 100, "conditions": [{"parameter": "Walk"}]}]},
        {"name": "Upper", "weight": 0.5, "states": [{"name": "Aim", "clip": "Aim"}]}]})";
    // Resolves the clip names used in the JSON. Any name besides Walk and Idle gets the aim clip,
    // so a misspelt name in the JSON would not show up as an error.
    return AnimatorController::FromJson("Bench", Json::Parse(json), [&](const std::string& n, std::string&) {
        return n == "Walk" ? walk : n == "Idle" ? idle : aim;
    });
}

// The world is a member initialiser, so it exists before the constructor body creates objects
// without naming a world. The two vectors hold plain pointers and own nothing; they are usable
// only while this Scene lives.
struct Scene {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::vector<Animator*> animators;
    std::vector<Transform*> parts;
    Scene() {
        auto controller = MakeController();
        for (int i = 0; i < kAnimators; ++i) {
            GameObject* root = GameObject::Create("Hands");
            // The names match the curve paths in MakeClip, and the children must exist before the
            // Evaluate below binds. Pushing them in this order also makes index % 4 in parts
            // identify the part.
            for (const char* p : {"A", "B", "C", "D"}) {
                GameObject* child = GameObject::Create(p);
                child->transform()->SetParent(root->transform(), false);
                parts.push_back(child->transform());
            }
            Animator* a = root->AddComponent<Animator>();
            a->SetController(controller);
            // Meets the transition's condition, so it has to come before the first Evaluate for
            // the fade to begin there.
            a->SetBool("Walk", true);
            a->Evaluate(0.01f);  // binds and starts the long cross-fade
            animators.push_back(a);
        }
    }
};

void BM_Animators_TwoLayers(benchmark::State& state) {
    Scene scene;
    PerAnimator timing;
    for (auto _ : state) {
        timing.Time([&] {
            // Calls the animators directly, which leaves the frame loop and its systems out of
            // this figure.
            for (Animator* a : scene.animators) a->Evaluate(1.0f / 60.0f);
            benchmark::ClobberMemory();
        });
    }
    timing.Report(state);
}
BENCHMARK(BM_Animators_TwoLayers)->Unit(benchmark::kMicrosecond);

// The whole frame, so the Animation-phase system's own walk is included.
void BM_Animators_TwoLayers_WorldStep(benchmark::State& state) {
    // Built before the timed loop, so creating the objects and the first Evaluate are not
    // measured.
    Scene scene;
    PerAnimator timing;
    for (auto _ : state) timing.Time([&] { FrameLoop::Step(*scene.world, 1.0f / 60.0f); });
    timing.Report(state);
}
BENCHMARK(BM_Animators_TwoLayers_WorldStep)->Unit(benchmark::kMicrosecond);

// Builds the same scene for its transforms but does not step its animators. The figure still
// divides by 1000 animators: each stands for four parts, three clips and two curves, which is 24
// samples and 24 writes.
void BM_RawCurves(benchmark::State& state) {
    Scene scene;
    auto walk = MakeClip("Walk", 0);
    auto idle = MakeClip("Idle", 1);
    auto aim = MakeClip("Aim", 2);
    float t = 0;
    PerAnimator timing;
    for (auto _ : state) timing.Time([&] {
        t += 1.0f / 60.0f;
        // Wraps the time into the clips' one-second length by hand: t = 2.25 gives 0.25. Dropping
        // the fraction works as a floor because t starts at zero and only grows.
        const float local = t - static_cast<float>(static_cast<int>(t));
        for (size_t i = 0; i < scene.parts.size(); ++i) {
            // Two curves per part: i = 6 is part C of the second animator, so c = 4 is its
            // position curve and c + 1 = 5 its rotation.
            const size_t c = (i % 4) * 2;
            // Three clips because the animator samples two fading Base states and the upper layer.
            // Nothing is blended here: each clip overwrites the one before, and the aim pose is
            // what remains.
            for (const auto* clip : {walk.get(), idle.get(), aim.get()}) {
                const AnimationValue p = clip->curves[c].Sample(local);
                const AnimationValue r = clip->curves[c + 1].Sample(local);
                scene.parts[i]->SetLocalPosition({p.v[0], p.v[1], p.v[2]});
                scene.parts[i]->SetLocalRotation({r.v[0], r.v[1], r.v[2], r.v[3]});
            }
        }
        // Makes the compiler treat the transform writes as observed, so it cannot drop them as
        // unused.
        benchmark::ClobberMemory();
    });
    timing.Report(state);
}
BENCHMARK(BM_RawCurves)->Unit(benchmark::kMicrosecond);

}  // namespace
