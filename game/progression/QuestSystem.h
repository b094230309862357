#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "game/progression/Quest.h"
#include "game/shell/SingletonBehaviour.h"
#include "game/shell/difficulty/Difficulties.h"

namespace engine {
class Transform;
}
class Collectable;
class Interactable;
class Item;
class MineFuse;
class QuestSystemPlayerData;
class SaveData;

// The story quest chain of a gameplay scene. It runs the current quest of the slot's record:
// switches the world for it (the items of other quests hidden, its mini game enabled, exits shut or
// opened), hears the gameplay events that advance it, and announces its start, progress and end
// through the static events below. Every gameplay scene holds one, over the same list of quests
// (QuestStory), so a saved quest number means the same quest in every location; what outlives the
// scene is in the slot's record.
class QuestSystem : public SingletonBehaviour<QuestSystem> {
public:
    static constexpr int DefaultAvailableQuestCount = 23;
    // The first quest's hint comes this long after its start.
    static constexpr float FirstQuestThoughtDelay = 5.0f;
    static constexpr float CraftThoughtDelay = 2.0f;
    // After a completion: the advert's request, then the next quest's start.
    static constexpr float CompleteQuestAdDelay = 0.5f;
    static constexpr float InterstitialDelay = 0.2f;
    static constexpr float NextQuestDelay = 0.8f;

    // The current quest started (again at every load of its scene), with its number.
    static inline engine::Event<const Quest*, int> OnNewQuest;
    // Progress of the current quest: done so far, needed.
    static inline engine::Event<int, int> OnUpdateQuest;
    // A story quest completed, with its number in the chain. The quest is null only when the
    // developer panel skipped a quest that had not started in this scene.
    static inline engine::Event<const Quest*, int> OnCompleteQuest;
    // A load found this quest current, before it starts.
    static inline engine::Event<const Quest*, int> OnLoadQuestSystem;
    // The current quest's active marker targets when it starts (empty when it has none).
    static inline engine::Event<const std::vector<engine::Transform*>&> OnQuestMarkersInitialized;
    // The targets still active after one marker's point was reached.
    static inline engine::Event<const std::vector<engine::Transform*>&> OnQuestMarkersUpdated;
    // The current quest completed and its markers were reset.
    static inline engine::Event<> OnQuestMarkersCleared;
    // The current quest belongs to another location and does not start here.
    static inline engine::Event<const Quest*> OnLeftLocation;
    // The story is over (raised again at every load of a finished slot).
    static inline engine::Event<> OnCompleteAllQuests;
    // A localised line for the player's thought.
    static inline engine::Event<const std::string&> OnCallThought;

    // The list every scene holds and the story's length, both from QuestStory.
    void SetQuests(std::vector<Quest> quests, int availableQuestCount);

    bool IsActive() const { return _isActive; }
    // The authored length, held inside 0 and the list's size.
    int AvailableQuestCount() const;
    // The quest under way, or nullptr.
    const Quest* CurrentQuest() const { return _currentQuest; }
    // For views tested without a story.
    void SetCurrentQuest(const Quest* quest) { _currentQuest = quest; }
    const std::vector<Quest>& QuestList() const { return _quests; }
    // The list as the scene's links fill in its references while the scene is built.
    std::vector<Quest>& AuthoredQuests() { return _quests; }
    // The active slot's record, read anew at each use; nullptr without a save tree.
    static QuestSystemPlayerData* Data();
    int Number() const;

    bool IsQuestSceneLoaded(const Quest* quest) const;
    bool CanAcceptSceneBoundQuestProgress() const { return IsQuestSceneLoaded(_currentQuest); }
    bool IsQuestNumberAvailable(int number) const { return number >= 0 && number < AvailableQuestCount(); }
    int GetCurrentQuestMarkerCount() const;
    int GetDestroyFusesTotalCounter() const;
    int GetIndexedQuestProgressCount() const;
    std::vector<engine::Transform*> GetActiveQuestMarkerTargets() const;

    // Starts the current quest of the record (also the timed callback "Initialize").
    void Initialize();
    // Completes the current quest and moves the record on (also the developer panel's skip,
    // which has no guard).
    void OnQuestComplete();

    // Handlers of the events that advance a quest; each runs only while the quest is active and
    // its location loaded.
    void OnLoadSave(SaveData& data);
    void OnMoving(engine::Vector3 position);
    void OnCollect(Collectable* collectable);
    void OnCompleteMiniGame(QuestActionTypes type);
    void OnCraftItem(const Item* item, int count);
    void OnShootTarget();
    void OnUpdateHeatTime(int hoursLeft, int hoursToHeat);
    void OnBuildComplete();
    void OnQuestInteractionCompleted(QuestInteractionActionType action, InteractionTypes interaction,
                                     Interactable* target, const Item* contextItem);
    void OnMineFuseDestroyed(MineFuse* fuse);
    void OnSetPlaymode(Playmodes mode);
    void OnStartTutorial() { _isActive = false; }
    void OnFinishTutorial();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    bool AcceptsProgress() const;
    void MarkQuestSystemCompleted();
    void HoldLoadedRecord();
    void DisableFutureQuestItems(int number);
    static void SetQuestCollectableActive(Collectable* collectable, bool active);
    void StartTotal(const Quest& quest, bool loaded, int number);
    int GetSavedOrDefaultQuestTotalCounter(const Quest& quest) const;
    void HideCompletedWalkPoint(int index);
    void InitializeQuestMarkers(bool loaded);
    void BuildQuestMarkersStateFromProgress();
    void DisableQuestMarker(int index);
    void ClearQuestMarkers();
    void RefreshDestroyFusesProgressFromTargets(bool notify);
    void TryCompleteEnterSceneQuest();
    void CheckQuestIsCompleted();
    void CallThought(const std::string& key);
    void ShowCompleteQuestAd();

    std::vector<Quest> _quests;
    int _availableQuestCount = DefaultAvailableQuestCount;
    const Quest* _currentQuest = nullptr;
    int _totalCounter = 0;
    bool _isActive = false;
};
