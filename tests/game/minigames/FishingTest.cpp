// Ice fishing over a small scene: the fish list and its draw, the rod, float and line under the
// finger, a visit at a hole from entry to its end, and the chase of the fish's shadow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Serial.h"
#include "game/inventory/Consumable.h"
#include "game/inventory/Misc.h"
#include "game/minigames/FishingChase.h"
#include "game/minigames/FishingData.h"
#include "game/minigames/FishingFish.h"
#include "game/minigames/FishingMiniGame.h"
#include "game/minigames/FishingPrefabs.h"
#include "game/minigames/FishingReel.h"
#include "game/minigames/FishingTension.h"
#include "game/minigames/FishingTackle.h"
#include "game/player/EnergyController.h"
#include "game/player/HungerController.h"
#include "game/player/PlayerManager.h"
#include "game/player/TemperatureController.h"
#include "game/player/ThirstController.h"
#include "game/shell/IPausable.h"
#include "game/shell/SingletonInstances.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using engine::Vector3;

// Frame times that add up without rounding, so edges of whole seconds are met exactly.
constexpr float Dt = 1.0f / 64.0f;

FishingFishConfigPtr Fish(ConsumableTypes type, float weight) {
    FishingFishConfig c;
    c.FishType = type;
    c.SpawnWeight = weight;
    c.DisplayName = std::string(engine::EnumName(type));
    c.FishTemplate = "TestFish";
    return std::make_shared<const FishingFishConfig>(c);
}

FishingFishConfigPtr Fish(ConsumableTypes type, float weight, float difficulty) {
    FishingFishConfig c = *Fish(type, weight);
    c.TensionDifficultyMultiplier = difficulty;
    return std::make_shared<const FishingFishConfig>(c);
}

// A fish pick-up as the game's templates make one: its collider, a mouth for the line.
engine::GameObject* BuildTestFish(engine::PrefabContext& ctx) {
    auto* go = engine::GameObject::Create(ctx.name(), ctx.world());
    auto* fish = go->AddComponent<FishCollectable>();
    go->AddComponent<engine::BoxCollider>();
    auto* mouth = engine::GameObject::Create("LineAnchor", ctx.world());
    mouth->transform()->SetParent(go->transform(), false);
    mouth->transform()->SetLocalPosition({0, 0.06f, 0.25f});
    fish->SetLineAnchor(mouth->transform());
    return go;
}

// Captures the error and warning lines that begin with one of the prefixes.
class LogLines {
public:
    explicit LogLines(std::vector<std::string> prefixes) : _prefixes(std::move(prefixes)) {
        _sink = engine::Log::AddSink([this](const engine::LogEntry& e) {
            if (e.level != engine::LogLevel::Warning && e.level != engine::LogLevel::Error) return;
            for (const auto& p : _prefixes)
                if (e.message.rfind(p, 0) == 0) lines.push_back(e.message);
        });
    }
    ~LogLines() { engine::Log::RemoveSink(_sink); }
    bool Has(const std::string& part) const {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    std::vector<std::string> _prefixes;
    int _sink = 0;
};

// --- the fish list ---------------------------------------------------------------------------

class FishingCatalogueTest : public kvtest::WorldTest {};

TEST_F(FishingCatalogueTest, DrawsByWeightAndNeverAFishOfWeightZero) {
    engine::Random::InitState(11);
    auto* selector = engine::GameObject::Create("Selector")->AddComponent<FishingFishSelector>();
    selector->SetFishConfigs({Fish(ConsumableTypes::Fish_1_Pike, 1), Fish(ConsumableTypes::Fish_2_Zander, 0),
                              Fish(ConsumableTypes::Fish_3_Bream, 3)});
    std::map<ConsumableTypes, int> drawn;
    for (int i = 0; i < 4000; ++i) ++drawn[selector->SelectRandomFish()->FishType];
    EXPECT_EQ(drawn[ConsumableTypes::Fish_2_Zander], 0);
    EXPECT_NEAR(drawn[ConsumableTypes::Fish_1_Pike] / 4000.0, 0.25, 0.025);
    EXPECT_NEAR(drawn[ConsumableTypes::Fish_3_Bream] / 4000.0, 0.75, 0.025);
}

TEST_F(FishingCatalogueTest, EffectiveWeightsFollowWeightsMultipliersAndEmptyEntries) {
    struct Case {
        const char* what;
        float weight;
        std::vector<float> multipliers;  // for the fish at index 1
        float effective;
    };
    const Case cases[] = {
        {"plain", 2, {1, 1}, 2},
        {"doubled", 2, {1, 2}, 4},
        {"multiplier 0 removes", 2, {1, 0}, 0},
        {"negative multiplier removes", 2, {1, -3}, 0},
        {"missing multiplier counts 1", 2, {1}, 2},
        {"negative weight", -2, {1, 1}, 0},
        {"negative weight and multiplier", -2, {1, -2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* selector = engine::GameObject::Create("Selector")->AddComponent<FishingFishSelector>();
        selector->SetFishConfigs({Fish(ConsumableTypes::Fish_1_Pike, 1), Fish(ConsumableTypes::Fish_3_Bream, c.weight)});
        selector->SetSpawnWeightMultipliers(c.multipliers);
        EXPECT_FLOAT_EQ(selector->GetEffectiveSpawnWeight(1), c.effective);
    }
    auto* selector = engine::GameObject::Create("Selector")->AddComponent<FishingFishSelector>();
    selector->SetFishConfigs({nullptr, Fish(ConsumableTypes::Fish_1_Pike, 1)});
    EXPECT_EQ(selector->GetEffectiveSpawnWeight(0), 0.0f);
    EXPECT_EQ(selector->GetEffectiveSpawnWeight(-1), 0.0f);
    EXPECT_EQ(selector->GetEffectiveSpawnWeight(2), 0.0f);
    // Only the drawable fish is ever drawn.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(selector->SelectRandomFish()->FishType, ConsumableTypes::Fish_1_Pike);
}

TEST_F(FishingCatalogueTest, NothingToDrawIsAnErrorAndNoFish) {
    LogLines log({"FishingFishSelector"});
    auto* selector = engine::GameObject::Create("Selector")->AddComponent<FishingFishSelector>();
    EXPECT_EQ(selector->SelectRandomFish(), nullptr);
    EXPECT_TRUE(log.Has("Fish configs are not assigned."));
    log.lines.clear();
    selector->SetFishConfigs({nullptr, nullptr});
    EXPECT_EQ(selector->SelectRandomFish(), nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{"FishingFishSelector: Total spawn weight is zero."});
    log.lines.clear();
    selector->SetFishConfigs({Fish(ConsumableTypes::Fish_1_Pike, 0)});
    EXPECT_EQ(selector->SelectRandomFish(), nullptr);
    EXPECT_TRUE(log.Has("Total spawn weight is zero."));
}

TEST_F(FishingCatalogueTest, AddingAFishKeepsTheOldMultipliersByIndex) {
    auto* selector = engine::GameObject::Create("Selector")->AddComponent<FishingFishSelector>();
    selector->SetFishConfigs({Fish(ConsumableTypes::Fish_1_Pike, 1), Fish(ConsumableTypes::Fish_3_Bream, 1)});
    selector->SetSpawnWeightMultipliers({0.5f, 3.0f});
    selector->SetFishConfigs({Fish(ConsumableTypes::Fish_1_Pike, 1), Fish(ConsumableTypes::Fish_3_Bream, 1),
                              Fish(ConsumableTypes::Fish_5_Bass, 1)});
    selector->EnsureMultipliersArraySize();
    EXPECT_EQ(selector->SpawnWeightMultipliers(), (std::vector<float>{0.5f, 3.0f, 1.0f}));
    selector->SetFishConfigs({Fish(ConsumableTypes::Fish_1_Pike, 1)});
    selector->EnsureMultipliersArraySize();
    EXPECT_EQ(selector->SpawnWeightMultipliers(), std::vector<float>{0.5f});
}

TEST_F(FishingCatalogueTest, EntriesThatCannotBiteAreLeftOutWithTheirEntryNamed) {
    LogLines log({"[FishingFishCatalogue]"});
    const char* text = R"([
      {"FishType": "Fish_1_Pike", "DisplayName": "Pike", "FishTemplate": "Pickup_Pike", "SpawnWeight": 10},
      {"FishType": "Fish_3_Bream", "DisplayName": "Bream", "FishTemplate": "Pickup_Nothing"},
      {"FishType": "Wood", "DisplayName": "Log", "FishTemplate": "Pickup_Pike"},
      {"FishType": "Fish_5_Bass", "DisplayName": "Bass", "FishTemplate": "Pickup_Bass", "WanderSpeed": 1e999},
      {"FishType": "Fish_4_Crucian", "DisplayName": "Crucian", "FishTemplate": "Pickup_Crucian", "SpawnWeight": "many"}
    ])";
    const engine::Json json = engine::Json::Parse(text);
    const auto catalogue = FishingFishCatalogue::Parse(json, "FishingFish.json", [](const std::string& name) {
        return name == "Pickup_Pike" || name == "Pickup_Bass" || name == "Pickup_Crucian";
    });
    ASSERT_EQ(catalogue.Fish().size(), 1u);
    EXPECT_EQ(catalogue.Fish()[0]->FishType, ConsumableTypes::Fish_1_Pike);
    EXPECT_FLOAT_EQ(catalogue.Fish()[0]->SpawnWeight, 10.0f);
    EXPECT_TRUE(log.Has("[1] (Fish_3_Bream)")) << log.lines.size();
    EXPECT_TRUE(log.Has("Pickup_Nothing"));
    EXPECT_TRUE(log.Has("[2] (Wood)"));
    EXPECT_TRUE(log.Has("[3] (Fish_5_Bass): a value could not be used as written"));
    EXPECT_TRUE(log.Has("[4] (Fish_4_Crucian)"));
}

// --- rod, float and line ---------------------------------------------------------------------

class FishingTackleTest : public kvtest::WorldTest {
protected:
    FishingTackleTest() { engine::Screen::SetSize(1000, 500); }

    FishingRodController* MakeRod() {
        auto* container = engine::GameObject::Create("RodContainer");
        container->transform()->SetPosition({0, 0.3f, 0});
        container->transform()->SetEulerAngles({90, 0, 0});
        auto* rod = engine::GameObject::Create("Rod");
        rod->transform()->SetParent(container->transform(), false);
        auto* tip = engine::GameObject::Create("Tip");
        tip->transform()->SetParent(rod->transform(), false);
        auto* controller = rod->AddComponent<FishingRodController>();
        controller->SetParts(tip->transform(), FishingRodSettings{});
        return controller;
    }
    FishingFloatController* MakeFloat() {
        auto* go = engine::GameObject::Create("Float");
        auto* f = go->AddComponent<FishingFloatController>();
        f->SetParts(go->transform(), FishingFloatSettings{});
        return f;
    }
    FishingLineRenderer* MakeLine(FishingLineSettings settings = {}, std::string asset = "Line") {
        auto* go = engine::GameObject::Create("Line");
        auto* strip = go->AddComponent<engine::LineRenderer>();
        auto* line = go->AddComponent<FishingLineRenderer>();
        line->SetParts(strip, settings, std::move(asset));
        return line;
    }
    void Run(float seconds) {
        const int n = static_cast<int>(std::lround(seconds / Dt));
        Frames(n, Dt);
    }
};

TEST_F(FishingTackleTest, OnlyTheFirstFingerSteers) {
    auto* input = engine::GameObject::Create("DragArea")->AddComponent<FishingRodControlInput>();
    std::vector<engine::Vector2> deltas;
    input->OnDragDelta.Add([&](engine::Vector2 d) { deltas.push_back(d); });
    input->Press(0);
    input->Press(1);
    input->Move(1, {100, 50});
    EXPECT_TRUE(deltas.empty());
    input->Move(0, {100, 50});
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_FLOAT_EQ(deltas[0].x, 0.1f);
    EXPECT_FLOAT_EQ(deltas[0].y, 0.1f);
    input->Release(1);
    EXPECT_EQ(input->ActivePointerId(), 0);
    input->Release(0);
    input->Press(1);
    EXPECT_EQ(input->ActivePointerId(), 1);
    input->SetNormalizeToScreen(false);
    input->SetSensitivity(2.0f);
    input->Move(1, {3, -4});
    EXPECT_FLOAT_EQ(deltas.back().x, 6.0f);
    EXPECT_FLOAT_EQ(deltas.back().y, -8.0f);
}

TEST_F(FishingTackleTest, ADragIsHeldToTheRadiusAndTheRodStaysWhereItWasDragged) {
    FishingRodController* rod = MakeRod();
    auto* input = engine::GameObject::Create("DragArea")->AddComponent<FishingRodControlInput>();
    input->OnDragDelta.Add([rod](engine::Vector2 d) { rod->AddInput(d); });
    Frame(Dt);
    input->Press(0);
    input->Move(0, {200, 0});  // a fifth of the width: 0.8, held at 0.69
    EXPECT_NEAR(rod->TargetOffset().x, 0.69f, 1e-5f);
    input->Move(0, {-200, 0});
    EXPECT_NEAR(rod->TargetOffset().x, -0.11f, 1e-5f);
    input->Move(0, {0, 50});
    input->Release(0);
    Run(0.5f);
    EXPECT_NEAR(rod->TargetOffset().y, 0.4f, 1e-5f);
    // The container lies flat: the offset runs across the ice, right and away from the close-up.
    const Vector3 tip = rod->RodTip()->position();
    EXPECT_NEAR(tip.x, -0.11f, 0.02f);
    EXPECT_NEAR(tip.z, 0.4f, 0.02f);
    EXPECT_NEAR(tip.y, 0.3f, 1e-3f);
}

TEST_F(FishingTackleTest, SomeSecondsAfterTheLastDragTheRodSwaysAndItsTiltFallsToAFifth) {
    FishingRodController* rod = MakeRod();
    Frame(Dt);
    rod->AddInput({1.0f, 0.0f});  // far past the radius: a full sideways offset
    Run(0.5f);
    EXPECT_LT(rod->IdleBlend(), 0.01f);
    EXPECT_NEAR(rod->CurrentTiltAngles().z, 30.0f, 1.5f);
    Run(4.0f);
    EXPECT_GT(rod->IdleBlend(), 0.99f);
    EXPECT_NEAR(rod->CurrentTiltAngles().z, 6.0f, 0.3f);
    EXPECT_NEAR(rod->CurrentTiltAngles().y, -5.0f, 0.3f);
    // Around the dragged point, within the sway's amplitude, and moving.
    const Vector3 a = rod->CurrentOffset();
    Run(0.25f);
    const Vector3 b = rod->CurrentOffset();
    EXPECT_NEAR(a.x, 0.69f, 0.035f);
    EXPECT_GT((a - b).magnitude(), 1e-4f);
    rod->AddInput({-0.01f, 0.0f});
    Run(1.0f / 8.0f);
    EXPECT_LT(rod->IdleBlend(), 0.8f);
}

TEST_F(FishingTackleTest, TheFloatHangsUnderTheTipUntilItsDelayThenLiesOnTheWater) {
    FishingRodController* rod = MakeRod();
    FishingFloatController* f = MakeFloat();
    Frame(Dt);
    f->Setup(rod->RodTip(), 0.5f, 0.0f);
    EXPECT_NEAR(f->transform()->position().y, 0.2f, 1e-5f);
    rod->AddInput({0.05f, 0.0f});
    for (int i = 0; i < 31; ++i) {
        Frame(Dt);
        ASSERT_FALSE(f->IsActive()) << "frame " << i;
        const Vector3 tip = rod->RodTip()->position(), at = f->transform()->position();
        EXPECT_NEAR(at.y, tip.y - 0.1f, 1e-5f);
        EXPECT_NEAR(at.x, tip.x, 1e-5f);
    }
    Frame(Dt);  // 0.5 s
    EXPECT_TRUE(f->IsActive());
    Run(3.0f);
    EXPECT_NEAR(f->transform()->position().y, 0.0f, 0.012f);
}

TEST_F(FishingTackleTest, ASlackLineLeavesTheFloatWhereItIsAndATautOneDragsItAlong) {
    FishingRodController* rod = MakeRod();
    FishingFloatController* f = MakeFloat();
    Frame(Dt);
    f->Setup(rod->RodTip(), 0.0f, 0.0f);
    Run(3.0f);
    const Vector3 rest = f->transform()->position();
    rod->AddInput({0.05f, 0.0f});  // 0.2 to the right: the tip stays within the line's 0.5
    Run(2.0f);
    EXPECT_NEAR(f->transform()->position().x, rest.x, 1e-4f);
    EXPECT_NEAR(f->transform()->position().z, rest.z, 1e-4f);
    EXPECT_EQ(f->Tension01(), 0.0f);
    rod->AddInput({0.2f, 0.0f});  // held at 0.69: the line goes taut
    Run(3.0f);
    const Vector3 tip = rod->RodTip()->position(), at = f->transform()->position();
    EXPECT_GT(at.x, rest.x + 0.1f);
    EXPECT_NEAR(Vector3::Distance(tip, at), 0.5f, 0.03f);
}

TEST_F(FishingTackleTest, TheLineSagsFromTipToFloatAndSplitsAtTheFloatOnceAFishIsOn) {
    FishingLineRenderer* line = MakeLine();
    line->DrawSingleSegment({0, 1, 0}, {1.5f, 1, 0});
    engine::LineRenderer* strip = line->Line();
    ASSERT_EQ(strip->positionCount(), 20);
    EXPECT_EQ(strip->GetPosition(0), (Vector3{0, 1, 0}));
    EXPECT_NEAR(Vector3::Distance(strip->GetPosition(19), {1.5f, 1, 0}), 0.0f, 1e-6f);
    // Half the longest line: half the sag, deepest in the middle.
    const float mid = std::min(strip->GetPosition(9).y, strip->GetPosition(10).y);
    EXPECT_NEAR(mid, 1.0f - 0.25f, 0.01f);

    // The float halfway along the line: ten points to it and ten on to the fish.
    line->DrawTwoSegments({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
    ASSERT_EQ(strip->positionCount(), 20);
    EXPECT_NEAR(Vector3::Distance(strip->GetPosition(9), {1, 0, 0}), 0.0f, 1e-6f);
    EXPECT_NEAR(strip->GetPosition(19).x, 2.0f, 1e-5f);
    EXPECT_NEAR(strip->GetPosition(10).x, 1.1f, 1e-5f);

    struct Split {
        float d1, d2;
        int points, toFloat;
    };
    const Split splits[] = {{1.5f, 2.5f, 20, 8},  {2.5f, 1.5f, 20, 12}, {1, 1, 20, 10},
                            {0.01f, 5, 20, 2},   {5, 0.01f, 20, 18},   {1, 1, 4, 2}};
    for (const Split& s : splits) {
        SCOPED_TRACE(std::to_string(s.d1) + " / " + std::to_string(s.d2));
        EXPECT_EQ(FishingLineRenderer::FloatPointCount(s.d1, s.d2, s.points), s.toFloat);
    }
}

TEST_F(FishingTackleTest, TuningsThatWouldDivideByNothingAreToldOnceAndDrawSafely) {
    LogLines log({"[FishingTackle]"});
    FishingLineSettings flat;
    flat.SegmentCount = 1;
    flat.MaxLineLength = 0;
    FishingLineRenderer* line = MakeLine(flat, "Odd line");
    MakeLine(flat, "Odd line");
    line->DrawSingleSegment({0, 0, 0}, {0, 0, 0});
    engine::LineRenderer* strip = line->Line();
    ASSERT_EQ(strip->positionCount(), 2);
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(std::isfinite(strip->GetPosition(i).y));
    line->DrawTwoSegments({0, 0, 0}, {1, 0, 0}, {3, 0, 0});
    EXPECT_EQ(strip->positionCount(), 4);
    EXPECT_EQ(log.lines.size(), 2u);

    FishingRodSettings still;
    still.Radius = 0;
    auto* rodObject = engine::GameObject::Create("Rod");
    auto* rod = rodObject->AddComponent<FishingRodController>();
    rod->SetParts(rodObject->transform(), still, "Odd rod");
    rod->AddInput({0.3f, 0.3f});
    Run(0.5f);
    EXPECT_EQ(rod->TargetOffset(), Vector3{});
    EXPECT_TRUE(std::isfinite(rod->CurrentTiltAngles().z));
    EXPECT_EQ(log.lines.size(), 3u);
}

// --- a visit ---------------------------------------------------------------------------------

// Counts the pauses and resumes the game controller hands out.
class FakePausable : public engine::Behaviour, public IPausable {
public:
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

class FishingVisitTest : public kvtest::InventoryManagerTest {
protected:
    FishingVisitTest() {
        if (!engine::PrefabRegistry::Has("FishingRod")) RegisterFishingPrefabs();
        if (!engine::PrefabRegistry::Has("TestFish")) engine::PrefabRegistry::Register("TestFish", BuildTestFish);
        engine::Screen::SetSize(1000, 500);
        engine::GameObject::Create("GameController")->AddComponent<GameController>();
        engine::GameObject::Create("TimeSystem")->AddComponent<TimeSystem>();
        auto* player = engine::GameObject::Create("Player");
        PlayerManager::Parts parts;
        parts.inventory = inventory;
        parts.temperatureNeed = warmth = player->AddComponent<TemperatureController>();
        parts.thirstNeed = thirst = player->AddComponent<ThirstController>();
        parts.foodNeed = hunger = player->AddComponent<HungerController>();
        parts.energyNeed = energy = player->AddComponent<EnergyController>();
        for (NeedController* need : Needs()) need->Change(1.0f);
        player->AddComponent<PlayerManager>()->SetParts(parts);
        pausable = engine::GameObject::Create("Pausable")->AddComponent<FakePausable>();
        rodItem = Def<Misc>("FishingRod", ItemFilterType::Other, false, 0.4f);
        bait = Def<Consumable>("FishingBait", ItemFilterType::Other, true, 0.02f);
        MiniGame::OnStartMiniGame.Add([this](MiniGameTypes t) { events.push_back("start " + std::string(engine::EnumName(t))); });
        MiniGame::OnFinishMiniGame.Add([this](MiniGameTypes t) { events.push_back("finish " + std::string(engine::EnumName(t))); });
        FishingMiniGame::OnCallThought.Add([this](const std::string& t) { fishingThoughts.push_back(t); });
        FishingMiniGame::OnFailStage.Add([this](FishingHintStage s) { events.push_back("fail " + std::string(engine::EnumName(s))); });
        FishingMiniGame::OnSuccessStage.Add([this](FishingHintStage s) { events.push_back("success " + std::string(engine::EnumName(s))); });
        FishingMiniGame::OnFishCaught.Add([this](ConsumableTypes t) { events.push_back("caught " + std::string(engine::EnumName(t))); });
        FishingTensionState::OnCallThought.Add([this](const std::string& t) {
            events.push_back("thought in " + std::string(engine::EnumName(hole ? hole->CurrentPhase() : FishingHintStage::None)));
            fishingThoughts.push_back(t);
        });
        FishingMiniGame::AskInterstitial = [this](InterstitialPlacementTypes type, float delay) {
            events.push_back("interstitial " + std::string(engine::EnumName(type)) + " " + std::to_string(delay).substr(0, 3));
            return true;
        };
    }
    ~FishingVisitTest() override {
        MiniGame::OnStartMiniGame.Clear();
        MiniGame::OnFinishMiniGame.Clear();
        FishingMiniGame::OnCallThought.Clear();
        FishingMiniGame::OnFailStage.Clear();
        FishingMiniGame::OnSuccessStage.Clear();
        FishingMiniGame::OnFishCaught.Clear();
        FishingTensionState::OnCallThought.Clear();
        FishingMiniGame::AskInterstitial = nullptr;
        SingletonInstances::ClearAll();
    }
    std::vector<NeedController*> Needs() const { return {warmth, thirst, hunger, energy}; }

    // A hole as the scene's prefab lays it out, with the fish given.
    FishingMiniGame* MakeHole(std::vector<FishingFishConfigPtr> fish, FishingTensionConfigPtr tension = nullptr) {
        auto* root = engine::GameObject::Create("Hole");
        auto* camObject = engine::GameObject::Create("CloseUp");
        camObject->transform()->SetParent(root->transform(), false);
        auto child = [root](const char* name, Vector3 at, Vector3 euler = {}) {
            auto* go = engine::GameObject::Create(name);
            go->transform()->SetParent(root->transform(), false);
            go->transform()->SetLocalPosition(at);
            go->transform()->SetLocalEulerAngles(euler);
            return go->transform();
        };
        MiniGame::Parts base;
        base.camera = camObject->AddComponent<engine::VirtualCamera>();
        base.closeUpLightAnimator = root->AddComponent<engine::Animator>();
        base.interactionCollider = root->AddComponent<engine::BoxCollider>();
        base.miniGameUITemplate = "FishingMiniGameUI";
        FishingMiniGame::HoleParts parts;
        parts.fishingRodTemplate = "FishingRod";
        parts.fishingFloatTemplate = "FishingFloat";
        parts.fishingLineTemplate = "FishingLine";
        parts.fishingRodContainer = child("RodContainer", {0, 0.308f, 0}, {90, 0, 0});
        parts.fishingFloatContainer = child("FloatContainer", {0, 0.008f, 0});
        parts.fishingLineContainer = child("LineContainer", {});
        engine::Transform* shadows = child("Shadows", {0, 0.008f, 0});
        for (int i = 0; i < 3; ++i) parts.fishDropPoints.push_back(child("Drop", {1.4f, 0, -1.0f + i}));
        engine::GameObject* chase = child("Chase", {})->gameObject();
        parts.targetSpawner = spawner = chase->AddComponent<FishingTargetSpawner>();
        spawner->SetParts("FishShadow", shadows);
        parts.followEvaluator = evaluator = chase->AddComponent<FishingFollowEvaluator>();
        parts.fishSelector = chase->AddComponent<FishingFishSelector>();
        parts.fishSelector->SetFishConfigs(std::move(fish));
        engine::GameObject* reel = child("Reel", {})->gameObject();
        parts.tensionController = reel->AddComponent<FishingTensionController>();
        parts.tensionWorldPresenter = presenter = reel->AddComponent<FishingTensionWorldPresenter>();
        FishingTensionWorldPresenter::Points points;
        points.caughtFishAnchor = child("Anchor", {0, 0.008f, 0});
        points.rodStart = child("RodStart", {});
        points.rodEnd = child("RodEnd", {0, 0.25f, 0});
        points.floatStart = child("FloatStart", {});
        points.floatEnd = child("FloatEnd", {0, 0.05f, 0});
        points.fishStart = child("FishStart", {0, -0.3f, 0});
        points.fishEnd = child("FishEnd", {});
        presenter->SetPoints(points);
        parts.tensionConfig = tension ? tension : std::make_shared<const FishingTensionConfig>();
        parts.fishingRodItem = rodItem;
        parts.fishingBaitItem = bait;
        auto* game = root->AddComponent<FishingMiniGame>();
        game->SetParts(base);
        game->SetHoleParts(parts);
        MiniGameItemNeeds needs;
        needs.Items = {rodItem, bait};
        needs.Counts = {1, 1};
        game->SetItemsToCheck(true, needs);
        game->EnableMiniGame();
        hole = game;
        return game;
    }
    FishingMiniGame* MakeHole() { return MakeHole({Fish(ConsumableTypes::Fish_3_Bream, 1)}); }
    void HoldTackle(int baits = 5) {
        ASSERT_TRUE(inventory->Add(rodItem, 1, 80.0f));
        ASSERT_TRUE(inventory->Add(bait, baits, 100.0f));
    }
    void Run(float seconds) { Frames(static_cast<int>(std::lround(seconds / Dt)), Dt); }
    std::string Held() const { return Describe(inventory->Items()); }
    int FailedAttempts() const {
        const SaveSlotData* slot = saves->SaveSlot();
        return slot && slot->Fishing ? slot->Fishing->FailedAttempts : 0;
    }
    bool Focusable(const FishingMiniGame* game) const { return game->InteractionCollider()->enabled(); }

    TemperatureController* warmth = nullptr;
    ThirstController* thirst = nullptr;
    HungerController* hunger = nullptr;
    EnergyController* energy = nullptr;
    FakePausable* pausable = nullptr;
    Misc* rodItem = nullptr;
    Consumable* bait = nullptr;
    FishingTargetSpawner* spawner = nullptr;
    FishingFollowEvaluator* evaluator = nullptr;
    FishingTensionWorldPresenter* presenter = nullptr;
    FishingMiniGame* hole = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> fishingThoughts;
};

TEST_F(FishingVisitTest, AnEmptyNeedRefusesEntryWithItsThoughtInTheNeedsOrder) {
    HoldTackle();
    FishingMiniGame* game = MakeHole();
    thirst->Change(-1.0f);
    hunger->Change(-1.0f);
    EXPECT_FALSE(game->TryToEnterMiniGame());
    EXPECT_EQ(fishingThoughts.size(), 1u);
    EXPECT_EQ(fishingThoughts[0], engine::Localized("Thought_Thirst"));
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(game->IsActive());
    thirst->Change(0.001f);
    hunger->Change(0.001f);
    EXPECT_TRUE(game->TryToEnterMiniGame());
    EXPECT_EQ(fishingThoughts.size(), 1u);
}

TEST_F(FishingVisitTest, ARodAndBaitAreNeededAndASecondEntryChangesNothing) {
    FishingMiniGame* game = MakeHole();
    EXPECT_FALSE(game->TryToEnterMiniGame());
    HoldTackle();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    EXPECT_TRUE(engine::Cursor::visible);
    EXPECT_TRUE(game->Camera()->enabled());
    EXPECT_FALSE(Focusable(game));
    const int version = game->SessionVersion();
    EXPECT_FALSE(game->TryToEnterMiniGame());
    EXPECT_EQ(game->SessionVersion(), version);
    EXPECT_EQ(events, std::vector<std::string>{"start Fishing"});
}

TEST_F(FishingVisitTest, LeavingInTheFirstSecondSetsNothingOut) {
    HoldTackle();
    FishingMiniGame* game = MakeHole();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(0.5f);
    game->UI()->OnExitMiniGameButtonPress();
    EXPECT_FALSE(game->IsActive());
    Run(1.0f);
    EXPECT_EQ(game->Rod(), nullptr);
    EXPECT_EQ(game->CurrentPhase(), FishingHintStage::None);
    EXPECT_EQ(world->FindObjectsOfType<FishingRodController>().size(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"start Fishing", "finish Fishing", "interstitial OnExitFishing 0.2"}));
}

TEST_F(FishingVisitTest, TheScreensExitDuringAChaseEndsTheVisitWithNothingSpent) {
    HoldTackle();
    FishingMiniGame* game = MakeHole();
    const std::string before = Held();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    FishingMiniGameUI::OnExitMiniGameRequested.Invoke();  // no phase yet: ignored
    EXPECT_TRUE(game->IsActive());
    Run(1.0f + Dt);
    ASSERT_EQ(game->CurrentPhase(), FishingHintStage::Chase);
    ASSERT_NE(game->Rod(), nullptr);
    EXPECT_NE(game->Float(), nullptr);
    EXPECT_EQ(game->Line()->PointCount(), 20);
    EXPECT_TRUE(game->FishingUI()->ExitButton()->activeSelf());
    FishingMiniGameUI::OnExitMiniGameRequested.Invoke();
    EXPECT_FALSE(game->IsActive());
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(FailedAttempts(), 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish Fishing"), 1);
    Run(2.0f - Dt);
    EXPECT_FALSE(Focusable(game));
    Run(2 * Dt);
    EXPECT_TRUE(Focusable(game));
    EXPECT_EQ(world->FindObjectsOfType<FishingRodController>().size(), 0u);
}

TEST_F(FishingVisitTest, AMissedChaseCountsAnAttemptSpendsNothingAndBringsAnotherFish) {
    HoldTackle();
    FishingMiniGame* game = MakeHole();
    const std::string before = Held();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(1.0f + Dt);
    // The shadow comes within 4 s and is missed 3 s after it showed.
    Run(8.0f);
    EXPECT_GE(FailedAttempts(), 1);
    EXPECT_EQ(Held(), before);
    EXPECT_TRUE(game->IsActive());
    EXPECT_EQ(game->CurrentPhase(), FishingHintStage::Chase);
    ASSERT_FALSE(fishingThoughts.empty());
    EXPECT_EQ(fishingThoughts[0], engine::Localized("Thought_FishCatchMiss"));
    EXPECT_EQ(std::count(events.begin(), events.end(), "fail Chase"), FailedAttempts());
    EXPECT_TRUE(game->CatchContext().HasFishConfig());
    game->OnExitMiniGame();
}

// A reel won a moment after its intro.
FishingTensionConfigPtr QuickReel() {
    FishingTensionConfig c;
    c.requiredProgress = 0.05f;
    return std::make_shared<const FishingTensionConfig>(c);
}

TEST_F(FishingVisitTest, AWonReelThrowsTheFishOntoTheIceAsAPickUpAndTheVisitEndsAsItLands) {
    HoldTackle(2);
    FishingMiniGame* game = MakeHole({Fish(ConsumableTypes::Fish_3_Bream, 1)}, QuickReel());
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(1.0f + Dt);
    game->OnChaseSuccess();
    ASSERT_EQ(game->CurrentPhase(), FishingHintStage::Tension);
    EXPECT_FALSE(game->FishingUI()->ExitButton()->activeSelf());
    EXPECT_FALSE(game->FishingUI()->IsRodControlShown());
    FishCollectable* fish = game->CatchContext().SpawnedFish.Get();
    ASSERT_NE(fish, nullptr);
    EXPECT_FALSE(fish->enabled());
    EXPECT_EQ(fish->transform()->parent(), presenter->CaughtFishAnchor());
    Run(0.55f + 0.3f);
    ASSERT_EQ(game->CurrentPhase(), FishingHintStage::Catch);
    EXPECT_FALSE(game->FishingUI()->ExitButton()->activeSelf());
    EXPECT_EQ(Held(), "FishingRodx1@79 FishingBaitx1@100 - - - - - -");
    Run(0.8f);
    EXPECT_FALSE(game->IsActive());
    ASSERT_EQ(world->FindObjectsOfType<FishCollectable>().size(), 1u);
    EXPECT_TRUE(fish->enabled());
    EXPECT_EQ(fish->transform()->parent()->gameObject()->name, "Drop");
    ASSERT_TRUE(saves->SaveSlot()->Fishing);
    EXPECT_EQ(saves->SaveSlot()->Fishing->CatchedFishes, std::vector<ConsumableTypes>{ConsumableTypes::Fish_3_Bream});
    EXPECT_EQ(events, (std::vector<std::string>{"start Fishing", "success Chase", "success Tension", "caught Fish_3_Bream",
                                                "finish Fishing", "interstitial OnExitFishing 0.2"}));
}

TEST_F(FishingVisitTest, APressInTheHookIntroNeverPullsNorDoesAFingerHeldAcrossItsEnd) {
    HoldTackle();
    FishingMiniGame* game = MakeHole();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(1.0f + Dt);
    game->OnChaseSuccess();
    auto* bar = game->UIObject()->GetComponentInChildren<FishingTensionUI>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVisible());
    bar->Press();
    bar->Release();
    bar->Press();
    Run(0.6f);
    ASSERT_TRUE(game->TensionState()->IsGameplayActive());
    EXPECT_FALSE(game->TensionController()->IsPlayerHolding());
    bar->Release();
    bar->Press();
    EXPECT_TRUE(game->TensionController()->IsPlayerHolding());
    game->OnExitMiniGame();
    EXPECT_FALSE(bar->IsHolding());
}

TEST_F(FishingVisitTest, ABrokenLineOrAnEscapedFishIsThoughtOnceTheVisitHasMovedOnAndNoFishRemains) {
    for (const bool pull : {true, false}) {
        HoldTackle();
        FishingMiniGame* game = MakeHole();
        ASSERT_TRUE(game->TryToEnterMiniGame());
        Run(1.0f + Dt);
        game->OnChaseSuccess();
        Run(0.6f);
        if (pull) game->UIObject()->GetComponentInChildren<FishingTensionUI>(true)->Press();
        for (int i = 0; i < 64 * 15 && game->CurrentPhase() == FishingHintStage::Tension; ++i) Run(Dt);
        ASSERT_EQ(game->CurrentPhase(), FishingHintStage::Chase);
        Run(Dt);
        EXPECT_EQ(world->FindObjectsOfType<FishCollectable>().size(), 0u);
        ASSERT_EQ(fishingThoughts.size(), 1u);
        EXPECT_EQ(fishingThoughts[0], engine::Localized(pull ? "Thought_FishBreakLine" : "Thought_FishEscape"));
        EXPECT_EQ(std::vector<std::string>(events.end() - 2, events.end()),
                  (std::vector<std::string>{"fail Tension", "thought in Chase"}));
        EXPECT_TRUE(game->FishingUI()->ExitButton()->activeSelf());
        game->OnExitMiniGame();
        fishingThoughts.clear();
        events.clear();
    }
}

TEST_F(FishingVisitTest, EachReelPullsWithTheDifficultyOfTheFishOnTheLine) {
    HoldTackle();
    FishingMiniGame* game = MakeHole({Fish(ConsumableTypes::Fish_4_Crucian, 1, 0.8f)});
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(1.0f + Dt);
    game->OnChaseSuccess();
    Run(0.6f);
    EXPECT_FLOAT_EQ(game->TensionController()->FishDifficultyMultiplier(), 0.8f);
    game->Selector()->SetFishConfigs({Fish(ConsumableTypes::Fish_1_Pike, 1, 1.3f)});
    game->OnTensionFail();
    game->OnChaseSuccess();
    Run(0.6f);
    EXPECT_EQ(game->CatchContext().FishConfig->FishType, ConsumableTypes::Fish_1_Pike);
    EXPECT_FLOAT_EQ(game->TensionController()->FishDifficultyMultiplier(), 1.3f);
    game->OnExitMiniGame();
}

TEST_F(FishingVisitTest, AVisitEndedInTheFishsFlightTakesTheFishAndRecordsNoCatch) {
    HoldTackle();
    FishingMiniGame* game = MakeHole({Fish(ConsumableTypes::Fish_3_Bream, 1)}, QuickReel());
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(1.0f + Dt);
    game->OnChaseSuccess();
    Run(0.55f + 0.3f);
    ASSERT_EQ(game->CurrentPhase(), FishingHintStage::Catch);
    game->OnExitMiniGame();
    Run(Dt);
    EXPECT_EQ(world->FindObjectsOfType<FishCollectable>().size(), 0u);
    EXPECT_FALSE(saves->SaveSlot()->Fishing && saves->SaveSlot()->Fishing->CatchedFishCount > 0);
    EXPECT_EQ(std::count(events.begin(), events.end(), "caught Fish_3_Bream"), 0);
}

TEST_F(FishingVisitTest, AFailedReelCostsItsBaitAndRodAndTheLastBaitEndsTheVisit) {
    HoldTackle(2);
    FishingMiniGame* game = MakeHole();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(1.0f + Dt);
    game->OnTensionFail();
    EXPECT_TRUE(game->IsActive());
    EXPECT_EQ(game->CurrentPhase(), FishingHintStage::Chase);
    EXPECT_EQ(FailedAttempts(), 1);
    EXPECT_EQ(Held(), "FishingRodx1@79 FishingBaitx1@100 - - - - - -");
    game->OnTensionFail();
    EXPECT_FALSE(game->IsActive());
    EXPECT_EQ(FailedAttempts(), 2);
    EXPECT_EQ(std::count(events.begin(), events.end(), "fail Tension"), 1);
    EXPECT_EQ(std::count(events.begin(), events.end(), "finish Fishing"), 1);
    Run(2.0f + Dt);
    EXPECT_TRUE(Focusable(game));
}

TEST_F(FishingVisitTest, NoResumeReachesTheWorldAndNoPauseLeavesIt) {
    HoldTackle();
    FishingMiniGame* game = MakeHole();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(1.5f);
    game->OnExitMiniGame();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(3.0f);
    FishingMiniGameUI::OnExitMiniGameRequested.Invoke();
    EXPECT_FALSE(game->IsActive());
    EXPECT_EQ(pausable->pauses, 0);
    EXPECT_EQ(pausable->resumes, 0);
}

TEST_F(FishingVisitTest, AHoleWithoutFishEndsTheVisitAtItsStart) {
    HoldTackle();
    LogLines log({"FishingFishSelector"});
    FishingMiniGame* game = MakeHole({Fish(ConsumableTypes::Fish_1_Pike, 0)});
    const std::string before = Held();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    Run(1.0f + Dt);
    EXPECT_FALSE(game->IsActive());
    EXPECT_TRUE(log.Has("Total spawn weight is zero."));
    EXPECT_EQ(Held(), before);
    EXPECT_EQ(FailedAttempts(), 0);
    EXPECT_EQ(game->Rod(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"start Fishing", "finish Fishing", "interstitial OnExitFishing 0.2"}));
    Run(2.0f);
    EXPECT_TRUE(Focusable(game));
}

TEST_F(FishingVisitTest, TheNextFishGoesToTheFirstFreeDropPoint) {
    FishingMiniGame* game = MakeHole();
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 3; ++i) points.push_back(game->GetNextFishDropPoint());
    EXPECT_EQ(points[0], points[1]);
    auto lay = [](engine::Transform* point) {
        auto* fish = engine::GameObject::Create("Fish");
        fish->transform()->SetParent(point, false);
        return fish;
    };
    engine::Transform* first = points[0];
    engine::GameObject* onFirst = lay(first);
    engine::Transform* second = game->GetNextFishDropPoint();
    EXPECT_NE(second, first);
    onFirst->SetActive(false);  // picked up
    EXPECT_EQ(game->GetNextFishDropPoint(), first);
    onFirst->SetActive(true);
    lay(second);
    engine::Transform* third = game->GetNextFishDropPoint();
    lay(third);
    std::map<engine::Transform*, int> picked;
    for (int i = 0; i < 60; ++i) ++picked[game->GetNextFishDropPoint()];
    EXPECT_EQ(picked.size(), 3u);
}

TEST_F(FishingVisitTest, DragsDuringTheSpawnWaitMoveTheRodButNotTheStartClock) {
    HoldTackle();
    FishingMiniGame* game = MakeHole();
    ASSERT_TRUE(game->TryToEnterMiniGame());
    game->OnDrag({0.1f, 0});  // before the rod exists: dropped
    Run(1.0f + Dt);
    ASSERT_TRUE(spawner->IsSpawning());
    game->OnDrag({0.1f, 0});
    Run(0.5f);
    EXPECT_NEAR(game->Rod()->TargetOffset().x, 0.4f, 1e-5f);
    EXPECT_EQ(evaluator->StartTimer(), 0.0f);
    game->OnExitMiniGame();
}

TEST_F(FishingVisitTest, ASavedRecordKeepsOnlyWhatItCanHold) {
    LogLines log({"[SaveStore]", "[FishingData]", "[FishingData]"});
    const engine::Json json = engine::Json::Parse(
        R"({"FailedAttempts": -4, "CatchedFishCount": 1, "CatchedFishes": ["Fish_1_Pike", "Wood", "Fish_9", "Fish_3_Bream"]})");
    FishingData record;
    engine::JsonReader reader;
    reader.Read(json, record);
    EXPECT_EQ(record.FailedAttempts, 0);
    EXPECT_EQ(record.CatchedFishCount, 1);
    EXPECT_EQ(record.CatchedFishes, (std::vector<ConsumableTypes>{ConsumableTypes::Fish_1_Pike, ConsumableTypes::Fish_3_Bream}));
    EXPECT_EQ(record.GetCatchedFishCount(ConsumableTypes::Fish_1_Pike), 1);
    EXPECT_TRUE(record.HasAnyCatchedFish());
    EXPECT_TRUE(log.Has("Wood"));
    EXPECT_TRUE(log.Has("below the 2 fish listed"));
}

// --- the chase -------------------------------------------------------------------------------

class FishingChaseTest : public kvtest::WorldTest {
protected:
    FishingFollowEvaluator* judge = engine::GameObject::Create("Judge")->AddComponent<FishingFollowEvaluator>();

    // Runs `seconds` with the float on the shadow (d 0.1) or off it (d 0.4); the last result.
    FollowResult Hold(bool on, float seconds, FollowResult* first = nullptr) {
        FollowResult r = FollowResult::Running;
        const int n = static_cast<int>(std::lround(seconds / Dt));
        for (int i = 0; i < n; ++i) {
            r = judge->Evaluate({on ? 0.1f : 0.4f, 0, 0}, {0, 0, 0}, Dt);
            if (first && r != FollowResult::Running && *first == FollowResult::Running) *first = r;
        }
        return r;
    }
};

TEST_F(FishingChaseTest, TheShadowMustBeReachedBeforeThreeSecondsEvenWhenTouchedInTheLastFrame) {
    EXPECT_EQ(Hold(false, 3.0f - Dt), FollowResult::Running);
    EXPECT_EQ(judge->Evaluate({0.1f, 0, 0}, {0, 0, 0}, Dt), FollowResult::Fail);
    EXPECT_TRUE(judge->HasContact());
    judge->Reset();
    EXPECT_EQ(Hold(false, 2.0f), FollowResult::Running);
    EXPECT_EQ(Hold(true, Dt), FollowResult::Running);
    EXPECT_EQ(judge->StartTimer(), 2.0f + Dt);
    // From first contact on the start clock no longer counts.
    EXPECT_EQ(Hold(true, 1.5f), FollowResult::Running);
}

TEST_F(FishingChaseTest, FollowTimeAddsUpAcrossShortAbsencesAndLongOnesOrFarOnesFail) {
    struct Step {
        bool on;
        float seconds;
        FollowResult result;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"1 on, 1.9 off, 3 on", {{true, 1, FollowResult::Running}, {false, 1.9f, FollowResult::Running},
                                 {true, 3 - Dt, FollowResult::Running}, {true, Dt, FollowResult::Success}}},
        {"exactly 2 off", {{true, 1, FollowResult::Running}, {false, 2, FollowResult::Running}}},
        {"more than 2 off", {{true, 1, FollowResult::Running}, {false, 2 + Dt, FollowResult::Fail}}},
        {"4 on", {{true, 4 - Dt, FollowResult::Running}, {true, Dt, FollowResult::Success}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        judge->Reset();
        judge->Evaluate({0.1f, 0, 0}, {0, 0, 0}, 0.0f);  // first contact
        for (const Step& s : c.steps) EXPECT_EQ(Hold(s.on, s.seconds), s.result);
    }
    judge->Reset();
    judge->Evaluate({0.1f, 0, 0}, {0, 0, 0}, 0.0f);
    EXPECT_EQ(judge->Evaluate({0.7f, 0, 0}, {0, 0, 0}, Dt), FollowResult::Running);
    EXPECT_EQ(judge->Evaluate({0.71f, 0, 0}, {0, 0, 0}, Dt), FollowResult::Fail);
}

TEST_F(FishingChaseTest, TheShadowStartsAwayFromTheFloatOrElseOnTheFarSide) {
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<FishingTargetSpawner>();
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::InitState(seed);
        const Vector3 f{0.2f, 0.0f, -0.1f};
        const Vector3 p = spawner->ChooseSpawnPoint(f);
        EXPECT_GE(Vector3::Distance(p, f), 0.35f);
        EXPECT_LE(std::hypot(p.x, p.z), 0.8f + 1e-5f);
        EXPECT_EQ(p.y, 0.0f);
    }
    FishingTargetSpawner::Tuning crowded;
    crowded.MinDistanceFromFloat = 5.0f;  // no try can succeed
    spawner->SetTuning(crowded);
    const Vector3 p = spawner->ChooseSpawnPoint({0.3f, 0.0f, 0.4f});
    EXPECT_NEAR(p.x, -0.6f * 0.64f, 1e-5f);
    EXPECT_NEAR(p.z, -0.8f * 0.64f, 1e-5f);
}

TEST_F(FishingChaseTest, TheRimHoldsTheShadowAndTurnsItsWanderInward) {
    auto* container = engine::GameObject::Create("Shadows");
    auto* shadow = engine::GameObject::Create("Shadow");
    shadow->transform()->SetParent(container->transform(), false);
    shadow->transform()->SetLocalPosition({0.89f, 0, 0});
    auto* movement = shadow->AddComponent<FishingTargetMovement>();
    auto* floatObject = engine::GameObject::Create("Float");
    floatObject->transform()->SetPosition({-0.8f, 0, 0});
    auto* f = floatObject->AddComponent<FishingFloatController>();
    f->SetParts(floatObject->transform(), FishingFloatSettings{});
    movement->Initialize(f, Fish(ConsumableTypes::Fish_1_Pike, 1));
    movement->Activate();
    movement->SetWander({1, 0, 0}, 10.0f, false);
    movement->SetVelocity({2.0f, 0, 0});
    movement->Tick(Dt);
    EXPECT_NEAR(shadow->transform()->localPosition().x, 0.9f, 1e-5f);
    EXPECT_NEAR(movement->WanderDirection().x, -1.0f, 1e-5f);
    // Swimming on, it never leaves the hole.
    for (int i = 0; i < 640; ++i) {
        movement->Tick(Dt);
        const Vector3 at = shadow->transform()->localPosition();
        ASSERT_LE(std::hypot(at.x, at.z), 0.9f + 1e-4f);
    }
}

TEST_F(FishingChaseTest, TheShadowLiesStillUntilTheFloatFirstTouchesIt) {
    if (!engine::PrefabRegistry::Has("FishShadow")) RegisterFishingPrefabs();
    auto context = std::make_shared<FishingCatchContext>();
    auto* floatObject = engine::GameObject::Create("Float");
    auto* f = floatObject->AddComponent<FishingFloatController>();
    f->SetParts(floatObject->transform(), FishingFloatSettings{});
    auto* shadows = engine::GameObject::Create("Shadows");
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<FishingTargetSpawner>();
    spawner->SetParts("FishShadow", shadows->transform());
    std::vector<std::string> calls;
    FishingChaseState chase(f, spawner, judge, context, true, [&] { calls.push_back("success"); },
                            [&] { calls.push_back("fail"); });
    LogLines log({"FishingChaseState"});
    chase.Enter();
    EXPECT_EQ(calls, std::vector<std::string>{"fail"});
    EXPECT_TRUE(log.Has("catch context has no fish config."));
    calls.clear();
    context->SetFish(Fish(ConsumableTypes::Fish_1_Pike, 1));
    chase.Enter();
    Frames(static_cast<int>(std::lround(4.0f / Dt)) + 1, Dt);
    ASSERT_NE(chase.CurrentTarget(), nullptr);
    const Vector3 at = chase.CurrentTarget()->Position();
    for (int i = 0; i < 32; ++i) chase.Tick(Dt);
    EXPECT_EQ(chase.CurrentTarget()->Position(), at);
    EXPECT_FALSE(chase.CurrentTarget()->IsMoving());
    floatObject->transform()->SetPosition(at + Vector3{0.1f, 0, 0});
    chase.Tick(Dt);
    EXPECT_TRUE(chase.TargetActivated());
    EXPECT_TRUE(chase.CurrentTarget()->IsMoving());
    EXPECT_TRUE(calls.empty());
    chase.Exit();
    EXPECT_EQ(chase.CurrentTarget(), nullptr);
}

}  // namespace
