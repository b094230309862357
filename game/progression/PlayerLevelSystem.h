#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "game/progression/PlayerExpPerActionSettings.h"
#include "game/progression/PlayerLevelRewardSettings.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

class AnimalConfig;
class Bed;
class Collectable;
class GoodDataObject;
class Item;
class PlayerActionsData;
class PlayerLevelData;
class PlayerLevelPointsData;
class Quest;
class Receipt;
class SaveData;
class Weapon;
enum class InterstitialPlacementTypes;
enum class ItemFilterType;
enum class RewardedPlacementTypes;
struct ConstructionObjectConfig;

// Turns the player's actions into experience, keeps the level and its curve, runs the two-step
// level-up claim of the level bar's window and owns the skill points the skills window spends. It
// hears the actions through the events of the classes that raise them and never polls; nothing
// is awarded while the slot's tutorial runs. Its state is the active slot's three records, held
// by reference from each load, so the next save writes them as they stand; it never saves itself.
// Lives on the persistent "Systems" object that start-up creates.
class PlayerLevelSystem : public SingletonBehaviourDontDestroy<PlayerLevelSystem> {
public:
    // Every target after the first is the curve's base times this.
    static constexpr int SpeedCoef = 2;

    // CurrentExp / TargetExp after every award and every completed level-up; may exceed 1.
    static inline engine::Event<float> OnUpdateExperience;
    // The new Level after a completed level-up.
    static inline engine::Event<int> OnUpdateLevel;
    // Enough experience for a level-up is held and no claim runs; raised again at every award
    // until the claim starts.
    static inline engine::Event<> OnGetNewLevel;

    // ----- the editor's references (start-up fills them from content) --------------------------
    void SetExperienceTable(PlayerExpPerActionSettings table) { _expPerActionTable = std::move(table); }
    void SetRewardsTable(PlayerLevelRewardSettings table) { _rewardsTable = std::move(table); }
    // The animals told apart by identity: a hit on any other species gives nothing.
    void SetAnimals(const AnimalConfig* rabbit, const AnimalConfig* wolf, const AnimalConfig* easyWolf,
                    const AnimalConfig* deer, const AnimalConfig* bear);
    // The resources whose strikes are counted.
    void SetResources(const Item* wood, const Item* branch, const Item* stone, const Item* iron);
    // The recipes whose crafts are counted.
    struct CountedRecipes {
        const Receipt* Water = nullptr;
        const Receipt* WaterX4 = nullptr;
        const Receipt* Arrow = nullptr;
        const Receipt* Bullet = nullptr;
        const Receipt* Meat = nullptr;
        const Receipt* Soup = nullptr;
        const Receipt* ForestTea = nullptr;
        const Receipt* Axe = nullptr;
        const Receipt* Pickaxe = nullptr;
        const Receipt* Knife = nullptr;
    };
    void SetRecipes(const CountedRecipes& recipes) { _recipes = recipes; }
    // All of the above from the game's content.
    void UseGameContent();
    const PlayerExpPerActionSettings& ExperienceTable() const { return _expPerActionTable; }
    const PlayerLevelRewardSettings& RewardsTable() const { return _rewardsTable; }

    // ----- the service ---------------------------------------------------------------------------

    // Binds the three records (the slot's, at each load): the session's total starts at 0 and a
    // claim that was under way is forgotten. A null record is made.
    void Bind(std::shared_ptr<PlayerLevelData> level, std::shared_ptr<PlayerLevelPointsData> points,
              std::shared_ptr<PlayerActionsData> actions);
    PlayerLevelData* LevelData() const { return _levelData.get(); }
    PlayerLevelPointsData* PointsData() const { return _pointsData.get(); }
    PlayerActionsData* ActionsData() const { return _actionsData.get(); }

    // Awards `count` experience times the difficulty's coefficient, rounded half to even; a
    // negative product gives 0, and the held amounts stop at the int's limit.
    void AddExpPoints(int count);
    // The award for `count` at the running difficulty.
    static int GetDifficultyAdjustedExp(int count);
    // The same for a coefficient given: in single precision, half to even, at least 0 and at most
    // the int's limit.
    static int AdjustedExp(int count, float coefficient);

    // The claim. Start: refused without a level record, while a claim runs or before the target
    // is held; else the reward of the level held (the first claim reads row 0) and that level.
    bool TryStartLevelUp(PlayerLevelReward& reward, int& level);
    // Complete: refused unless a claim runs and both the level and the points records are bound;
    // else one level and one point more. The caller hands out the reward.
    bool TryCompleteLevelUp();
    bool IsLevelUpClaimInProgress() const { return _isLevelUpClaimInProgress; }

    // Bought skill points.
    void AddExtraPoints(int count);

    int Level() const;
    float RelativeExperience() const;
    bool CanStartLevelUp() const;
    int AvailablePoints() const;
    PlayerLevelReward Reward() const;
    // No tutorial runs and a level record is bound.
    bool IsReadyToTakeExp() const;

    // ----- listeners -----------------------------------------------------------------------------
    void OnLoadSave(SaveData& data);
    void OnStartSleep(Bed* bed, int minutes);
    void OnHitTree();
    void OnHitRock();
    void OnHitBox();
    void OnCollect(Collectable* collectable);
    void OnConsume(const Item* item);
    void OnAddFuel();
    void OnShotFromWeapon(const Weapon* weapon);
    void OnAnimalHit(const AnimalConfig* animal);
    void OnShowInterstitial(InterstitialPlacementTypes placement);
    void OnShowRewarded(RewardedPlacementTypes placement);
    void OnDaysGone(int day);
    void OnRepair(ItemFilterType filter);
    void OnDailyReward(int dayNumber);
    void OnFinishCraftProcess(const Receipt* receipt, int count);
    void OnCompleteQuest(const Quest* quest, int number);
    void OnCompleteTask(int taskNumber, const std::string& taskType);
    void OnBuyInShop(const GoodDataObject* good, int price);
    void OnBuildConstructionBlock(const ConstructionObjectConfig& config);
    void OnGetResources(const Item* item, int count);
    void OnUpgradeSkills(int addedPoints);

    void OnEnable() override;
    void OnDisable() override;

private:
    void BindEvents(bool on);
    // The table's value for the action, times `times` (held at the int's ends).
    void AwardAction(PlayerActionTypes action, long long times = 1);
    void CheckNextLevel();
    void RaiseExperience();
    void CountCraft(const Receipt* receipt, int units);

    PlayerExpPerActionSettings _expPerActionTable;
    PlayerLevelRewardSettings _rewardsTable;
    const AnimalConfig* _rabbit = nullptr;
    const AnimalConfig* _wolf = nullptr;
    const AnimalConfig* _easyWolf = nullptr;
    const AnimalConfig* _deer = nullptr;
    const AnimalConfig* _bear = nullptr;
    const Item* _wood = nullptr;
    const Item* _branch = nullptr;
    const Item* _stone = nullptr;
    const Item* _iron = nullptr;
    CountedRecipes _recipes;

    std::shared_ptr<PlayerLevelData> _levelData;
    std::shared_ptr<PlayerLevelPointsData> _pointsData;
    std::shared_ptr<PlayerActionsData> _actionsData;
    int _speedCoef = SpeedCoef;
    bool _isLevelUpClaimInProgress = false;
};
