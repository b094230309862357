// Experience and the player level: what each action is worth, the curve, the claim of a level-up
// and the skill points, over a save system past the tutorial.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/storage/Serial.h"
#include "game/construction/ConstructionHandler.h"
#include "game/construction/ConstructionObjectConfig.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/ItemUsageController.h"
#include "game/inventory/Receipt.h"
#include "game/inventory/Weapon.h"
#include "game/player/Vision.h"
#include "game/progression/PlayerActionsData.h"
#include "game/progression/PlayerLevelData.h"
#include "game/progression/PlayerLevelPointsData.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/Quest.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/SkillsUI.h"
#include "game/progression/TaskSystem.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/difficulty/DifficultySettingsSO.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/time/NewDayInformer.h"
#include "game/monetisation/DailyRewardWindow.h"
#include "game/wildlife/AIHittableCollider.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/BreakHandler.h"
#include "game/world/SleepHandler.h"
#include "game/world/Tree.h"
#include "game/shell/ShellTest.h"
#include "game/shell/SingletonInstances.h"

namespace {

// The tests raise the game's static events or call the level service directly, then read
// experience, level and points back from the save slot. The fixture fills the tables first and
// raises the load event last, since that event binds the service to the slot's records. Awards add
// to the held experience and report a ratio to the level bar; reaching the target allows a claim.
// A claim takes two calls, a start that hands out the reward and the old level, and a completion
// that raises the level and carries over part of the excess. Three recorders on the service's own
// events show what was announced and how often.
constexpr int kIntMax = std::numeric_limits<int>::max();

// The level service bound to a fresh slot past the tutorial, with a small table of its own and a
// record of what it announces.
class PlayerLevelTest : public kvtest::ShellTest {
protected:
    PlayerLevelTest() {
        saves = engine::GameObject::Create("SaveSystem")->AddComponent<SaveSystem>();
        saves->Tutorial()->IsTutorialCompleted = true;
        levels = engine::GameObject::Create("Systems")->AddComponent<PlayerLevelSystem>();
        PlayerExpPerActionSettings table;
        // The values are small and belong to the test, so the expected gains below do not depend
        // on the shipped table. Actions without a row are worth nothing.
        table._experienceTable = {{PlayerActionTypes::Sleep, 6},       {PlayerActionTypes::HitTree, 1},
                                  {PlayerActionTypes::Collectable, 1}, {PlayerActionTypes::LiveDay, 20},
                                  {PlayerActionTypes::CompleteTask, 25}, {PlayerActionTypes::GetDailyReward, 10},
                                  {PlayerActionTypes::ShotPisol, 2},   {PlayerActionTypes::ShotRifle, 3},
                                  {PlayerActionTypes::ShotShotgun, 4}, {PlayerActionTypes::HitRabbit, 3},
                                  {PlayerActionTypes::HitWolf, 6},     {PlayerActionTypes::HitDeer, 4},
                                  {PlayerActionTypes::HitBear, 10},    {PlayerActionTypes::Construction, 4},
                                  // A second row for an action is never read.
                                  {PlayerActionTypes::HitTree, 50}};
        levels->SetExperienceTable(table);
        const ItemsContent& items = ItemsContent::Game();
        wood = items.Find("Wood");
        branch = items.Find("Branch");
        stone = items.Find("Stone");
        iron = items.Find("Iron");
        levels->SetResources(wood, branch, stone, iron);
        // The third slot stays null on purpose of the hit test: a hit that reports no animal must
        // not match this empty slot and earn experience.
        levels->SetAnimals(AnimalConfig::Find(AITypes::Rabbit), AnimalConfig::Find(AITypes::Wolf), nullptr,
                           AnimalConfig::Find(AITypes::Deer), AnimalConfig::Find(AITypes::Bear));
        // The service awards nothing until a load has bound it to a record, so this comes after
        // the tables are set and before any test body runs.
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
        // The recorders are attached after the load, so they hold only what the tests themselves
        // cause.
        PlayerLevelSystem::OnUpdateExperience.Add([this](float ratio) { ratios.push_back(ratio); });
        PlayerLevelSystem::OnGetNewLevel.Add([this] { ++newLevelCalls; });
        PlayerLevelSystem::OnUpdateLevel.Add([this](int level) { updatedLevels.push_back(level); });
    }
    ~PlayerLevelTest() override {
        // The recorders capture this fixture and the events are static, so handlers left behind
        // would write into a destroyed object during the next test.
        PlayerLevelSystem::OnUpdateExperience.Clear();
        PlayerLevelSystem::OnGetNewLevel.Clear();
        PlayerLevelSystem::OnUpdateLevel.Clear();
    }

    // The record is fetched from the slot at each call, and assigning through the reference
    // changes the slot's own record in place.
    PlayerLevelData& Level() { return *saves->SaveSlot()->LevelData; }
    PlayerLevelPointsData& Points() { return *saves->SaveSlot()->PointsData; }
    PlayerActionsData& Actions() { return *saves->SaveSlot()->ActionsData; }
    // The slot reads its multipliers from the difficulty table at every access.
    void SetCoefficient(float coef) {
        auto table = std::make_shared<DifficultySettingsSO>();
        auto row = std::make_shared<DifficultyLevelSettings>();
        // The row takes the slot's current difficulty, so that the lookup lands on this row and
        // its coefficient.
        row->Difficulty = saves->Difficulty()->Difficulty;
        row->SkillSystemCoefficient = coef;
        table->Levels.push_back(row);
        saves->SetDifficultySettings(table);
    }
    // The experience one call of `raise` gave.
    template <class F>
    int Gain(F&& raise) {
        // The difference is taken on the held experience, so `raise` must not complete a claim:
        // that subtracts the target and would hide the award.
        const int before = Level().CurrentExp;
        raise();
        return Level().CurrentExp - before;
    }

    SaveSystem* saves = nullptr;
    PlayerLevelSystem* levels = nullptr;
    const Item* wood = nullptr;
    const Item* branch = nullptr;
    const Item* stone = nullptr;
    const Item* iron = nullptr;
    std::vector<float> ratios;
    int newLevelCalls = 0;
    std::vector<int> updatedLevels;
};

TEST_F(PlayerLevelTest, TheDifficultysCoefficientRoundsHalvesToEvenAndNeverTakesExperienceAway) {
    SetCoefficient(0.5f);
    // At 0.5 the counts 5, 7, 3 and 1 give 2.5, 3.5, 1.5 and 0.5, which round to the even
    // neighbours 2, 4, 2 and 0. The count -6 would give -3 and is held at 0.
    const struct {
        int count;
        int gained;
    } cases[] = {{5, 2}, {7, 4}, {3, 2}, {1, 0}, {-6, 0}};
    for (const auto& c : cases) EXPECT_EQ(Gain([&] { levels->AddExpPoints(c.count); }), c.gained) << c.count;
    // A negative coefficient is held in the same way: 10 times -1 gives 0, not -10.
    EXPECT_EQ(PlayerLevelSystem::AdjustedExp(10, -1.0f), 0);

    // A recipe that says it costs experience gives none; a zero award still tells the level bar.
    SetCoefficient(1.0f);
    Receipt costly;
    costly.ExperienceOnUse = -5;
    // The five awards above have each reported a ratio already, so the record is emptied to count
    // this event alone.
    ratios.clear();
    EXPECT_EQ(Gain([&] { CraftWindow::OnFinishCraftProcess.Invoke(&costly, 3); }), 0);
    EXPECT_EQ(ratios.size(), 1u);
}

TEST_F(PlayerLevelTest, SleepDaysTasksAndTheDailyRewardMultiplyTheirRowByTheirDivisions) {
    // Sleep pays its row per whole hour: 59 / 60 is 0, and 120 / 60 is 2, so 2 * 6 = 12. Days and
    // tasks pay their row times n / 4 + 1 in whole numbers: day 3 gives 1 * 20, day 4 gives 2 *
    // 20, day 8 gives 3 * 20, and task 7 gives 2 * 25. The daily reward counts from 0, so index 6
    // pays 7 * 10.
    const struct {
        const char* what;
        std::function<void()> raise;
        int gained;
    } cases[] = {
        {"sleep 59 min", [] { SleepHandler::OnStartSleep.Invoke(nullptr, 59); }, 0},
        {"sleep 120 min", [] { SleepHandler::OnStartSleep.Invoke(nullptr, 120); }, 12},
        {"day 1", [] { NewDayInformer::OnDaysGone.Invoke(1); }, 20},
        {"day 3", [] { NewDayInformer::OnDaysGone.Invoke(3); }, 20},
        {"day 4", [] { NewDayInformer::OnDaysGone.Invoke(4); }, 40},
        {"day 8", [] { NewDayInformer::OnDaysGone.Invoke(8); }, 60},
        {"task 0", [] { TaskSystem::OnTaskComplete.Invoke(0, "Wood"); }, 25},
        {"task 3", [] { TaskSystem::OnTaskComplete.Invoke(3, "Wood"); }, 25},
        {"task 4", [] { TaskSystem::OnTaskComplete.Invoke(4, "Wood"); }, 50},
        {"task 7", [] { TaskSystem::OnTaskComplete.Invoke(7, "Wood"); }, 50},
        {"daily 0", [] { DailyRewardWindow::OnClaimRewardClicked.Invoke(0); }, 10},
        {"daily 6", [] { DailyRewardWindow::OnClaimRewardClicked.Invoke(6); }, 70},
        {"tree, first row", [] { Tree::OnHitTree.Invoke(); }, 1},
        {"a built piece", [] { ConstructionHandler::OnConstructionStand.Invoke(ConstructionObjectConfig{}); }, 4},
    };
    for (const auto& c : cases) EXPECT_EQ(Gain(c.raise), c.gained) << c.what;
    // Both counters start at zero and no claim is made here, so the session total and the held
    // experience have to agree after all the cases.
    EXPECT_EQ(Level().TotalExpPerSession, Level().CurrentExp);
}

TEST_F(PlayerLevelTest, ShotsAndHitsAreToldApartByWeaponAndBySpeciesIdentity) {
    // Only the three firearm types have a row; the bows and the knife are expected to pass through
    // without an award.
    const struct {
        WeaponTypes type;
        int gained;
    } shots[] = {{WeaponTypes::Pistol, 2}, {WeaponTypes::Rifle, 3},  {WeaponTypes::Shotgun, 4},
                 {WeaponTypes::Bow, 0},    {WeaponTypes::Knife, 0}, {WeaponTypes::CompoundBow, 0}};
    for (const auto& s : shots) {
        // Nothing but the type is set on this weapon, so the award can depend on nothing else the
        // test provides.
        Weapon weapon;
        weapon.WeaponType = s.type;
        EXPECT_EQ(Gain([&] { ShootHandler::OnShotFromWeapon.Invoke(&weapon); }), s.gained) << engine::EnumName(s.type);
    }
    const AnimalConfig* wolf = AnimalConfig::Find(AITypes::Wolf);
    // The copy has equal contents but its own address. Its expected gain of 0 shows that a hit is
    // matched by the configuration's pointer and not by its species.
    const AnimalConfig lookalike = *wolf;  // same species, another configuration
    const struct {
        const char* what;
        const AnimalConfig* animal;
        int gained;
    } hits[] = {{"rabbit", AnimalConfig::Find(AITypes::Rabbit), 3}, {"wolf", wolf, 6},
                {"deer", AnimalConfig::Find(AITypes::Deer), 4},     {"bear", AnimalConfig::Find(AITypes::Bear), 10},
                {"glukhar", AnimalConfig::Find(AITypes::Glukhar), 0}, {"another wolf's config", &lookalike, 0},
                {"none", nullptr, 0}};
    for (const auto& h : hits)
        EXPECT_EQ(Gain([&] { AIHittableCollider::OnAnimalHit.Invoke(h.animal); }), h.gained) << h.what;
}

TEST_F(PlayerLevelTest, TheTutorialGivesNoExperienceButCountsTheFourResources) {
    // The flag changes on the bound save with no new load, so the service has to read it at each
    // event instead of remembering it from the load.
    saves->Tutorial()->IsTutorialCompleted = false;
    Collectable* pickup = engine::GameObject::Create("Pickup")->AddComponent<Collectable>();
    pickup->Quantity = 3;
    Quest quest;
    quest.Experience = 40;
    EXPECT_EQ(Gain([&] {
                  Vision::OnCollect.Invoke(pickup);
                  Tree::OnHitTree.Invoke();
                  SleepHandler::OnStartSleep.Invoke(nullptr, 600);
                  QuestSystem::OnCompleteQuest.Invoke(&quest, 0);
              }),
              0);
    // During the tutorial the award stops before the level bar is told, unlike a zero award after
    // it, which still reports a ratio.
    EXPECT_TRUE(ratios.empty());
    // Wood appears twice with 2 each, which makes 4, while the others come to 2. Coal is none of
    // the four resources, so it must leave every counter alone.
    for (const Item* item : {wood, wood, branch, stone, iron, ItemsContent::Game().Find("Coal")})
        BreakHandler::OnGetResources.Invoke(item, 2);
    EXPECT_EQ(Actions().CollectWoodCount, 4);
    EXPECT_EQ(Actions().CollectBranchCount, 2);
    EXPECT_EQ(Actions().CollectStoneCount, 2);
    EXPECT_EQ(Actions().CollectIronCount, 2);

    saves->Tutorial()->IsTutorialCompleted = true;
    // The pickup pays per piece: quantity 3 times the row value of 1.
    EXPECT_EQ(Gain([&] { Vision::OnCollect.Invoke(pickup); }), 3);
    // The quest brings its own 40 experience instead of a table row. Its completion during the
    // tutorial paid nothing and does not block this one.
    EXPECT_EQ(Gain([&] { QuestSystem::OnCompleteQuest.Invoke(&quest, 0); }), 40);
}

TEST_F(PlayerLevelTest, HeldExperienceStopsAtTheIntLimitInsteadOfWrappingNegative) {
    // The two counters start at different distances from the limit, 3 and 1, so an award of 10
    // would overflow both and each has to be capped separately.
    Level().CurrentExp = kIntMax - 3;
    Level().TotalExpPerSession = kIntMax - 1;
    levels->AddExpPoints(10);
    EXPECT_EQ(Level().CurrentExp, kIntMax);
    EXPECT_EQ(Level().TotalExpPerSession, kIntMax);
    // The limit times 1.25 no longer fits an int, so the scaled award must be capped before it is
    // converted back.
    EXPECT_EQ(PlayerLevelSystem::AdjustedExp(kIntMax, 1.25f), kIntMax);
    // A sum that had wrapped would turn this ratio negative.
    EXPECT_GT(levels->RelativeExperience(), 0.0f);
}

TEST_F(PlayerLevelTest, TheCurveReachesItsTabledTargets) {
    const struct {
        int level;
        int target;
    } table[] = {{1, 972},   {2, 986},   {3, 1000},  {5, 1030},  {10, 1110},  {20, 1290},
                 {30, 1496}, {50, 2014}, {80, 3148}, {100, 4240}, {150, 8924}, {200, 18780}};
    // One record climbs through the whole table, so the rows must stay in ascending order: the
    // loop below can only raise the level.
    PlayerLevelData data;
    for (const auto& row : table) {
        while (data.Level < row.level) data.OnLevelUp(2.0f);
        EXPECT_EQ(data.TargetExp, row.target) << "level " << row.level;
        // The target computed directly for a level must equal the one reached by stepping up to
        // it. If the two drift apart, a record's target depends on how it got there.
        EXPECT_EQ(PlayerLevelData::TargetExpForLevel(row.level, 2.0f), row.target);
    }
}

TEST_F(PlayerLevelTest, AClaimCarriesAtMostHalfTheNewTargetAndCompletesOnce) {
    // A new record's target is 479 and the next is 972, so at most 486 carries over. Holding 1500
    // leaves 1021, cut to 486; holding 479 leaves 0; holding 700 leaves 221, which is under the
    // cap and kept whole.
    const struct {
        int held;
        int carried;
    } cases[] = {{1500, 486}, {479, 0}, {700, 221}};
    for (const auto& c : cases) {
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
        // Each case starts again from level 0 with no points, otherwise the second would be
        // measured against the target of 972.
        Level() = PlayerLevelData{};
        Points() = PlayerLevelPointsData{};
        Level().CurrentExp = c.held;
        PlayerLevelReward reward;
        // The start value of -1 shows that the 0 expected below was written by the call; the level
        // handed out is the one before the claim.
        int level = -1;
        ASSERT_TRUE(levels->TryStartLevelUp(reward, level)) << c.held;
        EXPECT_EQ(level, 0);
        EXPECT_FALSE(levels->TryStartLevelUp(reward, level)) << "a second start while one runs";
        EXPECT_EQ(level, 0);
        ASSERT_TRUE(levels->TryCompleteLevelUp());
        EXPECT_EQ(Level().Level, 1);
        EXPECT_EQ(Level().TargetExp, 972);
        EXPECT_EQ(Level().CurrentExp, c.carried) << c.held;
        EXPECT_EQ(Points().LevelPoints, 1);
        // With no claim running, a second completion is refused and must not add another level or
        // another point.
        EXPECT_FALSE(levels->TryCompleteLevelUp());
        EXPECT_EQ(Level().Level, 1);
        EXPECT_EQ(Points().LevelPoints, 1);
    }
    // There is one announcement per claim, carrying the new level. The refused completions and the
    // loads between the cases add none.
    EXPECT_EQ(updatedLevels, (std::vector<int>{1, 1, 1}));

    // Below the target nothing starts, and the refusal hands back nothing.
    PlayerLevelReward reward{ItemsContent::Game().Find("Coins"), 5};
    int level = 9;
    EXPECT_FALSE(levels->TryStartLevelUp(reward, level));
    EXPECT_EQ(reward.Item, nullptr);
    EXPECT_EQ(level, 0);
}

TEST_F(PlayerLevelTest, TheRewardRowsRepeatWithTheLevelAndAnEmptyTableGivesNothing) {
    PlayerLevelRewardSettings rewards;
    // The ten rows pay 10 to 100 coins, so the count alone tells which row was taken.
    for (int i = 0; i < 10; ++i) rewards._rewards.push_back({ItemsContent::Game().Find("Coins"), 10 * (i + 1)});
    levels->SetRewardsTable(rewards);
    Level().Level = 10;
    // A target of 1 makes the claim possible without earning the real amount for level 10.
    Level().TargetExp = 1;
    Level().CurrentExp = 5;
    PlayerLevelReward reward;
    int level = 0;
    ASSERT_TRUE(levels->TryStartLevelUp(reward, level));
    EXPECT_EQ(level, 10);
    // Level 10 wraps around the ten rows, 10 % 10 = 0, and takes the first row with its 10 coins.
    EXPECT_EQ(reward.Count, 10);
    ASSERT_TRUE(levels->TryCompleteLevelUp());

    levels->SetRewardsTable({});
    // Holding exactly the target is enough to start. The completion above has set a new target, so
    // it is read from the record again.
    Level().CurrentExp = Level().TargetExp;
    ASSERT_TRUE(levels->TryStartLevelUp(reward, level));
    // The claim still starts without any rows, and the reward left in the variable by the first
    // claim has to be cleared.
    EXPECT_EQ(reward.Item, nullptr);
    EXPECT_EQ(reward.Count, 0);
}

TEST_F(PlayerLevelTest, AwardsDuringAClaimUpdateTheBarButDoNotAnnounceTheLevelAgain) {
    // This stops one short of the first target of 479; the next single point reaches it.
    levels->AddExpPoints(478);
    EXPECT_EQ(newLevelCalls, 0);
    levels->AddExpPoints(1);
    // Even an award of zero repeats the announcement while a claim is waiting.
    levels->AddExpPoints(0);
    EXPECT_EQ(newLevelCalls, 2) << "again at every award until the claim starts";
    PlayerLevelReward reward;
    int level = 0;
    ASSERT_TRUE(levels->TryStartLevelUp(reward, level));
    ratios.clear();
    levels->AddExpPoints(5);
    EXPECT_EQ(newLevelCalls, 2);
    ASSERT_EQ(ratios.size(), 1u);
    // The target stays at 479 until the claim completes, so the ratio goes above 1: 479 + 5 = 484
    // over 479.
    EXPECT_FLOAT_EQ(ratios[0], 484.0f / 479.0f);
    ASSERT_TRUE(levels->TryCompleteLevelUp());
    // Completing reports the bar once more, now with the carried 484 - 479 = 5 over the new target
    // of 972.
    EXPECT_FLOAT_EQ(ratios.back(), 5.0f / 972.0f);

    // A claim left by leaving the scene is forgotten at the next load, and so is the session.
    Level().CurrentExp = 2000;
    ASSERT_TRUE(levels->TryStartLevelUp(reward, level));
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    EXPECT_EQ(Level().TotalExpPerSession, 0);
    EXPECT_FALSE(levels->TryCompleteLevelUp());
    // The load drops the running claim but keeps the 2000 experience, so the player can start the
    // same claim again.
    EXPECT_TRUE(levels->CanStartLevelUp());
}

TEST_F(PlayerLevelTest, SkillPointsComeFromLevelsAndPurchasesAndAResetReturnsTheSpentOnes) {
    Level().Level = 3;
    Points().LevelPoints = 3;
    // Bought: the store's grant reaches the level system.
    KelvaroIapRewardHandler::OnExtraSkillPoints.Invoke(5);
    SkillsUI::OnUpgradeSkills.Invoke(4);
    // Available points are level points plus bought points minus used ones: 3 + 5 - 4 = 4.
    EXPECT_EQ(levels->AvailablePoints(), 4);
    Points().LevelPoints = 1;  // however the count drifted
    Points().ResetPoints();
    EXPECT_EQ(Points().UsedPoints, 0);
    // The level part comes back as 3, matching the level, and not as the drifted 1; the bought 5
    // survive the reset.
    EXPECT_EQ(levels->AvailablePoints(), 3 + 5);
}

TEST_F(PlayerLevelTest, WithoutABoundRecordNothingIsAwardedOrClaimed) {
    // The singletons are cleared before a second level system is created, and no load is raised
    // afterwards, so the new one never gets a record.
    SingletonInstances::ClearAll();
    auto* fresh = engine::GameObject::Create("Fresh")->AddComponent<PlayerLevelSystem>();
    ratios.clear();
    fresh->AddExpPoints(1000);
    PlayerLevelReward reward;
    int level = 0;
    EXPECT_FALSE(fresh->TryStartLevelUp(reward, level));
    EXPECT_FALSE(fresh->TryCompleteLevelUp());
    EXPECT_FALSE(fresh->CanStartLevelUp());
    // Without a record there is no target to form a ratio from, so the level bar hears nothing
    // either.
    EXPECT_TRUE(ratios.empty());
}

TEST_F(PlayerLevelTest, ASavedLevelBelowZeroOrATargetOfZeroIsHeldToItsDefaultWithALine) {
    // The capture has to exist before the parsing below, because the lines are logged while the
    // values are read.
    engine::LogCapture logs;
    PlayerLevelData level;
    engine::FromJson(engine::Json::Parse(R"({"Level":-2,"CurrentExp":-5,"TotalExpPerSession":3,"TargetExp":0})"), level);
    EXPECT_EQ(level.Level, 0);
    EXPECT_EQ(level.CurrentExp, 0);
    // The session total of 3 is valid and stays: each field is corrected on its own, and one bad
    // value does not reset the whole record.
    EXPECT_EQ(level.TotalExpPerSession, 3);
    // The target is the divisor of the level bar's ratio, so a saved 0 is replaced by the first
    // level's target instead of being kept.
    EXPECT_EQ(level.TargetExp, PlayerLevelData::FirstTargetExp);
    for (const char* field : {"Level", "CurrentExp", "TargetExp"}) EXPECT_TRUE(logs.Contains(field)) << field;
    PlayerLevelPointsData points;
    // Bought and used points below zero are held at 0. A negative used count would otherwise add
    // to the available points, as it is subtracted there.
    engine::FromJson(engine::Json::Parse(R"({"LevelPoints":2,"ExtraPoints":-1,"UsedPoints":-9})"), points);
    EXPECT_EQ(points.ExtraPoints, 0);
    EXPECT_EQ(points.UsedPoints, 0);
    EXPECT_TRUE(logs.Contains("UsedPoints"));
}

}  // namespace
