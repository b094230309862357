/*
 * Shows notes through the static Note event and the fixed days message through its window, then
 * reads the texts by path. The fixture installs its own small English table before the windows are
 * built, so expected texts don't depend on the game's real one.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/minigames/Note.h"
#include "game/ui/HudWindowPrefabs.h"
#include "game/ui/NoteWindow.h"
#include "support/TestWorld.h"

namespace {

class NoteWindowTest : public kvtest::WorldTest {
protected:
    // The order matters: a new table becomes current, is filled, and only then are the windows
    // built and given a frame. Building them first would leave their texts to whatever table an
    // earlier test had set.
    NoteWindowTest() {
        engine::Screen::SetSize(1280, 720);
        engine::Localization::SetCurrent(std::make_unique<engine::Localization>());
        engine::Localization::Current().LoadFromText(
            "Key\tEnglish\nNote_Hut\tThe hut\nNote_Hut_Desc\tThe stove still works.\nNote_Dam\tThe dam\n"
            "Note_Dam_Desc\tThe ice held.\nNote_OK\tClose\nDaysGone_Header\tDays gone by\n"
            "DaysGone_Desc\tThe days go by.\nDaysGone_OK\tOK\n");
        BuildHudWindows(*world);
        Frame();
    }
    ~NoteWindowTest() override { engine::Screen::Reset(); }
    std::string TextAt(const std::string& path) const {
        return world->FindByPath(path)->GetComponent<engine::Text>()->text();
    }
    engine::Text* Description() const {
        return world->FindByPath("NoteWindow/Window/Panel/Description")->GetComponent<engine::Text>();
    }
    // A window counts as open when its canvas group takes input. The object itself is found in
    // either state, so its presence says nothing.
    bool Open(const char* window) const {
        return world->FindByPath(std::string(window) + "/Window")->GetComponent<engine::CanvasGroup>()->interactable();
    }
};

TEST_F(NoteWindowTest, ASecondNoteReplacesTheTextsAndTheAlignmentOfTheFirst) {
    Note::OnShowNote.Invoke({"Note_Hut", "Note_Hut_Desc", "Note_OK", engine::TextAnchor::UpperLeft});
    EXPECT_TRUE(Open("NoteWindow"));
    EXPECT_EQ(TextAt("NoteWindow/Window/Panel/Header"), "The hut");
    EXPECT_EQ(Description()->alignment(), engine::TextAnchor::UpperLeft);

    // Raised while the first note is still open. Header, description and alignment must all
    // change, since a window that set them only on opening would keep the old ones.
    Note::OnShowNote.Invoke({"Note_Dam", "Note_Dam_Desc", "Note_OK", engine::TextAnchor::MiddleCenter});
    EXPECT_EQ(TextAt("NoteWindow/Window/Panel/Header"), "The dam");
    EXPECT_EQ(Description()->text(), "The ice held.");
    EXPECT_EQ(Description()->alignment(), engine::TextAnchor::MiddleCenter);
    EXPECT_EQ(TextAt("NoteWindow/Window/Panel/OkButton/Text"), "Close");

    world->FindByPath("NoteWindow/Window/Panel/OkButton")->GetComponent<engine::Button>()->onClick.Invoke();
    EXPECT_FALSE(Open("NoteWindow"));
}

TEST_F(NoteWindowTest, ANoteWithoutADescriptionShowsAnEmptyOne) {
    // This first note fills the description, so that a leftover text would be caught when the
    // second one brings none.
    Note::OnShowNote.Invoke({"Note_Hut", "Note_Hut_Desc", "Note_OK", engine::TextAnchor::MiddleCenter});
    Note::OnShowNote.Invoke({"Note_Dam", "", "Note_OK", engine::TextAnchor::MiddleCenter});
    EXPECT_EQ(Description()->text(), "");
    EXPECT_EQ(TextAt("NoteWindow/Window/Panel/Header"), "The dam");
}

TEST_F(NoteWindowTest, TheDaysWindowShowsItsFixedMessage) {
    auto* days = engine::FindObjectOfType<DaysGoneWindow>();
    // This window takes no arguments: header, description and button text come from its own fixed
    // keys in the table.
    days->Show();
    EXPECT_TRUE(Open("DaysGoneWindow"));
    EXPECT_EQ(TextAt("DaysGoneWindow/Window/Panel/Description"), "The days go by.");
    days->OnOKButtonClicked();
    EXPECT_FALSE(Open("DaysGoneWindow"));
}

}  // namespace
