/*
 * Checks the archives that turn C++ records into JSON and back through one Serialize per type.
 * Writing goes from ToJson to a tree and its text; reading parses text and fills an object that
 * already holds its defaults, so absent fields leave those standing. ReadMode decides what a bad
 * value does: Save logs it with its path, keeps the default and counts a repair, while Settings
 * throws SaveFormatError on a wrong type. The record types near the top supply the values, and
 * Read and Filled are the helpers that the tests share.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Serial.h"

namespace kvtest::serial {

// The values start at 1 and have a gap, so 0, 3 and 4 are numbers that no member has. The tests
// use 3 and 4 as unknown scenes.
enum class Scene { SCENE_01 = 1, SCENE_02 = 2, Init = 10 };
ENGINE_ENUM_NAMES(Scene, SCENE_01, SCENE_02, Init)

enum Tool { Axe, Knife, Rope };
ENGINE_ENUM_NAMES(Tool, Axe, Knife, Rope)

struct Item {
    int ID = -1;
    int Count = 0;
    Tool Kind = Axe;
    template <class A>
    void Serialize(A& a) {
        a("ID", ID);
        a("Count", Count);
        a("Kind", Kind);
        // The check has to follow the line that reads Count, since it looks at the value just
        // read. Anything outside 0 to 999 becomes 0: a stored -5 is logged and reset.
        a.CheckRange("Count", Count, 0, 999, 0);
    }
    bool operator==(const Item&) const = default;
};

struct Slot {
    std::string Title = "empty";
    std::vector<Item> Inventory;
    int Selected = 0;
    template <class A>
    void Serialize(A& a) {
        a("Title", Title);
        a("Inventory", Inventory);
        a("Selected", Selected);
        // Inventory must be read before this, because its size is the limit: with two items, a
        // Selected of 2 is reset to 0. An empty inventory has no valid index at all, so the check
        // is skipped and Selected stays as read.
        if (!Inventory.empty()) a.CheckIndex("Selected", Selected, Inventory.size(), 0);
    }
    bool operator==(const Slot&) const = default;
};

struct SceneData {
    bool Visited = false;
    float Wetness = 0.5f;
    // The braces set all three to false; without them the array would start with indeterminate
    // values.
    std::array<bool, 3> Chests{};
    template <class A>
    void Serialize(A& a) {
        a("Visited", Visited);
        a("Wetness", Wetness);
        a("Chests", Chests);
    }
    bool operator==(const SceneData&) const = default;
};

// Stored as one "x;y" string: a type that plugs its own form into the archives.
struct GridCell {
    int x = 0, y = 0;
    bool operator==(const GridCell&) const = default;
};

// Stands in the namespace of GridCell, where argument-dependent lookup finds it. It must mirror
// ReadJsonValue: {-3, 9} becomes "-3;9".
engine::Json WriteJsonValue(engine::JsonWriter&, const GridCell& c) {
    return engine::Json(std::to_string(c.x) + ";" + std::to_string(c.y));
}

// Two ways to reject a value. Fail reports a wrong JSON type, which Settings mode refuses and Save
// mode repairs. Warn is for a string without a semicolon, and the function returns by itself so
// that the cell keeps what it held.
void ReadJsonValue(engine::JsonReader& r, const engine::Json& j, GridCell& c) {
    if (!j.IsString()) r.Fail("expected \"x;y\"");
    const std::string& s = j.AsString();
    auto semi = s.find(';');
    if (semi == std::string::npos) {
        r.Warn(r.Here() + ": bad cell, keeping default");
        return;
    }
    c.x = std::stoi(s.substr(0, semi));
    c.y = std::stoi(s.substr(semi + 1));
}

// Holds one field for each kind of value the archives handle, among them maps keyed by enum,
// string and number. The initialisers are the defaults that the tests expect back when a value is
// absent or refused. A new field needs a line in Serialize and in the key list of WrittenShape,
// and a value in Filled to make the round trip meaningful.
struct SaveData {
    int Version = 3;
    bool Tutorial = true;
    float Health = 100.0f;
    double Money = 0.0;
    std::int64_t PlayTicks = 0;
    std::string Name = "Kel";
    Scene Current = Scene::Init;
    std::vector<Scene> Visited;
    std::vector<bool> Hints;
    std::array<int, 3> Ammo{1, 2, 3};
    std::array<Scene, 2> Recent{Scene::Init, Scene::Init};
    std::map<Scene, SceneData> Scenes;
    std::map<std::string, Slot> Slots;
    std::map<int, std::string> Notes;
    std::optional<int> Best;
    std::optional<engine::Vector3> Marker;
    engine::Vector3 Position{1, 2, 3};
    engine::Quaternion Rotation;
    engine::Color Tint{0.2f, 0.4f, 0.6f, 1.0f};
    engine::DateTime LastPlayed = engine::DateTime::MinValue();
    GridCell Cell{4, 5};

    // The order of these calls is the order of the keys in the file, which WrittenShape compares
    // name by name.
    template <class A>
    void Serialize(A& a) {
        a("Version", Version);
        a("Tutorial", Tutorial);
        a("Health", Health);
        a("Money", Money);
        a("PlayTicks", PlayTicks);
        a("Name", Name);
        a("Current", Current);
        a("Visited", Visited);
        a("Hints", Hints);
        a("Ammo", Ammo);
        a("Recent", Recent);
        a("Scenes", Scenes);
        a("Slots", Slots);
        a("Notes", Notes);
        a("Best", Best);
        a("Marker", Marker);
        a("Position", Position);
        a("Rotation", Rotation);
        a("Tint", Tint);
        a("LastPlayed", LastPlayed);
        a("Cell", Cell);
    }
    bool operator==(const SaveData&) const = default;
};

}  // namespace kvtest::serial

namespace {

using namespace kvtest::serial;
using engine::Json;

// Reads into a fresh SaveData, so whatever the text does not set can be compared with SaveData{}.
// Tests that need earlier contents or the repair count call FromJson or JsonReader themselves.
SaveData Read(const char* text, engine::ReadMode mode = engine::ReadMode::Save) {
    SaveData data;
    engine::FromJson(Json::Parse(text), data, mode);
    return data;
}

// Gives each field of SaveData a value chosen to show losses. A field forgotten in Serialize would
// come back as its default and break the equality in the round trip.
SaveData Filled() {
    SaveData d;
    d.Version = 7;
    d.Tutorial = false;
    d.Health = 0.1f;
    d.Money = 1.0 / 3.0;
    // This is 2^53 + 1, the first whole number a double cannot hold. Passing through a double
    // would turn it into 9007199254740992.
    d.PlayTicks = 9007199254740993;
    // Non-ASCII letters and quotes need correct encoding and escaping on the way through text.
    d.Name = "Пёс \"Rex\"";
    d.Current = Scene::SCENE_02;
    d.Visited = {Scene::SCENE_01, Scene::Init};
    d.Hints = {true, false, true};
    d.Ammo = {0, -1, 768};
    d.Recent = {Scene::SCENE_02, Scene::SCENE_01};
    d.Scenes[Scene::SCENE_01] = SceneData{true, 0.25f, {true, false, true}};
    // An entry equal to the defaults still has to be written, because its presence in the map is
    // itself data.
    d.Scenes[Scene::Init] = SceneData{};
    d.Slots["Slot1"].Title = "first";
    d.Slots["Slot1"].Inventory = {{5, 2, Knife}, {6, 1, Rope}};
    d.Slots["Slot1"].Selected = 1;
    d.Notes[42] = "answer";
    d.Best = 12;
    d.Marker = engine::Vector3(-1.5f, 0, 1e-3f);
    d.Position = {123.45f, -0.001f, 7};
    d.Rotation = engine::Quaternion(0, 0.70710677f, 0, 0.70710677f);
    d.Tint = {1, 0.5f, 0.25f, 0.1f};
    d.LastPlayed = engine::DateTime(2026, 12, 27, 15, 58, 7, 250);
    d.Cell = {-3, 9};
    return d;
}

TEST(Serial, RoundTripThroughText) {
    const SaveData original = Filled();
    Json tree = engine::ToJson(original);
    SaveData back;
    // Goes through indented text and the parser, so number formatting and string escapes are
    // tested and not just the tree.
    engine::FromJson(Json::Parse(tree.Dump(2)), back);
    EXPECT_EQ(back, original);

    // Writing what was read gives the same text: nothing drifts across save cycles.
    EXPECT_EQ(engine::ToJson(back).Dump(2), tree.Dump(2));
}

TEST(Serial, WrittenShape) {
    Json tree = engine::ToJson(Filled());
    std::vector<std::string> keys;
    // Items yields the keys in the order they were written, which the comparison below relies on.
    for (const auto& [k, v] : tree.Items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"Version", "Tutorial", "Health", "Money", "PlayTicks", "Name",
                                              "Current", "Visited", "Hints", "Ammo", "Recent", "Scenes",
                                              "Slots", "Notes", "Best", "Marker", "Position", "Rotation",
                                              "Tint", "LastPlayed", "Cell"}));
    EXPECT_EQ(tree.At("Current").Dump(), "\"SCENE_02\"");
    EXPECT_EQ(tree.At("Visited").Dump(), R"(["SCENE_01","Init"])");
    EXPECT_EQ(tree.At("Scenes").Dump(),
              R"({"SCENE_01":{"Visited":true,"Wetness":0.25,"Chests":[true,false,true]},)"
              R"("Init":{"Visited":false,"Wetness":0.5,"Chests":[false,false,false]}})");
    EXPECT_EQ(tree.At("Slots").At("Slot1").At("Inventory")[0].Dump(), R"({"ID":5,"Count":2,"Kind":"Knife"})");
    // JSON keys are strings, so a numeric map key is written as its decimal text.
    EXPECT_EQ(tree.At("Notes").Dump(), R"({"42":"answer"})");
    EXPECT_EQ(tree.At("Health").Dump(), "0.1");  // the float's own shortest text
    // A whole float keeps its .0, so 7 is written as 7.0 and remains a floating-point number in
    // the file.
    EXPECT_EQ(tree.At("Position").Dump(), R"({"x":123.45,"y":-0.001,"z":7.0})");
    EXPECT_EQ(tree.At("Rotation").Dump(), R"({"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677})");
    EXPECT_EQ(tree.At("Tint").Dump(), R"({"r":1.0,"g":0.5,"b":0.25,"a":0.1})");
    EXPECT_EQ(tree.At("LastPlayed").AsString(), "2026-12-27T15:58:07.25");
    EXPECT_EQ(tree.At("Cell").AsString(), "-3;9");
    // An empty optional is written as null and not left out.
    EXPECT_TRUE(engine::ToJson(SaveData{}).At("Best").IsNull());
    EXPECT_EQ(engine::ToJson(SaveData{}).At("LastPlayed").AsString(), "0001-01-01T00:00:00");
}

TEST(Serial, MissingFieldsKeepTheirDefaults) {
    // Defaults hold at each depth. The scene entry names one of its fields, the item just its ID
    // and Position just y, so x and z stay 1 and 3.
    SaveData d = Read(R"({"Version": 5,
        "Scenes": {"SCENE_02": {"Visited": true}},
        "Slots": {"Slot1": {"Inventory": [{"ID": 9}]}},
        "Position": {"y": 8}})");
    SaveData expected;
    expected.Version = 5;
    expected.Scenes[Scene::SCENE_02].Visited = true;
    expected.Slots["Slot1"].Inventory = {Item{9, 0, Axe}};
    expected.Position.y = 8;
    EXPECT_EQ(d, expected);
    EXPECT_FLOAT_EQ(d.Scenes[Scene::SCENE_02].Wetness, 0.5f);
    EXPECT_EQ(Read("{}"), SaveData{});
}

TEST(Serial, MapEntriesAbsentFromTheFileKeepTheirDefaults) {
    SaveData d;
    // Starts from filled maps on purpose. Reading merges into them: an entry in the file is read
    // over the existing one, and Init, which the file does not mention, survives.
    d.Scenes[Scene::SCENE_01].Wetness = 0.9f;
    d.Scenes[Scene::Init].Visited = true;
    engine::FromJson(Json::Parse(R"({"Scenes": {"SCENE_01": {"Visited": true}}})"), d);
    EXPECT_TRUE(d.Scenes[Scene::SCENE_01].Visited);
    EXPECT_FLOAT_EQ(d.Scenes[Scene::SCENE_01].Wetness, 0.9f);
    EXPECT_TRUE(d.Scenes[Scene::Init].Visited);
}

// Content is refused whole for a wrong type (there it is a typo); a save logs the value with its
// path and reads on.
TEST(Serial, WrongJsonTypeRefusesContentAndTakesTheDefaultInASave) {
    struct Case {
        const char* json;
        const char* path;
    };
    // Each row has one value of the wrong JSON type and the path a message must name, with dots
    // for fields and brackets for array places. A 2.5 is no integer, a 1 is no bool, and nothing
    // is converted to fit.
    const Case cases[] = {
        {R"({"Version": "3"})", "Version"},
        {R"({"Version": 2.5})", "Version"},
        {R"({"Version": null})", "Version"},
        {R"({"Tutorial": 1})", "Tutorial"},
        {R"({"Health": "full"})", "Health"},
        {R"({"Name": 5})", "Name"},
        {R"({"Current": true})", "Current"},
        {R"({"Current": 1.5})", "Current"},
        {R"({"Visited": {"a": 1}})", "Visited"},
        {R"({"Hints": [true, 0]})", "Hints[1]"},
        {R"({"Ammo": {"0": 1}})", "Ammo"},
        {R"({"Ammo": [1, "2", 3]})", "Ammo[1]"},
        {R"({"Scenes": [1]})", "Scenes"},
        {R"({"Scenes": {"Init": {"Wetness": []}}})", "Scenes.Init.Wetness"},
        {R"({"Slots": {"Slot1": {"Inventory": [{"ID": 1}, {"ID": "x"}]}}})", "Slots.Slot1.Inventory[1].ID"},
        {R"({"Slots": {"Slot1": null}})", "Slots.Slot1"},
        {R"({"Best": "x"})", "Best"},
        {R"({"Position": [1, 2, 3]})", "Position"},
        {R"({"Position": {"x": "1"}})", "Position.x"},
        {R"({"LastPlayed": 637000000000000000})", "LastPlayed"},
        {R"({"Cell": 5})", "Cell"},
    };
    for (const Case& c : cases) {
        SaveData d;
        try {
            engine::FromJson(Json::Parse(c.json), d, engine::ReadMode::Settings);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const engine::SaveFormatError& e) {
            // rfind with position 0 tests for a prefix: the message has to begin with the path and
            // a colon.
            EXPECT_EQ(std::string(e.what()).rfind(std::string(c.path) + ":", 0), 0u)
                << c.json << " -> " << e.what();
        }
    }
    for (const Case& c : cases) {
        engine::LogCapture log;
        SaveData d;
        // A reader of its own, not the Read helper, because the repair count is kept in the
        // reader.
        engine::JsonReader reader(engine::ReadMode::Save);
        EXPECT_NO_THROW(reader.Read(Json::Parse(c.json), d)) << c.json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "[SaveStore] " + std::string(c.path) + ": expected"))
            << c.json;
        EXPECT_TRUE(log.Contains("keeping default")) << c.json;
        // One bad value counts once, however deep it lies.
        EXPECT_EQ(reader.Repairs(), 1) << c.json;
    }
    // A root that is not an object cannot be a record, in either mode.
    for (auto mode : {engine::ReadMode::Save, engine::ReadMode::Settings}) {
        SaveData d;
        EXPECT_THROW(engine::FromJson(Json::Parse("[]"), d, mode), engine::SaveFormatError);
    }
}

TEST(Serial, ABadValueInASaveCostsOnlyThatValue) {
    engine::LogCapture log;
    engine::JsonReader reader(engine::ReadMode::Save);
    SaveData d;
    // The seven repairs are Version, Position.x, Hints[1], Ammo[1], Scenes.SCENE_01, the ID of the
    // second item and the whole third item.
    reader.Read(Json::Parse(R"({"Version": "9", "Name": "Ada", "Position": {"x": "1", "y": 5},
        "Hints": [true, 0, true], "Ammo": [7, null, 9], "Scenes": {"SCENE_01": 4, "SCENE_02": {"Visited": true}},
        "Slots": {"Slot1": {"Inventory": [{"ID": 1}, {"ID": "x", "Count": 4}, 7], "Title": "t"}}})"), d);
    EXPECT_EQ(d.Version, 3);
    EXPECT_EQ(d.Name, "Ada");
    EXPECT_EQ(d.Position, engine::Vector3(1, 5, 3));
    EXPECT_EQ(d.Hints, (std::vector<bool>{true, false, true}));
    // A fixed array falls back place by place: the null leaves the default 2 between the 7 and the
    // 9 that were read.
    EXPECT_EQ(d.Ammo, (std::array<int, 3>{7, 2, 9}));
    // The value 4 is no record, yet the key is a known scene, so the entry exists with its
    // defaults.
    EXPECT_EQ(d.Scenes.at(Scene::SCENE_01), SceneData{});
    EXPECT_TRUE(d.Scenes.at(Scene::SCENE_02).Visited);
    const Slot& slot = d.Slots.at("Slot1");
    EXPECT_EQ(slot.Title, "t");
    // Bad items keep their place in the list. Dropping one would shift the items after it, and an
    // index such as Selected would point at another item.
    ASSERT_EQ(slot.Inventory.size(), 3u);
    EXPECT_EQ(slot.Inventory[0].ID, 1);
    EXPECT_EQ(slot.Inventory[1], (Item{-1, 4, Axe}));
    EXPECT_EQ(slot.Inventory[2], Item{});
    EXPECT_EQ(reader.Repairs(), 7);
    EXPECT_TRUE(log.Contains("[SaveStore] Slots.Slot1.Inventory[1].ID: expected integer, found string, keeping default"));
    EXPECT_TRUE(log.Contains("[SaveStore] Ammo[1]: expected integer, found null, keeping default"));
    // A clean file needs no repair.
    engine::JsonReader clean(engine::ReadMode::Save);
    SaveData back;
    clean.Read(engine::ToJson(Filled()), back);
    EXPECT_EQ(clean.Repairs(), 0);
}



TEST(Serial, UnusableValuesAreLoggedAndKeepTheDefault) {
    struct Case {
        const char* json;
        const char* log;
    };
    // Here the JSON type is mostly right but the value cannot be used. 4294967297 is 2^32 + 1 and
    // would become 1, a real scene, if it were narrowed before the lookup. 1e300 fits a double but
    // not a float. A fixed array of the wrong length is ignored whole: [9, 9] leaves 1, 2, 3 and
    // does not fill the first two places.
    const Case cases[] = {
        {R"({"Current": "SCENE_99"})", "[SaveStore] Current: unknown name \"SCENE_99\""},
        {R"({"Current": "scene_01"})", "[SaveStore] Current: unknown name"},
        {R"({"Current": 3})", "[SaveStore] Current: unknown value 3"},
        {R"({"Current": 4294967297})", "[SaveStore] Current: unknown value 4294967297"},
        {R"({"Ammo": [9, 9]})", "[SaveStore] Ammo: array of length 2, expected 3, keeping default"},
        {R"({"Ammo": [9, 9, 9, 9]})", "[SaveStore] Ammo: array of length 4, expected 3"},
        {R"({"Version": 10000000000})", "[SaveStore] Version: value 10000000000 does not fit"},
        {R"({"LastPlayed": "2026-02-30T10:00:00"})", "[SaveStore] LastPlayed: date \"2026-02-30T10:00:00\" does not parse"},
        {R"({"Scenes": {"Nowhere": {"Visited": true}}})", "[SaveStore] Scenes.Nowhere: unknown key, skipped"},
        {R"({"Notes": {"x1": "a"}})", "[SaveStore] Notes.x1: key is not a number, skipped"},
        {R"({"Cell": "nope"})", "[SaveStore] Cell: bad cell"},
        // The writer stores NaN as null; one such float must not cost the player the file.
        {R"({"Health": null})", "[SaveStore] Health: not a finite number, keeping default"},
        {R"({"Health": 1e300})", "[SaveStore] Health: number out of range, keeping default"},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        // Comparing the whole record shows that nothing else moved: an unknown scene or note key,
        // for instance, adds no map entry.
        EXPECT_EQ(Read(c.json), SaveData{}) << c.json;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.log)) << c.json;
    }
}

// A value of megabytes is quoted by its start and its length, never whole: the log would reach its
// cap on it and lose the lines after (where the original file was kept).
TEST(Serial, AHugeValueOrKeyIsEchoedCutWithItsLength) {
    const std::string huge(1u << 20, 'x');
    // The three paths that quote input: an enum name, a map key and a date.
    const std::string cases[] = {
        R"({"Current": ")" + huge + R"("})",
        R"({"Scenes": {")" + huge + R"(": {"Visited": true}}})",
        R"({"LastPlayed": ")" + huge + R"("})",
    };
    for (const std::string& json : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Read(json.c_str()), SaveData{});
        // Exactly one line per bad value, so the first entry is the one to examine.
        ASSERT_EQ(log.Entries().size(), 1u);
        const std::string& line = log.Entries()[0].message;
        EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
        // A quoted value is measured with its two quotation marks, 1048576 + 2 = 1048578 bytes,
        // while a map key is measured without them. The word "key" in the message tells the two
        // cases apart.
        EXPECT_NE(line.find("xxxxxxxx... (" + std::to_string(huge.size() + (line.find("key") == std::string::npos ? 2 : 0)) +
                            " bytes)"),
                  std::string::npos)
            << line;
    }
}

TEST(Serial, EnumsReadFromNamesOrNumbers) {
    // Numbers are accepted beside names, also as map keys: "2" is the text of SCENE_02's value. In
    // Visited, 10 gives Init, while "Bogus" and 5 match no member.
    SaveData d = Read(R"({"Current": 2,
        "Visited": ["SCENE_01", "Bogus", 10, 5],
        "Recent": ["Bogus", 1],
        "Scenes": {"SCENE_01": {"Visited": true}, "Nope": {}, "2": {"Visited": true}}})");
    EXPECT_EQ(d.Current, Scene::SCENE_02);
    // Unknown members are dropped from lists, never mapped to the first member.
    EXPECT_EQ(d.Visited, (std::vector<Scene>{Scene::SCENE_01, Scene::Init}));
    // In a fixed array the element keeps its default.
    EXPECT_EQ(d.Recent, (std::array<Scene, 2>{Scene::Init, Scene::SCENE_01}));
    // "Nope" was skipped; had it been mapped to some scene, the count or the entries would differ.
    EXPECT_EQ(d.Scenes.size(), 2u);
    EXPECT_TRUE(d.Scenes.at(Scene::SCENE_01).Visited);
    EXPECT_TRUE(d.Scenes.at(Scene::SCENE_02).Visited);
}

TEST(Serial, ChecksResetBadValuesAndNameThePath) {
    engine::LogCapture log;
    // Two values break the rules set in the Serialize functions: a Count of -5, below the range,
    // and a Selected of 2, one past the last index of a two-item list.
    SaveData d = Read(R"({"Slots": {"Slot1": {"Inventory": [{"ID": 1, "Count": -5}, {"ID": 2, "Count": 3}],
                                               "Selected": 2}}})");
    const Slot& slot = d.Slots.at("Slot1");
    EXPECT_EQ(slot.Inventory[0].Count, 0);
    EXPECT_EQ(slot.Inventory[1].Count, 3);
    EXPECT_EQ(slot.Selected, 0);
    EXPECT_TRUE(log.Contains("[SaveStore] Slots.Slot1.Inventory[0].Count: value -5 out of range, using default"));
    EXPECT_TRUE(log.Contains("[SaveStore] Slots.Slot1.Selected: value 2 out of range, using default"));
    // The count shows that the valid Count of 3 caused no warning.
    EXPECT_EQ(log.Count("out of range"), 2);
}

TEST(Serial, OptionalsAndNull) {
    SaveData d;
    d.Best = 4;
    d.Marker = engine::Vector3(1, 1, 1);
    // For an optional, null is a real value that clears it, unlike null for a plain number. An
    // object is read over the held value, so y becomes 2 while x and z stay 1.
    engine::FromJson(Json::Parse(R"({"Best": null, "Marker": {"y": 2}})"), d);
    EXPECT_FALSE(d.Best.has_value());
    ASSERT_TRUE(d.Marker.has_value());
    EXPECT_EQ(*d.Marker, engine::Vector3(1, 2, 1));
    // 0 is a value and not the same as empty, and {} creates a default Vector3 instead of leaving
    // the optional empty.
    SaveData e = Read(R"({"Best": 0, "Marker": {}})");
    EXPECT_EQ(e.Best, 0);
    EXPECT_EQ(e.Marker, engine::Vector3());
}

TEST(Serial, SettingsModeWarnsAboutUnknownFieldsSaveModeDoesNot) {
    // Two misspelt field names, one at the root and one inside a map entry, so the warning has to
    // carry the full path. Neither mode throws for an unknown field.
    const char* text = R"({"Version": 4, "Verison": 5, "Slots": {"A": {"Titel": "x"}}})";
    {
        engine::LogCapture log;
        SaveData d = Read(text, engine::ReadMode::Save);
        EXPECT_EQ(d.Version, 4);
        EXPECT_TRUE(log.Entries().empty());
    }
    {
        engine::LogCapture log;
        SaveData d = Read(text, engine::ReadMode::Settings);
        EXPECT_EQ(d.Version, 4);
        EXPECT_TRUE(log.Contains("[Settings] Verison: unknown field"));
        EXPECT_TRUE(log.Contains("[Settings] Slots.A.Titel: unknown field"));
        EXPECT_EQ(log.Count("unknown field"), 2);
    }
}

TEST(Serial, EnumNotAMemberIsWrittenAsANumberAndLogged) {
    SaveData d;
    // An enum class has int as its underlying type, so holding 3 is legal although no member has
    // that value.
    d.Current = static_cast<Scene>(3);
    engine::LogCapture log;
    Json tree = engine::ToJson(d);
    // The number is kept instead of a name, so the value is not lost in the file.
    EXPECT_EQ(tree.At("Current").AsInt(), 3);
    EXPECT_TRUE(log.Contains("[SaveStore] Current: value 3 is not a member"));

    // Deep down, the warning names the whole way there.
    // 3 still fits the unfixed enum's two bits (a larger value would be undefined behaviour).
    d.Slots["A"].Inventory = {{1, 1, Axe}, {2, 1, static_cast<Tool>(3)}};
    // A bad map key has no path of its own to report, so the warning names the map.
    d.Scenes[static_cast<Scene>(4)] = SceneData{};
    engine::ToJson(d);
    EXPECT_TRUE(log.Contains("[SaveStore] Slots.A.Inventory[1].Kind: value 3 is not a member"));
    EXPECT_TRUE(log.Contains("[SaveStore] Scenes: value 4 is not a member"));
}

// A Serialize that names a field twice (a copy-paste slip) must not put the key twice in the file:
// the last value wins at the first place, and every other field keeps its order.
struct Twice {
    int A = 1, B = 2, C = 3;
    std::vector<int> List{4};
    template <class Ar>
    void Serialize(Ar& a) {
        // Traced in order, A is written as 1, List as [4] and B as 2. The second A then puts 3 in
        // the first place, and the second List replaces the array with 3.
        a("A", A);
        a("List", List);
        a("B", B);
        a("A", C);
        // Has the same length as List and differs only in the last letter, so a duplicate check
        // that compares less than the full name would merge the two.
        a("Lisu", B);
        a("List", C);
    }
};

TEST(Serial, AFieldWrittenTwiceKeepsTheLastValueAtTheFirstPlace) {
    EXPECT_EQ(engine::ToJson(Twice{}).Dump(), R"({"A":3,"List":3,"B":2,"Lisu":2})");
    // Nested: the inner record's names do not hide the outer one's.
    std::map<std::string, Twice> outer{{"A", Twice{}}};
    // The outer map key is A as well. Repeats are judged within one object, so the inner A neither
    // replaces the outer one nor counts as its repeat.
    EXPECT_EQ(engine::ToJson(outer).Dump(), R"({"A":{"A":3,"List":3,"B":2,"Lisu":2}})");
}

TEST(Serial, FloatsSurviveTextExactly) {
    // Hard values for a decimal round trip: fractions with no exact binary form, the largest
    // finite float, the smallest positive one, negative zero and the numbers around 2^24, where
    // whole numbers stop being exact.
    const float cases[] = {0.1f,        1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1.4e-45f,   -0.0f,
                           123.456f,    8.589973e9f, 16777215.0f, -16777215.0f,  16777216.0f, 90.0f};
    for (float f : cases) {
        SceneData in;
        in.Wetness = f;
        SceneData out;
        engine::FromJson(Json::Parse(engine::ToJson(in).Dump()), out);
        // Compares bits because == treats -0.0 and 0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(out.Wetness), std::bit_cast<std::uint32_t>(f)) << f;
    }
}

}  // namespace
