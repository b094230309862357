#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Event.h"
#include "engine/services/IGamesService.h"
#include "game/shell/SingletonBehaviour.h"

class AchievementsSaveData;
class AIController;
struct ConstructionObjectConfig;
class IWeapon;
class Item;
class Receipt;
class SaveData;
enum class ConsumableTypes;
enum class DamageType;
enum class DogState;

// The game's 30 achievements, per gameplay scene. Each is unlocked once per save file by a rule on
// game events or counters, kept in the save's global record (shared by all slots), and reported to
// the games service through a saved queue: one report at a time in unlock order, a failure held
// 15 real seconds, and every unlocked key queued again after each successful sign-in. Saves of the
// record are coalesced into one meta save half a second after the first request. The player sees
// achievements only in the games service.
class AchievementsHandler : public SingletonBehaviour<AchievementsHandler> {
public:
    // A sign-in succeeded and every unlocked key was queued again (the leaderboard then sends its
    // score).
    static inline engine::Event<> OnGpgsAuthenticated;

    static constexpr int NewDay01 = 1;
    static constexpr int NewDay05 = 5;
    static constexpr int NewDay10 = 10;
    static constexpr int NewDay50 = 50;
    static constexpr int ChopTrees = 100;
    static constexpr int BowHunt = 100;
    static constexpr int RifleHunt = 100;
    static constexpr int BonfireCraft = 20;
    static constexpr int FoodCraft = 100;
    static constexpr int CollectResources = 200;
    static constexpr int BuiltConstructionObjects = 20;
    static constexpr int SurvivalistLevel = 80;
    static constexpr int WolfKills = 30;
    static constexpr int BearKills = 10;
    static constexpr int RequiredClothingMask = 15;
    static constexpr int RequiredVinylRecordsMask = 7;
    static constexpr int RequiredReadNotes = 15;
    static constexpr float SyncRetryDelay = 15.0f;
    static constexpr float SaveDelay = 0.5f;
    static constexpr float SignInDelay = 5.0f;

    static constexpr const char* StartOfSurvival = "achievement.start_of_survival";
    static constexpr const char* CompleteTheStory = "achievement.complete_the_story";
    static constexpr const char* Survive1Day = "achievement.survive_1_day";
    static constexpr const char* Survive5Days = "achievement.survive_5_days";
    static constexpr const char* Survive10Days = "achievement.survive_10_days";
    static constexpr const char* Survive50Days = "achievement.survive_50_days";
    static constexpr const char* Lumberjack = "achievement.lumberjack";
    static constexpr const char* Archer = "achievement.archer";
    static constexpr const char* Shooter = "achievement.shooter";
    static constexpr const char* Firemaster = "achievement.firemaster";
    static constexpr const char* TheCook = "achievement.the_cook";
    static constexpr const char* Collector = "achievement.collector";
    static constexpr const char* Builder = "achievement.builder";
    static constexpr const char* Level80Survivalist = "achievement.level_80_survivalist";
    static constexpr const char* AdventureMaster = "achievement.adventure_master";
    static constexpr const char* SurvivalMaster = "achievement.survival_master";
    static constexpr const char* HardcoreMaster = "achievement.hardcore_master";
    static constexpr const char* FirstCatch = "achievement.first_catch";
    static constexpr const char* MasterAngler = "achievement.master_angler";
    static constexpr const char* BelovedPet = "achievement.beloved_pet";
    static constexpr const char* KindOwner = "achievement.kind_owner";
    static constexpr const char* Bookworm = "achievement.bookworm";
    static constexpr const char* Driver = "achievement.driver";
    static constexpr const char* WolfHunter = "achievement.wolf_hunter";
    static constexpr const char* BearTamer = "achievement.bear_tamer";
    static constexpr const char* Tailor = "achievement.tailor";
    static constexpr const char* Weatherwise = "achievement.weatherwise";
    static constexpr const char* MasterGunsmith = "achievement.master_gunsmith";
    static constexpr const char* ArtConnoisseur = "achievement.art_connoisseur";
    static constexpr const char* Achiever = "achievement.achiever";

    // Every key, in the order of the game's list.
    static const std::array<const char*, 30>& AllKeys();

    // The one way a key is unlocked: appended to the unlocked and pending lists (once), a save
    // scheduled and a report tried. A key already unlocked changes nothing.
    void RegisterLocalAchievement(const std::string& key);

    // The games service's identifier of a key; none for a key the table does not name.
    std::optional<std::string> GetGpgsId(const std::string& key) const;

    // Settings of the scene object: the items the rules compare with, and the identifier table
    // (the content's GamesServiceSettings unless set).
    void SetItems(const Item* bonfire, const Item* rifle, const Item* vinylRecord1, const Item* vinylRecord2,
                  const Item* vinylRecord3);
    void SetGpgsIds(std::map<std::string, std::string> ids) { _gpgsIds = std::move(ids); }

    // The rules' handlers, public for the scene's events and for tests.
    void OnLoadSave(SaveData& data);
    void OnFinishTutorial();
    void OnCompleteAllQuests();
    void OnNewDay(int day);
    void OnBreakTree();
    void OnPlayerWeaponDamageAccepted(const IWeapon* weapon);
    void OnCraftItem(const Item* item, int count);
    void OnCraftReceiptCompleted(const Receipt* receipt, int count);
    void OnCollectItem(const Item* item, int count);
    void OnConstructionStand(const ConstructionObjectConfig& config);
    void OnUpdateLevel(int level);
    void OnFishCaught(ConsumableTypes kind);
    void OnDogTamed();
    void OnDogStateChanged(DogState state);
    void OnDogFed();
    void OnNoteOpened(const std::string& noteId);
    void OnPositiveThrottleApplied();
    void OnAnimalDeath(AIController* animal);
    void OnBlizzardStarted();
    void OnBlizzardEnded();
    void OnPlayerDied(DamageType type);
    void OnCompleteAllTasks();

    // Reports the first pending key when nothing is in flight, the retry hold is over and the
    // player is signed in.
    void TrySyncPendingAchievements();
    // The coalesced meta save, written now.
    void FlushScheduledAchievementsSave();

    // Read-outs for tests.
    bool IsSyncInProgress() const { return _isGpgsSyncInProgress; }
    bool IsSaveScheduled() const { return _isSaveScheduled; }
    double NextSyncAttemptTime() const { return _nextSyncAttemptTime; }

    // Drops duplicates (by trimmed text) and blank entries, keeping the first of each trimmed.
    static void NormalizeReadNoteIds(AchievementsSaveData& data);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationFocus(bool focused) override;

private:
    void Bind(bool subscribe);
    // The save's record; nullptr without a save system or a loaded tree.
    AchievementsSaveData* GetAchievementsData() const;
    void AddPendingAchievement(AchievementsSaveData& data, const std::string& key);
    void AddAllUnlockedAchievementsToPending();
    void AddToCounter(int AchievementsSaveData::*counter, int threshold, const char* key);
    void CheckDayAchievements(int day);
    void RegisterStoryDifficultyAchievement();
    void OnCollectVinyl(const Item* item);
    int GetVinylRecordBit(const Item* item) const;
    void CheckTailor(const Item* crafted);
    void AddCaughtFishType(AchievementsSaveData& data, ConsumableTypes kind);
    void CheckMasterAngler();
    void CheckReadNotesAchievement();
    void ReconcileSavedAchievements(SaveData& data);
    void RestoreFishingProgress(SaveData& data);
    void ScheduleAchievementsSave();
    void SignIn();
    void OnSignedIn(engine::SignInStatus status);
    void SendNextPendingAchievement();
    void OnReported(const std::string& key, bool ok);
    void ScheduleSyncRetry();
    void RetrySync();

    const Item* _bonfire = nullptr;
    const Item* _rifle = nullptr;
    const Item* _vinylRecord1 = nullptr;
    const Item* _vinylRecord2 = nullptr;
    const Item* _vinylRecord3 = nullptr;
    std::optional<std::map<std::string, std::string>> _gpgsIds;

    bool _isGpgsSyncInProgress = false;
    bool _isSaveScheduled = false;
    // Real seconds since start before which no report is attempted.
    double _nextSyncAttemptTime = 0.0;
};
