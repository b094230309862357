// The tutorial's parts beside its flow: the start scene's choice, the opening cutscene's clock,
// the dark frame, the task line, the step lists as read from a scene and the play-mode window.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/inventory/ItemsContent.h"
#include "engine/core/Time.h"
#include "engine/services/RecordedHapticsService.h"
#include "game/player/PlayerManager.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/FTUECheck.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/ProgressionPrefabs.h"
#include "game/progression/TutorialGuides.h"
#include "game/progression/TutorialStepReader.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/ui/DifficultyWindow.h"
#include "game/shell/ShellTest.h"

namespace {

// Fixture shared by the tests in this document that build tutorial objects. It registers the
// window prefabs on the way in and empties the static save and play-mode events on the way out.
// Those events outlive a test, so a handler left in one would later run with references to locals
// that no longer exist.
class TutorialPartsTest : public kvtest::ShellTest {
protected:
    TutorialPartsTest() {
        // Registration is guarded because the registry is shared by the tests of one run, and each
        // fixture instance would otherwise register again. The one name checked stands for
        // everything its function registers.
        if (!engine::PrefabRegistry::Has(PlaymodeWindow::PrefabName)) RegisterProgressionPrefabs();
        if (!engine::PrefabRegistry::Has(DifficultyWindow::Prefab)) RegisterDifficultyWindowPrefab();
    }
    ~TutorialPartsTest() override {
        SaveSystem::OnSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        PlaymodeWindow::OnSetMode.Clear();
    }
    SaveSystem* Saves() { return engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>(); }
};

// Past the last tutorial scene and below the first only a damaged save can lead: logged, and the
// nearest tutorial scene is loaded rather than none.
TEST_F(TutorialPartsTest, TheTutorialNumberPicksTheTutorialScene) {
    struct Case {
        int number;
        SceneNames scene;
        bool logged;
    };
    // Numbers 0 to 2 map straight to a scene. 7 ends at the same scene as 2, and -1 at the same
    // scene as 0, so only the warning tells a damaged number from a good one.
    for (const Case& c : {Case{0, SceneNames::SCENE_01, false}, Case{1, SceneNames::SCENE_02, false},
                          Case{2, SceneNames::SCENE_03_1, false}, Case{7, SceneNames::SCENE_03_1, true},
                          Case{-1, SceneNames::SCENE_01, true}}) {
        // The capture is made anew for each case, so a warning logged for 7 cannot be taken for
        // one logged for -1.
        engine::LogCapture logs;
        EXPECT_EQ(FTUECheck::TutorialScene(c.number), c.scene) << c.number;
        EXPECT_EQ(logs.Contains(engine::LogLevel::Warning, "[FTUECheck] tutorial number " + std::to_string(c.number)),
                  c.logged)
            << c.number;
    }
}

// Builds a cutscene from bare objects and notes the engine time of each finish in `finished`.
// Tests can thus check both how often it ended and when.
class CutsceneTest : public TutorialPartsTest {
protected:
    CutsceneController* Make(float length, std::vector<float> delays) {
        auto* go = engine::GameObject::Create("Cutscene");
        cutscene = go->AddComponent<CutsceneController>();
        CutsceneController::Parts parts;
        parts.source = go->AddComponent<engine::AudioSource>();
        parts.blackWindow = engine::GameObject::Create("Cover");
        parts.secondSkipButton = engine::GameObject::Create("Confirm");
        parts.secondSkipButton->SetActive(false);
        cutscene->SetParts(parts);
        std::vector<CutsceneAudioClass> audio;
        // The clips are null because these tests follow the track counter, not sound. Only the
        // delays matter to the schedule.
        for (float delay : delays) audio.push_back({nullptr, delay});
        cutscene->SetSchedule(length, std::move(audio));
        // The event is static and the handler captures this fixture, so the destructor has to
        // clear it. Call Make once per test: a second call adds a second handler, and every finish
        // would then be recorded twice.
        CutsceneController::OnFinishCutscene.Add([this] { finished.push_back(engine::Time::time()); });
        return cutscene;
    }
    ~CutsceneTest() override {
        CutsceneController::OnFinishCutscene.Clear();
        CutsceneController::OnStartCutscene.Clear();
    }
    // The clips started by each of the given seconds after the cutscene began.
    std::vector<int> TracksAt(std::vector<float> seconds) {
        // The seconds must ascend and count from the moment the cutscene was enabled, with no
        // frames run in between. Only the difference to the previous entry is played, at 60 frames
        // a second: 0.9 runs 54 frames, then 1.1 runs 12 more. Adding 0.5 before the cast rounds
        // to the nearest frame, since 0.2 s in floats may come out just under 12 and would be cut
        // to 11.
        std::vector<int> tracks;
        float at = 0.0f;
        for (float s : seconds) {
            Frames(static_cast<int>((s - at) * 60.0f + 0.5f));
            at = s;
            tracks.push_back(cutscene->CurrentAudioTrack());
        }
        return tracks;
    }
    CutsceneController* cutscene = nullptr;
    std::vector<float> finished;
};

TEST_F(CutsceneTest, EachClipWaitsFromThePreviousClipsStartAndNoneStartsAfterTheEnd) {
    Make(8.0f, {1.0f, 4.0f, 4.0f});
    cutscene->EnableCutscene();
    // Clips at 1, 5 and 9 s; the cutscene ends at 8.
    EXPECT_EQ(TracksAt({0.9f, 1.1f, 4.9f, 5.1f, 8.5f, 9.5f}), (std::vector<int>{0, 1, 1, 2, 2, 2}));
    // The last sample is taken at 9.5 s, after the third clip's time of 9 s. A track count still
    // at 2 and a single finish show that the end at 8 s also stopped the waiting clips.
    EXPECT_EQ(finished.size(), 1u);
    EXPECT_FALSE(cutscene->IsCutsceneActive());
}

TEST_F(CutsceneTest, TheSecondTapEndsItATenthOfASecondLaterAndOnlyOnce) {
    // The save system has to exist before the cutscene ends, because the end is recorded in its
    // tutorial data, which the last line reads.
    SaveSystem* saves = Saves();
    Make(30.0f, {});
    cutscene->EnableCutscene();
    Frames(60);
    cutscene->OnFirstSkipButtonClicked();
    Frames(30);
    EXPECT_TRUE(cutscene->IsCutsceneActive()) << "one tap does not skip";
    const float tapped = engine::Time::time();
    cutscene->OnSecondSkipButtonClicked();
    // Forty seconds run well past the scheduled end at 30 s, so a timed end that was still pending
    // would add a second entry to `finished`.
    Frames(60 * 40);
    ASSERT_EQ(finished.size(), 1u) << "the timed end was cancelled";
    // The tolerance of 0.02 s is a little more than one frame at 60 per second, as the delay can
    // only end on a frame.
    EXPECT_NEAR(finished[0] - tapped, 0.1f, 0.02f);
    EXPECT_TRUE(saves->Tutorial()->IsCutscenePassed);
}

TEST_F(CutsceneTest, AFinishedTutorialNeverShowsIt) {
    TutorialData tutorial;
    EXPECT_TRUE(CutsceneController::ShouldEnableCutscene(tutorial));
    tutorial.IsTutorialCompleted = true;
    EXPECT_FALSE(CutsceneController::ShouldEnableCutscene(tutorial));
    // The record is reset so that the second flag is tested alone. Either flag by itself is enough
    // to keep the cutscene from showing.
    tutorial = TutorialData{};
    tutorial.IsCutscenePassed = true;
    EXPECT_FALSE(CutsceneController::ShouldEnableCutscene(tutorial));
}

TEST_F(TutorialPartsTest, AFrameOfWidth200LeavesA200SquareHoleAroundItsPoint) {
    auto* go = engine::GameObject::Create("Frame");
    go->AddComponent<engine::RectTransform>();
    auto panel = [&](const char* name, engine::Vector3 at) {
        auto* p = engine::GameObject::Create(name);
        auto* rt = p->AddComponent<engine::RectTransform>();
        p->transform()->SetParent(go->transform(), false);
        // All five panels start at 3000 by 2000. The expected positions follow from that: half the
        // hole plus half a panel, so 100 + 1500 = 1600 sideways and 100 + 1000 = 1100 up or down.
        rt->SetSizeDelta({3000, 2000});
        rt->SetLocalPosition(at);
        return rt;
    };
    TutorialTouchWindow::Parts parts;
    parts.center = panel("Center", {0, 0, 0});
    // Each side panel gets an odd offset on the axis it is not moved along. The offsets of 40 and
    // 25 must still be there afterwards, which shows that SetSize changes one coordinate and keeps
    // the other.
    parts.left = panel("Left", {0, 40, 0});
    parts.right = panel("Right", {0, -40, 0});
    parts.top = panel("Top", {25, 0, 0});
    parts.bottom = panel("Bottom", {-25, 0, 0});
    auto* frame = go->AddComponent<TutorialTouchWindow>();
    frame->SetParts(parts);
    frame->SetSize(200);
    EXPECT_EQ(parts.center->sizeDelta(), (engine::Vector2{200, 200}));
    EXPECT_EQ(parts.left->localPosition(), (engine::Vector3{-1600, 40, 0}));
    EXPECT_EQ(parts.right->localPosition(), (engine::Vector3{1600, -40, 0}));
    EXPECT_EQ(parts.top->localPosition(), (engine::Vector3{25, 1100, 0}));
    EXPECT_EQ(parts.bottom->localPosition(), (engine::Vector3{-25, -1100, 0}));
    // The upper and lower panels shrink to the hole's width but keep their height of 2000.
    EXPECT_EQ(parts.top->sizeDelta(), (engine::Vector2{200, 2000}));
    EXPECT_EQ(parts.bottom->sizeDelta(), (engine::Vector2{200, 2000}));
}

TEST_F(TutorialPartsTest, TheTaskLineShowsTheTextGivenLast) {
    auto* go = engine::GameObject::Create("Task");
    go->AddComponent<engine::RectTransform>();
    auto* text = go->AddComponent<engine::Text>();
    auto* panel = go->AddComponent<TutorialTaskPanel>();
    // The second part is null, so showing a text must work without it.
    panel->SetParts({go->AddComponent<engine::CanvasGroup>(), nullptr, text});
    panel->ShowDelay("Drink the water");
    // The second call comes while the first text is still waiting, and it has to replace that text
    // rather than queue behind it.
    panel->ShowDelay("Eat the beans");
    // After 12 frames, 0.2 s, nothing is shown yet. After 32 frames, a little over half a second,
    // the text is there, so the delay must end between those two points.
    Frames(12);
    EXPECT_EQ(text->text(), "");
    Frames(20);
    EXPECT_EQ(text->text(), "Eat the beans");
}

// Faults of an authored list: each is one line naming the scene, the step and the field, and the
// steps after it are still read.
TEST_F(TutorialPartsTest, AStepListsFaultsAreLoggedOnceEachAndTheRestIsRead) {
    engine::LogCapture logs;
    TutorialStepReader reader("SCENE_TEST", ItemsContent::Game());
    // Steps 0 to 3 carry one fault each: an unknown action, an info panel without its info, an
    // unknown item beside a good one, and an exit without a trigger. Step 4 is correct and comes
    // last, to show that reading goes on after the faults.
    const engine::Json list = engine::Json::Parse(R"([
        {"State": "ControlMovement", "WaitingAction": "Sit"},
        {"State": "Info_TemperatureNeed", "ShowType": "InfoPanel", "WaitingAction": "OnLessonClick"},
        {"State": "GetAxe", "WaitingAction": "Collectable", "Collectables": {"CollectableItems": ["Axe", "Hatchet"]}},
        {"State": "ExitLocationScene02", "WaitingAction": "ExitTrigger"},
        {"State": "AddingFuel", "WaitingAction": "AddFuel"}
    ])");
    const std::vector<TutorialStateSetting> states = reader.ReadList(list);
    ASSERT_EQ(states.size(), 5u);
    // The empty last argument means that no trigger exists, which is what makes step 3 faulty.
    // This check can only run on the finished list, so it is separate from reading.
    TutorialStepReader::CheckTriggers("SCENE_TEST", states, {});
    for (const char* line : {"SCENE_TEST step 0 (ControlMovement) WaitingAction", "SCENE_TEST step 1 (Info_TemperatureNeed) Info",
                             "SCENE_TEST step 2 (GetAxe) Collectables.CollectableItems: 'Hatchet' is no item",
                             "SCENE_TEST step 3 (ExitLocationScene02) State: no trigger"})
        EXPECT_EQ(logs.Count(line), 1) << line;
    // Only the unknown item is dropped; the axe listed beside it stays.
    EXPECT_EQ(states[2].Collectables.CollectableItems.size(), 1u);
    EXPECT_EQ(states[4].WaitingAction, PlayerActionsTypes::AddFuel);
    // Four lines are logged but the reader counts three, because the trigger fault is found by the
    // static check and not by the reader.
    EXPECT_EQ(reader.Problems(), 3);
}

// The scenes' own lists: read without a fault, and every text their steps show is in the table.
TEST_F(TutorialPartsTest, TheAuthoredStepListsAreWellFormed) {
    std::ifstream texts(std::string(KELVARO_SOURCE_DIR) + "/content/localization.tsv");
    std::string table((std::istreambuf_iterator<char>(texts)), std::istreambuf_iterator<char>());
    // The newline before and the tab after make this match a whole key in the first column. A
    // longer key that merely begins with the same words does not count, nor does the same text in
    // a translation.
    auto has = [&](const std::string& key) { return table.find("\n" + key + "\t") != std::string::npos; };
    int lists = 0;
    for (const char* scene : {"SCENE_01", "SCENE_02", "SCENE_03_1"}) {
        std::ifstream in(std::string(KELVARO_SOURCE_DIR) + "/content/scenes/" + scene + ".json");
        // A scene file that cannot be opened is passed over here and shows up as a missing list in
        // the count at the end.
        if (!in) continue;
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const engine::Json file = engine::Json::Parse(content);
        for (const engine::Json& object : file["objects"].Elements()) {
            if (!object.Contains("prefab") || object["prefab"].AsString() != "TutorialUI") continue;
            ++lists;
            engine::LogCapture logs;
            TutorialStepReader reader(scene, ItemsContent::Game());
            const std::vector<TutorialStateSetting> states = reader.ReadList(object["values"]["states"]);
            EXPECT_EQ(reader.Problems(), 0) << scene;
            EXPECT_FALSE(states.empty()) << scene;
            const engine::Json& values = object["values"];
            // Two exit steps have a different lesson text in the location that leads to
            // SCENE_03_1. There ExitLocationScene02 needs the key
            // Tutorial_ExitLocationScene02SCENE_02_Lesson, elsewhere
            // Tutorial_ExitLocationScene02_Lesson.
            const bool beforeLast = values.Contains("nextLocation") && values["nextLocation"].AsString() == "SCENE_03_1";
            for (const TutorialStateSetting& step : states) {
                const std::string name(engine::EnumName(step.State));
                if (step.HasLesson) {
                    const bool variant = beforeLast && (step.State == TutorialStates::ExitLocationScene02 ||
                                                        step.State == TutorialStates::ExitLocationScene03);
                    EXPECT_TRUE(has("Tutorial_" + name + (variant ? "SCENE_02" : "") + "_Lesson")) << scene << " " << name;
                }
                if (step.ShowType == ShowStateType::Finger) {
                    EXPECT_TRUE(has("Tutorial_" + name + "_TutorialText")) << name;
                }
                if (step.ShowType == ShowStateType::InfoPanel) {
                    EXPECT_TRUE(has("Tutorial_" + name + "_InfoHeader")) << name;
                    EXPECT_TRUE(has("Tutorial_" + name + "_InfoDesc")) << name;
                }
            }
        }
    }
    // The lessons run through the three tutorial locations.
    EXPECT_EQ(lists, 3);
}

TEST_F(TutorialPartsTest, ThePlayModeWindowPreselectsStorySilentlyAndFreeReachesTheFileAfterItsListeners) {
    SaveSystem* saves = Saves();
    // A gameplay save needs the player whose state it collects.
    engine::GameObject::Create("Player")->AddComponent<PlayerManager>();
    int writes = 0;
    SaveSystem::OnSave.Add([&](bool) { ++writes; });
    // The argument names the window to open once a mode is accepted, which the last expectation
    // looks for.
    PlaymodeWindow* window = PlaymodeWindow::Open(DifficultyWindow::Prefab);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->IsAcceptEnabled());
    Frames(20);
    EXPECT_TRUE(window->IsAcceptEnabled());
    EXPECT_EQ(window->ChosenPlaymode(), Playmodes::Story);
    EXPECT_TRUE(doubles.haptics->Pulses().empty()) << "the preselection is silent";

    window->OnFreeButtonClick();
    // The start value -1 tells a listener that was never called from one called before any save,
    // which would leave 0. The expected 1 places the listener between the two saves.
    int writesBeforeListener = -1;
    PlaymodeWindow::OnSetMode.Add([&](Playmodes) { writesBeforeListener = writes; });
    window->OnAcceptButtonClick();
    EXPECT_EQ(saves->Difficulty()->Playmode, Playmodes::Free);
    EXPECT_EQ(writesBeforeListener, 1);
    EXPECT_EQ(writes, 2) << "saved again once the listeners marked the story finished";
    EXPECT_NE(engine::FindObjectOfType<DifficultyWindow>(), nullptr);
}

}  // namespace
