/*
 * Fills the journal's current quest page with a quest's texts and images. QuestSystem's events
 * push a new quest in, while Refresh pulls the current one; both go through SetQuest, which waits
 * for the views if they are missing. Leaving the quest's location takes a separate path that
 * replaces the descriptions with return directions. One-time setup runs from whichever of Start,
 * Show, Hide or Refresh comes first.
 */
#include "game/progression/CurrentQuestUI.h"

#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/JournalUI.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/shell/EventBinding.h"

void CurrentQuestUI::SetParts(const Parts& parts) {
    _currentQuestPanel = parts.currentQuestPanel;
    _currentTaskShortDesc = parts.shortDesc;
    _currentTaskFullDesc = parts.fullDesc;
    _currentTaskLogo = parts.logo;
    _currentTaskIcon = parts.icon;
    _finishedButtonText = parts.finishedButtonText;
    _currentTaskText = parts.currentTaskText;
}

void CurrentQuestUI::OnEnable() {
    BindEvent(true, QuestSystem::OnNewQuest, this, ENGINE_METHOD(CurrentQuestUI::OnNewQuest));
    BindEvent(true, QuestSystem::OnLeftLocation, this, ENGINE_METHOD(CurrentQuestUI::OnLeftLocation));
}

// The page hears nothing while disabled, so a quest that starts then appears only after Refresh or
// a later event.
void CurrentQuestUI::OnDisable() {
    BindEvent(false, QuestSystem::OnNewQuest, this, ENGINE_METHOD(CurrentQuestUI::OnNewQuest));
    BindEvent(false, QuestSystem::OnLeftLocation, this, ENGINE_METHOD(CurrentQuestUI::OnLeftLocation));
}

void CurrentQuestUI::Start() { Initialize(); }

void CurrentQuestUI::Initialize() {
    // Start can run after Show. Without this guard it would switch off the page that Show had just
    // opened.
    if (_isInitialized) return;
    _isInitialized = true;
    if (engine::GameObject* page = _currentQuestPanel.Get()) page->SetActive(false);
    if (engine::Text* text = _finishedButtonText.Get())
        text->SetText(engine::Localized(engine::EnumName(QuestLocalizationIDs::Quest_Journal)));
    if (engine::Text* text = _currentTaskText.Get())
        text->SetText(engine::Localized(engine::EnumName(QuestLocalizationIDs::Quest_CurrentQuest)));
}

void CurrentQuestUI::Show() {
    Initialize();
    if (engine::GameObject* page = _currentQuestPanel.Get()) page->SetActive(true);
}

void CurrentQuestUI::Hide() {
    Initialize();
    if (engine::GameObject* page = _currentQuestPanel.Get()) page->SetActive(false);
}

void CurrentQuestUI::Refresh() {
    Initialize();
    QuestSystem* quests = QuestSystem::Instance();
    if (!quests) return;
    const Quest* quest = quests->CurrentQuest();
    if (!quest) {
        const QuestSystemPlayerData* data = QuestSystem::Data();
        const auto& list = quests->QuestList();
        // Without a running quest the saved number picks one from the list. With 5 quests, 0 to 4
        // are accepted, while -1 or 5 leaves the page as it was.
        if (!data || data->CurrentQuestNumber < 0 || data->CurrentQuestNumber >= static_cast<int>(list.size())) return;
        // SetQuest keeps this pointer beyond the call, so the list's elements must stay in place
        // while it is held.
        quest = &list[static_cast<std::size_t>(data->CurrentQuestNumber)];
    }
    SetQuest(quest);
}

// SetQuest uses these four views without testing them again, so a view added there belongs in this
// check too.
bool CurrentQuestUI::HasViews() const {
    return _currentTaskShortDesc && _currentTaskFullDesc && _currentTaskLogo && _currentTaskIcon;
}

void CurrentQuestUI::SetQuest(const Quest* quest) {
    // Stored before the views are checked, because the delayed retry reads this field: a second
    // quest arriving during the wait replaces the first and is the one shown. Null clears the
    // field but leaves the old texts on the page.
    _currentQuest = quest;
    if (!quest) return;
    if (!HasViews()) {
        // The views may come later (a page built after its quest started): the quest is tried
        // again until they are there.
        if (isActiveAndEnabled() && !IsInvoking("OnDelayedInit"))
            Invoke("OnDelayedInit", DelayedInitPeriod, [this] { SetQuest(_currentQuest); });
        // When disabled, no retry is queued, but the quest stays stored.
        return;
    }
    _currentTaskShortDesc->SetText(engine::Localized(quest->ShortDescCode));
    _currentTaskFullDesc->SetText(engine::Localized(quest->FullDescCode));
    _currentTaskLogo->SetSprite(quest->QuestLogo);
    _currentTaskIcon->SetSprite(quest->QuestIcon);
}

void CurrentQuestUI::OnNewQuest(const Quest* quest, int) { SetQuest(quest); }

// Unlike SetQuest, this fills whichever views exist and schedules no retry. A null quest changes
// nothing.
void CurrentQuestUI::OnLeftLocation(const Quest* quest) {
    if (!quest) return;
    _currentQuest = quest;
    if (engine::Text* text = _currentTaskShortDesc.Get())
        text->SetText(engine::Localized(engine::EnumName(QuestLocalizationIDs::Quest_NotTargetScene)));
    if (engine::Text* text = _currentTaskFullDesc.Get()) text->SetText(QuestReturnText(*quest));
    if (engine::Image* logo = _currentTaskLogo.Get()) logo->SetSprite(quest->QuestLogo);
    if (engine::Image* icon = _currentTaskIcon.Get()) icon->SetSprite(quest->QuestIcon);
}
