// The reel of a fishing visit in small scenes: the tension model's bands, rates, risks and
// bursts, its settings file, the world presentation of the hooked fish, the tension bar, the
// landing on the ice, the fishing screen's hints and the reel's sounds.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "game/minigames/FishingAudio.h"
#include "game/minigames/FishingCatch.h"
#include "game/minigames/FishingMiniGame.h"
#include "game/minigames/FishingPrefabs.h"
#include "game/minigames/FishingReel.h"
#include "game/minigames/FishingTension.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

constexpr float Dt = 1.0f / 64.0f;

// Error and warning lines that begin with one of the prefixes.
class Logged {
public:
    explicit Logged(std::vector<std::string> prefixes) : _prefixes(std::move(prefixes)) {
        _sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level != engine::LogLevel::Warning && e.level != engine::LogLevel::Error) return;
            for (const auto& p : _prefixes)
                if (e.message.rfind(p, 0) == 0) lines.push_back(e.message);
        });
    }
    ~Logged() { engine::Log::RemoveSink(_sink); }
    int Count(const std::string& part) const {
        int n = 0;
        for (const auto& l : lines) n += l.find(part) != std::string::npos;
        return n;
    }
    std::vector<std::string> lines;

private:
    std::vector<std::string> _prefixes;
    int _sink = 0;
};

// A fish that pulls not at all unless told to, so a tension stays where it is put.
FishingFishConfigPtr StillFish(float burstChance = 0.0f, float burstDuration = 0.35f) {
    FishingFishConfig f;
    f.FishPullBase = 0.0f;
    f.FishPullWaveAmplitude = 0.0f;
    f.FishBurstChancePerSecond = burstChance;
    f.FishBurstDuration = burstDuration;
    return std::make_shared<const FishingFishConfig>(f);
}

FishingTensionConfigPtr Config(float startTension, void (*tweak)(FishingTensionConfig&) = nullptr) {
    FishingTensionConfig c;
    c.startTension = startTension;
    if (tweak) tweak(c);
    return std::make_shared<const FishingTensionConfig>(c);
}

class FishingTensionTest : public kvtest::WorldTest {
protected:
    FishingTensionController* Controller(FishingTensionConfigPtr config) {
        auto* c = engine::GameObject::Create("Reel")->AddComponent<FishingTensionController>();
        c->SetConfig(std::move(config));
        return c;
    }
    FishingTensionController* Started(float tension, FishingFishConfigPtr fish = StillFish()) {
        FishingTensionController* c = Controller(Config(tension));
        c->Initialize(std::move(fish), 1.0f, 1.0f);
        return c;
    }
};

TEST_F(FishingTensionTest, BandEdgesBelongToTheInnerBandAndOnlyTheRedBandsRaiseARisk) {
    struct Case {
        float tension;
        float progressPerSecond;
        float lineRiskPerSecond;
        float escapeRiskPerSecond;
    };
    const Case cases[] = {
        {0.50f, 0.26f, 0, 0},     {0.55f, 0.2f, 0, 0},      {0.42f, 0.2f, 0, 0},  {0.58f, 0.2f, 0, 0},
        {0.65f, 0.05f, 0, 0},     {0.28f, 0.05f, 0, 0},     {0.72f, 0.05f, 0, 0}, {0.2799f, 0.0f, 0, 0.9f},
        {0.7201f, 0.0f, 0.9f, 0}, {0.1f, 0.0f, 0, 0.9f},
    };
    for (const Case& c : cases) {
        FishingTensionController* reel = Started(c.tension);
        for (int i = 0; i < 32; ++i) ASSERT_EQ(reel->Tick(Dt, 0.0f), FishingTensionResult::Running) << c.tension;
        EXPECT_FLOAT_EQ(reel->CurrentTension(), std::min(1.0f, c.tension)) << c.tension;
        EXPECT_NEAR(reel->Progress(), c.progressPerSecond * 0.5f, 1e-5f) << c.tension;
        EXPECT_NEAR(reel->LineBreakRisk(), c.lineRiskPerSecond * 0.5f, 1e-5f) << c.tension;
        EXPECT_NEAR(reel->FishEscapeRisk(), c.escapeRiskPerSecond * 0.5f, 1e-5f) << c.tension;
        EXPECT_EQ(reel->IsInGreenZone(), c.tension >= 0.42f && c.tension <= 0.58f) << c.tension;
    }
}

TEST_F(FishingTensionTest, PerfectPlayLandsInAboutFourSecondsAndTheTopBandBreaksTheLineInAboutOne) {
    FishingTensionController* perfect = Started(0.5f);
    int frames = 0;
    while (perfect->Tick(Dt, 0.0f) == FishingTensionResult::Running && frames < 1000) ++frames;
    EXPECT_NEAR((frames + 1) * Dt, 1.0f / 0.26f, 2 * Dt);
    EXPECT_FLOAT_EQ(perfect->Progress(), 1.0f);
    EXPECT_FALSE(perfect->IsRunning());

    FishingTensionController* tight = Started(0.75f);
    frames = 0;
    FishingTensionResult result = FishingTensionResult::Running;
    while ((result = tight->Tick(Dt, 0.0f)) == FishingTensionResult::Running && frames < 1000) ++frames;
    EXPECT_EQ(result, FishingTensionResult::FailLineBreak);
    EXPECT_NEAR((frames + 1) * Dt, 1.0f / 0.9f, 2 * Dt);
    // Progress never went below nothing.
    EXPECT_EQ(tight->Progress(), 0.0f);
}

TEST_F(FishingTensionTest, TheRedBandEatsProgressAndARecoveredRiskStopsAtNothing) {
    // Held from the middle with a fish that does not pull: the tension climbs into the top band.
    FishingTensionController* reel = Started(0.5f);
    reel->Tick(Dt, 0.0f);
    reel->SetPlayerHolding(true);
    while (reel->CurrentTension() <= 0.74f) ASSERT_EQ(reel->Tick(Dt, 0.0f), FishingTensionResult::Running);
    reel->SetPlayerHolding(false);
    const float progress = reel->Progress(), risk = reel->LineBreakRisk();
    ASSERT_GT(progress, 0.04f);
    for (int i = 0; i < 16; ++i) reel->Tick(Dt, 0.0f);
    EXPECT_NEAR(reel->Progress(), progress - 0.08f * 0.25f, 1e-4f);
    EXPECT_NEAR(reel->LineBreakRisk(), risk + 0.9f * 0.25f, 1e-4f);
    EXPECT_EQ(reel->FishEscapeRisk(), 0.0f);
}

TEST_F(FishingTensionTest, AFailureWinsTheFrameInWhichTheFishWouldAlsoBeLanded) {
    FishingTensionController* reel = Controller(Config(0.5f, [](FishingTensionConfig& c) {
        c.requiredProgress = 0.0f;
        c.maxLineBreakRisk = 0.0f;
    }));
    reel->Initialize(StillFish(), 1.0f, 1.0f);
    EXPECT_EQ(reel->Tick(Dt, 0.0f), FishingTensionResult::FailLineBreak);
    // Shares of a maximum of 0 are 0, not a division by it.
    EXPECT_EQ(reel->Progress01(), 0.0f);
    EXPECT_EQ(reel->LineBreakRisk01(), 0.0f);
}

TEST_F(FishingTensionTest, ABurstThatEndsLeavesItsFrameWithoutOneAndBurstsComeAboutEveryFiveSeconds) {
    // Certain to burst in any frame that may, for two frames at a time.
    FishingTensionController* reel = Started(0.5f, StillFish(64.0f, 2 * Dt));
    std::vector<float> forces;
    for (int i = 0; i < 4; ++i) {
        reel->UpdateFishBurst(Dt);
        forces.push_back(reel->BurstForce());
    }
    EXPECT_EQ(forces, (std::vector<float>{0.18f, 0.18f, 0.0f, 0.18f}));

    engine::Random::InitState(11);
    FishingFishConfig usual;
    FishingTensionController* longRun = Started(0.5f, std::make_shared<const FishingFishConfig>(usual));
    int bursts = 0;
    bool was = false;
    for (int i = 0; i < 64 * 1000; ++i) {
        longRun->UpdateFishBurst(Dt);
        const bool is = longRun->BurstTimer() > 0.0f;
        bursts += is && !was;
        was = is;
    }
    // 0.2 a second, less the 0.35 s each burst keeps the next from starting.
    EXPECT_GT(bursts, 150);
    EXPECT_LT(bursts, 230);
}

TEST_F(FishingTensionTest, TheStartIsHeldToTheBarAndReleasingMovesTheTargetBeforeTheShownTension) {
    FishingTensionController* high = Started(1.4f);
    EXPECT_EQ(high->CurrentTension(), 1.0f);
    EXPECT_TRUE(high->IsInUpperRedZone());

    FishingTensionController* reel = Started(0.5f, std::make_shared<const FishingFishConfig>());
    reel->Tick(Dt, 0.0f);
    EXPECT_LT(reel->TargetTension(), 0.5f);
    EXPECT_LT(reel->TargetTension(), reel->CurrentTension());
    EXPECT_NEAR(0.5f - reel->CurrentTension(), (0.5f - reel->TargetTension()) * 8 * Dt, 1e-6f);
}

TEST_F(FishingTensionTest, AStoppedOrUnreadyControllerChangesNothing) {
    Logged log({"FishingTensionController"});
    FishingTensionController* bare = Controller(nullptr);
    bare->Initialize(StillFish(), 1.0f, 1.0f);
    EXPECT_FALSE(bare->IsRunning());
    EXPECT_EQ(bare->Tick(Dt, 0.0f), FishingTensionResult::Running);
    EXPECT_FALSE(bare->IsInGreenZone());
    EXPECT_EQ(bare->Progress01(), 0.0f);
    FishingTensionController* noFish = Controller(Config(0.5f));
    noFish->Initialize(nullptr, 1.0f, 1.0f);
    EXPECT_FALSE(noFish->IsRunning());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"FishingTensionController: config is null.",
                                                    "FishingTensionController: fish config is null."}));

    FishingTensionController* reel = Started(0.5f);
    for (int i = 0; i < 10; ++i) reel->Tick(Dt, 0.0f);
    reel->StopController();
    const float progress = reel->Progress();
    reel->SetPlayerHolding(true);
    EXPECT_EQ(reel->Tick(Dt, 0.0f), FishingTensionResult::Running);
    EXPECT_EQ(reel->Progress(), progress);
    EXPECT_EQ(reel->CurrentTension(), 0.5f);
}

TEST(FishingTensionConfigTest, UnusableFieldsKeepTheirDefaultsAndBandsOutOfOrderAreReplacedTogether) {
    Logged log({"[FishingTension]"});
    const engine::Json json = engine::Json::Parse(R"({"useHookIntro": 1, "hookIntroDuration": 0.8, "startTension": "high",
        "greenMin": 0.6, "greenMax": 0.5, "yellowMin": 0.1, "yellowMax": 0.9, "playerHoldForce": 0.5})");
    const FishingTensionConfig c = FishingTensionConfig::Parse(json, "test.json");
    EXPECT_TRUE(c.useHookIntro);
    EXPECT_FLOAT_EQ(c.hookIntroDuration, 0.8f);
    EXPECT_FLOAT_EQ(c.playerHoldForce, 0.5f);
    EXPECT_FLOAT_EQ(c.startTension, 0.5f);
    EXPECT_FLOAT_EQ(c.greenMin, 0.42f);
    EXPECT_FLOAT_EQ(c.greenMax, 0.58f);
    EXPECT_FLOAT_EQ(c.yellowMin, 0.28f);
    EXPECT_FLOAT_EQ(c.yellowMax, 0.72f);
    EXPECT_EQ(log.Count("useHookIntro is not true or false"), 1);
    EXPECT_EQ(log.Count("startTension is not a finite number"), 1);
    EXPECT_EQ(log.Count("tensionSmoothSpeed is missing"), 1);
    EXPECT_EQ(log.Count("band edges are out of order"), 1);

    // The game's file holds every field.
    Logged game({"[FishingTension]"});
    const FishingTensionConfigPtr shipped = FishingTensionConfig::Game();
    EXPECT_TRUE(game.lines.empty()) << game.lines.front();
    EXPECT_FLOAT_EQ(shipped->hookIntroDuration, 0.55f);
}

// --- the world presentation and the bar --------------------------------------------------------

class FishingReelPiecesTest : public kvtest::WorldTest {
protected:
    FishingReelPiecesTest() {
        if (!engine::PrefabRegistry::Has("FishingRod")) RegisterFishingPrefabs();
    }
    engine::Transform* Point(engine::GameObject* parent, const char* name, Vector3 at) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform(), false);
        go->transform()->SetLocalPosition(at);
        return go->transform();
    }
    // A fish whose mouth is 0.25 m ahead of its middle, with a fin collider on an inactive child.
    FishCollectable* Fish() {
        auto* go = engine::GameObject::Create("Fish");
        auto* fish = go->AddComponent<FishCollectable>();
        go->AddComponent<engine::BoxCollider>();
        auto* fin = engine::GameObject::Create("Fin");
        fin->transform()->SetParent(go->transform(), false);
        fin->AddComponent<engine::BoxCollider>();
        fin->SetActive(false);
        fish->SetLineAnchor(Point(go, "Mouth", {0, 0, 0.25f}));
        return fish;
    }
};

TEST_F(FishingReelPiecesTest, TheHookedFishHangsByItsMouthUnderTheFloatAndRisesWithProgress) {
    auto* hole = engine::GameObject::Create("Hole");
    hole->transform()->SetPosition({10, 2, 5});
    auto* presenter = hole->AddComponent<FishingTensionWorldPresenter>();
    FishingTensionWorldPresenter::Points p;
    p.caughtFishAnchor = Point(hole, "Anchor", {0, 0, 0});
    p.rodStart = Point(hole, "RodStart", {0, 0, 0});
    p.rodEnd = Point(hole, "RodEnd", {0, 0.25f, 0});
    p.floatStart = Point(hole, "FloatStart", {0, 0, 0});
    p.floatEnd = Point(hole, "FloatEnd", {0, 0.05f, 0});
    p.fishStart = Point(hole, "FishStart", {0, -0.3f, 0});
    p.fishEnd = Point(hole, "FishEnd", {0, 0.0f, 0});
    presenter->SetPoints(p);
    // Heights count from the hole, wherever it lies.
    EXPECT_NEAR(presenter->CalculateRodY(1.0f, 0.5f), 0.25f, 1e-5f);
    EXPECT_NEAR(presenter->CalculateRodY(0.0f, 1.0f), 0.03f, 1e-5f);
    EXPECT_NEAR(presenter->CalculateFloatY(2.0f), 0.05f, 1e-5f);

    FishCollectable* fish = Fish();
    presenter->AttachCaughtFish(fish);
    ASSERT_EQ(fish->transform()->parent(), p.caughtFishAnchor);
    Vector3 mouth = fish->LineAnchor()->position();
    EXPECT_NEAR(mouth.y, 2.0f - 0.3f, 1e-5f);
    EXPECT_NEAR(mouth.x, 10.0f, 1e-5f);
    EXPECT_NEAR(mouth.z, 5.0f, 1e-5f);
    presenter->UpdatePresentation(0.5f, 0.5f);
    EXPECT_NEAR(fish->LineAnchor()->position().y, 2.0f - 0.15f, 1e-5f);

    const Vector3 before = fish->transform()->position();
    EXPECT_EQ(presenter->DetachCaughtFish(), fish);
    EXPECT_EQ(fish->transform()->parent(), nullptr);
    EXPECT_NEAR(Vector3::Distance(fish->transform()->position(), before), 0.0f, 1e-5f);
    EXPECT_FALSE(presenter->HasAttachedFish());
}

TEST_F(FishingReelPiecesTest, TheBarRestsInTheMiddleWhenHiddenAndItsGaugesShowOnlyARisk) {
    engine::GameObject* overlay = engine::Instantiate("FishingMiniGameUI");
    auto* bar = overlay->GetComponentInChildren<FishingTensionUI>(true);
    ASSERT_NE(bar, nullptr);
    int starts = 0, ends = 0;
    FishingTensionUI::OnTensionHoldStarted.Add([&] { ++starts; });
    FishingTensionUI::OnTensionHoldEnded.Add([&] { ++ends; });
    FishingTensionState::OnSetUIVisible.Invoke(true);
    FishingTensionState::OnUpdateUITension.Invoke(1.0f);
    EXPECT_FLOAT_EQ(bar->Marker()->localPosition().y, 100.0f);
    FishingTensionState::OnUpdateUITension.Invoke(-3.0f);
    EXPECT_FLOAT_EQ(bar->Marker()->localPosition().y, -100.0f);
    FishingTensionState::OnUpdateUILineBreakRisk.Invoke(0.4f);
    EXPECT_EQ(bar->LineBreakRiskGroup()->alpha(), 1.0f);
    EXPECT_TRUE(bar->LineBreakRiskGroup()->blocksRaycasts());
    EXPECT_FALSE(bar->FishEscapeRiskGroup()->blocksRaycasts());
    EXPECT_EQ(bar->FishEscapeRiskGroup()->alpha(), 0.0f);

    bar->Press();
    bar->Press();
    engine::PointerEventData left;
    bar->OnPointerExit(left);  // the finger slid off the bar
    bar->Release();
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    bar->Press();
    FishingTensionState::OnSetUIVisible.Invoke(false);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(bar->IsVisible());
    EXPECT_FLOAT_EQ(bar->Marker()->localPosition().y, 0.0f);
    EXPECT_EQ(bar->ProgressFill()->fillAmount(), 0.0f);
    EXPECT_FALSE(bar->LineBreakRiskGroup()->blocksRaycasts());
    EXPECT_FALSE(bar->LineBreakRiskGroup()->interactable());
    FishingTensionUI::OnTensionHoldStarted.Clear();
    FishingTensionUI::OnTensionHoldEnded.Clear();
}

// --- the landing -----------------------------------------------------------------------------

class Runner : public engine::Behaviour {};

TEST_F(FishingReelPiecesTest, TheFishFliesUntouchableAndLandsExactlyOnItsPointAsAPickUp) {
    struct Case {
        float flight, delay;
        int framesToLand, framesToFinish;
    };
    // 0.6 s of flight at 64 frames a second; a flight of 0 still takes a frame; a delay of 0
    // finishes in the landing frame.
    for (const Case c : {Case{0.6f, 0.1f, 39, 46}, Case{0.0f, 0.0f, 1, 1}}) {
        auto* runner = engine::GameObject::Create("Hole")->AddComponent<Runner>();
        auto context = std::make_shared<FishingCatchContext>();
        FishCollectable* fish = Fish();
        fish->transform()->SetPosition({0, -0.1f, 0});
        context->SetSpawnedFish(fish);
        engine::Transform* drop = Point(runner->gameObject(), "Drop", {1.4f, 0.02f, 0});
        drop->SetLocalEulerAngles({0, 70, 0});
        int finished = 0, landed = 0;
        FishingCatchState::OnFishLaunchedToIce.Add([&](FishCollectable* f) { landed += f == fish; });
        FishingCatchState state(runner, context, [drop] { return drop; }, [&] { ++finished; }, c.flight, 0.35f,
                                c.delay);
        Frame(Dt);  // the frame that ends the reel, in which the flight starts
        state.Enter();
        EXPECT_EQ(context->DropPoint.Get(), drop);
        int frames = 0;
        float highest = -1;
        while (!landed && frames < 200) {
            EXPECT_FALSE(fish->enabled());
            for (auto* col : fish->gameObject()->GetComponentsInChildren<engine::Collider>(true)) EXPECT_FALSE(col->enabled());
            Frame(Dt);
            ++frames;
            highest = std::max(highest, fish->transform()->position().y);
        }
        EXPECT_NEAR(frames, c.framesToLand, c.flight > 0 ? 1 : 0);
        EXPECT_TRUE(fish->enabled());
        for (auto* col : fish->gameObject()->GetComponentsInChildren<engine::Collider>(true)) EXPECT_TRUE(col->enabled());
        EXPECT_EQ(fish->transform()->parent(), drop);
        EXPECT_LT(Vector3::Distance(fish->transform()->position(), drop->position()), 1e-5f);
        EXPECT_LT(engine::Quaternion::Angle(fish->transform()->rotation(), drop->rotation()), 0.01f);
        if (c.flight > 0) {
            EXPECT_GT(highest, 0.3f);
        }
        while (!finished && frames < 200) {
            Frame(Dt);
            ++frames;
        }
        EXPECT_NEAR(frames, c.framesToFinish, c.flight > 0 ? 1 : 0);
        FishingCatchState::OnFishLaunchedToIce.Clear();
    }
}

TEST_F(FishingReelPiecesTest, ACatchWithoutAFishItsColliderOrADropPointFinishesAtOnceWithItsError) {
    Logged log({"FishingCatchState"});
    auto* runner = engine::GameObject::Create("Hole")->AddComponent<Runner>();
    auto context = std::make_shared<FishingCatchContext>();
    int finished = 0;
    FishingCatchState noFish(runner, context, [] { return nullptr; }, [&] { ++finished; });
    noFish.Enter();
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<FishCollectable>();
    context->SetSpawnedFish(bare);
    engine::Transform* drop = Point(runner->gameObject(), "Drop", {1, 0, 0});
    FishingCatchState untouchable(runner, context, [drop] { return drop; }, [&] { ++finished; });
    untouchable.Enter();
    EXPECT_EQ(bare->transform()->parent(), nullptr);
    context->SetSpawnedFish(Fish());
    FishingCatchState noPoint(runner, context, [] { return nullptr; }, [&] { ++finished; });
    noPoint.Enter();
    EXPECT_EQ(finished, 3);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"FishingCatchState: spawned fish is missing.",
                                                    "FishingCatchState: the spawned fish has no collider.",
                                                    "FishingCatchState: drop point is null."}));
}

// --- the screen's hints ------------------------------------------------------------------------

class FishingHintTest : public FishingReelPiecesTest {
protected:
    FishingMiniGameUI* Screen(std::vector<FishingStageHintData> hints) {
        engine::GameObject* overlay = engine::Instantiate("FishingMiniGameUI");
        auto* ui = overlay->GetComponent<FishingMiniGameUI>();
        ui->SetHintData(std::move(hints));
        Frame(Dt);  // its start hook builds the table
        return ui;
    }
    static bool Shown(const FishingMiniGameUI* ui) { return ui->HintGroup()->gameObject()->activeSelf(); }
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / Dt)), Dt); }
};

TEST_F(FishingHintTest, TheFirstEntryOfAStageIsKeptWithOneWarningAndAStageWithoutOneLeavesTheHint) {
    Logged log({"FishingMiniGameUI"});
    FishingMiniGameUI* ui = Screen({{FishingHintStage::Chase, "Fishing_Hint_Chase", 3.0f},
                                    {FishingHintStage::Chase, "Thought_FishEscape", 3.0f},
                                    {FishingHintStage::Tension, "", 3.0f}});
    EXPECT_EQ(log.Count("duplicate hint data for stage Chase"), 1);
    EXPECT_EQ(log.Count("Tension has no text"), 1);
    EXPECT_FALSE(Shown(ui));
    FishingChaseState::OnHintStageStarted.Invoke(FishingHintStage::Chase, true);
    EXPECT_EQ(ui->Hint()->text(), engine::Localized("Fishing_Hint_Chase"));
    FishingTensionState::OnHintStageStarted.Invoke(FishingHintStage::Tension, true);
    EXPECT_EQ(ui->CurrentHintStage(), FishingHintStage::Chase);
    // A first fish's hint stays for the whole phase.
    Run(10.0f);
    EXPECT_TRUE(Shown(ui));
    EXPECT_EQ(ui->HintGroup()->alpha(), 1.0f);
    // The chase's own finish names the catch and is no finish of the chase's hint.
    FishingChaseState::OnHintStageFinished.Invoke(FishingHintStage::Catch);
    EXPECT_TRUE(Shown(ui));
    FishingChaseState::OnHintStageFinished.Invoke(FishingHintStage::Chase);
    Run(0.3f);
    EXPECT_FALSE(Shown(ui));
}

TEST_F(FishingHintTest, ATimedHintFadesWhenItsStageEndsAndANewStageStartsItsOwnFullTime) {
    FishingMiniGameUI* ui = Screen({{FishingHintStage::Chase, "Fishing_Hint_Chase", 3.0f},
                                    {FishingHintStage::Tension, "Fishing_Hint_Tension", 3.0f}});
    FishingChaseState::OnHintStageStarted.Invoke(FishingHintStage::Chase, false);
    Run(2.0f);
    EXPECT_TRUE(Shown(ui));
    FishingTensionState::OnHintStageStarted.Invoke(FishingHintStage::Tension, false);
    EXPECT_EQ(ui->Hint()->text(), engine::Localized("Fishing_Hint_Tension"));
    Run(2.5f);
    EXPECT_TRUE(Shown(ui));
    EXPECT_EQ(ui->HintGroup()->alpha(), 1.0f);
    Run(0.8f);
    EXPECT_FALSE(Shown(ui));
    EXPECT_FALSE(ui->IsHintTimed());

    FishingChaseState::OnHintStageStarted.Invoke(FishingHintStage::Chase, false);
    Run(1.0f);
    FishingChaseState::OnHintStageFinished.Invoke(FishingHintStage::Chase);
    EXPECT_FALSE(ui->IsHintTimed());
    EXPECT_EQ(ui->CurrentHintStage(), FishingHintStage::None);
    Run(0.3f);
    EXPECT_FALSE(Shown(ui));
}

// --- the sounds ------------------------------------------------------------------------------

class FishingSoundsTest : public kvtest::WorldTest {
protected:
    FishingSoundsTest() {
        auto* go = engine::GameObject::Create("Audio");
        auto source = [go](const char* name) {
            auto* child = engine::GameObject::Create(name);
            child->transform()->SetParent(go->transform(), false);
            auto* s = child->AddComponent<engine::AudioSource>();
            s->SetClip(engine::AudioClip::Create(name, 22050, 1, 22050));
            return s;
        };
        FishingMiniGameAudioController::Parts parts;
        parts.reelLoop = source("Reel");
        parts.waterSplashLoop = source("Splash");
        parts.splashFx = go->AddComponent<engine::ParticleSystem>();
        parts.splashFx->main().SetPlayOnAwake(false);
        parts.splashFx->Stop();
        sounds = go->AddComponent<FishingMiniGameAudioController>();
        sounds->SetParts(parts);
    }
    FishingMiniGameAudioController* sounds = nullptr;
};

TEST_F(FishingSoundsTest, TheReelPlaysOnlyWhilePullingInTheGameAndTheSplashPeaksHalfwayThroughItsRange) {
    FishingTensionState::OnTensionHoldStateChanged.Invoke(true);  // a press during the intro
    FishingTensionState::OnTensionProgressChanged.Invoke(0.5f);
    EXPECT_FALSE(sounds->IsReelPlaying());
    EXPECT_FALSE(sounds->IsSplashPlaying());
    FishingTensionState::OnTensionGameplayStarted.Invoke();
    FishingTensionState::OnTensionHoldStateChanged.Invoke(true);
    EXPECT_TRUE(sounds->IsReelPlaying());
    FishingTensionState::OnTensionHoldStateChanged.Invoke(false);
    EXPECT_FALSE(sounds->IsReelPlaying());

    struct Step {
        float progress;
        bool playing;
        float volume;
    };
    const Step slide[] = {{0.25f, false, 0}, {0.3f, true, 0}, {0.45f, true, 0.5f}, {0.6f, true, 1},
                          {0.75f, true, 0.5f}, {0.9f, true, 0}, {0.95f, false, 0}, {0.6f, true, 1}};
    for (const Step& s : slide) {
        FishingTensionState::OnTensionProgressChanged.Invoke(s.progress);
        EXPECT_EQ(sounds->IsSplashPlaying(), s.playing) << s.progress;
        EXPECT_EQ(sounds->SplashFx()->isEmitting(), s.playing) << s.progress;
        EXPECT_NEAR(sounds->SplashSource()->volume(), s.volume, 1e-5f) << s.progress;
    }
    FishingTensionState::OnTensionGameplayStopped.Invoke();
    EXPECT_FALSE(sounds->IsSplashPlaying());
    FishingTensionState::OnTensionProgressChanged.Invoke(0.6f);
    EXPECT_FALSE(sounds->IsSplashPlaying());
}

}  // namespace
