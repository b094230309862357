/*
 * Lists the finished quests in the journal and shows one quest's closing text in a pop-up. A new
 * quest, a left location or Refresh rebuilds the lines from the start of the quest list, and each
 * line keeps its index there. A tap sends that index back to the page, which opens the pop-up and
 * arms its timed closing. The pop-up's routines and named calls are shared by opening and closing,
 * so each of them first stops what the other left running. Initialize has to come before any
 * change to the layout, since it records the authored values.
 */
#include "game/progression/FinishedQuestsUI.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"

namespace {

// The details caption is a menu text of the whole game.
constexpr const char* DetailsKey = "Menu_Details";

}  // namespace

// ----- a line --------------------------------------------------------------------------------------

void FinishedQuestPanelUI::SetParts(engine::Text* detailsText, engine::Button* detailsButton) {
    _detailsText = detailsText;
    _detailsButton = detailsButton;
}

// The number is the quest's index in the quest list, counted from 0, and comes back unchanged in
// OnClick.
void FinishedQuestPanelUI::Init(FinishedQuestsUI* ui, int number) {
    _ui = ui;
    _number = number;
    if (engine::Text* text = _detailsText.Get()) text->SetText(engine::Localized(DetailsKey));
}

engine::Button* FinishedQuestPanelUI::DetailsButton() const { return _detailsButton.Get(); }

void FinishedQuestPanelUI::OnClick() {
    // A tap on a line that has outlived its page does nothing.
    if (FinishedQuestsUI* ui = _ui.Get()) ui->OnDetailedInfoClicked(_number);
}

// ----- the page ------------------------------------------------------------------------------------

void FinishedQuestsUI::SetParts(const Parts& parts) {
    _finishQuestPanel = parts.finishQuestPanel;
    _finishPanelsParent = parts.finishPanelsParent;
    _rowPrefab = parts.rowPrefab;
    _detailedInfoPanel = parts.detailedInfoPanel;
    _fitterPanel = parts.fitterPanel;
    _fitterGroup = parts.fitterGroup;
    _fitter = parts.fitter;
    _detailedInfoText = parts.detailedInfoText;
}

void FinishedQuestsUI::OnEnable() {
    BindEvent(true, QuestSystem::OnNewQuest, this, ENGINE_METHOD(FinishedQuestsUI::OnNewQuest));
    BindEvent(true, QuestSystem::OnLeftLocation, this, ENGINE_METHOD(FinishedQuestsUI::OnLeftLocation));
}

// Must name the same events and methods as OnEnable, or a disabled page would go on rebuilding its
// lines.
void FinishedQuestsUI::OnDisable() {
    BindEvent(false, QuestSystem::OnNewQuest, this, ENGINE_METHOD(FinishedQuestsUI::OnNewQuest));
    BindEvent(false, QuestSystem::OnLeftLocation, this, ENGINE_METHOD(FinishedQuestsUI::OnLeftLocation));
}

void FinishedQuestsUI::Start() { Initialize(); }

// The authored size and padding are what a short list goes back to.
void FinishedQuestsUI::Initialize() {
    // Show, Hide, Refresh and a rebuild may all come before Start, so each calls this first.
    // Without the guard, Start would later hide a page already shown and record a size and padding
    // that a long list had changed.
    if (_isInitialized) return;
    _isInitialized = true;
    if (engine::GameObject* page = _finishQuestPanel.Get()) page->SetActive(false);
    if (engine::GameObject* info = _detailedInfoPanel.Get()) info->SetActive(false);
    if (engine::RectTransform* content = _fitterPanel.Get()) _fitterPanelSize = content->sizeDelta();
    if (engine::VerticalLayoutGroup* group = _fitterGroup.Get()) _defaultTopPadding = group->padding().top;
}

void FinishedQuestsUI::Show() {
    Initialize();
    if (engine::GameObject* page = _finishQuestPanel.Get()) page->SetActive(true);
}

void FinishedQuestsUI::Hide() {
    Initialize();
    if (engine::GameObject* page = _finishQuestPanel.Get()) page->SetActive(false);
    // The page is going, so the pop-up closes without its animation and its pending calls are
    // cancelled. Otherwise it could still be up when the page is shown again.
    HideInfoImmediate();
}

void FinishedQuestsUI::Refresh() {
    Initialize();
    const QuestSystemPlayerData* data = QuestSystem::Data();
    // The current quest's index is also the count of quests before it: at number 3 the lines are
    // quests 0, 1 and 2, and the current one is not listed.
    if (QuestSystem::Instance() && data) RebuildFinishedQuestList(data->CurrentQuestNumber);
}

// The new quest's number is taken as the count of finished ones, just as in Refresh.
void FinishedQuestsUI::OnNewQuest(const Quest*, int number) { RebuildFinishedQuestList(number); }

void FinishedQuestsUI::OnLeftLocation(const Quest*) { Refresh(); }

void FinishedQuestsUI::DestroyRows() {
    for (const auto& ref : _rows) {
        engine::GameObject* row = ref.Get();
        if (!row) continue;
        // A line's button must not call into the page once the line is going.
        if (auto* line = row->GetComponent<FinishedQuestPanelUI>())
            if (engine::Button* button = line->DetailsButton()) button->onClick.Clear();
        // Out of the list at once: the layout counts it no more while it waits to be destroyed.
        row->SetActive(false);
        row->transform()->SetParent(nullptr, false);
        engine::Destroy(row);
    }
    _rows.clear();
}

void FinishedQuestsUI::RebuildFinishedQuestList(int completedQuestCount) {
    Initialize();
    engine::Transform* parent = _finishPanelsParent.Get();
    QuestSystem* quests = QuestSystem::Instance();
    // Leaves before the old lines are destroyed, so a call that cannot build new ones keeps the
    // list as it was.
    if (!parent || !quests) return;
    DestroyRows();
    const auto& list = quests->QuestList();
    // Keeps a number from the save within the list: with 10 quests, 12 gives 10 lines and -1 gives
    // none.
    const int count = std::clamp(completedQuestCount, 0, static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i) {
        engine::GameObject* row = engine::Instantiate(_rowPrefab, parent, engine::Json::Object(), "Row");
        if (!row) {
            engine::Log::Warning("[FinishedQuestsUI] the line prefab '" + _rowPrefab + "' builds nothing");
            // Every line comes from the same prefab, so the first failure ends the loop instead of
            // logging once per quest.
            break;
        }
        _rows.emplace_back(row);
        if (auto* text = row->GetComponentInChildren<engine::Text>(true))
            text->SetText(engine::Localized(list[static_cast<std::size_t>(i)].ShortDescCode));
        // The line learns its index only here; until then a tap on it has no page to go to.
        if (auto* line = row->GetComponent<FinishedQuestPanelUI>()) line->Init(this, i);
    }
    engine::VerticalLayoutGroup* group = _fitterGroup.Get();
    engine::ContentSizeFitter* fitter = _fitter.Get();
    // Up to and including AuthoredRows the lines fit the authored panel. Beyond that the fitter
    // sizes the panel to its content, and the padding changes to the values meant for a long list.
    if (count > AuthoredRows) {
        if (fitter) fitter->SetEnabled(true);
        if (group) {
            engine::RectOffset padding = group->padding();
            padding.top = FittedTopPadding;
            padding.bottom = FittedBottomPadding;
            group->SetPadding(padding);
        }
        return;
    }
    // The fitter goes off before the size is restored, since while enabled it would size the panel
    // to its content again. The size has to be set back because the panel keeps what the fitter
    // last gave it.
    if (fitter) fitter->SetEnabled(false);
    if (engine::RectTransform* content = _fitterPanel.Get()) content->SetSizeDelta(_fitterPanelSize);
    if (group) {
        engine::RectOffset padding = group->padding();
        // Only the top padding was recorded by Initialize; the bottom of a short list is set to 0.
        padding.top = _defaultTopPadding;
        padding.bottom = 0.0f;
        group->SetPadding(padding);
    }
}

// ----- the details pop-up --------------------------------------------------------------------------

void FinishedQuestsUI::StopAnimations() {
    StopRoutine(_showAnimation);
    StopRoutine(_hideAnimation);
    StopRoutine(_deactivateAnimation);
    // Emptied so that a later stop cannot refer to a routine that is already over.
    _showAnimation = _hideAnimation = _deactivateAnimation = {};
}

// A second line's tap while the pop-up is up replaces its text and starts its time again.
void FinishedQuestsUI::OnDetailedInfoClicked(int number) {
    QuestSystem* quests = QuestSystem::Instance();
    // The index comes from a line built earlier, so it is checked against the list as it is now.
    if (!quests || number < 0 || number >= static_cast<int>(quests->QuestList().size())) return;
    engine::GameObject* info = _detailedInfoPanel.Get();
    if (!info) return;
    StopAnimations();
    // The previous pop-up's closing may still be pending. Left alone, it would close the new text
    // early: a tap 1 s before the old time ran out would show it for just 1 s.
    CancelInvoke("HideInfo");
    CancelInvoke("DisableInfoPanel");
    _isShowingDetail = true;
    // A UI transform is placed by its anchor, any other by its local position; both end at zero.
    if (auto* rect = dynamic_cast<engine::RectTransform*>(info->transform()))
        rect->SetAnchoredPosition({0, 0});
    else
        info->transform()->SetLocalPosition({0, 0, 0});
    if (engine::Text* text = _detailedInfoText.Get())
        text->SetText(engine::Localized(quests->QuestList()[static_cast<std::size_t>(number)].CompleteDescCode));
    info->SetActive(true);
    // Starts from nothing so that the full size does not flash up before the growing animation
    // takes hold.
    info->transform()->SetLocalScale({0, 0, 0});
    if (!isActiveAndEnabled()) return;
    _showAnimation = StartRoutine(KVQLibrary::PopScaleFromZero(info->transform(), _animationTime));
    Invoke("HideInfo", _detailedInfoShowTime, [this] { HideInfo(); });
}

void FinishedQuestsUI::HideInfo() {
    // Does nothing once the pop-up is closed. The flag stays set through the closing animation and
    // is cleared when that ends.
    if (!_isShowingDetail) return;
    CancelInvoke("HideInfo");
    CancelInvoke("DisableInfoPanel");
    StopAnimations();
    engine::GameObject* info = _detailedInfoPanel.Get();
    // An inactive page cannot run the closing animation, so the pop-up is put away at once.
    if (!info || !isActiveAndEnabled()) {
        HideInfoImmediate();
        return;
    }
    _hideAnimation = StartRoutine(KVQLibrary::PopScaleToZero(info->transform(), _animationTime));
    // A little later than the animation, so the shrinking finishes before the object goes off:
    // with an animation of 0.5 s, at 0.55 s. A tap in between stops this routine through
    // StopAnimations, so it cannot switch off the newly opened pop-up.
    _deactivateAnimation = StartRoutine(KVQLibrary::Deactivate(info, _animationTime * 1.1f));
    // Despite its name this call only clears the flag; the routine above switches the panel off.
    Invoke("DisableInfoPanel", _animationTime, [this] { _isShowingDetail = false; });
}

// Brings the pop-up to its closed state from any point, whether it is opening, waiting, closing or
// already closed. The scale goes to zero as well, as it would after the animation.
void FinishedQuestsUI::HideInfoImmediate() {
    StopAnimations();
    CancelInvoke("HideInfo");
    CancelInvoke("DisableInfoPanel");
    _isShowingDetail = false;
    if (engine::GameObject* info = _detailedInfoPanel.Get()) {
        info->transform()->SetLocalScale({0, 0, 0});
        info->SetActive(false);
    }
}
