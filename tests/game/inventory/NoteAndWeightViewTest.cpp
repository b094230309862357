/*
 * Checks two inventory views built by hand from bare game objects: the weight bar and the note
 * window. The bar is driven only through the static OnChangeInventoryWeight event, and its colour,
 * fill, text and outgoing signal are read back. The note window is opened with slots and closed by
 * its button or by Hide(), while the save slot keeps the number of notes viewed. Both views
 * announce themselves through static events, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryNoteView.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/inventory/QuestItem.h"
#include "game/inventory/Slot.h"
#include "game/inventory/WeightView.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

class NoteAndWeightViewTest : public kvtest::InventoryTest {
protected:
    // The listeners capture local variables of the test bodies by reference, so none may stay in
    // the static events once a test has ended.
    ~NoteAndWeightViewTest() override {
        InventoryNoteView::OnReadingNote.Clear();
        InventoryWeightView::OnNormalWeight.Clear();
        InventoryWeightView::OnOverheadWeight.Clear();
    }
};

TEST_F(NoteAndWeightViewTest, TheInventoryBarColoursAndSignalsByTheLoad) {
    auto* go = engine::GameObject::Create("Bar");
    auto* fill = engine::GameObject::Create("Fill")->AddComponent<engine::Image>();
    auto* text = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
    auto* view = go->AddComponent<InventoryWeightView>();
    // One image takes both image parts, so the colour and the fill amount can be read from the
    // same object.
    view->SetParts(fill, fill, text);
    const engine::Color normal(0, 1, 0, 1), almost(1, 1, 0, 1), full(1, 0, 0, 1);
    view->SetColors(normal, almost, full);
    std::string signal;
    InventoryWeightView::OnNormalWeight.Add([&] { signal = "normal"; });
    InventoryWeightView::OnOverheadWeight.Add([&] { signal = "overhead"; });

    struct Case {
        float current, max;
        engine::Color colour;
        const char* signal;
        float fill;
    };
    // A share of 0.9 is still normal, whether it comes from 36/40 or 4.5/5, and 0.95 is almost
    // full and already signals overhead. At 1 and above the colour is full and the fill stays at
    // 1, as with 52/40. A limit of 0 has no share to work out: no load counts as empty and 3 units
    // count as full.
    const Case cases[] = {
        {0.0f, 40.0f, normal, "normal", 0.0f},       {36.0f, 40.0f, normal, "normal", 0.9f},
        {4.5f, 5.0f, normal, "normal", 0.9f},        {38.0f, 40.0f, almost, "overhead", 0.95f},
        {40.0f, 40.0f, full, "overhead", 1.0f},      {52.0f, 40.0f, full, "overhead", 1.0f},
        {0.0f, 0.0f, normal, "normal", 0.0f},        {3.0f, 0.0f, full, "overhead", 1.0f},
    };
    for (const Case& c : cases) {
        // The signal is emptied first, so a case that sends nothing fails instead of passing on
        // the signal of the case before.
        signal.clear();
        InventoryWeightHandler::OnChangeInventoryWeight.Invoke(c.current, c.max);
        const std::string at = std::to_string(c.current) + "/" + std::to_string(c.max);
        EXPECT_EQ(fill->color(), c.colour) << at;
        EXPECT_EQ(signal, c.signal) << at;
        EXPECT_NEAR(fill->fillAmount(), c.fill, 1e-6f) << at;
    }
    InventoryWeightHandler::OnChangeInventoryWeight.Invoke(12.34f, 40.0f);
    EXPECT_EQ(text->text().substr(0, 10), "12.3/40.0 ") << "one decimal each, then the localised unit";

    go->SetActive(false);
    signal.clear();
    // This load would signal overhead on an active bar, so an empty string can only mean that the
    // event was not heard.
    InventoryWeightHandler::OnChangeInventoryWeight.Invoke(40.0f, 40.0f);
    EXPECT_TRUE(signal.empty()) << "a disabled bar no longer listens";
}

TEST_F(NoteAndWeightViewTest, EveryReadingCountsUpToTheNotesPickedUpAndOneNoteOpensAtATime) {
    auto* saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
    SaveSlotData* data = saves->SaveSlot();
    ASSERT_NE(data, nullptr);
    // Two notes have been picked up and none viewed; TotalNotes is the ceiling for ViewedNotes.
    data->ViewedNotes = 0;
    data->TotalNotes = 2;
    QuestItem* note = Make<QuestItem>("Note");
    note->LocalHeaderCode = "Note_1_Header";
    note->LocalDescCode = "Note_1_Desc";
    note->ItemIcon = "icon:N";

    auto* window = engine::GameObject::Create("NoteWindow");
    window->AddComponent<engine::CanvasGroup>();
    auto* header = engine::GameObject::Create("Header")->AddComponent<engine::Text>();
    auto* icon = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
    auto* close = engine::GameObject::Create("Close")->AddComponent<engine::Button>();
    auto* view = window->AddComponent<InventoryNoteView>();
    // The second part is null on purpose: the window has to open without it.
    view->SetParts({header, nullptr, close, icon});
    int readings = 0;
    InventoryNoteView::OnReadingNote.Add([&] { ++readings; });

    const Slot slot(note, 1, 100.0f);
    view->TryToShowNote(&slot);
    EXPECT_TRUE(view->IsOpen());
    EXPECT_EQ(icon->sprite(), "icon:N");
    EXPECT_FALSE(header->text().empty());
    // The window is still open, so this call neither raises the event nor counts as a reading.
    view->TryToShowNote(&slot);
    EXPECT_EQ(readings, 1) << "a second note cannot open over the first";
    close->onClick.Invoke();
    EXPECT_FALSE(view->IsOpen());
    // The same note is read twice more. The event is raised each time, so readings goes 1, 2, 3,
    // while ViewedNotes goes 1, 2 and then stays at 2.
    view->TryToShowNote(&slot);
    view->Hide();
    view->TryToShowNote(&slot);
    view->Hide();
    EXPECT_EQ(readings, 3);
    EXPECT_EQ(data->ViewedNotes, 2) << "three readings of two notes picked up";

    // A slot without an item and a null slot are both ignored: the window stays shut and readings
    // stays at 3.
    const Slot empty;
    view->TryToShowNote(&empty);
    view->TryToShowNote(nullptr);
    EXPECT_FALSE(view->IsOpen());
    EXPECT_EQ(readings, 3);
}

}  // namespace
