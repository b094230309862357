/*
 * Loads one menu scene from JSON before each test and works it by object path, checking taps, a
 * scripted run, the tree dump and the draw list against the same widgets. SetUp registers the
 * prefabs and the language table, then loads the scene and runs one frame; the tests fetch
 * components with Get or search a dump with FindWidget. Taps go through TapPath, which reports why
 * it failed, through UiTap, or through a ScriptRunner stepped once before each frame.
 */
#include "app/Bootstrap.h"
#include "app/ScriptRunner.h"
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "UiFixture.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiPrefabs.h"
#include "engine/ui/UiScript.h"

using namespace engine;

namespace {

// Depth-first search by full path, a parent before its children. The result points into the tree
// passed in, so that Json must stay alive while it is used; null means no node has the path.
const Json* FindWidget(const Json& node, const std::string& path) {
    if (const Json* p = node.Find("path"); p && p->AsString() == path) return &node;
    if (const Json* children = node.Find("children"))
        for (const Json& c : children->Elements())
            if (const Json* found = FindWidget(c, path)) return found;
    return nullptr;
}

// The menu of TapScreen.json, built through the scene system and the widget prefabs.
class UiScriptTest : public kvtest::UiTest {
protected:
    void SetUp() override {
        // The prefabs and the table are in place before the load, since the scene is built from
        // those prefabs and its labels take their words by key. A failed ASSERT here ends SetUp,
        // and gtest then skips the test body.
        RegisterUiPrefabs();
        auto table = std::make_unique<Localization>();
        table->LoadFromText("Key\tEnglish\nmenu.play\tPlay\nmenu.name\tYour name\n");
        Localization::SetCurrent(std::move(table));
        std::ifstream in(std::string(KELVARO_SOURCE_DIR) + "/tests/engine/ui/TapScreen.json");
        ASSERT_TRUE(in) << "fixture missing";
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(SceneManager::LoadSceneFromJson("TapScreen", Json::Parse(text.str())));
        Frame();
    }
    // The current table is shared by the whole process, so an empty one takes its place and later
    // tests don't see these two keys.
    void TearDown() override { Localization::SetCurrent(std::make_unique<Localization>()); }
    template <class T>
    T* Get(const char* path) {
        // Null stands for both a missing object and a missing component.
        GameObject* go = world->FindByPath(path);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST_F(UiScriptTest, TapsButtonsTogglesAndSlidersByPath) {
    auto* play = Get<Button>("Menu/Panel/Play");
    ASSERT_NE(play, nullptr);
    int clicks = 0;
    play->onClick.Add([&] { ++clicks; });
    std::string error;
    EXPECT_TRUE(TapPath(*world, "Menu/Panel/Play", &error)) << error;
    EXPECT_EQ(clicks, 1);
    // The label takes no hits itself: a tap on it lands on the button it sits on.
    EXPECT_TRUE(UiTap(*world, "Menu/Panel/Play/Text"));
    EXPECT_EQ(clicks, 2);

    auto* sound = Get<Toggle>("Menu/Panel/Sound");
    ASSERT_NE(sound, nullptr);
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(TapPath(*world, "Menu/Panel/Sound", &error)) << error;
    EXPECT_FALSE(sound->isOn());

    // A tap on the slider's centre sets it to the middle of its range.
    auto* volume = Get<Slider>("Menu/Panel/Volume");
    // Starts at a value other than the expected one, so hearing 5 shows that the callback ran.
    float heard = -1;
    volume->onValueChanged.Add([&](float v) { heard = v; });
    EXPECT_TRUE(TapPath(*world, "Menu/Panel/Volume", &error)) << error;
    EXPECT_EQ(volume->value(), 5.0f);
    EXPECT_EQ(heard, 5.0f);

    // The input field takes focus and typed text, up to its limit.
    auto* name = Get<InputField>("Menu/Panel/Name");
    EXPECT_TRUE(TapPath(*world, "Menu/Panel/Name", &error)) << error;
    EXPECT_TRUE(name->isFocused());
    // Nine letters go in and five stay, and the text component that shows them holds the same cut
    // text.
    events().ProcessText("Alexander");
    EXPECT_EQ(name->text(), "Alexa");
    EXPECT_EQ(name->textComponent()->text(), "Alexa");
    EXPECT_FALSE(name->placeholder()->enabled());
    EXPECT_TRUE(TapPath(*world, "Menu/Panel/Play", &error));
    EXPECT_FALSE(name->isFocused());
}

// The same screen driven the way a headless run drives it: a script through the front end's runner.
TEST_F(UiScriptTest, ScriptedRunTapsAButtonAndDumpsTheTree) {
    auto* play = Get<Button>("Menu/Panel/Play");
    ASSERT_NE(play, nullptr);
    int clicks = 0;
    play->onClick.Add([&] { ++clicks; });
    // The process id keeps test processes running at the same time from writing to one dump file.
    std::string dump = (std::filesystem::temp_directory_path() / ("kelvaro-ui-script-dump-" + std::to_string(::getpid()) + ".json")).string();
    ScriptRunner script;
    RegisterScriptHandlers(script);
    std::string error;
    // The script's fifth line names an object that doesn't exist, so the run has to end in Failed
    // with "menu.kvs:5:" in the error, after the first four lines have done their work: one click
    // and a written dump.
    ASSERT_TRUE(script.Parse("frames 2\ntap Menu/Panel/Play\nframes 1\ndump-ui " + dump + "\ntap Menu/Nowhere\n",
                             "menu.kvs", error))
        << error;
    ScriptRunner::State state;
    while ((state = script.BeforeFrame(*world)) == ScriptRunner::State::Running) Frame();
    EXPECT_EQ(state, ScriptRunner::State::Failed);
    EXPECT_NE(script.error().find("menu.kvs:5:"), std::string::npos) << script.error();
    EXPECT_EQ(clicks, 1);
    std::ifstream in(dump);
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    Json tree = Json::Parse(text.str());
    bool found = false;
    for (const Json& canvas : tree.At("canvases").Elements()) found = found || FindWidget(canvas, "Menu/Panel/Play") != nullptr;
    EXPECT_TRUE(found);
    std::filesystem::remove(dump);
}

TEST_F(UiScriptTest, TapFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(TapPath(*world, "Menu/Panel/Quit", &error));
    EXPECT_EQ(error, "no object at Menu/Panel/Quit");
    EXPECT_FALSE(TapPath(*world, "Menu/Blocker", &error));
    EXPECT_EQ(error, "Menu/Blocker is inactive");

    // No frame runs between this and the tap, so the tap itself has to take the newly active
    // blocker into account.
    world->FindByPath("Menu/Blocker")->SetActive(true);
    int clicks = 0;
    Get<Button>("Menu/Panel/Play")->onClick.Add([&] { ++clicks; });
    EXPECT_FALSE(TapPath(*world, "Menu/Panel/Play", &error));
    EXPECT_EQ(error, "Menu/Panel/Play is covered by Menu/Blocker");
    EXPECT_EQ(clicks, 0);
    // The blocker is active now, so this gets past the earlier "is inactive" failure and stops for
    // want of a handler.
    EXPECT_FALSE(TapPath(*world, "Menu/Blocker", &error));
    EXPECT_EQ(error, "nothing at Menu/Blocker handles a tap");
}

TEST_F(UiScriptTest, DumpListsWidgetsWithRectsTextsAndStates) {
    Get<Button>("Menu/Panel/Play")->SetInteractable(false);
    Json dump = DumpUiTree(*world);
    EXPECT_EQ(dump["screen"]["width"].AsInt(), 800);
    ASSERT_EQ(dump["canvases"].size(), 1u);
    const Json& menu = dump["canvases"][0];
    EXPECT_EQ(menu["path"].AsString(), "Menu");

    const Json* label = FindWidget(menu, "Menu/Panel/Play/Text");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"].AsString(), "Play");  // localised by key
    const Json* play = FindWidget(menu, "Menu/Panel/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE((*play)["interactable"].AsBool());
    EXPECT_TRUE((*play)["visible"].AsBool());
    // Panel 300x300 centred on 800x600; 10 padding: the button spans 280 and sits at the top.
    EXPECT_DOUBLE_EQ((*play)["rect"]["x"].AsDouble(), 260);
    EXPECT_DOUBLE_EQ((*play)["rect"]["width"].AsDouble(), 280);
    // Y grows upwards: the panel spans 150 to 450, its padding brings the top down to 440, and a
    // button 60 high starts at 380. Likewise x is 250 + 10 and the width is 300 - 20.
    EXPECT_DOUBLE_EQ((*play)["rect"]["y"].AsDouble(), 380);
    EXPECT_DOUBLE_EQ((*play)["rect"]["height"].AsDouble(), 60);

    const Json* sound = FindWidget(menu, "Menu/Panel/Sound");
    EXPECT_TRUE((*sound)["isOn"].AsBool());
    // The slider has its loaded value here, because each test loads the menu afresh and no tap has
    // moved it.
    EXPECT_DOUBLE_EQ((*FindWidget(menu, "Menu/Panel/Volume"))["value"].AsDouble(), 3);
    const Json* blocker = FindWidget(menu, "Menu/Blocker");
    EXPECT_FALSE((*blocker)["active"].AsBool());
    EXPECT_FALSE((*blocker)["visible"].AsBool());
    EXPECT_EQ((*FindWidget(menu, "Menu/Panel/Name/Placeholder"))["text"].AsString(), "Your name");
}

TEST_F(UiScriptTest, DrawListFollowsTheTreeWithGroupAlpha) {
    GameObject* panel = world->FindByPath("Menu/Panel");
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Group alphas multiply down the tree: Play gets 0.5 * 0.5 = 0.25, while Background sits under
    // the panel's group alone and gets 0.5.
    world->FindByPath("Menu/Panel/Play")->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto lists = BuildUiDrawLists(*world);
    ASSERT_EQ(lists.size(), 1u);
    std::vector<std::string> order;
    for (const UiDrawCommand& c : lists[0].commands) order.push_back(c.source->name);
    // Parents before children, siblings in order; the inactive blocker is not drawn.
    ASSERT_GE(order.size(), 5u);
    // The size check before this makes begin() + 5 valid. Commands after the first five may vary,
    // as long as none comes from the blocker.
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + 5),
              (std::vector<std::string>{"Play", "Text", "Background", "Checkmark", "Label"}));
    EXPECT_EQ(std::count(order.begin(), order.end(), "Blocker"), 0);
    EXPECT_FLOAT_EQ(lists[0].commands[0].color.a, 0.25f);
    EXPECT_EQ(lists[0].commands[0].triangles.size(), 6u);
    EXPECT_FLOAT_EQ(lists[0].commands[2].color.a, 0.5f);
}

}  // namespace
