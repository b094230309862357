/*
 * Shows the save slots as rows and lets the player load one, start a new game in it or clear it. A
 * row draws its slot and passes clicks to its owner, while the window holds the selection and the
 * slot waiting to be cleared. A refresh reads the slots from SaveSystem, fills or hides the rows
 * and then updates the load button. Clearing goes through a confirmation dialog, whose handlers
 * are attached only while a question is pending. Rows ignore clicks until they have an owner,
 * which both Init and RefreshRows supply.
 */
#include "game/ui/SaveSlotsWindow.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/PlayerLocationData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/windows/ConfirmationWindow.h"
#include "game/ui/MainMenuUI.h"
#include "game/ui/MenuWidgets.h"

namespace {

constexpr int MinutesInDay = 1440;


// A broken field of a slot is worth one line per process, not one per refresh of five rows.
void LogOnce(bool& logged, const std::string& line) {
    if (logged) return;
    logged = true;
    engine::Log::Warning("[SaveSlotsWindow] " + line);
}

// The format must contain both {0} and {1}: without one, find returns npos and replace throws.
// Slot value 0 is shown as 1, so "{0} #{1}" with the word "Slot" gives "Slot #1".
std::string SlotLabel(const char* format, SaveSlotTypes slotType) {
    const std::string word = menu::LocalizedOr("Menu_SaveSlots_Slot", "Slot");
    const std::string number = std::to_string(static_cast<int>(slotType) + 1);
    std::string text = format;
    text.replace(text.find("{0}"), 3, word);
    text.replace(text.find("{1}"), 3, number);
    return text;
}

// Pads a single digit: 7 gives "07" and 23 stays "23".
std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

}  // namespace

// ----- a row ---------------------------------------------------------------------------------------

void SaveSlotItemView::SetParts(const Parts& parts) {
    // The handlers sit on the buttons, so the old pair is released before the swap and the new
    // pair attached after it. An inactive row leaves this to OnEnable.
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _select = parts.select;
    _clear = parts.clear;
    _selected = parts.selected;
    _unselected = parts.unselected;
    _title = parts.title;
    _lastSave = parts.lastSave;
    _survival = parts.survival;
    _location = parts.location;
    _difficulty = parts.difficulty;
    if (bound) Bind(true);
}

// Only stores the owner, so repeated calls on each refresh do no harm.
void SaveSlotItemView::Initialize(SaveSlotsWindow* owner) {
    _owner = owner;
    _isInitialized = true;
}

std::string SaveSlotItemView::TitleText(SaveSlotTypes slotType) { return SlotLabel("{0} #{1}", slotType); }

std::string SaveSlotItemView::DateText(engine::DateTime date) {
    // MinValue stands for "no date" and leaves the field blank.
    if (date == engine::DateTime::MinValue()) return "";
    char text[32];
    // Day, month, year, then the time. With a four-digit year that is 16 characters, so the buffer
    // has room to spare, and snprintf would cut a longer text instead of overrunning.
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d", date.Day(), date.Month(), date.Year(), date.Hour(),
                  date.Minute());
    return text;
}

std::string SaveSlotItemView::SurvivalText(int time) {
    // The game clock does not start at zero, so the offset is taken off to get the time played. An
    // earlier time counts as 0 instead of going negative.
    const int minutes = std::max(0, time - SaveSlotData::InitialTimeOffsetMinutes);
    const std::string label = menu::LocalizedOr("Menu_SaveSlots_Survived", "Survived");
    // The hours are those left over after whole days, and odd minutes are dropped: 3000 minutes
    // are 50 hours, shown as 2 days and 02 hours.
    const std::string hours = TwoDigits(minutes / 60 % 24) + " " + menu::Unit("Menu_Hoursh");
    // The day part is left out under 1440 minutes, so 130 minutes show just "02" and the hour
    // unit.
    if (minutes < MinutesInDay) return label + ": " + hours;
    return label + ": " + std::to_string(minutes / MinutesInDay) + " " + menu::Unit("Menu_Daysd") + " " + hours;
}

std::string SaveSlotItemView::LocationText(SceneNames scene) {
    const std::string_view name = engine::EnumName(scene);
    // A value without an enum name is shown as its number. A named scene without a translation is
    // shown by its enum name, so the field is never left blank here.
    if (name.empty()) return std::to_string(static_cast<int>(scene));
    const std::string key = std::string(name) + "_Name";
    const engine::Localization& table = engine::Localization::Current();
    return table.HasKey(key) ? table.Get(key) : std::string(name);
}

std::string SaveSlotItemView::DifficultyText(int level) {
    // Ordered by level, so the level itself is the index.
    static constexpr const char* Keys[3] = {"Menu_Difficulty_Easy", "Menu_Difficulty_Normal", "Menu_Difficulty_Hard"};
    // Anything but easy and hard reads as the usual level, as the game plays it.
    const char* key = level == 0 || level == 2 ? Keys[level] : Keys[1];
    return menu::LocalizedOr("Pause_Difficulty", "Difficulty") + ": " +
           engine::Localization::Current().Get(key);
}

void SaveSlotItemView::Refresh(SaveSlotTypes slotType, const SaveSlotData& data, bool isSelected) {
    // Kept because clicks report this slot to the owner, and the owner compares it when the
    // selection moves.
    _slotType = slotType;
    auto set = [](engine::Ref<engine::Text>& text, const std::string& value) {
        if (engine::Text* t = text.Get()) t->SetText(value);
    };
    set(_title, TitleText(slotType));
    if (data.HasSave) {
        // The flags are static and so shared by all rows: once one slot has logged a bad date,
        // another slot's bad date stays silent, while a bad time is still logged.
        static bool dateLogged = false, timeLogged = false, sceneLogged = false, levelLogged = false;
        const std::string slot(engine::EnumName(slotType));
        if (data.LastSaveDate == engine::DateTime::MinValue())
            LogOnce(dateLogged, slot + " has no date of its last save; none is shown");
        if (data.Time < SaveSlotData::InitialTimeOffsetMinutes)
            LogOnce(timeLogged, slot + "'s time " + std::to_string(data.Time) + " is before the start of a game");
        // A slot without location data reads as SCENE_01 and one without difficulty data as level
        // 1, both without a warning. The checks only log; the row is filled in either case.
        const SceneNames scene = data.Location ? data.Location->CurrentScene : SceneNames::SCENE_01;
        if (!IsGameplayScene(scene))
            LogOnce(sceneLogged, slot + "'s location " + std::to_string(static_cast<int>(scene)) + " is no location");
        const int level = data.Difficulty ? static_cast<int>(data.Difficulty->Difficulty) : 1;
        if (level < 0 || level > 2) LogOnce(levelLogged, slot + "'s difficulty " + std::to_string(level) + " is no level");
        set(_lastSave, DateText(data.LastSaveDate));
        set(_survival, SurvivalText(data.Time));
        set(_location, LocationText(scene));
        set(_difficulty, DifficultyText(level));
    } else {
        set(_lastSave, menu::LocalizedOr("Menu_SaveSlots_Empty", "Empty slot"));
        set(_survival, "");
        set(_location, "");
        set(_difficulty, "");
    }
    // An empty slot has nothing to clear, so its button is hidden as well as disabled.
    if (engine::Button* clear = _clear.Get()) {
        clear->gameObject()->SetActive(data.HasSave);
        clear->SetInteractable(data.HasSave);
    }
    SetSelected(isSelected);
}

// The two objects are alternatives, so both are set each time and just one of them is active.
void SaveSlotItemView::SetSelected(bool isSelected) {
    if (engine::GameObject* on = _selected.Get()) on->SetActive(isSelected);
    if (engine::GameObject* off = _unselected.Get()) off->SetActive(!isSelected);
}

void SaveSlotItemView::OnSelectClick() {
    SaveSlotsWindow* owner = _owner.Get();
    if (!_isInitialized || !owner) return;
    owner->SelectSlot(_slotType);
    menu::Feedback();
}

// Clears nothing by itself: the window asks first and acts only on approval.
void SaveSlotItemView::OnClearClick() {
    SaveSlotsWindow* owner = _owner.Get();
    if (!_isInitialized || !owner) return;
    owner->RequestClearSlot(_slotType);
    menu::Feedback();
}

void SaveSlotItemView::OnEnable() { Bind(true); }
void SaveSlotItemView::OnDisable() { Bind(false); }

void SaveSlotItemView::Bind(bool on) {
    if (engine::Button* select = _select.Get())
        BindEvent(on, select->onClick, this, ENGINE_METHOD(SaveSlotItemView::OnSelectClick));
    if (engine::Button* clear = _clear.Get())
        BindEvent(on, clear->onClick, this, ENGINE_METHOD(SaveSlotItemView::OnClearClick));
}

// ----- the window ----------------------------------------------------------------------------------

void SaveSlotsWindow::SetParts(const Parts& parts) {
    // Same order as in the row: release the old buttons, swap, attach the new ones.
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _header = parts.header;
    _load = parts.load;
    _loadText = parts.loadText;
    _back = parts.back;
    _confirmation = parts.confirmation;
    // Rebuilt in the given order, because RefreshRows pairs rows with slots by position. New rows
    // get their owner in Init or at the next refresh.
    _slotViews.clear();
    for (SaveSlotItemView* row : parts.rows) _slotViews.emplace_back(row);
    if (bound) Bind(true);
}

void SaveSlotsWindow::Init(MainMenuUI* mainMenu) {
    _mainMenuUI = mainMenu;
    for (auto& row : _slotViews)
        if (SaveSlotItemView* view = row.Get()) view->Initialize(this);
}

void SaveSlotsWindow::Show() {
    if (engine::Text* header = _header.Get()) header->SetText(menu::LocalizedOr("Menu_SaveSlots_Header", "SAVE SLOTS"));
    // Each opening starts without a selection, so the load button stays disabled until a row is
    // chosen. It is reset before RefreshRows, which reads it for the highlights and the button.
    _hasSelectedSlot = false;
    RefreshRows();
    Window::Show();
}

void SaveSlotsWindow::RefreshRows() {
    // Covers rows handed over by SetParts after Init had already run.
    for (auto& row : _slotViews)
        if (SaveSlotItemView* view = row.Get()) view->Initialize(this);
    SaveSystem* saves = SaveSystem::Instance();
    const auto& slots = engine::EnumMembers<SaveSlotTypes>();
    for (size_t i = 0; i < _slotViews.size(); ++i) {
        SaveSlotItemView* view = _slotViews[i].Get();
        if (!view) continue;
        // Row 0 takes the first enum member, row 1 the second, and so on. A row beyond the last
        // member, or one whose slot SaveSystem does not return, gets null and is hidden below.
        SaveSlotData* data = i < slots.size() && saves ? saves->GetSlot(slots[i]) : nullptr;
        view->gameObject()->SetActive(data != nullptr);
        // The flag is checked too, because _selectedSlotType holds some value even when nothing is
        // selected and could match a row by chance.
        if (data) view->Refresh(slots[i], *data, _hasSelectedSlot && _selectedSlotType == slots[i]);
    }
    RefreshLoadButton();
}

void SaveSlotsWindow::RefreshLoadButton() {
    if (engine::Button* load = _load.Get()) load->SetInteractable(_hasSelectedSlot);
    // An empty slot starts a new game: "Load the last save" would promise what is not there.
    SaveSystem* saves = SaveSystem::Instance();
    // Null without a selection, a save system or slot data; the button then keeps the usual load
    // text.
    const SaveSlotData* selected = _hasSelectedSlot && saves ? saves->GetSlot(_selectedSlotType) : nullptr;
    const bool startsNewGame = selected && !selected->HasSave;
    if (engine::Text* text = _loadText.Get())
        text->SetText(startsNewGame ? menu::LocalizedOr("Menu_StartNewGameHeader", "New game")
                                    : engine::Localization::Current().Get("Menu_GameOverLoad"));
}

void SaveSlotsWindow::SelectSlot(SaveSlotTypes slotType) {
    _selectedSlotType = slotType;
    _hasSelectedSlot = true;
    // Moves only the highlight, without reading the slots again. It relies on the slot type each
    // row stored in its last Refresh.
    for (auto& row : _slotViews)
        if (SaveSlotItemView* view = row.Get()) view->SetSelected(view->SlotType() == slotType);
    RefreshLoadButton();
}

void SaveSlotsWindow::ClearSelection() {
    // The slot type keeps its old value; the flag alone says whether it counts.
    _hasSelectedSlot = false;
    for (auto& row : _slotViews)
        if (SaveSlotItemView* view = row.Get()) view->SetSelected(false);
    RefreshLoadButton();
}

void SaveSlotsWindow::OnLoadButtonClick() {
    // The button is disabled without a selection, but a direct call gets here too.
    if (!_hasSelectedSlot) return;
    MainMenuUI* menu = _mainMenuUI.Get();
    // Checked before anything changes, so on this path the window stays open and the active slot
    // is untouched.
    if (!menu) {
        engine::Log::Warning("MainMenuUI reference is not set for SaveSlotsWindow.");
        return;
    }
    // Must come before LoadSelectedSaveSlot, which is not told the slot and so depends on the
    // active one.
    if (SaveSystem* saves = SaveSystem::Instance()) saves->SetActiveSlot(_selectedSlotType, true);
    Hide();
    menu->LoadSelectedSaveSlot();
    // The local variable `menu` does not get in the way: a name before :: is looked up only among
    // namespaces, types and templates.
    menu::Feedback();
}

void SaveSlotsWindow::OnBackButtonClick() {
    Hide();
    menu::Feedback();
}

void SaveSlotsWindow::BindConfirmation(bool on) {
    ConfirmationWindow* dialog = _confirmation.Get();
    if (!dialog) return;
    // Both handlers are removed even when binding, so repeated calls do not stack subscriptions
    // and one approval does not clear twice.
    dialog->OnApprove.Unsubscribe(this, &SaveSlotsWindow::ApproveClear);
    dialog->OnCancel.Unsubscribe(this, &SaveSlotsWindow::CancelClear);
    if (!on) return;
    dialog->OnApprove.Subscribe(this, &SaveSlotsWindow::ApproveClear);
    dialog->OnCancel.Subscribe(this, &SaveSlotsWindow::CancelClear);
}

void SaveSlotsWindow::RequestClearSlot(SaveSlotTypes slotType) {
    ConfirmationWindow* dialog = _confirmation.Get();
    if (!dialog) {
        engine::Log::Warning("ConfirmationWindow reference is not set for SaveSlotsWindow.");
        return;
    }
    // Drops the handlers of an earlier unanswered question before the pending slot changes.
    BindConfirmation(false);
    // The approve handler takes no argument, so the slot has to be remembered here.
    _pendingClearSlotType = slotType;
    // Attached before the dialog is set up, so its answer finds the handlers in place.
    BindConfirmation(true);
    const std::string question = engine::Localization::Current().Get("Menu_SaveSlots_ClearQuestion") + " " +
                                 SlotLabel("{0} №{1}", slotType) + "?";
    dialog->InitCustom(menu::LocalizedOr("Menu_SaveSlots_ClearHeader", "CLEAR SLOT"), question, false);
}

// The selection stays: loading the cleared slot then starts a new game in it.
void SaveSlotsWindow::ApproveClear() {
    // The question is settled, so a later approval in the same dialog must not reach this window.
    BindConfirmation(false);
    if (SaveSystem* saves = SaveSystem::Instance()) saves->ClearSlot(_pendingClearSlotType, true);
    // Redraws the cleared row as empty and, if that slot is selected, changes the load button's
    // text to the new game one.
    RefreshRows();
}

void SaveSlotsWindow::CancelClear() { BindConfirmation(false); }

void SaveSlotsWindow::OnEnable() { Bind(true); }

void SaveSlotsWindow::OnDisable() {
    Bind(false);
    // If the window goes away with a question still open, a later approval no longer clears the
    // slot.
    BindConfirmation(false);
}

void SaveSlotsWindow::Bind(bool on) {
    if (engine::Button* load = _load.Get())
        BindEvent(on, load->onClick, this, ENGINE_METHOD(SaveSlotsWindow::OnLoadButtonClick));
    if (engine::Button* back = _back.Get())
        BindEvent(on, back->onClick, this, ENGINE_METHOD(SaveSlotsWindow::OnBackButtonClick));
}
