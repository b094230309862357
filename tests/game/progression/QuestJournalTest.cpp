// The story on the HUD as the HUD prefab builds it: the quest panel with its counter and bar, the
// covering screens it steps aside for, the journal's two pages and the way-out arrow with the scene
// binding that sets it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/progression/CurrentQuestUI.h"
#include "game/progression/FinishedQuestsUI.h"
#include "game/progression/JournalUI.h"
#include "game/progression/MovePointer.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/ProgressionPrefabs.h"
#include "game/progression/QuestExitPointer.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/scenes/GameController.h"
#include "game/ui/HudPrefabs.h"
#include "tests/game/shell/ShellTest.h"

namespace {

using Kind = QuestActionTypes;

// A quarry scene past the tutorial with the HUD and a quest system whose quests the test lists.
class QuestViewsTest : public kvtest::ShellTest {
protected:
    // The order matters to what follows: the save system exists before its tutorial record is
    // marked completed, and the HUD is built only after that, so its widgets come up in a scene
    // already past the tutorial. The two frames at the end let the new components settle before a
    // test looks at them.
    QuestViewsTest() {
        engine::Screen::SetSize(1280, 720);
        // The registry can still hold the prefab from an earlier test in the same process, so it
        // is registered only when absent.
        if (!engine::PrefabRegistry::Has("HUD")) RegisterHudPrefabs();
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
        controller->SetScene(SceneNames::SCENE_03_1);
        Frame();
        saves->Tutorial()->IsTutorialCompleted = true;
        hud = engine::Instantiate("HUD", engine::Vector3{});
        // The `true` takes inactive objects into the search. The journal's pages and the arrow are
        // switched off for part of the time, and a search of active objects alone would miss what
        // lies under them.
        journal = hud->GetComponentInChildren<JournalUI>(true);
        finished = hud->GetComponentInChildren<FinishedQuestsUI>(true);
        current = hud->GetComponentInChildren<CurrentQuestUI>(true);
        Frames(2);
    }
    // These events are static and outlive the fixture, so listeners left on them would be called
    // in the next test with objects that are gone. The screen size set in the constructor is
    // shared in the same way.
    ~QuestViewsTest() override {
        SaveSystem::OnPrepareToSave.Clear();
        SaveSystem::OnLoadSave.Clear();
        SaveSystem::OnPlayerStateLoaded.Clear();
        SaveSystem::OnSave.Clear();
        engine::Screen::Reset();
    }
    // Turns seconds into whole frames at 60 per second. The added half rounds to the nearest
    // frame, so 0.3 s gives 18 frames even when the float product lands a hair below 18.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A wrong path fails the test with the path in the message and yields null. It has to be
    // EXPECT, because gtest's ASSERT macros return without a value and this function returns one.
    template <class T>
    T* Widget(const std::string& path) const {
        engine::GameObject* go = world->FindByPath("HUD/" + path, true);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& path) const {
        engine::Text* text = Widget<engine::Text>(path);
        return text ? text->text() : "<none>";
    }
    float PanelAlpha() const { return Widget<engine::CanvasGroup>("QuestPanel")->alpha(); }
    float Fill() const { return Widget<engine::Image>("QuestPanel/Track/Filler")->fillAmount(); }
    // Unlike Widget, this records no failure for a wrong path: the caller gets null and has to
    // know the path exists.
    engine::GameObject* Object(const std::string& path) const { return world->FindByPath("HUD/" + path, true); }

    // Every text code and the logo carry `n`, so an expectation names the quest it means: quest 5
    // has "Q5_Short" and "icon:5". These codes have no translation loaded, and the views then show
    // the code itself.
    static Quest Make(Kind kind, int n, SceneNames scene = SceneNames::SCENE_03_1) {
        Quest quest;
        quest.Type = kind;
        quest.QuestScene = scene;
        quest.ShortDescCode = "Q" + std::to_string(n) + "_Short";
        quest.FullDescCode = "Q" + std::to_string(n) + "_Full";
        quest.CompleteDescCode = "Q" + std::to_string(n) + "_Complete";
        quest.QuestLogo = "icon:" + std::to_string(n);
        return quest;
    }
    // `count` one-report quests of this scene.
    static std::vector<Quest> Story(int count) {
        std::vector<Quest> list;
        for (int i = 0; i < count; ++i) list.push_back(Make(Kind::Interact, i));
        return list;
    }
    // Starts the story at quest `number`; the quests before it count as finished. The number is
    // written before Initialize, which starts from it. The quest system is made on the first call
    // and reused later, so a test that wants a fresh one destroys it and sets `quests` to null
    // first.
    QuestSystem* Start(std::vector<Quest> list, int number = 0) {
        if (!quests) quests = engine::GameObject::Create("QuestSystem")->AddComponent<QuestSystem>();
        QuestSystem::Data()->CurrentQuestNumber = number;
        // Read before the call: the order in which arguments are evaluated is not fixed, and the
        // list could already be moved from when its size is taken.
        const int count = static_cast<int>(list.size());
        quests->SetQuests(std::move(list), count);
        quests->Initialize();
        return quests;
    }

    SaveSystem* saves = nullptr;
    GameController* controller = nullptr;
    engine::GameObject* hud = nullptr;
    JournalUI* journal = nullptr;
    FinishedQuestsUI* finished = nullptr;
    CurrentQuestUI* current = nullptr;
    // Null until the first Start.
    QuestSystem* quests = nullptr;
};

// ----- the panel's counter -----------------------------------------------------------------------

TEST_F(QuestViewsTest, TheCounterShowsWhatTheQuestKnowsAtItsStartThenTheAnnouncedTotal) {
    // `points` and `items` are how many entries the quest's lists get, `counter` its Counter
    // field. `atStart` is the text seen while OnNewQuest is being raised, `announced` the text
    // once Start has returned.
    struct Case {
        Kind kind;
        int points;
        int items;
        int counter;
        const char* atStart;
        const char* announced;
    };
    // A walk or a collection shows its total at once, taken from its list and not from Counter:
    // four points give "0/4" although Counter is 1. Shooting has no such list, so the total stays
    // open as "0/" until it is announced as "0/3".
    const Case cases[] = {
        {Kind::ShootTargets, 0, 0, 3, "0/", "0/3"},
        {Kind::Walk, 4, 0, 1, "0/4", "0/4"},
        {Kind::CollectQuestItems, 0, 2, 1, "0/2", "0/2"},
        {Kind::EnterScene, 0, 0, 1, "0/1", ""},
        // A code quest has a total of 1 from its start, as every one-report kind.
        {Kind::EnterCode, 0, 0, 1, "0/", "0/1"},
        {Kind::Interact, 0, 0, 1, "0/", "0/1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumName(c.kind)));
        Quest quest = Make(c.kind, 0);
        quest.Counter = c.counter;
        for (int i = 0; i < c.points; ++i)
            quest.QuestPoints.Points.emplace_back(engine::GameObject::Create("Point")->transform());
        for (int i = 0; i < c.items; ++i)
            quest.QuestObjects.Items.emplace_back(engine::GameObject::Create("Item")->AddComponent<Collectable>());
        std::string atStart;
        // Reads the panel in the middle of Start, a moment that is over when Start returns. The
        // listener writes to a local of this loop pass by reference, so it has to be removed
        // before the pass ends.
        const auto token = QuestSystem::OnNewQuest.Add(
            [&](const Quest*, int) { atStart = TextOf("QuestPanel/Counter"); });
        Start({quest, Make(Kind::Interact, 1)});
        QuestSystem::OnNewQuest.Remove(token);
        EXPECT_EQ(atStart, c.atStart);
        // An arrival completes at its start: the counter goes with the quest.
        EXPECT_EQ(TextOf("QuestPanel/Counter"), c.announced);
        EXPECT_EQ(TextOf("QuestPanel/Description"), "Q0_Short");
        // Start creates a quest system only when `quests` is null, so each case drops the old one
        // and lets a frame pass before the next case makes its own.
        engine::Destroy(quests->gameObject());
        quests = nullptr;
        Frame();
    }
}

// Follows one quest through its whole life on the panel: shown, counting, completed, hidden, then
// replaced by the next. The waits cover the panel's fade and the bar's movement, while the texts
// are checked without a wait because they change at once.
TEST_F(QuestViewsTest, HitsStepTheCounterAndBarAndTheCompletionFillsTheBarAndHidesThePanel) {
    Quest shoot = Make(Kind::ShootTargets, 0);
    shoot.Counter = 3;
    Start({shoot, Make(Kind::Interact, 1)});
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    EXPECT_TRUE(journal->IsQuestPanelShown());
    // Each call reports one hit. Two of three put "2/3" in the counter straight away, but the bar
    // glides to 0.667, hence the wait and the tolerance before it is read.
    quests->OnShootTarget();
    quests->OnShootTarget();
    EXPECT_EQ(TextOf("QuestPanel/Counter"), "2/3");
    Seconds(0.4f);
    EXPECT_NEAR(Fill(), 2.0f / 3.0f, 0.002f);
    quests->OnShootTarget();
    // The third hit completes the quest within the call, so the counter is already empty with no
    // frame in between.
    EXPECT_EQ(TextOf("QuestPanel/Counter"), "");
    Seconds(0.3f);
    EXPECT_NEAR(Fill(), 1.0f, 0.002f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    // A panel at alpha 0 is still in the scene; it must also let go of raycasts, or it would take
    // presses meant for what lies under it.
    EXPECT_FALSE(Widget<engine::CanvasGroup>("QuestPanel")->blocksRaycasts());
    // The next quest, 0.8 s on, brings it back with an empty bar.
    Seconds(0.8f);
    EXPECT_EQ(TextOf("QuestPanel/Description"), "Q1_Short");
    EXPECT_EQ(TextOf("QuestPanel/Counter"), "0/1");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_TRUE(journal->IsQuestPanelShown());
}

// The fixture's scene is SCENE_03_1 and the quest belongs to SCENE_05, so the panel drops the
// quest's own text and progress. The description turns into a fixed line, and the counter's place
// holds a line ending in the location's name, whose key is the scene's name plus "_Name".
TEST_F(QuestViewsTest, AQuestElsewhereNamesTheLocationToGoBackTo) {
    // One header row, then key and text parted by a tab. It is loaded before Start so that the
    // lines exist when the quest's start writes the panel.
    engine::Localization::Current().LoadFromText(
        "Key\tEnglish\nQuest_NotTargetScene\tThe task lies elsewhere\nQuest_ReturnToTargetScene\tThe task goes on "
        "in\nSCENE_05_Name\tSignal Hill\n");
    Start({Make(Kind::Interact, 0, SceneNames::SCENE_05)});
    Seconds(0.3f);
    EXPECT_EQ(TextOf("QuestPanel/Description"), "The task lies elsewhere");
    EXPECT_EQ(TextOf("QuestPanel/Counter"), "The task goes on in Signal Hill");
    EXPECT_FLOAT_EQ(Fill(), 0.0f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);

    // A record naming a scene that is no location: the line names none, once in the log.
    engine::LogCapture log;
    // The log capture begins only now, so the count below covers this second quest alone.
    engine::Destroy(quests->gameObject());
    quests = nullptr;
    Frame();
    Start({Make(Kind::Interact, 0, SceneNames::Main_Menu)});
    // The table has no row for this key, so the key itself ends the line.
    EXPECT_EQ(TextOf("QuestPanel/Counter"), "The task goes on in Main_Menu_Name");
    EXPECT_EQ(log.Count("[JournalUI]"), 1);
}

// ----- covering screens --------------------------------------------------------------------------

TEST_F(QuestViewsTest, CoveringScreensPauseAndFreePlayHideThePanelAndOnlyARunningQuestBringsItBack) {
    // The story has a single quest, so completing it further down ends the whole story.
    Start(Story(1));
    Seconds(0.3f);
    // Each row is the pair of events a covering screen raises on opening and closing. They are
    // invoked directly, so no such screen has to be built.
    const struct {
        const char* screen;
        std::function<void()> open, close;
    } screens[] = {
        {"inventory", [] { InventoryView::OnOpenInventory.Invoke(); }, [] { InventoryView::OnCloseInventory.Invoke(); }},
        {"shop", [] { Shop::OnOpenShop.Invoke(); }, [] { Shop::OnCloseShop.Invoke(); }},
        {"construction", [] { ConstructionHandler::OnEnterConstructionMode.Invoke(); },
         [] { ConstructionHandler::OnExitConstructionMode.Invoke(); }},
        {"mini game", [] { MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Safe); },
         [] { MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes::Safe); }},
    };
    for (const auto& covering : screens) {
        SCOPED_TRACE(covering.screen);
        // The journal is opened first to show that the covering screen closes it as well. That
        // happens inside the event, so it is checked before any frame runs, while the panel's fade
        // needs the wait after it.
        journal->OpenJournalPanel();
        covering.open();
        EXPECT_FALSE(journal->IsJournalOpen());
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
        covering.close();
        Seconds(0.3f);
        EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);
    }

    GameController::Pause();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    GameController::Resume();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 1.0f);

    // The story over: nothing brings the panel back.
    quests->OnQuestComplete();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    // The closing event and Resume are the two signals that brought the panel back above; with no
    // quest running, both leave it hidden.
    InventoryView::OnOpenInventory.Invoke();
    InventoryView::OnCloseInventory.Invoke();
    GameController::Resume();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
}

// The story still has quests to run here, so it is the mode that keeps the panel away and not the
// story's end. The inventory's closing event, which otherwise shows the panel again, has no effect
// in free play.
TEST_F(QuestViewsTest, FreePlayClosesTheJournalAndHidesThePanel) {
    Start(Story(2));
    Seconds(0.3f);
    journal->OpenJournalPanel();
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Free);
    Seconds(0.3f);
    EXPECT_FALSE(journal->IsJournalOpen());
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
    InventoryView::OnCloseInventory.Invoke();
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(PanelAlpha(), 0.0f);
}

// ----- the journal -------------------------------------------------------------------------------

TEST_F(QuestViewsTest, TheTabsSwapTheirColoursAndPages) {
    // Starting at quest 1 leaves exactly one finished quest, which is the single row expected on
    // the finished page.
    Start(Story(3), 1);
    // The colours are taken from the prefab while the current tab is the active one, and later
    // checks compare against them. If they were equal, the swap could not be seen, so the test
    // stops there.
    const engine::Color active = Widget<engine::Image>("Journal/CurrentTab")->color();
    const engine::Color inactive = Widget<engine::Image>("Journal/FinishedTab")->color();
    ASSERT_NE(active, inactive);
    Widget<engine::Button>("QuestPanel/JournalButton")->Press();
    EXPECT_TRUE(journal->IsJournalOpen());
    EXPECT_TRUE(Object("Journal/CurrentPage")->activeSelf());
    EXPECT_FALSE(Object("Journal/FinishedPage")->activeSelf());
    EXPECT_EQ(TextOf("Journal/CurrentPage/ShortText"), "Q1_Short");
    EXPECT_EQ(TextOf("Journal/CurrentPage/FullText"), "Q1_Full");
    EXPECT_EQ(Widget<engine::Image>("Journal/CurrentPage/Picture/Logo")->sprite(), "icon:1");
    EXPECT_EQ(TextOf("Journal/CurrentTab/Text"), "Quest_CurrentQuest");
    EXPECT_EQ(TextOf("Journal/FinishedTab/Text"), "Quest_Journal");

    Widget<engine::Button>("Journal/FinishedTab")->Press();
    EXPECT_FALSE(Object("Journal/CurrentPage")->activeSelf());
    EXPECT_TRUE(Object("Journal/FinishedPage")->activeSelf());
    EXPECT_EQ(Widget<engine::Image>("Journal/FinishedTab")->color(), active);
    EXPECT_EQ(Widget<engine::Image>("Journal/CurrentTab")->color(), inactive);
    ASSERT_EQ(finished->Rows().size(), 1u);

    Widget<engine::Button>("Journal/CurrentTab")->Press();
    EXPECT_EQ(Widget<engine::Image>("Journal/CurrentTab")->color(), active);
    Widget<engine::Button>("Journal/CloseButton")->Press();
    EXPECT_FALSE(journal->IsJournalOpen());
}

// The quest arrives before the views it should fill. The page has to remember it, and SetParts
// alone writes nothing: the texts are still empty right after it and appear some time within the
// next 0.6 s.
TEST_F(QuestViewsTest, AQuestSetBeforeThePageHasItsViewsIsShownOnceTheyCome) {
    auto* page = engine::GameObject::Create("Page")->AddComponent<CurrentQuestUI>();
    Frame();
    // SetQuest takes a pointer, so the quest is a named local that lives through the whole wait.
    const Quest quest = Make(Kind::Walk, 5);
    page->SetQuest(&quest);
    CurrentQuestUI::Parts parts;
    parts.shortDesc = engine::GameObject::Create("Short")->AddComponent<engine::Text>();
    parts.fullDesc = engine::GameObject::Create("Full")->AddComponent<engine::Text>();
    parts.logo = engine::GameObject::Create("Logo")->AddComponent<engine::Image>();
    parts.icon = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
    page->SetParts(parts);
    EXPECT_EQ(parts.shortDesc->text(), "");
    Seconds(0.6f);
    EXPECT_EQ(parts.shortDesc->text(), "Q5_Short");
    EXPECT_EQ(parts.fullDesc->text(), "Q5_Full");
    EXPECT_EQ(parts.logo->sprite(), "icon:5");
}

// The next quest starts 0.8 s after a completion. At 0.4 s no new quest has begun, so the page
// keeps Q0 although the finished list already has its row; at 0.9 s it shows Q1.
TEST_F(QuestViewsTest, BetweenTwoQuestsTheCurrentPageShowsTheOneJustFinished) {
    Start(Story(3));
    quests->OnQuestComplete();
    Seconds(0.4f);
    journal->OpenJournalPanel();
    EXPECT_EQ(TextOf("Journal/CurrentPage/ShortText"), "Q0_Short");
    EXPECT_EQ(finished->Rows().size(), 1u);
    Seconds(0.5f);
    EXPECT_EQ(TextOf("Journal/CurrentPage/ShortText"), "Q1_Short");
}

TEST_F(QuestViewsTest, NineFinishedQuestsGrowTheListAndEightKeepTheAuthoredLayout) {
    auto* content = Widget<engine::RectTransform>("Journal/FinishedPage/List/Viewport/Content");
    auto* group = content->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
    auto* fitter = content->gameObject()->GetComponent<engine::ContentSizeFitter>();
    // The prefab's size and top padding are noted before any rows exist, as the values the list
    // must return to when it gets shorter.
    const engine::Vector2 authored = content->sizeDelta();
    const float authoredTop = group->padding().top;
    Start(Story(12), 9);
    journal->OpenJournalPanel();
    journal->OnFinishedQuestButtonClick();
    Frame();
    ASSERT_EQ(finished->Rows().size(), 9u);
    EXPECT_TRUE(fitter->enabled());
    // With nine rows the fitter is on and sizes the content to its rows, and the padding changes
    // to 20 above and 50 below. Eight rows or fewer use the authored size with the fitter off.
    EXPECT_FLOAT_EQ(group->padding().top, 20.0f);
    EXPECT_FLOAT_EQ(group->padding().bottom, 50.0f);
    EXPECT_GT(content->rect().height, authored.y);
    for (int i = 0; i < 9; ++i) {
        // Rows are kept as handles, and Get gives null for a row that has been destroyed, so it is
        // checked before use. The rows run in story order: row 0 is quest 0.
        engine::GameObject* row = finished->Rows()[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetComponentInChildren<engine::Text>()->text(), "Q" + std::to_string(i) + "_Short");
        EXPECT_EQ(row->GetComponent<FinishedQuestPanelUI>()->Number(), i);
    }

    // Rebuilds straight from a count, without moving the story back, to cross from nine rows to
    // eight.
    finished->RebuildFinishedQuestList(8);
    Frame();
    EXPECT_EQ(finished->Rows().size(), 8u);
    // Counting the children as well as Rows() shows that the nine old rows have left the content
    // and not just the list.
    EXPECT_EQ(content->childCount(), 8);
    EXPECT_FALSE(fitter->enabled());
    EXPECT_EQ(content->sizeDelta(), authored);
    EXPECT_FLOAT_EQ(group->padding().top, authoredTop);
    EXPECT_FLOAT_EQ(group->padding().bottom, 0.0f);
    // A count past the list holds at the list's length, a negative one at none.
    finished->RebuildFinishedQuestList(40);
    EXPECT_EQ(finished->Rows().size(), 12u);
    finished->RebuildFinishedQuestList(-2);
    EXPECT_TRUE(finished->Rows().empty());
}

// The pop-up stays for 4 s after a tap. With the first tap at 0 s and the second at 2.5 s, it must
// still be up at 5 s, when the first timer would have run out, and be gone at 7 s, which is 4.5 s
// after the second tap.
TEST_F(QuestViewsTest, ASecondLinesTapReplacesThePopUpsTextAndStartsItsTimeAgain) {
    Start(Story(4), 3);
    journal->OpenJournalPanel();
    journal->OnFinishedQuestButtonClick();
    // Taps a row's details button as a player would. A row has more than one text, and the last of
    // them is the button's label.
    auto details = [&](int row) {
        auto* line = finished->Rows()[static_cast<std::size_t>(row)]->GetComponent<FinishedQuestPanelUI>();
        EXPECT_EQ(line->gameObject()->GetComponentsInChildren<engine::Text>().back()->text(), "Menu_Details");
        line->DetailsButton()->Press();
    };
    engine::GameObject* popup = Object("Journal/FinishedPage/DetailsPopup");
    ASSERT_FALSE(popup->activeSelf());
    details(0);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_EQ(TextOf("Journal/FinishedPage/DetailsPopup/Text"), "Q0_Complete");
    Seconds(2.5f);
    details(2);
    EXPECT_EQ(TextOf("Journal/FinishedPage/DetailsPopup/Text"), "Q2_Complete");
    // 4 s from the first tap it would have gone.
    Seconds(2.5f);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_TRUE(finished->IsShowingDetail());
    Seconds(2.0f);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(finished->IsShowingDetail());

    // Its close button, and the page's hide, put it away at once.
    details(1);
    // The close button is pressed 0.5 s in and the pop-up checked 0.4 s later, far below its 4 s,
    // so the timer cannot be what hid it.
    Seconds(0.5f);
    Widget<engine::Button>("Journal/FinishedPage/DetailsPopup/CloseButton")->Press();
    Seconds(0.4f);
    EXPECT_FALSE(popup->activeSelf());
    details(1);
    // Closing the journal hides the pop-up within the call, with no frame to wait for.
    journal->CloseJournalPanel();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FALSE(finished->IsShowingDetail());
    // A number outside the story is no line.
    journal->OpenJournalPanel();
    // The story has four quests, numbered 0 to 3, so 4 is the first number past its end.
    finished->OnDetailedInfoClicked(4);
    EXPECT_FALSE(popup->activeSelf());
}

// ----- the way-out arrow -------------------------------------------------------------------------

move_pointer::Settings ArrowSettings(float speed = 1.0f) {
    // Half of a 1280 by 720 screen, less the 48 offset, puts the arrow's border at 592 across and
    // 312 up or down. At speed 1 one call to Place reaches the goal, so the tests see the final
    // position.
    move_pointer::Settings s;
    s.screenSizeHalf = {640, 360};
    s.arrowOffset = {48, 48};
    s.speed = speed;
    return s;
}

TEST(MovePointerPlacement, OverTheTargetInFrontAtTheBorderOtherwise) {
    // `n` is the target's projection with the centre at 0 and the screen's edges at 1 and -1.
    // `bearing` is the direction to the target and `yaw` the camera's, both in degrees.
    struct Case {
        const char* what;
        engine::Vector2 n;
        float bearing, yaw;
        bool onScreen;
        engine::Vector2 position;
        float rotation;
        bool behind = false;
    };
    // On screen, `n` is scaled by the half size: {0.5, -0.25} lands on {320, -90}. Off screen, the
    // larger part picks the border and divides the other: {2, 0.5} gives x 592, y 0.5 / 2 * 360 =
    // 90 and a rotation of 270 + 45 * 0.25 = 281.25. With equal parts, the corner holds both at
    // the border: 45 * 592 / 640 = 41.625 degrees off straight up.
    const Case cases[] = {
        {"in front", {0.5f, -0.25f}, 10, 0, true, {320, -90}, 180},
        // The 120 degrees are taken the shorter way round, across north.
        {"in front across north", {0.1f, 0.1f}, 350, 100, true, {64, 36}, 180},
        {"straight behind, projected inside", {0.1f, 0.1f}, 180, 0, false, {592, 312}, -41.625f},
        {"off the right side", {2.0f, 0.5f}, 60, 0, false, {592, 90}, 281.25f},
        {"off the left side", {-2.0f, 0.5f}, 300, 0, false, {-592, 90}, 78.75f},
        // Behind, the projection's side is mirrored: the bearing decides the border.
        {"behind on the right", {-3.0f, 0.2f}, 150, 0, false, {592, 24}, 273.0f},
        {"above, right of the middle", {0.5f, 2.0f}, 20, 0, false, {160, 312}, -11.25f},
        {"below, right of the middle", {0.5f, -2.0f}, 20, 0, false, {160, -312}, 191.25f},
        // Straight behind onto the very centre: straight down, nothing divided by nothing.
        {"the centre from behind", {0.0f, 0.0f}, 180, 0, false, {0, -312}, 180},
        {"no projection", {NAN, NAN}, 180, 0, false, {0, -312}, 180},
        // Behind the camera and below the eye, the projection lands above the centre: turned back.
        {"behind and below the eye", {0.05f, 0.3f}, 180, 0, false, {-106.67f, -312}, 172.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        move_pointer::Frame frame;
        frame.n = c.n;
        frame.bearing = c.bearing;
        frame.yaw = c.yaw;
        frame.behind = c.behind;
        const move_pointer::Placement p = move_pointer::Place(frame, ArrowSettings(), {0, 0});
        EXPECT_EQ(p.onScreen, c.onScreen);
        // EXPECT_NEAR fails on NaN whatever the tolerance, so the rows with a zero or missing
        // projection also prove that the position comes out finite.
        EXPECT_NEAR(p.position.x, c.position.x, 0.01f);
        EXPECT_NEAR(p.position.y, c.position.y, 0.01f);
        EXPECT_NEAR(p.rotation, c.rotation, 0.01f);
    }
}

TEST(MovePointerPlacement, OverTheTargetTheArrowShrinksWithSquaredDistanceDownToItsSmallest) {
    move_pointer::Frame frame;
    frame.n = {0.0f, 0.0f};
    // The first number is the squared distance. The scale falls in a straight line from 1 at 0 to
    // 0.6 at 2500, so 1250 lies halfway at 0.8, and beyond 2500 it stays at 0.6.
    const float scales[][2] = {{0, 1.0f}, {1250, 0.8f}, {2500, 0.6f}, {10000, 0.6f}};
    for (const auto& [distance, scale] : scales) {
        frame.sqrDistance = distance;
        EXPECT_NEAR(move_pointer::Place(frame, ArrowSettings(), {}).scale, scale, 0.0001f) << distance;
    }
}

TEST(MovePointerPlacement, TheSpeedIsHeldInZeroToOne) {
    move_pointer::Frame frame;
    frame.n = {2.0f, 0.0f};
    frame.bearing = 90;
    const engine::Vector2 from{100, 50};
    // The speed is the share of the way covered in one call, from x 100 to the border at 592: 0.2
    // gives 100 + 0.2 * 492 = 198.4. A negative speed stays put, and one above 1 stops at the goal
    // without passing it.
    const float speeds[][2] = {{0.0f, 100}, {-1.0f, 100}, {0.2f, 198.4f}, {1.0f, 592}, {3.0f, 592}};
    for (const auto& [speed, x] : speeds)
        EXPECT_NEAR(move_pointer::Place(frame, ArrowSettings(speed), from).position.x, x, 0.01f) << speed;
}

TEST(MovePointerPlacement, TheSideIsTheShorterTurnTowardTheTarget) {
    // The first number is the target's bearing, the second the camera's yaw. From 350 to 10 is 20
    // degrees clockwise across north, so right; from 10 to 340 is 30 the other way, so left.
    EXPECT_TRUE(move_pointer::IsTargetOnRight(90, 0));
    EXPECT_FALSE(move_pointer::IsTargetOnRight(270, 0));
    EXPECT_TRUE(move_pointer::IsTargetOnRight(10, 350));
    EXPECT_FALSE(move_pointer::IsTargetOnRight(340, 10));
    // Bearings run clockwise from +z, with +x at 90, and ignore height: the 3 in y changes
    // nothing. The last one is 270 and not -90, so results stay in one positive turn.
    EXPECT_NEAR(move_pointer::Bearing({0, 0, 0}, {5, 3, 0}), 90.0f, 0.001f);
    EXPECT_NEAR(move_pointer::Bearing({1, 0, 1}, {1, 0, -4}), 180.0f, 0.001f);
    EXPECT_NEAR(move_pointer::Bearing({0, 0, 0}, {-1, 0, 0}), 270.0f, 0.001f);
}

TEST_F(QuestViewsTest, TheArrowPopsInOnceAndAHideLeavesOnlyWhenItHasEnded) {
    auto* pointer = hud->GetComponentInChildren<MovePointer>(true);
    engine::GameObject* arrow = Object("MovePointer/Arrow");
    engine::Transform* pop = Object("MovePointer/Arrow/Pop")->transform();
    ASSERT_FALSE(arrow->activeSelf());
    // Removing a target that was never set changes nothing on screen.
    pointer->RemoveTarget();
    EXPECT_FALSE(arrow->activeSelf());
    // No routine may start either: a hide running for nothing could later switch off an arrow that
    // had been shown in the meantime.
    EXPECT_EQ(pointer->RunningRoutineCount(), 0);

    engine::Transform* a = engine::GameObject::Create("A")->transform();
    engine::Transform* b = engine::GameObject::Create("B")->transform();
    pointer->SetTarget(a);
    EXPECT_TRUE(arrow->activeSelf());
    // Six frames are 0.1 s, which is partway through the growth.
    Frames(6);
    const float grown = pop->localScale().x;
    EXPECT_GT(grown, 0.0f);
    pointer->SetTarget(b);
    EXPECT_EQ(pointer->Target(), b);
    Frame();
    // Changing the target must not start the growth again from nothing; the scale may dip by a
    // tenth at most.
    EXPECT_GE(pop->localScale().x, grown * 0.9f);
    Seconds(0.4f);
    EXPECT_NEAR(pop->localScale().x, 1.0f, 0.01f);

    // A hide, and a show before its switch-off: the arrow stays.
    pointer->RemoveTarget();
    EXPECT_EQ(pointer->Target(), nullptr);
    // At 0.2 s the hide is still under way. The new target has to cancel it, or the pending
    // switch-off would fall within the following 0.5 s.
    Seconds(0.2f);
    pointer->SetTarget(a);
    Seconds(0.5f);
    EXPECT_TRUE(arrow->activeSelf());
    pointer->RemoveTarget();
    // The same 0.5 s is enough for an undisturbed hide to end, which is what gives the check
    // before it its meaning.
    Seconds(0.5f);
    EXPECT_FALSE(arrow->activeSelf());
}

TEST_F(QuestViewsTest, TheSceneBindingSetsTheArrowOnTheExitTowardTheQuestAndANewQuestTakesItAway) {
    if (!engine::PrefabRegistry::Has("QuestExitPointer")) RegisterProgressionPrefabs();
    engine::GameObject* exits = engine::GameObject::Create("Exits");
    engine::GameObject* east = engine::GameObject::Create("ToSCENE_05");
    // Both exits hang under "Exits" because the binding's table names them by path from there.
    east->transform()->SetParent(exits->transform());
    engine::GameObject* lodge = engine::GameObject::Create("ToSCENE_02");
    lodge->transform()->SetParent(exits->transform());
    engine::Json values = engine::Json::Parse(
        R"({"scene": "SCENE_03_1", "exits": {"SCENE_02": "Exits/ToSCENE_02", "SCENE_05": "Exits/ToSCENE_05",
            "SCENE_04": "Exits/ToSCENE_04", "Lobby": "Exits/ToSCENE_02"}})");
    // The capture has to exist before the prefab is built: the binding reports its faulty entries
    // during Instantiate, and the counts are read with no frame in between.
    engine::LogCapture log;
    engine::GameObject* go = engine::Instantiate("QuestExitPointer", nullptr, values);
    auto* binding = go->GetComponent<QuestExitPointer>();
    // The missing exit and the unknown location: one line each, and no arrow for them.
    EXPECT_EQ(log.Count("QuestExitPointer's exit toward SCENE_04 not found"), 1);
    EXPECT_EQ(log.Count("'Lobby' is no location"), 1);
    EXPECT_EQ(binding->ExitToward(SceneNames::SCENE_04), nullptr);
    EXPECT_EQ(binding->ExitToward(SceneNames::SCENE_05), east->transform());

    auto* pointer = hud->GetComponentInChildren<MovePointer>(true);
    std::vector<Quest> story = Story(3);
    // Quest 1 lies where the table has a working exit, quest 2 where the exit's object is missing.
    // Starting at quest 1 therefore sets the arrow without any event raised by hand.
    story[1].QuestScene = SceneNames::SCENE_05;
    story[2].QuestScene = SceneNames::SCENE_04;
    Start(story, 1);
    EXPECT_EQ(pointer->Target(), east->transform());
    EXPECT_TRUE(pointer->IsArrowEnabled());
    // A quest starting here takes it away.
    QuestSystem::OnNewQuest.Invoke(&quests->QuestList()[0], 0);
    EXPECT_EQ(pointer->Target(), nullptr);
    // A location the table has no exit for leads nowhere.
    QuestSystem::OnLeftLocation.Invoke(&quests->QuestList()[2]);
    EXPECT_EQ(pointer->Target(), nullptr);
    // Leaving the location again sets a target first, so that the event after it has something to
    // take away; otherwise the null would prove nothing. The same is done for free play below.
    QuestSystem::OnLeftLocation.Invoke(&quests->QuestList()[1]);
    QuestSystem::OnCompleteAllQuests.Invoke();
    EXPECT_EQ(pointer->Target(), nullptr);
    QuestSystem::OnLeftLocation.Invoke(&quests->QuestList()[1]);
    PlaymodeWindow::OnSetMode.Invoke(Playmodes::Free);
    EXPECT_EQ(pointer->Target(), nullptr);
}

}  // namespace
