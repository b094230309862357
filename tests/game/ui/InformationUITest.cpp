/*
 * Checks the two message lines of the HUD: the character's thought, fed by events from many parts
 * of the game, and the save message, fed by the save system. The fixture builds a HUD, takes the
 * InformationUI from it and the thought line from that, and then lets two frames run. Tests raise
 * events and step time in frames, reading the state between the steps. A thought is accepted only
 * when the line is ready and no tutorial runs; otherwise it is dropped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/inventory/ClothSlot.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ReceiptPanel.h"
#include "game/player/InteractionHandler.h"
#include "game/player/NeedThought.h"
#include "game/player/Vision.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/time/NewDayInformer.h"
#include "game/shell/save/SaveSystem.h"
#include "game/ui/FuelButtonsView.h"
#include "game/ui/GameUI.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/InformationUI.h"
#include "game/ui/ShootPanelUI.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/BlizzardController.h"
#include "support/TestWorld.h"

namespace {

class InformationUITest : public kvtest::WorldTest {
protected:
    InformationUITest() {
        engine::Screen::SetSize(1280, 720);
        if (!engine::PrefabRegistry::Has("HUD")) RegisterHudPrefabs();
        hud = engine::Instantiate("HUD", engine::Vector3{});
        information = hud->GetComponentInChildren<InformationUI>(true);
        thought = information->Thought();
        Frames(2);
    }
    ~InformationUITest() override { engine::Screen::Reset(); }

    // The alpha of this group tells whether the line is visible. The text alone can't, because
    // CurrentText keeps the last line after it has faded.
    engine::CanvasGroup* ThoughtGroup() const { return thought->gameObject()->GetComponent<engine::CanvasGroup>(); }
    // Converts at 60 frames a second, rounded to the nearest frame, so 3.5 s runs 210 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    engine::GameObject* hud = nullptr;
    InformationUI* information = nullptr;
    CharacterThought* thought = nullptr;
};

TEST_F(InformationUITest, EveryThoughtEventOfTheGameReachesTheLine) {
    // Every entry raises one source with the given text, mostly by invoking a static event; "world
    // objects" goes through a static function instead. A new source of thoughts needs its own row
    // here, or nothing checks that it reaches the line.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> sources = {
        {"vision", [](const std::string& s) { Vision::OnCallThought.Invoke(s); }},
        {"world objects", [](const std::string& s) { InteractionHandler::CallThought(s); }},
        {"interaction button", [](const std::string& s) { InteractionHandler::OnCallThought.Invoke(s); }},
        {"new day", [](const std::string& s) { NewDayInformer::OnCallThought.Invoke(s); }},
        {"inventory", [](const std::string& s) { InventoryManager::OnCallThought.Invoke(s); }},
        {"clothes", [](const std::string& s) { ClothSlot::OnCallThought.Invoke(s); }},
        {"needs", [](const std::string& s) { NeedThought::OnCallThought.Invoke(s); }},
        {"crafting", [](const std::string& s) { CraftWindow::OnCallThought.Invoke(s); }},
        {"dragging items", [](const std::string& s) { InventoryDragHandler::OnCallThought.Invoke(s); }},
        {"inventory screen", [](const std::string& s) { InventoryView::OnCallThought.Invoke(s); }},
        {"recipes", [](const std::string& s) { ReceiptPanel::OnCallThought.Invoke(s); }},
        {"HUD", [](const std::string& s) { GameUI::OnCallThought.Invoke(s); }},
        {"fuel buttons", [](const std::string& s) { FuelButtonsView::OnCallThought.Invoke(s); }},
        {"blizzard", [](const std::string& s) { BlizzardController::OnCallThought.Invoke(s); }},
        {"shoot panel", [](const std::string& s) { ShootPanelUI::OnCallThought.Invoke(s); }},
        {"shooting", [](const std::string& s) { ShootHandler::OnCallThought.Invoke(s); }},
    };
    for (const auto& [name, raise] : sources) {
        SCOPED_TRACE(name);
        // One line blocks the next, so this must hold before each raise; a failure here stops the
        // test instead of blaming the source that comes after.
        ASSERT_TRUE(thought->IsReadyToShow());
        // The text carries the name of the source. The old line stays in CurrentText after it is
        // hidden, so with one common text a source that isn't connected could pass on what the
        // previous one left.
        raise(std::string("from ") + name);
        EXPECT_EQ(thought->CurrentText(), std::string("from ") + name);
        EXPECT_FALSE(thought->IsReadyToShow());
        // The longest text, "from interaction button", has 23 characters and so stays for 23 x
        // 0.08 = 1.84 s. With the second of recovery that is 2.84 s, which leaves room within the
        // 3.5 s.
        Seconds(3.5f);  // shown, faded and recovered
    }
}

TEST_F(InformationUITest, ALineStaysByItsLengthAndBlocksOthersUntilASecondAfterIt) {
    const std::string line(25, 'a');  // 25 x 0.08 = 2 s
    InteractionHandler::CallThought(line);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(ThoughtGroup()->alpha(), 1.0f);

    InteractionHandler::CallThought("dropped while shown");
    // CurrentText changes only when a call is accepted, so finding the first line here proves the
    // refusal. The same check works below while the line is already invisible.
    EXPECT_EQ(thought->CurrentText(), line);

    Seconds(2.0f);  // 2.3 s: the line has gone
    EXPECT_FLOAT_EQ(ThoughtGroup()->alpha(), 0.0f);
    InteractionHandler::CallThought("dropped while recovering");
    EXPECT_EQ(thought->CurrentText(), line);

    Seconds(1.0f);  // 3.3 s: more than a second after the hide began
    InteractionHandler::CallThought("shown");
    EXPECT_EQ(thought->CurrentText(), "shown");
}

TEST_F(InformationUITest, ThoughtsAreDroppedDuringTheTutorial) {
    TutorialUI::OnStartTutorial.Invoke();
    InteractionHandler::CallThought("not now");
    // The line stays ready and its text stays empty, so the refusal comes from the tutorial and
    // not from another thought being on show.
    EXPECT_TRUE(thought->IsReadyToShow());
    EXPECT_EQ(thought->CurrentText(), "");

    TutorialUI::OnFinishTutorial.Invoke();
    InteractionHandler::CallThought("now");
    EXPECT_EQ(thought->CurrentText(), "now");
}

TEST_F(InformationUITest, TheSavedLineShowsOncePerRequestThatAsksForIt) {
    auto* back = hud->transform()->Find("Information/SaveMessage")->gameObject()->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(back->color().a, 0.0f);

    // The argument tells whether this save wants a message. With false, the panel must still be
    // invisible half a second later.
    SaveSystem::OnSave.Invoke(false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(back->color().a, 0.0f);

    SaveSystem::OnSave.Invoke(true);
    Seconds(0.5f);
    EXPECT_GT(back->color().a, 0.5f);
    SaveSystem::OnSave.Invoke(true);  // within the message: none more
    EXPECT_TRUE(information->IsSaveMessageShowed());
    // This is 1.8 s after the first request and 1.3 s after the second. The message has gone by
    // its first timing, and the request made meanwhile has not brought up another.
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(back->color().a, 0.0f);
    EXPECT_FALSE(information->IsSaveMessageShowed());
}

// A save that failed is always told, over a "saved" line still showing and for longer; the next
// good save says "saved" again.
TEST_F(InformationUITest, AFailedSaveIsToldInTheSavedLinesPlace) {
    auto* panel = hud->transform()->Find("Information/SaveMessage");
    auto* back = panel->gameObject()->GetComponent<engine::Image>();
    auto* text = panel->gameObject()->GetComponentInChildren<engine::Text>(true);
    ASSERT_NE(text, nullptr);
    // Read before any save event, so this is the text the prefab starts with. The last check
    // compares with it to show that the failure text was not left in place.
    const std::string saved = text->text();
    SaveSystem::OnSave.Invoke(true);
    Seconds(0.2f);
    // Comes 0.2 s after a good save, while that message is still up, so the failure has to take
    // over the panel instead of being ignored like a second good save.
    SaveSystem::OnSaveFailed.Invoke();
    Seconds(0.5f);
    const std::string failed = engine::Localization::Current().Get(InformationUI::SaveFailedKey);
    // Without this check, equal texts would let the next one pass even if nothing had been
    // replaced.
    EXPECT_NE(failed, saved);
    EXPECT_EQ(text->text(), failed);
    EXPECT_GT(back->color().a, 0.5f);
    // Brings the time since the failure to 4.5 s, with the panel still up; two more seconds make
    // it 6.5 s, by when it must be gone.
    Seconds(4.0f);
    EXPECT_GT(back->color().a, 0.5f) << "still up when a saved line would be gone";
    Seconds(2.0f);
    EXPECT_FLOAT_EQ(back->color().a, 0.0f);
    SaveSystem::OnSave.Invoke(true);
    Seconds(0.5f);
    EXPECT_EQ(text->text(), saved);
}

}  // namespace
