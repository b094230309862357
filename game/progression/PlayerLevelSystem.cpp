/*
 * Turns game events into experience, level-ups and statistics on the active slot's records.
 * UseGameContent fills the tables and the pointers that events are compared with, BindEvents
 * subscribes the listeners, and OnLoadSave attaches the records; until then awards are dropped.
 * Most listeners go through AwardAction, which looks up the table value, while items, crafts and
 * quests bring their own amount straight to AddExpPoints. Reaching the target just announces a
 * level-up: TryStartLevelUp and then TryCompleteLevelUp must be called to gain it, with
 * _isLevelUpClaimInProgress linking the two.
 */
#include "game/progression/PlayerLevelSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/InventoryDragHandler.h"
#include "game/inventory/ItemUsageController.h"
#include "game/inventory/ItemsContent.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/inventory/Receipt.h"
#include "game/inventory/ReceiptsContent.h"
#include "game/inventory/Weapon.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/DailyRewardWindow.h"
#include "game/monetisation/Shop.h"
#include "game/player/InteractionHandler.h"
#include "game/player/Vision.h"
#include "game/progression/PlayerActionsData.h"
#include "game/progression/PlayerLevelData.h"
#include "game/progression/PlayerLevelPointsData.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/SkillsUI.h"
#include "game/progression/TaskSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/NewDayInformer.h"
#include "game/ui/FuelButtonsView.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/BreakHandler.h"
#include "game/world/DestroyableCrate.h"
#include "game/world/Rock.h"
#include "game/world/SleepHandler.h"
#include "game/world/Tree.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

// Callers compute in 64 bits and narrow here, so 3,000,000,000 becomes 2147483647 and does not
// wrap to a negative number.
int ClampToInt(long long value) {
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), kIntMax));
}

// a + b for a counter that never goes below 0 nor past the int's limit.
int SaturatingAdd(int a, int b) { return ClampToInt(static_cast<long long>(a) + b); }

// Returns the first recipe whose product has this name, or null. A null place in the counted
// recipes is harmless, since CountCraft is called with a non-null recipe and so cannot match it.
const Receipt* FindRecipe(std::string_view craftedItem) {
    for (const Receipt* receipt : ReceiptsContent::Game().Receipts())
        if (receipt && receipt->CraftedItem && receipt->CraftedItem->name == craftedItem) return receipt;
    return nullptr;
}

}  // namespace

// ----- references ----------------------------------------------------------------------------------

void PlayerLevelSystem::SetAnimals(const AnimalConfig* rabbit, const AnimalConfig* wolf, const AnimalConfig* easyWolf,
                                   const AnimalConfig* deer, const AnimalConfig* bear) {
    // These pointers are not owned and are compared by address in OnAnimalHit, so they must be the
    // same config objects the hit event passes. A null place matches no hit, because that listener
    // turns null away first.
    _rabbit = rabbit;
    _wolf = wolf;
    _easyWolf = easyWolf;
    _deer = deer;
    _bear = bear;
}

// Also matched by address, in OnGetResources. An item the content lacks is stored as null, and its
// counter then stays as it is.
void PlayerLevelSystem::SetResources(const Item* wood, const Item* branch, const Item* stone, const Item* iron) {
    _wood = wood;
    _branch = branch;
    _stone = stone;
    _iron = iron;
}

void PlayerLevelSystem::UseGameContent() {
    _expPerActionTable = PlayerExpPerActionSettings::Load();
    _rewardsTable = PlayerLevelRewardSettings::Load();
    // The game has one wolf: the easy wolf's place stays empty.
    SetAnimals(AnimalConfig::Find(AITypes::Rabbit), AnimalConfig::Find(AITypes::Wolf), nullptr,
               AnimalConfig::Find(AITypes::Deer), AnimalConfig::Find(AITypes::Bear));
    const ItemsContent& items = ItemsContent::Game();
    SetResources(items.Find("Wood"), items.Find("Branch"), items.Find("Stone"), items.Find("Iron"));
    // Starts with all places null and replaces the whole set at the end, so recipes from an
    // earlier SetRecipes call do not linger.
    CountedRecipes recipes;
    recipes.Water = FindRecipe("Water");
    // No recipe makes four waters at once.
    recipes.Arrow = FindRecipe("Arrow");
    // The pistol's rounds: the first firearm a player crafts for.
    recipes.Bullet = FindRecipe("PistolRounds");
    recipes.Meat = FindRecipe("Meat");
    recipes.Soup = FindRecipe("Soup");
    recipes.ForestTea = FindRecipe("ForestTea");
    recipes.Axe = FindRecipe("Axe");
    recipes.Pickaxe = FindRecipe("Pickaxe");
    recipes.Knife = FindRecipe("Knife");
    _recipes = recipes;
}

// ----- records -------------------------------------------------------------------------------------

void PlayerLevelSystem::Bind(std::shared_ptr<PlayerLevelData> level, std::shared_ptr<PlayerLevelPointsData> points,
                             std::shared_ptr<PlayerActionsData> actions) {
    // After this call all three records exist, and the methods that test for null are guarding the
    // time before the first Bind. Ownership is shared with the slot, so changes made here are seen
    // there. No event is raised: a level-up already earned in the loaded record is announced at
    // the next award.
    _levelData = level ? std::move(level) : std::make_shared<PlayerLevelData>();
    _pointsData = points ? std::move(points) : std::make_shared<PlayerLevelPointsData>();
    _actionsData = actions ? std::move(actions) : std::make_shared<PlayerActionsData>();
    _levelData->TotalExpPerSession = 0;
    // A flag left over from the previous slot would make CanStartLevelUp refuse every claim in the
    // new one.
    _isLevelUpClaimInProgress = false;
}

void PlayerLevelSystem::OnLoadSave(SaveData& data) {
    std::shared_ptr<SaveSlotData> slot = data.ActiveSlot();
    // Without an active slot the earlier binding stays in force.
    if (!slot) return;
    // Missing records are created in the slot itself, before Bind. If Bind made them instead, this
    // object alone would hold them and the slot would have nothing to save.
    if (!slot->LevelData) slot->LevelData = std::make_shared<PlayerLevelData>();
    if (!slot->PointsData) slot->PointsData = std::make_shared<PlayerLevelPointsData>();
    if (!slot->ActionsData) slot->ActionsData = std::make_shared<PlayerActionsData>();
    Bind(slot->LevelData, slot->PointsData, slot->ActionsData);
}

// ----- the award -----------------------------------------------------------------------------------

int PlayerLevelSystem::AdjustedExp(int count, float coefficient) {
    const float product = static_cast<float>(count) * coefficient;
    // Written as a negated comparison because any comparison with NaN is false, so NaN lands here
    // as well.
    if (!(product > 0.0f)) return 0;  // negatives and NaN
    // 2147483520 is the largest float below 2^31. That value, anything larger and infinity give
    // the int limit, so the rounding below gets a number that fits an int.
    if (!(product < 2147483520.0f)) return kIntMax;
    // A tie goes to the even neighbour: 5 x 0.5 = 2.5 gives 2, while 7 x 0.5 = 3.5 gives 4.
    return std::max(0, engine::Mathf::RoundToInt(product));
}

// Without a save system or a difficulty the coefficient is 1, so the award passes through
// unscaled.
int PlayerLevelSystem::GetDifficultyAdjustedExp(int count) {
    const SaveSystem* saves = SaveSystem::Instance();
    const DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return AdjustedExp(count, difficulty ? difficulty->SkillSystemCoef : 1.0f);
}

// Checks for a level record but not for the tutorial, so listeners that call it directly test
// IsReadyToTakeExp first. Experience keeps accumulating while a claim runs; OnLevelUp later works
// out the excess from whatever is held by then.
void PlayerLevelSystem::AddExpPoints(int count) {
    if (!_levelData) return;
    const int gained = GetDifficultyAdjustedExp(count);
    // A long game, or a file holding amounts near the limit, must not wrap into a negative bar.
    _levelData->CurrentExp = SaturatingAdd(_levelData->CurrentExp, gained);
    _levelData->TotalExpPerSession = SaturatingAdd(_levelData->TotalExpPerSession, gained);
    // Both amounts are stored before any event goes out, so listeners read the new state. The
    // level-up notice comes before the bar's update.
    CheckNextLevel();
    RaiseExperience();
}

void PlayerLevelSystem::CheckNextLevel() {
    if (CanStartLevelUp()) OnGetNewLevel.InvokeGuarded();
}

void PlayerLevelSystem::RaiseExperience() { OnUpdateExperience.InvokeGuarded(RelativeExperience()); }

// An action without a table row is worth 0 but still reaches AddExpPoints, so the experience event
// is raised with an unchanged value. A row worth 10 with `times` 3 passes on 30, before the
// difficulty is applied.
void PlayerLevelSystem::AwardAction(PlayerActionTypes action, long long times) {
    if (!IsReadyToTakeExp()) return;
    AddExpPoints(ClampToInt(static_cast<long long>(_expPerActionTable.GetActionExperience(action)) * times));
}

// ----- the claim -----------------------------------------------------------------------------------

bool PlayerLevelSystem::TryStartLevelUp(PlayerLevelReward& reward, int& level) {
    // Cleared first, so a refused call leaves no stale reward behind. Level 0 is also a valid
    // result, so callers must go by the return value.
    reward = {};
    level = 0;
    if (!CanStartLevelUp()) return false;
    // From here CanStartLevelUp is false, which blocks a second claim and silences OnGetNewLevel
    // until the claim completes or a load drops it.
    _isLevelUpClaimInProgress = true;
    // Read before the level rises, so the reward belongs to the level being left. With three rows,
    // level 4 gives row 4 % 3 = 1.
    reward = Reward();
    level = _levelData->Level;
    return true;
}

bool PlayerLevelSystem::TryCompleteLevelUp() {
    if (!_isLevelUpClaimInProgress || !_levelData || !_pointsData) return false;
    // With 600 held at level 0 the excess is 600 - 479 = 121. The base for level 1 is 486, doubled
    // to a target of 972; 121 is under the cap of 486 and is carried over whole.
    _levelData->OnLevelUp(static_cast<float>(_speedCoef));
    _pointsData->LevelPoints = SaturatingAdd(_pointsData->LevelPoints, 1);
    // The claim is closed before the events, so a listener that asks sees the finished level, the
    // new point and no claim under way.
    _isLevelUpClaimInProgress = false;
    OnUpdateLevel.InvokeGuarded(_levelData->Level);
    RaiseExperience();
    // OnLevelUp leaves at most half of the new target, so this finds another level-up just when a
    // listener of the two events above has added enough experience.
    CheckNextLevel();
    return true;
}

void PlayerLevelSystem::AddExtraPoints(int count) {
    // Points bought before a game's records were bound (in the main menu) go to the active slot's
    // record, which the next load binds: a purchase is never lost.
    PlayerLevelPointsData* points = _pointsData.get();
    // A points record created here is kept by OnLoadSave, which fills in only the missing ones, so
    // the bought points are there once the slot is bound.
    if (!points) {
        SaveSystem* saves = SaveSystem::Instance();
        SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
        if (slot && !slot->PointsData) slot->PointsData = std::make_shared<PlayerLevelPointsData>();
        points = slot ? slot->PointsData.get() : nullptr;
    }
    if (points) points->ExtraPoints = SaturatingAdd(points->ExtraPoints, count);
}

// ----- properties ----------------------------------------------------------------------------------

int PlayerLevelSystem::Level() const { return _levelData ? _levelData->Level : 0; }

// Not capped at 1: 600 held against a target of 479 gives about 1.25, so whoever draws the bar
// must expect more than a full one.
float PlayerLevelSystem::RelativeExperience() const {
    if (!_levelData) return 0.0f;
    // A target below 1 is refused when the file is read; a record changed since must still not
    // divide by 0.
    return static_cast<float>(_levelData->CurrentExp) / static_cast<float>(std::max(1, _levelData->TargetExp));
}

// Holding exactly the target is enough: 479 of 479 can be claimed.
bool PlayerLevelSystem::CanStartLevelUp() const {
    return _levelData && !_isLevelUpClaimInProgress && _levelData->CurrentExp >= _levelData->TargetExp;
}

int PlayerLevelSystem::AvailablePoints() const { return _pointsData ? _pointsData->TotalPoints() : 0; }

// Before a record is bound Level() is 0, so this gives the first row.
PlayerLevelReward PlayerLevelSystem::Reward() const { return _rewardsTable.GetLevelReward(Level()); }

bool PlayerLevelSystem::IsReadyToTakeExp() const { return _levelData && !SaveSystem::IsTutorialActive(); }

// ----- the sources ---------------------------------------------------------------------------------

void PlayerLevelSystem::OnStartSleep(Bed*, int minutes) { AwardAction(PlayerActionTypes::Sleep, minutes / 60); }

void PlayerLevelSystem::OnHitTree() { AwardAction(PlayerActionTypes::HitTree); }

void PlayerLevelSystem::OnHitRock() { AwardAction(PlayerActionTypes::HitRock); }

void PlayerLevelSystem::OnHitBox() { AwardAction(PlayerActionTypes::HitBox); }

// The pickup's quantity multiplies the table value: a stack of 5 gives five times the experience
// of a single one.
void PlayerLevelSystem::OnCollect(Collectable* collectable) {
    if (!collectable) return;
    AwardAction(PlayerActionTypes::Collectable, collectable->Quantity);
}

void PlayerLevelSystem::OnConsume(const Item* item) {
    // The amount comes from the item, not from the table. An item worth 0 or less stops here and
    // raises no event, unlike a table action worth 0.
    if (!IsReadyToTakeExp() || !item || item->ExperienceOnUse <= 0) return;
    AddExpPoints(item->ExperienceOnUse);
}

void PlayerLevelSystem::OnAddFuel() { AwardAction(PlayerActionTypes::FeedBonfire); }

void PlayerLevelSystem::OnShotFromWeapon(const Weapon* weapon) {
    if (!IsReadyToTakeExp() || !weapon) return;
    switch (weapon->WeaponType) {
        case WeaponTypes::Pistol: AwardAction(PlayerActionTypes::ShotPisol); break;
        case WeaponTypes::Shotgun: AwardAction(PlayerActionTypes::ShotShotgun); break;
        case WeaponTypes::Rifle: AwardAction(PlayerActionTypes::ShotRifle); break;
        // Arrows are found again; a knife is never shot.
        case WeaponTypes::Knife:
        case WeaponTypes::Bow:
        case WeaponTypes::CompoundBow: break;
    }
}

// The null check must come before the comparisons: with the easy wolf's place empty, a null animal
// would otherwise count as a wolf.
void PlayerLevelSystem::OnAnimalHit(const AnimalConfig* animal) {
    if (!IsReadyToTakeExp() || !animal) return;
    if (animal == _rabbit)
        AwardAction(PlayerActionTypes::HitRabbit);
    else if (animal == _wolf || animal == _easyWolf)
        AwardAction(PlayerActionTypes::HitWolf);
    else if (animal == _deer)
        AwardAction(PlayerActionTypes::HitDeer);
    else if (animal == _bear)
        AwardAction(PlayerActionTypes::HitBear);
}

void PlayerLevelSystem::OnShowInterstitial(InterstitialPlacementTypes) { AwardAction(PlayerActionTypes::WatchInter); }

void PlayerLevelSystem::OnShowRewarded(RewardedPlacementTypes) { AwardAction(PlayerActionTypes::WatchRV); }

// Integer division raises the award every four days: days 0 to 3 give the table value once, days 4
// to 7 twice, and day 9 gives 9 / 4 + 1 = 3 times.
void PlayerLevelSystem::OnDaysGone(int day) { AwardAction(PlayerActionTypes::LiveDay, day / 4 + 1); }

void PlayerLevelSystem::OnRepair(ItemFilterType) { AwardAction(PlayerActionTypes::FixItem); }

void PlayerLevelSystem::OnDailyReward(int dayNumber) {
    // Day 0 gives the value once. The sum is made in 64 bits, so the largest int cannot overflow
    // when 1 is added.
    AwardAction(PlayerActionTypes::GetDailyReward, static_cast<long long>(dayNumber) + 1);
}

// Experience follows the number of crafts, the statistics follow the items made. Three crafts of a
// recipe worth 4 that yields 5 items give 12 experience before the difficulty and count 15 units.
// The check at the top covers both, so crafts made during the tutorial are not counted.
void PlayerLevelSystem::OnFinishCraftProcess(const Receipt* receipt, int count) {
    if (!IsReadyToTakeExp() || !receipt) return;
    AddExpPoints(ClampToInt(static_cast<long long>(count) * receipt->ExperienceOnUse));
    CountCraft(receipt, ClampToInt(static_cast<long long>(count) * receipt->CraftItemCount));
}

void PlayerLevelSystem::CountCraft(const Receipt* receipt, int units) {
    PlayerActionsData* actions = _actionsData.get();
    if (!actions) return;
    // The chain only picks which counter to raise; it stays null for a recipe that is not tracked,
    // and nothing is written.
    int* counter = nullptr;
    if (receipt == _recipes.Water || receipt == _recipes.WaterX4)
        counter = &actions->CraftWater;
    else if (receipt == _recipes.Arrow)
        counter = &actions->CraftArrow;
    else if (receipt == _recipes.Bullet)
        counter = &actions->CraftBullet;
    else if (receipt == _recipes.Meat)
        counter = &actions->CraftMeat;
    else if (receipt == _recipes.Soup)
        counter = &actions->CraftSoup;
    else if (receipt == _recipes.ForestTea)
        counter = &actions->CraftForestTea;
    else if (receipt == _recipes.Axe)
        counter = &actions->CraftAxe;
    else if (receipt == _recipes.Pickaxe)
        counter = &actions->CraftPickaxe;
    else if (receipt == _recipes.Knife)
        counter = &actions->CraftKnife;
    // A negative amount is treated as 0, so a total cannot go down, and the sum stops at the int
    // limit.
    if (counter) *counter = SaturatingAdd(*counter, std::max(0, units));
}

void PlayerLevelSystem::OnCompleteQuest(const Quest* quest, int number) {
    if (!IsReadyToTakeExp()) return;
    // A quest the developer panel skipped may arrive without its record: the chain's is used.
    const QuestSystem* quests = QuestSystem::Instance();
    // The number is checked against both ends of the list before it is used as an index; out of
    // range, the quest stays null and nothing is awarded.
    if (!quest && quests && number >= 0 && number < static_cast<int>(quests->QuestList().size()))
        quest = &quests->QuestList()[static_cast<std::size_t>(number)];
    if (quest) AddExpPoints(quest->Experience);
}

void PlayerLevelSystem::OnCompleteTask(int taskNumber, const std::string&) {
    // Later tasks are worth more, one step for every four: tasks 0 to 3 give the value once, and
    // task 10 gives 10 / 4 + 1 = 3 times.
    AwardAction(PlayerActionTypes::CompleteTask, taskNumber / 4 + 1);
}

void PlayerLevelSystem::OnBuyInShop(const GoodDataObject*, int) { AwardAction(PlayerActionTypes::Buy); }

void PlayerLevelSystem::OnBuildConstructionBlock(const ConstructionObjectConfig&) {
    AwardAction(PlayerActionTypes::Construction);
}

// Counted in the tutorial too: these are statistics, not experience.
void PlayerLevelSystem::OnGetResources(const Item* item, int count) {
    PlayerActionsData* actions = _actionsData.get();
    if (!actions || !item) return;
    // Same scheme as CountCraft: the item selects a counter by address, and other items leave it
    // null.
    int* counter = nullptr;
    if (item == _wood)
        counter = &actions->CollectWoodCount;
    else if (item == _branch)
        counter = &actions->CollectBranchCount;
    else if (item == _stone)
        counter = &actions->CollectStoneCount;
    else if (item == _iron)
        counter = &actions->CollectIronCount;
    if (counter) *counter = SaturatingAdd(*counter, std::max(0, count));
}

void PlayerLevelSystem::OnUpgradeSkills(int addedPoints) {
    // Spending does not touch LevelPoints or ExtraPoints; TotalPoints subtracts UsedPoints, so 3
    // added here lowers the free points by 3.
    if (_pointsData) _pointsData->UsedPoints = SaturatingAdd(_pointsData->UsedPoints, addedPoints);
}

// ----- subscriptions -------------------------------------------------------------------------------

void PlayerLevelSystem::OnEnable() { BindEvents(true); }

void PlayerLevelSystem::OnDisable() { BindEvents(false); }

// One list serves both subscribing and unsubscribing, so a listener added here is also removed in
// OnDisable. The events are static members, and an entry left behind would still refer to this
// object.
void PlayerLevelSystem::BindEvents(bool on) {
    using S = PlayerLevelSystem;
    // This is the listener that supplies the records; the award listeners below do nothing until
    // it has run or Bind was called directly.
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(S::OnLoadSave));
    // Bought skill points: while the level system listens, the store sells them.
    BindEvent(on, KelvaroIapRewardHandler::OnExtraSkillPoints, this, ENGINE_METHOD(S::AddExtraPoints));
    BindEvent(on, SleepHandler::OnStartSleep, this, ENGINE_METHOD(S::OnStartSleep));
    BindEvent(on, Tree::OnHitTree, this, ENGINE_METHOD(S::OnHitTree));
    BindEvent(on, Rock::OnHitRock, this, ENGINE_METHOD(S::OnHitRock));
    BindEvent(on, DestroyableCrate::OnHitBox, this, ENGINE_METHOD(S::OnHitBox));
    // Two classes announce pickups, and both lead to the same listener. An item reported by both
    // would be awarded twice.
    BindEvent(on, Vision::OnCollect, this, ENGINE_METHOD(S::OnCollect));
    BindEvent(on, InteractionHandler::OnCollect, this, ENGINE_METHOD(S::OnCollect));
    BindEvent(on, ItemUsageController::OnConsumeItem, this, ENGINE_METHOD(S::OnConsume));
    BindEvent(on, FuelButtonsView::OnAddFuel, this, ENGINE_METHOD(S::OnAddFuel));
    BindEvent(on, ShootHandler::OnShotFromWeapon, this, ENGINE_METHOD(S::OnShotFromWeapon));
    BindEvent(on, AIHittableCollider::OnAnimalHit, this, ENGINE_METHOD(S::OnAnimalHit));
    BindEvent(on, AdsSystem::OnShowInterstitial, this, ENGINE_METHOD(S::OnShowInterstitial));
    BindEvent(on, AdsSystem::OnShowRewarded, this, ENGINE_METHOD(S::OnShowRewarded));
    BindEvent(on, NewDayInformer::OnDaysGone, this, ENGINE_METHOD(S::OnDaysGone));
    BindEvent(on, InventoryDragHandler::OnRepair, this, ENGINE_METHOD(S::OnRepair));
    BindEvent(on, DailyRewardWindow::OnClaimRewardClicked, this, ENGINE_METHOD(S::OnDailyReward));
    BindEvent(on, CraftWindow::OnFinishCraftProcess, this, ENGINE_METHOD(S::OnFinishCraftProcess));
    BindEvent(on, QuestSystem::OnCompleteQuest, this, ENGINE_METHOD(S::OnCompleteQuest));
    BindEvent(on, TaskSystem::OnTaskComplete, this, ENGINE_METHOD(S::OnCompleteTask));
    BindEvent(on, Shop::OnBuyGoodWithGameCurrency, this, ENGINE_METHOD(S::OnBuyInShop));
    BindEvent(on, ConstructionHandler::OnConstructionStand, this, ENGINE_METHOD(S::OnBuildConstructionBlock));
    // Feeds the resource statistics and gives no experience; the hits on trees, rocks and crates
    // are awarded through their own events above.
    BindEvent(on, BreakHandler::OnGetResources, this, ENGINE_METHOD(S::OnGetResources));
    BindEvent(on, SkillsUI::OnUpgradeSkills, this, ENGINE_METHOD(S::OnUpgradeSkills));
}
