#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Widgets.h"
#include "engine/storage/TempDir.h"
#include "support/TestWorld.h"

namespace {

TEST(ScriptRunnerParseTest, BadLinesAreNamed) {
    struct Case { const char* text; const char* message; };
    const Case cases[] = {
        {"frames 2\njump", "s.kvs:2: unknown command 'jump'"},
        {"wait", "s.kvs:1: wait needs"},
        {"wait -1", "s.kvs:1: wait needs"},
        {"frames 1.5", "s.kvs:1: frames needs"},
        {"# comment\n\nkey w sideways", "s.kvs:3: key needs"},
        {"pointer down 1", "s.kvs:1: pointer needs"},
        {"pointer sideways HUD/Bag", "s.kvs:1: pointer needs"},
        {"tap", "s.kvs:1: tap needs"},
        {"quit now", "s.kvs:1: quit takes"},
        {"save slot2", "s.kvs:1: save takes"},
        {"wait inf", "s.kvs:1: wait needs"},
        {"wait 5 while", "s.kvs:1: wait needs"},
        {"wait 5 when Hut/Door", "s.kvs:1: wait needs"},
        {"fish", "s.kvs:1: fish needs"},
        {"fish -3", "s.kvs:1: fish needs"},
        {"place 1 2", "s.kvs:1: place needs X Y Z"},
        {"place Pickup_RawMeat", "s.kvs:1: place needs X Y Z or an object's path and a distance"},
        {"place Pickup_RawMeat -1", "s.kvs:1: place needs X Y Z or an object's path and a distance"},
        {"look-at 1 nan 2", "s.kvs:1: look-at needs X Y Z or an object's path"},
        {"look-at 4", "s.kvs:1: look-at needs X Y Z or an object's path"},
        {"look-at 1 2", "s.kvs:1: look-at needs X Y Z or an object's path"},
        // Key names are checked with the rest of the script: a misspelt one would press nothing.
        {"key leftshift down", "s.kvs:1: key: no key is named 'leftshift'"},
        {"key f25 down", "s.kvs:1: key: no key is named 'f25'"},
        {"key down", "s.kvs:1: key needs a name and down or up"},
        // Beyond a day of simulated time is a typo that would run until killed.
        {"wait 86401", "s.kvs:1: wait needs one number of seconds from 0 to 86400 (a day): '86401' is beyond a day"},
        {"wait 1e308", "is beyond a day of simulated time"},
        {"frames 2147483647", "s.kvs:1: frames needs one whole number from 0 to 5184000 (a day of frames): '2147483647' is beyond"},
        {"frames 99999999999999999999", "is beyond a day of frames"},
        {"frames -1", "'-1' is negative"},
        // A wait the clock cannot tell from none is not taken for a negative one.
        {"wait 1e-320", "'1e-320' is below the smallest step (0.000001 s)"},
        {"wait 1e-7", "is below the smallest step"},
        {"wait -1e-320", "'-1e-320' is negative"},
        {"wait nan", "is no number of seconds"},
        // An ad ending the format cannot have would leave the run testing the default instead.
        {"frames 1\nads rewarded later", "s.kvs:2: ads has no outcome 'later' for rewarded"},
        {"ads interstitial skip", "s.kvs:1: ads has no outcome 'skip' for interstitial (complete, fail, no-fill or fill)"},
        {"ads banner complete", "s.kvs:1: ads has no outcome 'complete' for banner"},
        {"ads video complete", "s.kvs:1: ads has no format 'video'"},
        {"ads Rewarded complete", "s.kvs:1: ads has no format 'Rewarded'"},
        {"ads rewarded", "s.kvs:1: ads needs a format"},
        {"ads rewarded skip now", "s.kvs:1: ads needs a format"},
        // A store answer the sandbox cannot give would leave the run buying with the default.
        {"store next maybe", "s.kvs:1: store next needs success, cancel or fail TEXT"},
        {"store next fail", "s.kvs:1: store next fail needs the failure's text"},
        {"store subscription Active", "s.kvs:1: store subscription needs auto, active, inactive, unsupported or error"},
        {"store country R2D2", "s.kvs:1: store country needs a code of two or three letters, or none"},
        {"store refund", "s.kvs:1: store needs next, subscription or country"},
    };
    for (const auto& c : cases) {
        ScriptRunner r;
        std::string error;
        EXPECT_FALSE(r.Parse(c.text, "s.kvs", error)) << c.text;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// What the README shows is what the parser takes: key names with spaces, paths to the end of the
// line ('#' starts a comment only at the start of a line), and waits up to a day.
TEST(ScriptRunnerParseTest, TheReadmesFormsAreAccepted) {
    for (const char* line : {"key left shift down", "key Left Shift up", "key f12 down", "key / down", "key keypad 5 up",
                             "look-at Animals/Rabbit #0", "look-at Hut Door", "tap Canvas/Dialog/Yes # the one button",
                             "wait 86400", "wait 0", "wait 0.000001", "wait 60 while Hut/Door #2",
                             "wait 60 until FishingMiniGameUI/TensionBar/Root", "fish 90", "frames 5184000", "  # a comment after blanks",
                             "ads rewarded skip", "ads rewarded double", "ads interstitial fail", "ads banner no-fill",
                             "ads banner fill", "store next success", "store next cancel",
                             "store next fail Card declined", "store subscription unsupported", "store country de",
                             "store country none"}) {
        ScriptRunner r;
        std::string error;
        EXPECT_TRUE(r.Parse(line, "s.kvs", error)) << line << ": " << error;
    }
}

// A script as another system's editor writes it: a byte order mark first, lines ended by a
// carriage return alone or with a line feed. Its commands and line numbers read as written.
TEST(ScriptRunnerParseTest, AByteOrderMarkAndAnyLineEndReadAsTheEditorWroteThem) {
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& end : {std::string("\n"), std::string("\r"), std::string("\r\n")}) {
        SCOPED_TRACE(end == "\r" ? "CR" : end == "\n" ? "LF" : "CRLF");
        ScriptRunner good;
        std::string error;
        EXPECT_TRUE(good.Parse(bom + "frames 2" + end + "# note" + end + end + "wait 1" + end, "s.kvs", error))
            << error;
        ScriptRunner bad;
        EXPECT_FALSE(bad.Parse(bom + "frames 2" + end + "wait 1" + end + "jump" + end, "s.kvs", error));
        EXPECT_NE(error.find("s.kvs:3: unknown command 'jump'"), std::string::npos) << error;
    }
    // A mark anywhere but the start is the writer's own text, refused as before.
    ScriptRunner inner;
    std::string error;
    EXPECT_FALSE(inner.Parse("frames 2\n" + bom + "wait 1", "s.kvs", error));
    EXPECT_NE(error.find("s.kvs:2: unknown command"), std::string::npos) << error;
}

TEST(OptionsTest, ParsesAndRejects) {
    std::string error;
    auto o = ParseOptions({"--headless", "--seed", "9", "--frames", "120", "--seconds", "2.5", "--language", "German"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(*o->seed, 9u);
    EXPECT_EQ(*o->frames, 120);
    EXPECT_DOUBLE_EQ(*o->seconds, 2.5);
    EXPECT_EQ(*o->language, "German");
    // Only play in the window, or a run that asks, reaches the network.
    for (const auto& [args, offline] : std::vector<std::pair<std::vector<std::string>, bool>>{
             {{"--headless"}, true},
             {{"--script", "s.kvs"}, true},
             {{"--headless", "--script", "s.kvs", "--network"}, false},
             {{}, false}}) {
        auto parsed = ParseOptions(args, error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(KeepsOffTheNetwork(*parsed), offline) << args.size();
    }
    EXPECT_FALSE(ParseOptions({"--frames", "x"}, error));
    EXPECT_FALSE(ParseOptions({"--data-dir"}, error));
    EXPECT_FALSE(ParseOptions({"--bogus"}, error));
    auto sized = ParseOptions({"--size", "1920x1080"}, error);
    ASSERT_TRUE(sized && sized->size) << error;
    EXPECT_EQ(sized->size->width, 1920);
    EXPECT_EQ(sized->size->height, 1080);
    for (const char* bad : {"1920", "1920x", "x1080", "1920X1080", "-1920x1080", "100x100", "99999x1080", "1920x1080x2"}) {
        error.clear();
        EXPECT_FALSE(ParseOptions({"--size", bad}, error)) << bad;
        EXPECT_NE(error.find("--size needs WIDTHxHEIGHT"), std::string::npos) << error;
    }
    // A run that never ends is no run: infinities, NaN and anything beyond a day are refused with
    // what is wrong, as the script's wait and frames are.
    struct Bad { const char* option; const char* value; const char* why; };
    const Bad bads[] = {
        {"--seconds", "inf", "beyond a day"},       {"--seconds", "-inf", "negative"},
        {"--seconds", "nan", "no number"},          {"--seconds", "1e999", "beyond a day"},
        {"--seconds", "1e308", "beyond a day"},     {"--seconds", "86400.5", "beyond a day"},
        {"--seconds", "-1", "negative"},            {"--seconds", "1e-320", "below the smallest step"},
        {"--seconds", " 5", "not a number"},        {"--frames", "5184001", "beyond a day of frames"},
        {"--frames", "2147483648", "beyond a day"}, {"--frames", "-3", "negative"},
    };
    for (const auto& b : bads) {
        error.clear();
        EXPECT_FALSE(ParseOptions({b.option, b.value}, error)) << b.option << " " << b.value;
        EXPECT_NE(error.find(std::string(b.option) + " needs"), std::string::npos) << error;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
    auto day = ParseOptions({"--seconds", "86400", "--frames", "5184000"}, error);
    ASSERT_TRUE(day) << error;
    EXPECT_EQ(*day->frames, 5184000);
}

TEST(ScriptRunnerLoadTest, ADirectoryIsRefusedNotRunAsAnEmptyScript) {
    kvtest::TempDir dir;
    ScriptRunner r;
    std::string error;
    EXPECT_FALSE(r.Load(dir.path().string(), error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
    EXPECT_FALSE(r.Load((dir / "missing.kvs").string(), error));
    dir.Write("ok.kvs", "frames 1\nquit\n");
    EXPECT_TRUE(r.Load((dir / "ok.kvs").string(), error)) << error;
}

class ScriptRunnerTest : public kvtest::WorldTest {};

TEST_F(ScriptRunnerTest, WaitsFramesAndFeedsInput) {
    ScriptRunner r;
    std::string error;
    ASSERT_TRUE(r.Parse("frames 3\nkey space down\nwait 0.5\npointer down 10 20\nframes 1\nquit", "s", error)) << error;
    int frames = 0;
    bool sawSpace = false, sawPointer = false;
    while (r.BeforeFrame(*world) == ScriptRunner::State::Running) {
        engine::FrameLoop::Step(*world, 1.0f / 60);
        ++frames;
        sawSpace = sawSpace || engine::Input::GetKey("space");
        sawPointer = sawPointer || engine::Input::GetMouseButton(0);
    }
    EXPECT_TRUE(r.quitRequested());
    EXPECT_EQ(frames, 3 + 30 + 1);
    EXPECT_TRUE(sawSpace);
    EXPECT_TRUE(sawPointer);
    engine::Input::Reset();
}

// A guarded wait ends in the first frame its object is gone (while) or shows (until), and at its
// time if neither comes.
TEST_F(ScriptRunnerTest, AGuardedWaitEndsWhenItsObjectGoesOrComes) {
    auto* rod = engine::GameObject::Create("Rod");
    auto* bar = engine::GameObject::Create("Bar");
    bar->SetActive(false);
    ScriptRunner r;
    std::string error;
    ASSERT_TRUE(r.Parse("wait 10 while Rod\nwait 10 until Bar\nwait 0.5 until Missing\nquit", "s", error)) << error;
    int frames = 0;
    while (r.BeforeFrame(*world) == ScriptRunner::State::Running) {
        engine::FrameLoop::Step(*world, 1.0f / 60);
        if (++frames == 20) rod->SetActive(false);
        if (frames == 40) bar->SetActive(true);
    }
    EXPECT_EQ(frames, 40 + 30);
}

// A pointer at a widget's path lands on its centre at any window size; a missing widget fails the
// run at its line.
TEST_F(ScriptRunnerTest, PointerAtAWidgetFollowsTheScreenSize) {
    auto* canvas = engine::CreateScreenCanvas(*world, "HUD");
    // A name with a space, as tap's paths take them: the path runs to the end of the line.
    engine::CreateWidget(*world, "Bag #0", canvas->gameObject(), {1.0f, 0.0f}, {-100, 50}, {40, 40});
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1280, 720}, {2400, 1080}}) {
        engine::Screen::SetSize(width, height);
        ScriptRunner r;
        std::string error;
        ASSERT_TRUE(r.Parse("pointer move HUD/Bag #0\nframes 1\nquit", "s", error)) << error;
        while (r.BeforeFrame(*world) == ScriptRunner::State::Running) engine::FrameLoop::Step(*world, 1.0f / 60);
        const float scale = canvas->scaleFactor();
        EXPECT_NEAR(engine::Input::mousePosition().x, static_cast<float>(width) - 100 * scale, 0.01f) << width;
        EXPECT_NEAR(engine::Input::mousePosition().y, 50 * scale, 0.01f) << width;
    }
    ScriptRunner missing;
    std::string error;
    ASSERT_TRUE(missing.Parse("frames 1\npointer down HUD/Coat", "s", error)) << error;
    while (missing.BeforeFrame(*world) == ScriptRunner::State::Running) engine::FrameLoop::Step(*world, 1.0f / 60);
    EXPECT_NE(missing.error().find("s:2: pointer: no object at HUD/Coat"), std::string::npos) << missing.error();
    engine::Screen::SetSize(1280, 720);
    engine::Input::Reset();
}

// Every output command treats a missing directory as screenshot does: it is made.
TEST_F(ScriptRunnerTest, OutputCommandsCreateMissingDirectories) {
    kvtest::TempDir dir;
    ScriptRunner r;
    r.RegisterHandler("dump-ui", [](engine::World&, const std::string& path, std::string& error) {
        return ScriptRunner::WriteOutput(path, "{}", error);
    });
    std::string error;
    const std::string scene = (dir / "a/b/scene.json").string();
    const std::string ui = (dir / "c/ui.json").string();
    ASSERT_TRUE(r.Parse("dump-scene " + scene + "\ndump-ui " + ui + "\nquit", "s.kvs", error)) << error;
    while (r.BeforeFrame(*world) == ScriptRunner::State::Running) engine::FrameLoop::Step(*world, 1.0f / 60);
    EXPECT_TRUE(r.error().empty()) << r.error();
    EXPECT_TRUE(std::filesystem::is_regular_file(scene));
    EXPECT_TRUE(std::filesystem::is_regular_file(ui));
    // A path that cannot become a directory is reported, not ignored.
    dir.Write("file", "x");
    EXPECT_FALSE(ScriptRunner::WriteOutput((dir / "file/inside.json").string(), "{}", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

// A key with a space in its name reaches the game under that name, and a path with one reaches
// its handler whole.
TEST_F(ScriptRunnerTest, KeyNamesAndPathsWithSpacesArriveWhole) {
    ScriptRunner r;
    std::string lookedAt;
    r.RegisterHandler("look-at", [&](engine::World&, const std::string& path, std::string&) {
        lookedAt = path;
        return true;
    });
    std::string error;
    ASSERT_TRUE(r.Parse("key Left  Shift down\nlook-at Animals/Rabbit #0\nframes 1\nquit", "s.kvs", error)) << error;
    bool held = false;
    while (r.BeforeFrame(*world) == ScriptRunner::State::Running) {
        engine::FrameLoop::Step(*world, 1.0f / 60);
        held = held || engine::Input::GetKey("left shift");
    }
    EXPECT_TRUE(held);
    EXPECT_EQ(lookedAt, "Animals/Rabbit #0");
    engine::Input::Reset();
}

TEST_F(ScriptRunnerTest, MissingHandlerOrHookFailsNamingTheLine) {
    ScriptRunner r;
    std::string error;
    ASSERT_TRUE(r.Parse("frames 1\nscreenshot shot.png", "s.kvs", error));
    while (r.BeforeFrame(*world) == ScriptRunner::State::Running) engine::FrameLoop::Step(*world, 1.0f / 60);
    EXPECT_NE(r.error().find("s.kvs:2:"), std::string::npos) << r.error();
}

}  // namespace

namespace {

// The scene dump shows where each agent is, where it goes and how its path stands.
TEST_F(ScriptRunnerTest, SceneDumpsShowAgentsAndTheirPaths) {
    auto* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<engine::BoxCollider>()->SetSize({20, 1, 20});
    engine::GameObject::Create("NavMesh")->AddComponent<engine::NavMeshSurface>()->SetBuildInBackground(false);
    auto* wolf = engine::GameObject::Create("Wolf");
    wolf->transform()->SetPosition({-4, 0, 0});
    auto* agent = wolf->AddComponent<engine::NavMeshAgent>();
    engine::FrameLoop::Step(*world, 1.0f / 60);
    ASSERT_TRUE(agent->SetDestination({4, 0, 30}));  // off the floor: a partial path to its edge

    kvtest::TempDir dir;
    const std::string file = (dir / "scene.json").string();
    ScriptRunner r;
    std::string error;
    ASSERT_TRUE(r.Parse("frames 10\ndump-scene " + file + "\nquit", "s.kvs", error)) << error;
    while (r.BeforeFrame(*world) == ScriptRunner::State::Running) engine::FrameLoop::Step(*world, 1.0f / 60);
    ASSERT_TRUE(r.error().empty()) << r.error();
    std::ifstream in(file);
    const engine::Json dump = engine::Json::Parse(std::string(std::istreambuf_iterator<char>(in), {}));
    const engine::Json* shown = nullptr;
    for (const engine::Json& o : dump["scenes"][0]["objects"].Elements())
        if (o["name"].AsString() == "Wolf")
            for (const engine::Json& c : o["components"].Elements())
                if (c["type"].AsString() == "NavMeshAgent") shown = &c;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["pathStatus"].AsString(), "PathPartial");
    EXPECT_TRUE((*shown)["onNavMesh"].AsBool());
    EXPECT_TRUE((*shown)["hasPath"].AsBool());
    EXPECT_NEAR((*shown)["destination"]["z"].AsDouble(), 9.5, 0.4) << "the floor's edge, less the agent radius";
    EXPECT_GT((*shown)["position"]["z"].AsDouble(), 0.0) << "on its way";
    EXPECT_GT((*shown)["remainingDistance"].AsDouble(), 0.0);
}

}  // namespace

namespace {

// A script's output never lands on what the game keeps in its data folder, however the path is
// spelt; any other path, in the folder or beside it, is free.
TEST(DataFolderRefusalTest, TheGamesFilesAreRefusedOthersFree) {
    kvtest::TempDir dir;
    std::filesystem::create_directories(dir / "data/icons");
    std::filesystem::create_directories(dir / "elsewhere");
    std::filesystem::create_directory_symlink(dir / "data", dir / "link");
    const auto data = dir / "data";
    struct Case { std::filesystem::path path; const char* what; };
    const Case refused[] = {
        {data / "Kelvaro.Quillmere", "the save"},
        {data / "Kelvaro.Quillmere.repaired-20260101-120000", "the save"},
        {data / ".Kelvaro.Quillmere.tmp", "the save"},
        {data / "prefs.json", "the prefs"},
        {data / "analytics.jsonl", "the analytics"},
        {data / "kelvaro.log", "the log"},
        {data / "kelvaro.log.1", "the log"},
        {data / "speedrun.key", "the speedrun key"},
        {data / "icons/Axe.png", "the item icons"},
        {data / "navmesh/SCENE_01.navmesh", "the navigation cache"},
        {dir / "elsewhere/../data/Kelvaro.Quillmere", "the save"},
        {dir / "link/Kelvaro.Quillmere", "the save"},
    };
    for (const auto& c : refused) {
        const std::string why = DataFolderRefusal(c.path, data);
        EXPECT_NE(why.find(c.what), std::string::npos) << c.path << ": " << why;
        EXPECT_NE(why.find("only the game writes"), std::string::npos) << why;
    }
    for (const auto& free : {data / "scene.json", data / "Kelvaro.Quillmere2", dir / "elsewhere/Kelvaro.Quillmere",
                             dir / "data2/prefs.json", dir / "shot.png"})
        EXPECT_EQ(DataFolderRefusal(free, data), "") << free;

    // The script names the line before anything runs.
    ScriptRunner r;
    std::string error;
    ASSERT_TRUE(r.Parse("wait 1\ndump-ui ui.json\ndump-scene " + (data / "Kelvaro.Quillmere").string() + "\nquit",
                        "s.kvs", error));
    EXPECT_FALSE(r.CheckOutputPaths([&](const std::string& p) { return DataFolderRefusal(p, data); }, error));
    EXPECT_NE(error.find("s.kvs:3: dump-scene: "), std::string::npos) << error;
}

}  // namespace
