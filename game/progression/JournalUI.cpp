/*
 * Turns quest events into the HUD's quest panel and switches the journal's two pages. Events are
 * bound only while the component is enabled; quest events write the text, counter and bar, and
 * covering screens hide the panel through the same fade that shows it. Whether the panel may come
 * back is asked of the quest system each time, not remembered here. One routine handle owns the
 * bar's movement, so a new value has to stop the old movement first. Start has to read the tab
 * colours before the journal's tabs are painted with them.
 */
#include "game/progression/JournalUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/time/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/Shop.h"
#include "game/progression/CurrentQuestUI.h"
#include "game/progression/FinishedQuestsUI.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/audio/SoundSystem.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/routines/KVQLibrary.h"

std::string QuestReturnText(const Quest& quest) {
    return engine::Localized(engine::EnumName(QuestLocalizationIDs::Quest_ReturnToTargetScene)) + " " +
           engine::Localized(std::string(engine::EnumName(quest.QuestScene)) + "_Name");
}

void JournalUI::SetParts(const Parts& parts) {
    _activeQuestCanvasGroup = parts.questPanel;
    _questFiller = parts.questFiller;
    _questDescription = parts.questDescription;
    _questCounter = parts.questCounter;
    _journalPanel = parts.journalPanel;
    _currentQuestUI = parts.currentQuestUI;
    _finishedQuestUI = parts.finishedQuestUI;
    _currentQuestButton = parts.currentQuestButton;
    _journalQuestButton = parts.journalQuestButton;
    _currentQuestButtonBack = parts.currentQuestButtonBack;
    _finishQuestButtonBack = parts.finishQuestButtonBack;
    _finishedButtonText = parts.finishedButtonText;
    _currentTaskText = parts.currentTaskText;
}

void JournalUI::OnEnable() { Bind(true); }
void JournalUI::OnDisable() { Bind(false); }

// One list serves both directions, so an event added here is also released on disable. A
// subscription made elsewhere would need its own removal.
void JournalUI::Bind(bool on) {
    BindEvent(on, QuestSystem::OnNewQuest, this, ENGINE_METHOD(JournalUI::OnNewQuest));
    BindEvent(on, QuestSystem::OnUpdateQuest, this, ENGINE_METHOD(JournalUI::OnUpdateQuest));
    BindEvent(on, QuestSystem::OnCompleteQuest, this, ENGINE_METHOD(JournalUI::OnCompleteQuest));
    BindEvent(on, QuestSystem::OnLeftLocation, this, ENGINE_METHOD(JournalUI::OnLeftLocation));
    BindEvent(on, Shop::OnOpenShop, this, ENGINE_METHOD(JournalUI::HideQuestUIForBlockingWindow));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(JournalUI::HideQuestUIForBlockingWindow));
    BindEvent(on, Shop::OnCloseShop, this, ENGINE_METHOD(JournalUI::RestoreQuestPanelIfActive));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(JournalUI::RestoreQuestPanelIfActive));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this,
              ENGINE_METHOD(JournalUI::RestoreQuestPanelIfActive));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this,
              ENGINE_METHOD(JournalUI::OnEnterConstructionMode));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(JournalUI::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(JournalUI::OnFinishMiniGame));
    BindEvent(on, PlaymodeWindow::OnSetMode, this, ENGINE_METHOD(JournalUI::OnSetPlaymode));
    BindEvent(on, TutorialUI::OnSetPlaymode, this, ENGINE_METHOD(JournalUI::OnSetPlaymode));
}

// The authored tab colours are the two states: the current tab is drawn active, the finished one
// not.
void JournalUI::Start() {
    if (engine::Text* text = _finishedButtonText.Get())
        text->SetText(engine::Localized(engine::EnumName(QuestLocalizationIDs::Quest_Journal)));
    if (engine::Text* text = _currentTaskText.Get())
        text->SetText(engine::Localized(engine::EnumName(QuestLocalizationIDs::Quest_CurrentQuest)));
    // Until these two reads both colours hold their defaults, and the first tab click repaints the
    // backs. They are therefore taken once, here, from the untouched images.
    if (engine::Image* back = _currentQuestButtonBack.Get()) _activeColor = back->color();
    if (engine::Image* back = _finishQuestButtonBack.Get()) _unactiveColor = back->color();
    // Whatever state the journal was authored in, play begins with its pages, tabs and card
    // hidden.
    CloseJournalPanel();
}

// ----- the HUD panel -------------------------------------------------------------------------------

void JournalUI::OnNewQuest(const Quest* quest, int) {
    if (!quest) return;
    if (engine::Text* text = _questDescription.Get()) text->SetText(engine::Localized(quest->ShortDescCode));
    // What the quest system announces right after replaces the total; these kinds know theirs
    // from the quest alone.
    std::string total;
    // A Walk quest with three points starts at "0/3", an EnterScene quest at "0/1". A kind that
    // falls to the default leaves the total empty and reads "0/" until OnUpdateQuest writes both
    // numbers.
    switch (quest->Type) {
        case QuestActionTypes::Walk:
            total = std::to_string(quest->QuestPoints.Points.size());
            break;
        case QuestActionTypes::InsertItems:
        case QuestActionTypes::EnterScene:
            total = "1";
            break;
        case QuestActionTypes::CollectQuestItems:
            total = std::to_string(quest->QuestObjects.Items.size());
            break;
        default:
            break;
    }
    if (engine::Text* counter = _questCounter.Get()) counter->SetText("0/" + total);
    // The previous quest's completion may still be moving the bar towards full. Without the stop
    // that routine would overwrite the zero set next.
    StopFill();
    if (engine::Image* filler = _questFiller.Get()) filler->SetFillAmount(0.0f);
    ShowQuestPanel();
}

void JournalUI::OnUpdateQuest(int current, int total) {
    if (engine::Text* counter = _questCounter.Get()) {
        counter->SetText(std::to_string(current) + "/" + std::to_string(total));
        // The new text is set in any case; only the pop depends on the component being able to run
        // a routine.
        if (isActiveAndEnabled()) StartRoutine(KVQLibrary::PopScale(counter->transform(), CounterPopTime, true));
    }
    // The casts keep the fraction: 2 of 5 gives 0.4, where whole-number division would give 0. A
    // total of zero empties the bar instead of dividing by it.
    SetFill(total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f, FillTime);
}

void JournalUI::OnCompleteQuest(const Quest*, int) {
    // The bar runs to full while the panel is already fading out, so the last step is still seen.
    SetFill(1.0f, CompleteFillTime);
    if (engine::Text* counter = _questCounter.Get()) counter->SetText("");
    HideQuestPanel();
}

// Borrows the quest panel for the way back: the description says the player is in the wrong place,
// the counter carries the return text and the bar is emptied. The replaced texts are not kept.
// OnNewQuest writes both again, while OnUpdateQuest writes only the counter and the bar.
void JournalUI::OnLeftLocation(const Quest* quest) {
    if (!quest) return;
    // Only a warning: the panel is still filled and shown for such a scene.
    if (!IsGameplayScene(quest->QuestScene))
        engine::Log::Warning("[JournalUI] the current quest's location " +
                             std::string(engine::EnumName(quest->QuestScene)) +
                             " is no gameplay scene: the way back names no place");
    if (engine::Text* text = _questDescription.Get())
        text->SetText(engine::Localized(engine::EnumName(QuestLocalizationIDs::Quest_NotTargetScene)));
    if (engine::Text* counter = _questCounter.Get()) counter->SetText(QuestReturnText(*quest));
    StopFill();
    if (engine::Image* filler = _questFiller.Get()) filler->SetFillAmount(0.0f);
    ShowQuestPanel();
}

// Stops the earlier movement first, so two routines never pull the bar to different amounts. On a
// disabled or inactive component the bar jumps straight to its final amount, because no routine is
// started there.
void JournalUI::SetFill(float amount, float time) {
    StopFill();
    engine::Image* filler = _questFiller.Get();
    if (!filler) return;
    if (!isActiveAndEnabled()) {
        filler->SetFillAmount(amount);
        return;
    }
    _fillAnimation = StartRoutine(KVQLibrary::SmoothFillAmount(filler, amount, time));
}

void JournalUI::StopFill() {
    StopRoutine(_fillAnimation);
    // Clearing the handle keeps a later stop from referring to a routine that is already done
    // with.
    _fillAnimation = {};
}

void JournalUI::ShowQuestPanel() { FadeQuestPanel(true); }
void JournalUI::HideQuestPanel() { FadeQuestPanel(false); }

// Unscaled, so a hide for the pause ends while the game stands still.
void JournalUI::FadeQuestPanel(bool shown) {
    // Set before the group is looked up, so the flag tells the wanted state even in mid-fade or
    // without a canvas group.
    _isQuestPanelShown = shown;
    engine::CanvasGroup* group = _activeQuestCanvasGroup.Get();
    if (!group) return;
    // Finishes a fade still under way, so that a quick hide and show do not work on the alpha at
    // the same time.
    engine::Tween::Complete(group);
    FadeCanvasGroupUnscaled(group, shown ? 1.0f : 0.0f, GlobalConstants::DELAY_02);
    // Input switches at once and not at the end of the fade: a panel on its way out takes no
    // clicks and blocks none meant for what lies behind it.
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

// ----- covering screens ----------------------------------------------------------------------------

bool JournalUI::IsQuestRunning() {
    // A missing quest system counts as no running quest, so the restoring calls then do nothing.
    QuestSystem* quests = QuestSystem::Instance();
    return quests && quests->IsActive();
}

// Shared by the shop, the inventory, construction and mini games. The journal is closed as well,
// and RestoreQuestPanelIfActive brings back only the quest panel, so the player has to reopen the
// journal.
void JournalUI::HideQuestUIForBlockingWindow() {
    CloseJournalPanel();
    HideQuestPanel();
}

void JournalUI::RestoreQuestPanelIfActive() {
    // A covering screen can close when no quest is active. Without this check the finished quest's
    // text would reappear.
    if (IsQuestRunning()) ShowQuestPanel();
}

void JournalUI::OnEnterConstructionMode() { HideQuestUIForBlockingWindow(); }
void JournalUI::OnStartMiniGame(MiniGameTypes) { HideQuestUIForBlockingWindow(); }
void JournalUI::OnFinishMiniGame(MiniGameTypes) { RestoreQuestPanelIfActive(); }

void JournalUI::OnSetPlaymode(Playmodes mode) {
    // Other modes change nothing here; the panel then waits for a quest event or a restoring call.
    if (mode != Playmodes::Free) return;
    CloseJournalPanel();
    HideQuestPanel();
}

void JournalUI::Pause() {
    // Touches only the quest panel; an open journal stays as it is.
    if (IsQuestRunning()) HideQuestPanel();
}

void JournalUI::Resume() {
    if (IsQuestRunning()) ShowQuestPanel();
}

// ----- the journal ---------------------------------------------------------------------------------

bool JournalUI::IsJournalOpen() const {
    engine::GameObject* panel = _journalPanel.Get();
    return panel && panel->activeSelf();
}

void JournalUI::OpenJournalPanel() {
    if (engine::GameObject* panel = _journalPanel.Get()) panel->SetActive(true);
    // Both pages are refreshed, even the one about to be hidden, because the tab clicks below call
    // only Hide and Show.
    if (CurrentQuestUI* page = _currentQuestUI.Get()) page->Refresh();
    if (FinishedQuestsUI* page = _finishedQuestUI.Get()) page->Refresh();
    if (CurrentQuestUI* page = _currentQuestUI.Get()) page->Show();
    if (FinishedQuestsUI* page = _finishedQuestUI.Get()) page->Hide();
    for (engine::GameObject* tab : {_currentQuestButton.Get(), _journalQuestButton.Get()})
        if (tab) tab->SetActive(true);
    // The journal opens on the current quest's page each time, so the colours are reset too: the
    // last visit may have ended on the finished tab.
    if (engine::Image* back = _finishQuestButtonBack.Get()) back->SetColor(_unactiveColor);
    if (engine::Image* back = _currentQuestButtonBack.Get()) back->SetColor(_activeColor);
}

// Also runs when the journal is already closed, from Start or a covering screen, so each step has
// to bear repetition. The pages are hidden while their card is still active, and the card goes
// last.
void JournalUI::CloseJournalPanel() {
    if (FinishedQuestsUI* page = _finishedQuestUI.Get()) page->Hide();
    if (CurrentQuestUI* page = _currentQuestUI.Get()) page->Hide();
    for (engine::GameObject* tab : {_currentQuestButton.Get(), _journalQuestButton.Get()})
        if (tab) tab->SetActive(false);
    if (engine::GameObject* panel = _journalPanel.Get()) panel->SetActive(false);
}

// Kept out of OpenJournalPanel and CloseJournalPanel, since closing also happens from events and
// from Start, where no button was pressed.
void JournalUI::ButtonFeedback() {
    SoundSystem::TryToClick();
    VibrateSystem::TryToTaptic(TapticTypes::Light);
}

void JournalUI::OnOpenJournalButtonClick() {
    OpenJournalPanel();
    ButtonFeedback();
}

void JournalUI::OnCurrentQuestButtonClick() {
    if (FinishedQuestsUI* page = _finishedQuestUI.Get()) page->Hide();
    if (CurrentQuestUI* page = _currentQuestUI.Get()) page->Show();
    if (engine::Image* back = _finishQuestButtonBack.Get()) back->SetColor(_unactiveColor);
    if (engine::Image* back = _currentQuestButtonBack.Get()) back->SetColor(_activeColor);
    ButtonFeedback();
}

// Mirror of OnCurrentQuestButtonClick. Page and tab colours have to change together, as nothing
// else ties the highlighted tab to the visible page.
void JournalUI::OnFinishedQuestButtonClick() {
    if (CurrentQuestUI* page = _currentQuestUI.Get()) page->Hide();
    if (FinishedQuestsUI* page = _finishedQuestUI.Get()) page->Show();
    if (engine::Image* back = _finishQuestButtonBack.Get()) back->SetColor(_activeColor);
    if (engine::Image* back = _currentQuestButtonBack.Get()) back->SetColor(_unactiveColor);
    ButtonFeedback();
}

void JournalUI::OnCloseJournalButtonClick() {
    CloseJournalPanel();
    ButtonFeedback();
}
