/*
 * Runs the story as a chain of single quests: takes the record named by the save slot's number,
 * counts game events toward it and moves on when the counter equals the total. Initialize starts a
 * quest, the event handlers raise its counter, CheckQuestIsCompleted compares, and OnQuestComplete
 * advances the number and may schedule Initialize again. Progress lives in the slot's record,
 * reached through Data(); _currentQuest points into _quests, and _isActive decides whether events
 * count. SetQuests must come before a load, as an empty list makes both the load and the start
 * return early.
 */
#include "game/progression/QuestSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/InventoryManager.h"
#include "game/minigames/BatteryMiniGame.h"
#include "game/minigames/BuildableObject.h"
#include "game/minigames/ConnectCablesMiniGame.h"
#include "game/minigames/DestroyableDamageTaker.h"
#include "game/minigames/HeatableObject.h"
#include "game/minigames/LockpickingMiniGame.h"
#include "game/minigames/MineFuse.h"
#include "game/minigames/MineStorageDoor.h"
#include "game/minigames/MiniGame.h"
#include "game/minigames/SafeMiniGame.h"
#include "game/monetisation/AdsSystem.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/InteractionHandler.h"
#include "game/player/PlayerManager.h"
#include "game/player/Vision.h"
#include "game/progression/PlaymodeWindow.h"
#include "game/progression/QuestCollectableAvailability.h"
#include "game/progression/QuestInteractionEvents.h"
#include "game/progression/QuestSystemPlayerData.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveRepair.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/ui/TransitionObject.h"
#if KELVARO_DEVELOPER_TOOLS
#include "game/tools/TestUIButtons.h"
#endif

namespace {

// Length of the saved per-point arrays. Loops that index those arrays stop here even when a quest
// lists more points.
constexpr int kMaxPoints = GlobalConstants::MAX_MARKER_AMOUNT;

constexpr auto kQuestCompletePlacement = InterstitialPlacementTypes::OnQuestComplete;

// Null while there is no player, so each caller has to test the result.
InventoryManager* PlayerInventory() {
    PlayerManager* player = PlayerManager::Instance();
    return player ? player->Inventory() : nullptr;
}

std::string QuestName(const Quest& quest, int number) {
    return "quest " + std::to_string(number) + " (" + std::string(engine::EnumName(quest.Type)) + ")";
}

// A 16-entry array of the record refilled to its size, the entries present kept.
template <class T>
bool Refill(std::vector<T>& values, T fill) {
    // The result tells the caller whether there is a repair to log. Resizing works both ways: with
    // a size of 16, a list of 10 gains 6 fill values and one of 20 loses its last 4.
    if (static_cast<int>(values.size()) == kMaxPoints) return false;
    values.resize(kMaxPoints, fill);
    return true;
}

// Both arrays come back at full length, which lets the progress loops index them without a size
// check.
void Reset(std::vector<bool>& finished, std::vector<int>& points) {
    finished.assign(kMaxPoints, false);
    points.assign(kMaxPoints, -1);
}

// The owner is looked up after the wait, not before it, so the step is dropped when the ref no
// longer gives a quest system.
engine::Routine RefreshFusesNextFrame(engine::Ref<QuestSystem> owner, void (*step)(QuestSystem&)) {
    co_await engine::NextFrame{};
    if (QuestSystem* quests = owner.Get()) step(*quests);
}

}  // namespace

void QuestSystem::SetQuests(std::vector<Quest> quests, int availableQuestCount) {
    _quests = std::move(quests);
    _availableQuestCount = availableQuestCount;
    // _currentQuest points to an element of the list just replaced, so keeping it would leave a
    // dangling pointer.
    _currentQuest = nullptr;
}

int QuestSystem::AvailableQuestCount() const {
    // Any number from 0 up to this count is a valid index into _quests: 23 with only 20 records
    // gives 20, and a negative setting gives 0.
    return std::clamp(_availableQuestCount, 0, static_cast<int>(_quests.size()));
}

QuestSystemPlayerData* QuestSystem::Data() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot) return nullptr;
    // The record is made on first use, so a slot without one starts from its defaults. Null comes
    // back only when there is no save system or no slot.
    if (!slot->Quests) slot->Quests = std::make_shared<QuestSystemPlayerData>();
    return slot->Quests.get();
}

int QuestSystem::Number() const {
    const QuestSystemPlayerData* data = Data();
    // Without a slot the answer is 0, the same as for the first quest.
    return data ? data->CurrentQuestNumber : 0;
}

// ----- queries -----------------------------------------------------------------------------------

bool QuestSystem::IsQuestSceneLoaded(const Quest* quest) const {
    // Without a game controller the answer is false, so a quest then counts as lying elsewhere.
    GameController* controller = GameController::Instance();
    return quest && controller && quest->QuestScene == controller->Scene();
}

int QuestSystem::GetCurrentQuestMarkerCount() const {
    return _currentQuest ? static_cast<int>(_currentQuest->SubQuestMarkers.size()) : 0;
}

int QuestSystem::GetDestroyFusesTotalCounter() const {
    if (!_currentQuest) return 1;
    // Linked fuses take precedence over the record's Counter: 3 links with a Counter of 5 give 3.
    // The result is never below 1.
    if (!_currentQuest->FuseTargets.empty()) return static_cast<int>(_currentQuest->FuseTargets.size());
    return std::max(_currentQuest->Counter, 1);
}

// How many markers are tied by index to a point or an item. Other kinds give 0, so their markers
// do not follow the finished flags.
int QuestSystem::GetIndexedQuestProgressCount() const {
    if (!_currentQuest) return 0;
    if (_currentQuest->Type == QuestActionTypes::Walk)
        return static_cast<int>(_currentQuest->QuestPoints.Points.size());
    if (_currentQuest->Type == QuestActionTypes::CollectQuestItems)
        return static_cast<int>(_currentQuest->QuestObjects.Items.size());
    return 0;
}

std::vector<engine::Transform*> QuestSystem::GetActiveQuestMarkerTargets() const {
    std::vector<engine::Transform*> targets;
    const QuestSystemPlayerData* data = Data();
    if (!_currentQuest || !data) return targets;
    const auto& markers = _currentQuest->SubQuestMarkers;
    // The flags come from the save and the markers from the scene, so their lengths can differ;
    // only the shared part is read.
    const std::size_t count = std::min(markers.size(), data->CurrentQuestMarkersStates.size());
    for (std::size_t i = 0; i < count; ++i)
        if (data->CurrentQuestMarkersStates[i])
            if (engine::Transform* target = markers[i].Get()) targets.push_back(target);
    return targets;
}

// ----- events ------------------------------------------------------------------------------------

void QuestSystem::OnEnable() { Bind(true); }
void QuestSystem::OnDisable() { Bind(false); }

// One list serves both directions, so whatever is bound on enable is also released on disable. A
// new handler belongs here rather than in OnEnable.
void QuestSystem::Bind(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(QuestSystem::OnLoadSave));
    BindEvent(on, FirstPersonCharacter::OnFootStep, this, ENGINE_METHOD(QuestSystem::OnMoving));
    BindEvent(on, Vision::OnCollect, this, ENGINE_METHOD(QuestSystem::OnCollect));
    // Pick-ups are reported by two sources into one handler. A repeated report finds the slot
    // already flagged and does not fill it again.
    BindEvent(on, InteractionHandler::OnCollect, this, ENGINE_METHOD(QuestSystem::OnCollect));
    BindEvent(on, BatteryMiniGame::OnCompleteMiniGame, this, ENGINE_METHOD(QuestSystem::OnCompleteMiniGame));
    BindEvent(on, ConnectCablesMiniGame::OnCompleteMiniGame, this, ENGINE_METHOD(QuestSystem::OnCompleteMiniGame));
    BindEvent(on, SafeMiniGame::OnCompleteMiniGame, this, ENGINE_METHOD(QuestSystem::OnCompleteMiniGame));
    BindEvent(on, LockpickingMiniGame::OnCompleteMiniGame, this, ENGINE_METHOD(QuestSystem::OnCompleteMiniGame));
    BindEvent(on, CraftWindow::OnCraftItem, this, ENGINE_METHOD(QuestSystem::OnCraftItem));
    BindEvent(on, DestroyableDamageTaker::OnDestroyObject, this, ENGINE_METHOD(QuestSystem::OnShootTarget));
    BindEvent(on, HeatableObject::OnUpdateHeatTime, this, ENGINE_METHOD(QuestSystem::OnUpdateHeatTime));
    BindEvent(on, BuildableObject::OnBuildComplete, this, ENGINE_METHOD(QuestSystem::OnBuildComplete));
    BindEvent(on, QuestInteractionEvents::OnCompleted, this, ENGINE_METHOD(QuestSystem::OnQuestInteractionCompleted));
    BindEvent(on, MineFuse::OnDestroyed, this, ENGINE_METHOD(QuestSystem::OnMineFuseDestroyed));
#if KELVARO_DEVELOPER_TOOLS
    // The skip button goes straight to completion, past the counter test and the removal of quest
    // items in CheckQuestIsCompleted.
    BindEvent(on, TestUIButtons::OnSkipQuestButtonClick, this, ENGINE_METHOD(QuestSystem::OnQuestComplete));
#endif
    BindEvent(on, PlaymodeWindow::OnSetMode, this, ENGINE_METHOD(QuestSystem::OnSetPlaymode));
    BindEvent(on, TutorialUI::OnSetPlaymode, this, ENGINE_METHOD(QuestSystem::OnSetPlaymode));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(QuestSystem::OnStartTutorial));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(QuestSystem::OnFinishTutorial));
}

// ----- load and start ----------------------------------------------------------------------------

void QuestSystem::OnLoadSave(SaveData&) {
    if (_quests.empty()) {
        // A story that could not be read is no story of length 0: treating it as one would move
        // the slot's number to 0 and mark it finished, and the next save would lose the progress.
        engine::Log::Warning("[QuestSystem] this scene has no story to run; the slot's quests are left as saved");
        return;
    }
    // Comes before anything else because the code below uses the number as an index, and
    // StartTotal reads the flags without checking their length.
    HoldLoadedRecord();
    const QuestSystemPlayerData* data = Data();
    if (!data) return;
    const int n = data->CurrentQuestNumber;
    // Games of earlier quests count as solved, played or not (a skipped quest's too).
    const int solved = std::min(n, AvailableQuestCount());
    // The current quest's own game is not touched here: at number 4 the games of quests 0 to 3
    // load their open state, and Initialize enables that of quest 4.
    for (int i = 0; i < solved; ++i)
        if (MiniGame* game = _quests[i].EnabledMiniGame.Get()) game->LoadOpenState();
    // Sent before Initialize, so listeners hear which quest was loaded before any OnNewQuest or
    // OnLeftLocation about it.
    if (IsQuestNumberAvailable(n)) OnLoadQuestSystem.Invoke(&_quests[n], n);
    Initialize();
}

// What a file may hold that the chain cannot use: a number before the list, arrays of another
// size. Each is logged under the record's path and the file's original kept aside.
void QuestSystem::HoldLoadedRecord() {
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    if (data->CurrentQuestNumber < 0) {
        ReportSaveRepair("QuestSystem", "Quests.CurrentQuestNumber " + std::to_string(data->CurrentQuestNumber) +
                                            " is before the first quest; read as 0");
        data->CurrentQuestNumber = 0;
    }
    // Taken before Refill changes the list, because the log line names the old length.
    const std::size_t finished = data->CurrentFinishedPoints.size();
    if (Refill(data->CurrentFinishedPoints, false))
        ReportSaveRepair("QuestSystem", "Quests.CurrentFinishedPoints held " + std::to_string(finished) +
                                            " entries; refilled to " + std::to_string(kMaxPoints));
    const std::size_t points = data->CurrentQuestPoints.size();
    if (Refill(data->CurrentQuestPoints, 0))
        ReportSaveRepair("QuestSystem", "Quests.CurrentQuestPoints held " + std::to_string(points) +
                                            " entries; refilled to " + std::to_string(kMaxPoints));
}

void QuestSystem::OnFinishTutorial() {
    _isActive = true;
    // Initialize returns early while the save system reports an active tutorial, so this is where
    // the chain gets started after one.
    Initialize();
}

// Ends in one of four ways: nothing happens (tutorial, no story or no slot), the story is closed,
// the quest is announced as lying elsewhere, or it starts. When it starts, the order is scene
// objects, total, markers, the active flag and then the events, so that listeners find the quest
// fully set up.
void QuestSystem::Initialize() {
    SaveSystem* saves = SaveSystem::Instance();
    if ((saves && saves->IsActiveTutorial()) || _quests.empty()) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    // A free-play slot has no story: one saved before the story existed still holds quest 0.
    const DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    if (difficulty && difficulty->IsFreeMode() && data->CurrentQuestNumber < AvailableQuestCount()) {
        engine::Log::Info("[QuestSystem] a free-play slot at quest " + std::to_string(data->CurrentQuestNumber) +
                          ": the story is marked finished");
        // Moves the number to the end of the list, so the test below takes the closing branch and
        // tells the listeners.
        MarkQuestSystemCompleted();
    }
    const int n = data->CurrentQuestNumber;
    if (n >= AvailableQuestCount() || n < 0) {
        // Also pulls a number past the end back to the count: 30 in a story of 23 becomes 23.
        MarkQuestSystemCompleted();
        OnCompleteAllQuests.Invoke();
        return;
    }
    data->IsQuestSystemCompleted = false;
    const Quest& quest = _quests[n];
    const bool loaded = IsQuestSceneLoaded(&quest);
    if (!quest.IsCrossScene && !loaded) {
        // The quest is only announced: no total, markers or scene objects are set up for it here.
        OnLeftLocation.Invoke(&quest);
        return;
    }
    _currentQuest = &quest;
    if (loaded) {
        // Has to precede StartTotal, which shows a collect quest's own items. A pick-up that
        // another quest lists too is hidden here and shown again there.
        DisableFutureQuestItems(n);
        if (MiniGame* game = quest.EnabledMiniGame.Get()) game->EnableMiniGame();
        if (TransitionObject* exit = quest.DisabledTransition.Get()) exit->Disable();
        if (TransitionObject* exit = quest.EnabledTransition.Get()) exit->Enable();
    }
    // Comes before the events because it also brings the saved counter into the range of the
    // total, and OnUpdateQuest reports both.
    StartTotal(quest, loaded, n);
    InitializeQuestMarkers(loaded);
    // Must be set before the arrival test below, which returns at once for an inactive quest.
    _isActive = true;
    OnNewQuest.Invoke(&quest, n);
    // The record is fetched again because OnNewQuest listeners have run since the last look, and
    // they may have changed the slot.
    if (QuestSystemPlayerData* record = Data()) OnUpdateQuest.Invoke(record->CurrentQuestCounter, _totalCounter);
    // An arrival quest can complete inside this call. That clears _isActive, which keeps the check
    // below from completing a second quest in a row.
    TryCompleteEnterSceneQuest();
    // A counter the file held at its total (held there above) would step past it and never
    // equal it again: such a quest completes at its start. The fuses count themselves a frame on.
    if (QuestSystemPlayerData* record = Data(); record && _isActive && loaded && _currentQuest == &quest &&
                                               quest.Type != QuestActionTypes::DestroyFuses && _totalCounter > 0 &&
                                               record->CurrentQuestCounter == record->CurrentQuestTotalCounter)
        CheckQuestIsCompleted();
}

void QuestSystem::MarkQuestSystemCompleted() {
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    // The count is the first number that is no valid index, so Initialize reads it as the end of
    // the story.
    data->CurrentQuestNumber = AvailableQuestCount();
    data->IsQuestSystemCompleted = true;
}

void QuestSystem::DisableFutureQuestItems(int number) {
    for (int i = 0; i < static_cast<int>(_quests.size()); ++i) {
        // Every other quest's pick-ups are hidden, those of earlier quests as well as later ones.
        if (i == number) continue;
        for (const auto& item : _quests[i].QuestObjects.Items) SetQuestCollectableActive(item.Get(), false);
    }
}

void QuestSystem::SetQuestCollectableActive(Collectable* collectable, bool active) {
    if (!collectable) return;
    // A pick-up with its own availability rule is asked to apply it, so `active` does not force it
    // into view; hiding is direct. One without the component is simply switched.
    if (auto* availability = collectable->GetComponent<QuestCollectableAvailability>()) {
        if (active)
            availability->RefreshAvailability();
        else
            availability->HideCollectable();
        return;
    }
    collectable->gameObject()->SetActive(active);
}

int QuestSystem::GetSavedOrDefaultQuestTotalCounter(const Quest& quest) const {
    const QuestSystemPlayerData* data = Data();
    // For a quest whose location is not loaded, where link lists cannot give the total. A stored
    // total wins: 5 in the save with a Counter of 3 gives 5, while 0 in the save with a Counter of
    // 0 gives 1.
    if (data && data->CurrentQuestTotalCounter > 0) return data->CurrentQuestTotalCounter;
    return std::max(quest.Counter, 1);
}

// The total the quest needs, by its kind; most kinds store it in the record.
void QuestSystem::StartTotal(const Quest& quest, bool loaded, int number) {
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    int total = 1;
    bool stored = true;
    switch (quest.Type) {
        case QuestActionTypes::Walk: {
            if (!loaded) {
                total = GetSavedOrDefaultQuestTotalCounter(quest);
                // Not written back, so the record keeps whatever total the quest's own location
                // stored.
                stored = false;
                break;
            }
            const auto& points = quest.QuestPoints.Points;
            for (int i = 0; i < static_cast<int>(points.size()) && i < kMaxPoints; ++i) {
                // Restores a walk that was saved midway: points already reached are hidden again.
                if (data->CurrentFinishedPoints[i])
                    HideCompletedWalkPoint(i);
                else if (number == 0)
                    Invoke("FirstQuestHelpingThought", FirstQuestThoughtDelay,
                           [this] { CallThought("Thought_OnStartQuestSystem"); });
            }
            // Counts reached points too, because the saved counter includes them: 2 of 5 reached
            // resumes as 2 of 5.
            total = static_cast<int>(points.size());
            break;
        }
        case QuestActionTypes::CollectQuestItems: {
            if (!loaded) {
                total = GetSavedOrDefaultQuestTotalCounter(quest);
                stored = false;
                break;
            }
            const auto& items = quest.QuestObjects.Items;
            // The saved flag is inverted into `active`, so a pick-up already taken is not shown
            // again.
            for (int i = 0; i < static_cast<int>(items.size()) && i < kMaxPoints; ++i)
                SetQuestCollectableActive(items[i].Get(), !data->CurrentFinishedPoints[i]);
            total = static_cast<int>(items.size());
            break;
        }
        // The quest's items are its total, as a collect quest's are.
        case QuestActionTypes::CollectResources:
            // Only the total is taken from the items here; this kind does not show or hide them.
            total = static_cast<int>(quest.QuestObjects.Items.size());
            break;
        case QuestActionTypes::CraftItem:
            Invoke("ThoughtAboutCollectResourcesToCraftKnife", CraftThoughtDelay,
                   [this] { CallThought("Thought_AfterSafeAboutResources"); });
            break;
        case QuestActionTypes::WarmingBonfire:
        case QuestActionTypes::ShootTargets:
            total = quest.Counter;
            break;
        case QuestActionTypes::DestroyFuses:
            total = GetDestroyFusesTotalCounter();
            break;
        // One report completes each of the others (a code, a build, a game, an arrival, an
        // interaction).
        case QuestActionTypes::InsertItems:
        case QuestActionTypes::ConnectCabels:
        case QuestActionTypes::EnterCode:
        case QuestActionTypes::Lockpicking:
        case QuestActionTypes::Build:
        case QuestActionTypes::EnterScene:
        case QuestActionTypes::Interact:
            total = 1;
            break;
    }
    _totalCounter = total;
    if (stored) data->CurrentQuestTotalCounter = total;
    // Has to follow the switch, since the valid range depends on the total: a counter of 7 of 5 is
    // held at 5, and -2 at 0.
    if (data->CurrentQuestCounter < 0 || data->CurrentQuestCounter > total) {
        const int held = std::clamp(data->CurrentQuestCounter, 0, std::max(total, 0));
        ReportSaveRepair("QuestSystem", "Quests.CurrentQuestCounter " + std::to_string(data->CurrentQuestCounter) +
                                            " of " + QuestName(quest, number) + " is outside 0.." +
                                            std::to_string(total) + "; held at " + std::to_string(held));
        data->CurrentQuestCounter = held;
    }
    if (quest.Type == QuestActionTypes::DestroyFuses) {
        // Fuses are counted from their own state instead of the saved counter. The first count is
        // silent and gives OnUpdateQuest its figure; the one a frame later notifies and may
        // complete the quest.
        RefreshDestroyFusesProgressFromTargets(false);
        // The lambda captures nothing, so it converts to the plain function pointer the routine
        // takes, and no closure has to survive the wait.
        StartRoutine(RefreshFusesNextFrame(engine::Ref<QuestSystem>(this), [](QuestSystem& quests) {
            // Another quest may have become current during the frame, so the kind is tested again.
            if (!quests._currentQuest || !quests._currentQuest->IsDestroyFusesQuest()) return;
            quests.RefreshDestroyFusesProgressFromTargets(true);
            quests.CheckQuestIsCompleted();
        }));
    }
}

void QuestSystem::HideCompletedWalkPoint(int index) {
    // With DisableQuestMarkers set, the point's object stays as it is even after the point was
    // reached.
    if (!_currentQuest || _currentQuest->DisableQuestMarkers) return;
    const auto& points = _currentQuest->QuestPoints.Points;
    if (index < 0 || index >= static_cast<int>(points.size())) return;
    if (engine::Transform* point = points[index].Get()) point->gameObject()->SetActive(false);
}

// ----- markers -----------------------------------------------------------------------------------

void QuestSystem::InitializeQuestMarkers(bool loaded) {
    if (!_currentQuest) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    const int markers = GetCurrentQuestMarkerCount();
    if (!_currentQuest->DisableQuestMarkers && loaded && markers > 0) {
        // A saved list of the right length is kept as it is. Any other length, such as the empty
        // list left by a completed quest, is rebuilt from the finished flags.
        if (static_cast<int>(data->CurrentQuestMarkersStates.size()) != markers) BuildQuestMarkersStateFromProgress();
        OnQuestMarkersInitialized.Invoke(GetActiveQuestMarkerTargets());
        return;
    }
    data->CurrentQuestMarkersStates.clear();
    // Listeners get the event with an empty list too, so a quest without markers is reported like
    // any other.
    OnQuestMarkersInitialized.Invoke(std::vector<engine::Transform*>{});
}

void QuestSystem::BuildQuestMarkersStateFromProgress() {
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    const int markers = GetCurrentQuestMarkerCount();
    const int progress = GetIndexedQuestProgressCount();
    // All markers start switched on, and only those matched by index to a finished point go off.
    // With 5 markers, 3 points and point 1 reached, only marker 1 is off.
    data->CurrentQuestMarkersStates.assign(markers, true);
    for (int i = 0; i < markers; ++i)
        if (i < progress && i < kMaxPoints) data->CurrentQuestMarkersStates[i] = !data->CurrentFinishedPoints[i];
}

void QuestSystem::DisableQuestMarker(int index) {
    QuestSystemPlayerData* data = Data();
    if (!_currentQuest || !data) return;
    auto& states = data->CurrentQuestMarkersStates;
    // Callers pass the index of a point or item whether or not a marker exists for it. An index
    // past the list, or a marker already off, ends here, so the event reports only real changes.
    if (index < 0 || index >= static_cast<int>(states.size()) || !states[index]) return;
    states[index] = false;
    OnQuestMarkersUpdated.Invoke(GetActiveQuestMarkerTargets());
}

void QuestSystem::ClearQuestMarkers() {
    if (QuestSystemPlayerData* data = Data()) data->CurrentQuestMarkersStates.clear();
    OnQuestMarkersCleared.Invoke();
}

// ----- progress ----------------------------------------------------------------------------------

bool QuestSystem::AcceptsProgress() const { return _isActive && _currentQuest && IsQuestSceneLoaded(_currentQuest); }

void QuestSystem::OnMoving(engine::Vector3 position) {
    if (!AcceptsProgress() || _currentQuest->Type != QuestActionTypes::Walk) return;
    // Kept to notice a change of quest: its address is compared with _currentQuest after each
    // completed point.
    const Quest& quest = *_currentQuest;
    const auto& points = quest.QuestPoints.Points;
    for (int i = 0; i < static_cast<int>(points.size()) && i < kMaxPoints; ++i) {
        QuestSystemPlayerData* data = Data();
        if (!data || data->CurrentFinishedPoints[i]) continue;
        engine::Transform* point = points[i].Get();
        // A squared distance is compared with TargetDistance as it stands, so a value of 9 is met
        // within 3 units.
        if (!point || engine::Vector3::SqrDistance(position, point->position()) >= quest.TargetDistance) continue;
        if (quest.ReqItemToFinish) {
            InventoryManager* inventory = PlayerInventory();
            if (!inventory || inventory->GetItemCount(quest.ReqItemToFinish) == 0) {
                CallThought(quest.ThoughtCodeOnNullItem);
                // Without the required item the whole step ends and nothing is flagged, so the
                // point stays open for a later step.
                return;
            }
        }
        ++data->CurrentQuestCounter;
        data->CurrentFinishedPoints[i] = true;
        HideCompletedWalkPoint(i);
        DisableQuestMarker(i);
        OnUpdateQuest.Invoke(data->CurrentQuestCounter, static_cast<int>(points.size()));
        CheckQuestIsCompleted();
        // The last point may have completed the quest and reset the flags. Going on would count
        // further points of the old quest into the next one's record.
        if (!_isActive || _currentQuest != &quest) return;
    }
}

void QuestSystem::OnCollect(Collectable* collectable) {
    if (!AcceptsProgress() || !collectable) return;
    const QuestActionTypes type = _currentQuest->Type;
    if (type != QuestActionTypes::CollectResources && type != QuestActionTypes::CollectQuestItems) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    const auto& items = _currentQuest->QuestObjects.Items;
    for (int i = 0; i < static_cast<int>(items.size()) && i < kMaxPoints; ++i) {
        // Empty refs never match, since the reported pick-up is not null. Each report fills at
        // most one slot, as the loop returns after the first match.
        if (data->CurrentFinishedPoints[i] || items[i].Get() != collectable) continue;
        ++data->CurrentQuestCounter;
        OnUpdateQuest.Invoke(data->CurrentQuestCounter, static_cast<int>(items.size()));
        data->CurrentFinishedPoints[i] = true;
        DisableQuestMarker(i);
        CheckQuestIsCompleted();
        return;
    }
}

void QuestSystem::OnCompleteMiniGame(QuestActionTypes type) {
    // The game's kind must be the quest's kind, so solving a lock during a safe quest does not
    // count.
    if (!AcceptsProgress() || _currentQuest->Type != type) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    // One report is enough: raising the counter to the stored total makes the equality test in
    // CheckQuestIsCompleted pass.
    data->CurrentQuestCounter = data->CurrentQuestTotalCounter;
    OnUpdateQuest.Invoke(1, 1);
    CheckQuestIsCompleted();
}

void QuestSystem::OnCraftItem(const Item* item, int) {
    // Decided by ItemToCraft, not by the quest's type. The null test matters because a null item
    // would equal the empty ItemToCraft of a quest that asks for no craft.
    if (!AcceptsProgress() || !item || _currentQuest->ItemToCraft != item) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    // A craft that left nothing in the inventory (a full grid) still hands the quest's item over;
    // one already there is not doubled.
    if (InventoryManager* inventory = PlayerInventory(); inventory && inventory->GetItemCount(item) == 0)
        inventory->Add(item, 1, 100.0f);
    data->CurrentQuestCounter = data->CurrentQuestTotalCounter;
    OnUpdateQuest.Invoke(1, 1);
    CheckQuestIsCompleted();
}

void QuestSystem::OnShootTarget() {
    if (!AcceptsProgress() || _currentQuest->Type != QuestActionTypes::ShootTargets) return;
    // The winch re-reports every rope it restores as cut from its load handler; the record already
    // counted them. Only the handlers' window is closed: a rope shot later in the restore counts.
    if (SaveSystem* saves = SaveSystem::Instance(); saves && saves->IsApplyingLoadedSave()) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    ++data->CurrentQuestCounter;
    OnUpdateQuest.Invoke(data->CurrentQuestCounter, data->CurrentQuestTotalCounter);
    CheckQuestIsCompleted();
}

void QuestSystem::OnUpdateHeatTime(int hoursLeft, int hoursToHeat) {
    if (!AcceptsProgress() || _currentQuest->Type != QuestActionTypes::WarmingBonfire) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    // The hours are set, not added, so a repeated report does no harm. With 8 hours to heat and 3
    // left the counter is 5, and a quest with a Counter of 8 completes when none are left.
    data->CurrentQuestCounter = hoursToHeat - hoursLeft;
    OnUpdateQuest.Invoke(data->CurrentQuestCounter, data->CurrentQuestTotalCounter);
    CheckQuestIsCompleted();
}

void QuestSystem::OnBuildComplete() {
    if (!AcceptsProgress() || _currentQuest->Type != QuestActionTypes::Build) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    // StartTotal gives build quests a total of 1, so the first finished build completes one that
    // starts from 0.
    ++data->CurrentQuestCounter;
    OnUpdateQuest.Invoke(data->CurrentQuestCounter, data->CurrentQuestTotalCounter);
    CheckQuestIsCompleted();
}

void QuestSystem::OnQuestInteractionCompleted(QuestInteractionActionType action, InteractionTypes interaction,
                                              Interactable* target, const Item* contextItem) {
    if (!AcceptsProgress() || _currentQuest->Type != QuestActionTypes::Interact) return;
    const Quest& quest = *_currentQuest;
    // The action must always match, while the three tests below apply only where the quest sets
    // them. A quest that names just Refuel is met by any refuelling, whatever its target or item.
    if (quest.TargetInteractionActionType != action) return;
    if (quest.TargetInteractionType != InteractionTypes::Empty && quest.TargetInteractionType != interaction) return;
    if (quest.TargetInteractable && quest.TargetInteractable.Get() != target) return;
    if (quest.TargetInteractionItem && quest.TargetInteractionItem != contextItem) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    data->CurrentQuestCounter = data->CurrentQuestTotalCounter;
    OnUpdateQuest.Invoke(data->CurrentQuestCounter, data->CurrentQuestTotalCounter);
    CheckQuestIsCompleted();
}

void QuestSystem::OnMineFuseDestroyed(MineFuse* fuse) {
    if (!AcceptsProgress() || !fuse || !_currentQuest->IsDestroyFusesQuest()) return;
    const auto& fuses = _currentQuest->FuseTargets;
    // Fuses the quest does not list are ignored. The progress is then recounted rather than raised
    // by one, so a fuse reported twice still counts once.
    const bool target = std::any_of(fuses.begin(), fuses.end(), [fuse](const auto& f) { return f.Get() == fuse; });
    if (!target) return;
    RefreshDestroyFusesProgressFromTargets(true);
    CheckQuestIsCompleted();
}

void QuestSystem::RefreshDestroyFusesProgressFromTargets(bool notify) {
    if (!_currentQuest || !_currentQuest->IsDestroyFusesQuest()) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    const int total = GetDestroyFusesTotalCounter();
    int destroyed = 0;
    for (const auto& ref : _currentQuest->FuseTargets)
        if (MineFuse* fuse = ref.Get(); fuse && fuse->IsDestroyed()) ++destroyed;
    // Written to both places because the events of Initialize use _totalCounter while the
    // completion test uses the record.
    _totalCounter = total;
    data->CurrentQuestTotalCounter = total;
    data->CurrentQuestCounter = std::clamp(destroyed, 0, total);
    // Depends only on the count, not on `notify`, so the silent count at the start already opens
    // the door when the save had all fuses destroyed.
    if (MineStorageDoor* door = _currentQuest->TargetStorageDoor.Get();
        door && data->CurrentQuestTotalCounter > 0 && data->CurrentQuestCounter >= data->CurrentQuestTotalCounter)
        door->Open(true);
    if (notify) OnUpdateQuest.Invoke(data->CurrentQuestCounter, total);
}

void QuestSystem::TryCompleteEnterSceneQuest() {
    if (!_isActive || !_currentQuest || _currentQuest->Type != QuestActionTypes::EnterScene) return;
    // A cross-scene quest can be current in another location, so being current does not yet mean
    // the player has arrived.
    if (!IsQuestSceneLoaded(_currentQuest)) return;
    QuestSystemPlayerData* data = Data();
    if (!data) return;
    data->CurrentQuestCounter = data->CurrentQuestTotalCounter;
    OnUpdateQuest.Invoke(data->CurrentQuestCounter, data->CurrentQuestTotalCounter);
    CheckQuestIsCompleted();
}

// ----- completion --------------------------------------------------------------------------------

void QuestSystem::CheckQuestIsCompleted() {
    if (!_isActive || !_currentQuest) return;
    const QuestResources& remove = _currentQuest->QuestRemoveItems;
    if (InventoryManager* inventory = PlayerInventory()) {
        for (std::size_t k = 0; k < remove.Items.size(); ++k)
            if (remove.Items[k] && k < remove.Counts.size()) inventory->Remove(remove.Items[k], remove.Counts[k], true);
    }
    const QuestSystemPlayerData* data = Data();
    // Compares the record's own two figures, not _totalCounter. Handlers that finish a quest with
    // one report rely on this by copying the stored total into the counter.
    if (data && data->CurrentQuestCounter == data->CurrentQuestTotalCounter) OnQuestComplete();
}

void QuestSystem::OnQuestComplete() {
    QuestSystemPlayerData* data = Data();
    if (!data || _quests.empty()) return;
    // Cleared first, so that nothing the events below set off can still count toward the finished
    // quest.
    _isActive = false;
    ClearQuestMarkers();
    // From here on n is the next quest's number and the finished one is n - 1: completing quest 4
    // leaves 5 in the record and reports 4.
    const int n = ++data->CurrentQuestNumber;
    // The flags go by index, so any left set would mark points of the next quest as reached.
    Reset(data->CurrentFinishedPoints, data->CurrentQuestPoints);
    data->CurrentQuestMarkersStates.clear();
    data->CurrentQuestCounter = 0;
    if (!IsQuestNumberAvailable(n)) {
        MarkQuestSystemCompleted();
        OnCompleteAllQuests.Invoke();
    } else if (const Quest& next = _quests[n]; next.IsCrossScene || IsQuestSceneLoaded(&next)) {
        Invoke("OnCompleteQuestAd", CompleteQuestAdDelay, [this] { ShowCompleteQuestAd(); });
        // Between now and the delayed start _isActive stays false, so events in the gap count
        // toward neither quest.
        Invoke("Initialize", NextQuestDelay, [this] { Initialize(); });
    } else if (TransitionObject* exit = next.EnabledTransition.Get()) {
        // The way to the next quest's location opens now; the quest starts there.
        exit->Enable();
    }
    // _currentQuest still points to the finished record here, because the start of the next quest
    // is delayed.
    OnCompleteQuest.Invoke(_currentQuest, n - 1);
    // Saved last, so the slot holds the new number with cleared progress and a later load begins
    // at the next quest.
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(true);
}

void QuestSystem::ShowCompleteQuestAd() { AdsSystem::TryToShowInterstitial(kQuestCompletePlacement, InterstitialDelay); }

// ----- play mode and thoughts --------------------------------------------------------------------

void QuestSystem::OnSetPlaymode(Playmodes mode) {
    if (mode != Playmodes::Free || _quests.empty()) return;
    _isActive = false;
    // No OnCompleteAllQuests is sent on this path; a listener that has to react to free play binds
    // the mode events itself, as QuestExitPointer does.
    MarkQuestSystemCompleted();
    ClearQuestMarkers();
}

void QuestSystem::CallThought(const std::string& key) {
    // A quest without a thought has an empty key. With no listener the text is not looked up at
    // all.
    if (key.empty() || OnCallThought.ListenerCount() == 0) return;
    OnCallThought.Invoke(engine::Localized(key));
}
