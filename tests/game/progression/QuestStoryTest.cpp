// The authored story and its reader: the one list of records, each scene's links into it, and what
// a faulty row or link costs.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/ContentPaths.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsContent.h"
#include "game/progression/QuestStory.h"

namespace {

engine::Json ReadJson(const std::string& relative) {
    std::ifstream in(engine::ContentPath(relative));
    std::stringstream text;
    text << in.rdbuf();
    return engine::Json::Parse(text.str());
}

// The object at `path` among the scene file's objects (names joined by "/").
bool HasObject(const engine::Json& scene, const std::string& path) {
    const engine::Json* level = &scene["objects"];
    std::stringstream parts(path);
    std::string name;
    while (std::getline(parts, name, '/')) {
        const engine::Json* next = nullptr;
        // `level` is null once an object without children has been entered, so any further name in
        // the path is not found.
        if (level)
            for (const engine::Json& object : level->Elements())
                if (object["name"].AsString() == name) next = &object;
        if (!next) return false;
        level = next->Find("children");
    }
    return true;
}

// Gives the values of the scene's first QuestSystem prefab. Null means either that there is no
// such prefab or that it has no values. Not every object comes from a prefab, hence the Find
// before the name is read.
const engine::Json* QuestSystemValues(const engine::Json& scene) {
    for (const engine::Json& object : scene["objects"].Elements())
        if (object.Find("prefab") && object["prefab"].AsString() == "QuestSystem") return object.Find("values");
    return nullptr;
}

// Each name serves both as the scene's file name and as the value its quest system must hold under
// "scene".
const std::vector<std::string> kScenes = {"SCENE_01", "SCENE_02", "SCENE_03_1", "SCENE_04",
                                          "SCENE_05", "SCENE_06", "SCENE_07", "SCENE_08"};

TEST(QuestStoryTest, TheStoryHasItsTwentyThreeQuestsWithTheirTextsAndItems) {
    engine::LogCapture capture;
    const QuestStory story = QuestStory::ReadContent(ItemsContent::Game(), "test");
    EXPECT_FALSE(capture.Contains("[QuestSystem]")) << "the content reads without a fault";
    // The announced count and the number of records are separate values in the content, so both
    // are held to 23. The test stops if they differ, as fixed positions are read below.
    ASSERT_EQ(story.AvailableQuestCount, 23);
    ASSERT_EQ(story.Quests.size(), 23u);
    std::ifstream tsv(engine::ContentPath("localization.tsv"));
    std::set<std::string> keys;
    // The key is what stands before the first tab; a line without a tab goes in whole.
    for (std::string line; std::getline(tsv, line);) keys.insert(line.substr(0, line.find('\t')));
    for (std::size_t i = 0; i < story.Quests.size(); ++i) {
        const Quest& quest = story.Quests[i];
        // Text codes count from 1 while the list counts from 0, so the record at index 0 must name
        // "Quest_1_Short".
        const std::string k = std::to_string(i + 1);
        EXPECT_EQ(quest.ShortDescCode, "Quest_" + k + "_Short");
        for (const std::string& key : {quest.ShortDescCode, quest.FullDescCode, quest.CompleteDescCode})
            EXPECT_TRUE(keys.count(key)) << key;
        EXPECT_GT(quest.Experience, 0) << i;
    }
    ASSERT_NE(story.Quests[2].ItemToCraft, nullptr);
    EXPECT_EQ(story.Quests[2].ItemToCraft->name, "Knife");
    EXPECT_EQ(story.Quests[8].ReqItemToFinish->name, "Winch");
    EXPECT_TRUE(keys.count(story.Quests[8].ThoughtCodeOnNullItem));
    // These keys are in no quest record, so the loop above would not notice one missing from the
    // table.
    for (const char* key : {"Thought_OnStartQuestSystem", "Thought_AfterSafeAboutResources", "Quest_Journal",
                            "Quest_NotTargetScene", "Quest_ReturnToTargetScene"})
        EXPECT_TRUE(keys.count(key)) << key;
}

// Every gameplay scene holds the story's list; the links this story places resolve in their scene,
// and the ones naming objects the story objects will bring are only listed.
TEST(QuestStoryTest, EveryLocationLinksIntoTheOneListAndItsOwnLinksResolve) {
    const QuestStory story = QuestStory::ReadContent(ItemsContent::Game(), "test");
    // Paths that begin under these objects must exist in the scene by now. For any other
    // beginning, a missing object is only printed.
    const std::set<std::string> own = {"QuestPoints", "Exits", "Containers"};
    for (const std::string& name : kScenes) {
        const engine::Json scene = ReadJson("scenes/" + name + ".json");
        const engine::Json* values = QuestSystemValues(scene);
        ASSERT_NE(values, nullptr) << name << " has no QuestSystem";
        EXPECT_EQ((*values)["scene"].AsString(), name);
        const engine::Json* links = values->Find("links");
        if (!links) continue;
        for (const engine::Json& link : links->Elements()) {
            // The number indexes the one story list, so it has to be below the list's length.
            const int number = static_cast<int>(link["quest"].AsInt());
            ASSERT_LT(number, static_cast<int>(story.Quests.size())) << name;
            for (const auto& [field, value] : link.Items()) {
                if (field == "quest") continue;
                std::vector<std::string> paths;
                if (value.IsString()) paths.push_back(value.AsString());
                // A field holds one path or an array of them, and both end up in `paths`. Any
                // other value takes the empty array and adds nothing. The conditional yields a
                // value of its own, which the range loop keeps alive until it ends.
                for (const engine::Json& p : value.IsArray() ? value.Elements() : engine::Json::ArrayType{})
                    paths.push_back(p.AsString());
                for (const std::string& path : paths) {
                    if (HasObject(scene, path)) continue;
                    // The path's first name: "Exits/ToSCENE_05" gives "Exits", and a path without
                    // a slash is taken whole.
                    const std::string root = path.substr(0, path.find('/'));
                    EXPECT_FALSE(own.count(root)) << name << " quest " << number << " " << field << ": " << path;
                    std::cout << "waiting: " << name << " quest " << number << " " << field << " " << path << "\n";
                }
            }
        }
    }
}

TEST(QuestStoryTest, AFaultyRowOrLinkIsOneLineAndTheRestLoads) {
    engine::LogCapture capture;
    // Row 1 has two faults and one good field, between two sound rows. An unknown type falls back
    // to Walk, an unknown item to null, and the row's Experience of 50 is still read.
    const engine::Json records = engine::Json::Parse(R"({"AvailableQuestCount": 3, "Quests": [
        {"Type": "Walk", "ReqItemToFinish": "Winch"},
        {"Type": "Swim", "ItemToCraft": "Spoon", "Experience": 50},
        {"Type": "Build"}]})");
    // Winch is the only item there is, so row 0 finds its item and "Spoon" cannot be found.
    const ItemsContent items = ItemsContent::Parse(
        engine::Json::Parse(R"([{"Kind": "Misc", "name": "Winch", "ItemType": "Other"}])"), "test");
    QuestStory story = QuestStory::ReadRecords(records, items, "SCENE_T");
    ASSERT_EQ(story.Quests.size(), 3u);
    EXPECT_NE(story.Quests[0].ReqItemToFinish, nullptr);
    EXPECT_EQ(story.Quests[1].Type, QuestActionTypes::Walk);
    EXPECT_EQ(story.Quests[1].ItemToCraft, nullptr);
    EXPECT_EQ(story.Quests[1].Experience, 50);
    EXPECT_EQ(story.Quests[2].Type, QuestActionTypes::Build);
    EXPECT_TRUE(capture.Contains("SCENE_T quest 1 Type: 'Swim' is no value of it"));
    EXPECT_TRUE(capture.Contains("SCENE_T quest 1 ItemToCraft: 'Spoon' is no item"));

    std::string points = "[";
    // Seventeen equal paths, one more than the limit; the comma goes before every entry but the
    // first.
    for (int i = 0; i < 17; ++i) points += std::string(i ? "," : "") + "\"QuestPoints/P\"";
    const engine::Json links = engine::Json::Parse(R"([{"quest": 7, "EnabledTransition": "Exits/A"},
        {"quest": 0, "QuestPoints.Points": )" + points + R"(], "SubQuestMarkers": ["Nowhere"]},
        {"quest": 2, "DisabledTransition": "Exits/B"}])");
    std::vector<std::string> resolved;
    // Stands in for the scene's lookup: it notes what was asked for and answers each request with
    // null, as if no object existed. The reader must cope with that and go on.
    QuestStory::ReadLinks(links, story.Quests, "SCENE_T",
                          [&](const std::string& path, const std::string& field,
                              std::function<void(engine::GameObject*)> apply) {
                              resolved.push_back(field + " " + path);
                              apply(nullptr);
                          });
    EXPECT_TRUE(capture.Contains("SCENE_T quest 7: the story has no such quest"));
    EXPECT_TRUE(capture.Contains("SCENE_T quest 0 QuestPoints.Points: 17 entries, at most 16"));
    EXPECT_EQ(story.Quests[0].QuestPoints.Points.size(), 16u);
    EXPECT_EQ(story.Quests[0].SubQuestMarkers.size(), 1u) << "a missing object leaves its place empty";
    // 16 points that fit, one marker and one transition make 18. The seventeenth point and the
    // link to quest 7 are never looked up.
    EXPECT_EQ(resolved.size(), 18u);
    // The last link is still reached after the faults before it, and its label names the quest,
    // the field and the owner.
    EXPECT_EQ(resolved.back(), "quest 2 DisabledTransition of QuestSystem Exits/B");
}

}  // namespace
