/*
 * Damages one recorded save in many small ways, lets the real game load it, run and save, and then
 * judges the load by the files left in the data directory. Each case edits a fresh parse of the
 * fixture and dumps it to text, which Play writes out as the save before it boots a new world on
 * it. The result is checked one of two ways: a case with a `kept` function compares that part of
 * the new save and wants no copy aside, and a case without one wants exactly one. All cases run in
 * one process, so Play has to reset the engine's global state around each run.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Bootstrap.h"
#include "app/Options.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Services.h"
#include "engine/time/Time.h"
#include "engine/time/Tween.h"
#include "game/shell/SingletonInstances.h"

namespace {

// Reads in binary so that the later comparisons are of exact bytes. A file that can't be opened
// gives an empty string, not an error, so a caller that needs content must check for it.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Built from the source directory set at compile time, so the tests find their data whatever
// directory they are started in.
std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(KELVARO_SOURCE_DIR) / "tests" / "app" / "fixtures" / name;
}

// A played save of the first location (worn clothes, a knife on the hotbar in hand, a fire, a
// shelter, a running blizzard, a dead wolf, a felled tree, a dropped branch), damaged one way per
// case, played headless for a few seconds and saved as the game quits. What the load had to
// change must be in a ".repaired-" copy of the damaged file, byte for byte; what it could not use
// but did not need to change must be written back as it was.
class SaveRepairSceneTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run at the same time out of each other's saves.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelvaro-save-repair-" + std::to_string(::getpid()));

    // Clears up after the last Play of a test; between the cases of one test Play empties the
    // directory itself.
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Boots the game on `text` and plays a second and a half, then quits (which saves).
    void Play(const std::string& text) {
        // Copies aside from the case before would otherwise be counted by RepairedCopies as this
        // case's own.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // The stream is a temporary, closed at the end of this statement, so the save is complete
        // on disk before the boot reads it.
        std::ofstream(dir / "Kelvaro.Quillmere", std::ios::binary) << text;
        // Time, tweens and input are global, so each case starts them from zero and doesn't
        // inherit what the last run left.
        engine::Time::Reset();
        engine::Tween::KillAll();
        engine::Input::Reset();
        auto world = std::make_unique<engine::World>();
        Options options;
        options.headless = true;
        options.dataDir = dir.string();
        // A fixed seed gives every case the same random start, which leaves the damage as the
        // difference between them.
        options.seed = 3;
        // With no script passed to RunHeadless, this is what ends the run.
        options.seconds = 1.5;
        std::string error;
        // A failed boot leaves only Play; the checks of the calling test still run and report as
        // well.
        ASSERT_TRUE(BootstrapGame(options, *world, error)) << error;
        EXPECT_EQ(RunHeadless(options, *world, nullptr), 0);
        // The world is destroyed first, while the singletons and services its objects may use
        // still stand. The queue and the tweens are emptied afterwards, so no callback held there
        // can outlive the world into the next case.
        world.reset();
        SingletonInstances::ClearAll();
        engine::Services::Reset();
        engine::MainThreadQueue::Main().Clear();
        engine::Tween::KillAll();
        engine::Time::Reset();
    }

    // Matches on the name's prefix up to the hyphen, which leaves out the save itself. The
    // directory's order is unspecified, so callers may rely on the count, and on an element only
    // when there is just one.
    std::vector<std::filesystem::path> RepairedCopies() const {
        std::vector<std::filesystem::path> copies;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().filename().string().starts_with("Kelvaro.Quillmere.repaired-")) copies.push_back(entry.path());
        return copies;
    }
};

// Two overloads for two uses: this one hands out the slot for a case to damage in place, and the
// const one below also takes a freshly parsed temporary when the result is read back.
engine::Json& Slot(engine::Json& tree) { return tree["SaveSlots"]["Slots"]["Slot1"]; }
const engine::Json& Slot(const engine::Json& tree) { return tree["SaveSlots"]["Slots"]["Slot1"]; }

// Returns a reference into the tree, so an assignment through it changes the save. The first
// record with the ID wins, which matters once a case has added a second one.
engine::Json& Animal(engine::Json& slot, int id) {
    engine::Json& animals = slot["Animals"]["Animals"]["SCENE_01"]["Animals"];
    for (std::size_t i = 0; i < animals.size(); ++i)
        if (animals[i]["ID"].AsInt() == id) return animals[i];
    // An ID missing from the fixture stops the test here, so a case can't pass on damage that was
    // never done.
    throw std::runtime_error("no animal " + std::to_string(id));
}

// The form in which the records hold places and angles; y is the height, so Vec(2, 1e6, 2) lies
// 1,000 km up.
engine::Json Vec(double x, double y, double z) { return engine::Json::Object({{"x", x}, {"y", y}, {"z", z}}); }

TEST_F(SaveRepairSceneTest, WhatALoadChangesIsCopiedAsideAndWhatItCannotUseIsWrittenBackAsItWas) {
    // Read once as text and parsed anew for each case.
    const std::string played = ReadFile(Fixture("played_scene_01.save.json"));
    ASSERT_FALSE(played.empty());
    struct Case {
        const char* what;
        // Gets the slot by reference and edits it in place.
        std::function<void(engine::Json& slot)> damage;
        // The part of the slot that must come back as the damage left it; none: the copy aside.
        std::function<engine::Json(const engine::Json& slot)> kept;
        // A line the load must log.
        const char* logged = nullptr;
    };
    // The written return type matters: without it the lambda would return a copy, and the damage
    // would never reach the tree.
    auto items = [](engine::Json& slot) -> engine::Json& { return slot["Inventory"]["Inventory"]["Items"]; };
    const std::vector<Case> cases = {
        {"boots worn but missing from the grid",
         [&](engine::Json& slot) {
             // Takes item 75 out of the grid only. The list of worn clothes isn't touched, so the
             // two parts of the inventory now disagree.
             engine::Json::ArrayType& grid = items(slot).Elements();
             std::erase_if(grid, [](const engine::Json& stack) { return stack["ID"].AsInt() == 75; });
         },
         nullptr, "Boots at condition"},
        {"a worn garment without its condition",
         [](engine::Json& slot) { slot["Inventory"]["Clothes"][1].Erase("Condition"); }, nullptr, "is taken off"},
        {"a hotbar stack whose condition differs from its grid stack",
         [](engine::Json& slot) { slot["Inventory"]["Hotbar"]["Items"][0]["Condition"] = 59.0; }, nullptr,
         "matches no stack of the grid, the hotbar place is emptied"},
        {"a grid stack without its ID", [&](engine::Json& slot) { items(slot)[6].Erase("ID"); }, nullptr,
         "names no item"},
        {"a blizzard started at minute -1", [](engine::Json& slot) { slot["Blizzard"]["StartMinute"] = -1; }, nullptr,
         "treated as ended"},
        {"a fire over its burn cap",
         [](engine::Json& slot) { slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["Health"] = 500.0; }, nullptr,
         "held there"},
        {"a fire below no burn time",
         [](engine::Json& slot) { slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["Health"] = -4.0; }, nullptr,
         "held at 0"},
        {"a shelter in condition 150",
         [](engine::Json& slot) { slot["Shelters"]["Shelters"]["SCENE_01"][0]["Condition"] = 150.0; }, nullptr,
         "outside 0..100"},
        {"a felled tree with more health than its maximum",
         [](engine::Json& slot) { slot["Breakable"]["Breakables"]["SCENE_01"][1]["Health"] = 99.0; }, nullptr,
         "unusable value"},
        {"a breakable record past the scene's breakables",
         [](engine::Json& slot) {
             // The check below reads index 7, which is this record only as long as the fixture has
             // seven breakables here, 0 to 6.
             slot["Breakable"]["Breakables"]["SCENE_01"].PushBack(
                 engine::Json::Object({{"Health", 0.0}, {"MaxHealth", 30.0}, {"DestroyHour", 9}}));
         },
         [](const engine::Json& slot) { return slot["Breakable"]["Breakables"]["SCENE_01"][7]; }},
        {"an animal no rule of the scene makes",
         [](engine::Json& slot) {
             // Starts as a copy of animal 100, so the unknown ID is the one thing wrong with it.
             engine::Json stranger = Animal(slot, 100);
             stranger["ID"] = 999;
             slot["Animals"]["Animals"]["SCENE_01"]["Animals"].PushBack(stranger);
         },
         nullptr, "no rule of the scene makes this animal"},
        {"a second record of one wolf",
         [](engine::Json& slot) {
             // The same record twice, with the same ID and the same contents, so only the
             // repetition is at fault.
             slot["Animals"]["Animals"]["SCENE_01"]["Animals"].PushBack(Animal(slot, 100));
         },
         nullptr, "a second record of this animal"},
        {"a dead wolf saved as a deer", [](engine::Json& slot) { Animal(slot, 102)["Type"] = "Deer"; }, nullptr,
         "the animal is made anew"},
        {"a wolf with more health than its species", [](engine::Json& slot) { Animal(slot, 100)["Health"] = 1e6; },
         nullptr, "held at"},
        {"a wolf past the end of its route",
         [](engine::Json& slot) { Animal(slot, 100)["RoutePointIndex"] = 9999; }, nullptr, "is not on a route"},
        {"a worn garment that lost its ID", [](engine::Json& slot) { slot["Inventory"]["Clothes"][1]["ID"] = -1; },
         nullptr, "names no item"},
        {"the player saved high above the ground",
         [](engine::Json& slot) { slot["Location"]["Position"]["Position"]["y"] = 5000.0; }, nullptr,
         "not on the ground"},
        {"a dropped bow, which has no pick-up",
         [](engine::Json& slot) { slot["Collectables"]["Collectables"]["SCENE_01"][13]["ID"] = 4; },
         [](const engine::Json& slot) { return slot["Collectables"]["Collectables"]["SCENE_01"][13]; }},
        {"a scene length one lower than the scene's pick-ups",
         [](engine::Json& slot) { slot["Collectables"]["SceneLengths"]["SCENE_01"] = 12; }, nullptr,
         "start afresh"},
        {"a fifth fixed container, which the scene has no place for",
         [](engine::Json& slot) {
             // A complete record with two ordinary stacks, so that it is surplus only by its place
             // in the list. The fixture's four containers take 0 to 3, and the check reads this
             // one back at 4.
             slot["Containers"]["Containers"]["SCENE_01"].PushBack(engine::Json::Object(
                 {{"Items", engine::Json::Array({engine::Json::Object({{"ID", 49}, {"Amount", 3}, {"Condition", 100.0}}),
                                                 engine::Json::Object({{"ID", 8}, {"Amount", 1}, {"Condition", 70.0}})})},
                  {"Position", Vec(1, 0.5, 1)},
                  {"Angle", Vec(0, 0, 0)},
                  {"LocalAngleY", 0.0},
                  {"HasLocalAngleY", false},
                  {"Type", "Predefined"},
                  {"SpawnHour", 0}}));
         },
         [](const engine::Json& slot) { return slot["Containers"]["Containers"]["SCENE_01"][4]; }},
        // Places outside the location: never put in the scene, and the record kept.
        {"a shelter 9.2e18 m away",
         [](engine::Json& slot) { slot["Shelters"]["Shelters"]["SCENE_01"][0]["Pos"]["z"] = 9.2e18; },
         [](const engine::Json& slot) { return slot["Shelters"]["Shelters"]["SCENE_01"][0]; }, "outside the location"},
        {"a fire 10,000 km away",
         [](engine::Json& slot) { slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["Pos"]["x"] = 1e7; },
         [](const engine::Json& slot) { return slot["Bonfires"]["Bonfires"]["SCENE_01"][0]; }, "outside the location"},
        {"a dropped branch 1,000 km away",
         [](engine::Json& slot) { slot["Collectables"]["Collectables"]["SCENE_01"][13]["Pos"]["z"] = 1e6; },
         [](const engine::Json& slot) { return slot["Collectables"]["Collectables"]["SCENE_01"][13]; },
         "outside the location"},
        {"a dropped bag 1,000 km up",
         [](engine::Json& slot) {
             // A copy of a fixed container turned into a dropped bag by its Type. It is appended
             // after the four the fixture has, hence index 4 in the check.
             engine::Json bag = slot["Containers"]["Containers"]["SCENE_01"][0];
             bag["Type"] = "Trash";
             bag["Position"] = Vec(2, 1e6, 2);
             slot["Containers"]["Containers"]["SCENE_01"].PushBack(bag);
         },
         [](const engine::Json& slot) { return slot["Containers"]["Containers"]["SCENE_01"][4]; },
         "outside the location"},
        {"a need past its full mark", [](engine::Json& slot) { slot["Health"]["Needs"][1] = 1.5; }, nullptr,
         "is outside 0..1"},
        {"a fire last saved before the game began",
         [](engine::Json& slot) { slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["LastSavedMinute"] = -1.0; }, nullptr,
         "before the game's start"},
        {"a placed branch saved as another item",
         [](engine::Json& slot) { slot["Collectables"]["Collectables"]["SCENE_01"][0]["ID"] = 15; }, nullptr,
         "but the scene places item 14 there"},
        {"a fixed box saved away from its place",
         [](engine::Json& slot) { slot["Containers"]["Containers"]["SCENE_01"][1]["Position"]["x"] = 9.0; }, nullptr,
         "it stands where the scene puts it"},
        {"two dropped bags at one point",
         [](engine::Json& slot) {
             // Both bags share one position to the last digit. Setting them apart changes a saved
             // place, so this case expects the copy aside.
             engine::Json bag = slot["Containers"]["Containers"]["SCENE_01"][0];
             bag["Type"] = "Trash";
             bag["Position"] = Vec(2, 0.3, 2);
             slot["Containers"]["Containers"]["SCENE_01"].PushBack(bag);
             slot["Containers"]["Containers"]["SCENE_01"].PushBack(bag);
         },
         nullptr, "bags saved on top of others were set apart"},
        {"two dropped branches at one point",
         [](engine::Json& slot) {
             // The scene places 13 pick-ups, since the case with a length of 12 is one too low.
             // They take 0 to 12, and index 13 is the first record after them, the dropped branch.
             engine::Json& list = slot["Collectables"]["Collectables"]["SCENE_01"];
             list.PushBack(list[13]);
         },
         nullptr, "pick-ups saved on top of others were set apart"},
        // Values the game can use as they stand come back as they were.
        {"two stacks of one item in a box",
         [](engine::Json& slot) {
             // The whole Items array is compared afterwards, so a load that merged the two stacks
             // or dropped one would fail the case.
             slot["Containers"]["Containers"]["SCENE_01"][0]["Items"].PushBack(
                 engine::Json::Object({{"ID", 36}, {"Amount", 1}, {"Condition", 50.0}}));
         },
         [](const engine::Json& slot) { return slot["Containers"]["Containers"]["SCENE_01"][0]["Items"]; }},
        {"an hour and a place on the hotbar's record",
         [](engine::Json& slot) {
             slot["Inventory"]["Hotbar"]["SpawnHour"] = -1;
             slot["Inventory"]["Hotbar"]["Position"] = Vec(1, 2, 3);
         },
         [](const engine::Json& slot) {
             // Picks out just the two edited fields, so anything else that play changes on the
             // hotbar can't upset the comparison.
             const engine::Json& hotbar = slot["Inventory"]["Hotbar"];
             return engine::Json::Object({{"SpawnHour", hotbar["SpawnHour"]}, {"Position", hotbar["Position"]}});
         }},
        {"a lid's yaw on records that say they have none",
         [](engine::Json& slot) {
             // The same yaw goes on a fire, a shelter and a container, as each kind of record has
             // to carry it through load and save.
             slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["LocalAngleY"] = 45.0;
             slot["Shelters"]["Shelters"]["SCENE_01"][0]["LocalAngleY"] = 45.0;
             slot["Containers"]["Containers"]["SCENE_01"][2]["LocalAngleY"] = 45.0;
         },
         [](const engine::Json& slot) {
             // Pairs the angle with its flag, so a save that zeroes the one or switches on the
             // other is caught either way.
             auto yaw = [](const engine::Json& record) {
                 return engine::Json::Array({record["LocalAngleY"], record["HasLocalAngleY"]});
             };
             return engine::Json::Array({yaw(slot["Bonfires"]["Bonfires"]["SCENE_01"][0]),
                                         yaw(slot["Shelters"]["Shelters"]["SCENE_01"][0]),
                                         yaw(slot["Containers"]["Containers"]["SCENE_01"][2])});
         }},
        {"turns written another way (-20 for 340, 400 for 40) and a place to the millimetre",
         [](engine::Json& slot) {
             // -20 is the same turn as 340, 450 as 90 and 400 as 40. A game that brought angles
             // into 0..360 and saved the result would write other numbers for an unchanged pose.
             slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["Rot"]["y"] = -20.0;
             slot["Shelters"]["Shelters"]["SCENE_01"][0]["Rot"]["y"] = 450.0;
             slot["Collectables"]["Collectables"]["SCENE_01"][2]["Rot"]["y"] = 400.0;
             // The third decimal is the point here: rounded to centimetres, 5.004 would come back
             // as 5.00.
             slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["Pos"]["x"] = 5.004;
         },
         [](const engine::Json& slot) {
             // Fire, shelter and pick-up are gathered into one array, so a change in any of the
             // three fails the case.
             return engine::Json::Array({slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["Rot"],
                                         slot["Bonfires"]["Bonfires"]["SCENE_01"][0]["Pos"],
                                         slot["Shelters"]["Shelters"]["SCENE_01"][0]["Rot"],
                                         slot["Collectables"]["Collectables"]["SCENE_01"][2]["Rot"]});
         }},
        // These the game puts elsewhere: the next save writes the new place over the copied original.
        {"a wolf 1,000 km away", [](engine::Json& slot) { Animal(slot, 100)["Pos"]["x"] = -1e6; }, nullptr,
         "outside the location; it is placed on its route"},
        {"a placed branch 1,000 km away",
         [](engine::Json& slot) { slot["Collectables"]["Collectables"]["SCENE_01"][0]["Pos"]["x"] = 1e6; }, nullptr,
         "it lies where the scene places it"},
    };
    for (const Case& c : cases) {
        // Puts the case's name on every failure below, including those raised inside Play.
        SCOPED_TRACE(c.what);
        // A fresh tree each time, so damage never adds up from case to case. It is kept after the
        // dump as the expected value for `kept`.
        engine::Json tree = engine::Json::Parse(played);
        c.damage(Slot(tree));
        // This exact text is both the save the game loads and the bytes the copy aside must match.
        const std::string damaged = tree.Dump(1);
        // Opened before Play, as the warnings come while the game loads, and renewed per case so
        // that an earlier case's lines can't satisfy this one.
        engine::LogCapture log;
        Play(damaged);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.logged));
        }
        // Asked of every case, those with objects put millions of metres away included: a stray
        // record must not cost the scene its walkable ground.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "no walkable geometry"));
        const std::string saved = ReadFile(dir / "Kelvaro.Quillmere");
        // Guards the checks below: if nothing had been written, the damaged file would still be
        // there and every `kept` comparison would hold by itself.
        EXPECT_NE(saved, damaged) << "the run ended without a save";
        const auto copies = RepairedCopies();
        if (c.kept) {
            // A record the save lost is an index past the end.
            try {
                // The same function reads the new save and the damaged tree, so both sides are cut
                // alike and the rest of the slot is free to change during play.
                EXPECT_EQ(c.kept(Slot(engine::Json::Parse(saved))), c.kept(Slot(tree)));
            } catch (const std::exception& e) {
                ADD_FAILURE() << "the record is not in the file: " << e.what();
            }
            EXPECT_TRUE(copies.empty()) << "a value kept as it was needs no copy aside";
        } else {
            EXPECT_EQ(copies.size(), 1u);
            // The count check above doesn't stop the test, so copies[0] may be read only when it
            // is there.
            if (copies.size() == 1) {
                // Compared with == inside EXPECT_TRUE, which keeps two whole saves out of the
                // failure message.
                EXPECT_TRUE(ReadFile(copies[0]) == damaged) << "the copy aside is not the damaged file";
            }
        }
    }
}

// The played save itself needs nothing: its first save leaves no copy.
TEST_F(SaveRepairSceneTest, ThePlayedSaveLoadsWithoutARepair) {
    engine::LogCapture log;
    // The fixture goes in as it is on disk, without the parse and dump the damaged cases pass
    // through.
    Play(ReadFile(Fixture("played_scene_01.save.json")));
    // The control for the cases above: if the undamaged save left a copy too, a copy there would
    // say nothing about the damage.
    EXPECT_TRUE(RepairedCopies().empty());
}

}  // namespace
