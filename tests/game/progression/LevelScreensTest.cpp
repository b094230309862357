// The level's screens as the HUD prefab builds them: the level bar with its claim button, the
// level-up window with its plain and doubled claims, and the skills window that spends the points.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/TestAdsService.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/Misc.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/Shop.h"
#include "game/player/PlayerManager.h"
#include "game/progression/LevelPrefabs.h"
#include "game/progression/LevelUpWindow.h"
#include "game/progression/PlayerLevelData.h"
#include "game/progression/PlayerLevelPointsData.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/PlayerLevelUI.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/SkillSystem.h"
#include "game/progression/SkillsUI.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/TutorialData.h"
#include "game/shell/windows/UIHandler.h"
#include "game/shell/windows/WindowPrefabs.h"
#include "game/vehicles/VehicleDriverMode.h"
#include "game/world/TimeSkipUI.h"
#include "support/AdsSystemSupport.h"
#include "support/TestVehicle.h"
#include "tests/game/inventory/InventoryManagerTest.h"

namespace {

using Outcome = engine::TestAdsService::Outcome;

// A slot past the tutorial with the player's inventory, the level and skill services, the ads
// system over the test's ad service and the three screens on a HUD canvas of their own.
class LevelScreensTest : public kvtest::InventoryManagerTest {
protected:
    LevelScreensTest() {
        engine::Screen::SetSize(1280, 720);
        auto table = std::make_unique<engine::Localization>();
        table->LoadFromText(
            "Key\tEnglish\n"
            "Menu_Level\tLevel\n"
            "Menu_YouveGotNewLevel\tYou've reached level\n"
            "Skills_Adding\tAdding\n"
            "Skills_skillpoints\tskill point(s)\n"
            "Skills_on\tby\n"
            "Skills_fromCurrentValue\tof the current value\n"
            "Skills_AlreadyGives\tAlready gives\n"
            "Skills_Improvement\timprovement\n"
            "V\tlowers\n"
            "O\tthirst loss\n");
        engine::Localization::SetCurrent(std::move(table));
        if (!engine::PrefabRegistry::Has("ConfirmationWindow")) RegisterWindowPrefabs();
        saves->Tutorial()->IsTutorialCompleted = true;
        saves->Tutorial()->IsSkillsTutorialCompleted = true;
        ads = kvtest::StartAdsSystem();
        levels = engine::GameObject::Create("Levels")->AddComponent<PlayerLevelSystem>();
        coins = ItemsContent::Game().Find("Coins");
        SetReward(coins, 50);
        skills = engine::GameObject::Create("Skills")->AddComponent<SkillSystem>();
        engine::GameObject::Create("Player")->AddComponent<PlayerManager>()->SetInventory(inventory);
        LevelUpWindow::AddPlayerLevelRewardWindow.Add([this](int money) { credited.push_back(money); });
        LevelUpWindow::OnShowSkillsUI.Add([this] { ++skillWindowRequests; });
        SkillsUI::OnUpgradeSkills.Add([this](int points) { upgrades.push_back(points); });

        // As a prefab is made: the components wake once their parts are set.
        world->BeginConstruction();
        canvas = engine::CreateScreenCanvas(*world, "HUD", 10)->gameObject();
        BuildLevelViews(*world, canvas);
        world->EndConstruction();
        bar = canvas->GetComponentInChildren<PlayerLevelUI>(true);
        window = world->FindByPath("LevelUp/LevelUpWindow", true)->GetComponent<LevelUpWindow>();
        skillsWindow = world->FindByPath("Skills/SkillsWindow", true)->GetComponent<SkillsUI>();
        Load();
    }
    ~LevelScreensTest() override {
        LevelUpWindow::AddPlayerLevelRewardWindow.Clear();
        LevelUpWindow::OnShowSkillsUI.Clear();
        LevelUpWindow::OnShowLevelWindow.Clear();
        LevelUpWindow::OnCloseWindow.Clear();
        SkillsUI::OnUpgradeSkills.Clear();
        SkillsUI::OnOpenSkillsWindow.Clear();
        SkillsUI::OnCloseSkillsWindow.Clear();
        PlayerLevelUI::OnGetClick.Clear();
        PlayerLevelSystem::OnUpdateExperience.Clear();
        PlayerLevelSystem::OnGetNewLevel.Clear();
        PlayerLevelSystem::OnUpdateLevel.Clear();
        UIHandler::ResetFlags();
        engine::Screen::Reset();
    }

    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // The slot's tree handed to every listener, as a scene start does, and the bar's 0.2 s after it.
    void Load() {
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
        Seconds(0.3f);
    }
    void SetReward(const Item* item, int count) {
        PlayerLevelRewardSettings rewards;
        rewards._rewards = {{item, count}};
        levels->SetRewardsTable(rewards);
    }
    PlayerLevelData& Level() { return *levels->LevelData(); }
    PlayerLevelPointsData& Points() { return *levels->PointsData(); }
    // Enough experience for the next level, as an award brings it.
    void ReadyALevel() {
        Level().CurrentExp = Level().TargetExp;
        levels->AddExpPoints(0);
    }

    engine::GameObject* Find(const std::string& path) const { return world->FindByPath(path, true); }
    template <class T>
    T* Get(const std::string& path) const {
        engine::GameObject* go = Find(path);
        EXPECT_NE(go, nullptr) << path;
        return go ? go->GetComponent<T>() : nullptr;
    }
    std::string TextOf(const std::string& path) const { return Get<engine::Text>(path)->text(); }
    // A tap comes a frame after what the screen showed.
    void Press(const std::string& path) {
        Frames(1);
        Get<engine::Button>(path)->Press();
    }
    bool Shown(const std::string& path) const { return Find(path)->activeSelf(); }
    SkillPanelUI* Row(int k) const { return Get<SkillPanelUI>("Skills/SkillsWindow/Row" + std::to_string(k)); }
    std::string FreeText() const { return TextOf("Skills/SkillsWindow/Points"); }

    AdsSystem* ads = nullptr;
    PlayerLevelSystem* levels = nullptr;
    SkillSystem* skills = nullptr;
    const Item* coins = nullptr;
    engine::GameObject* canvas = nullptr;
    PlayerLevelUI* bar = nullptr;
    LevelUpWindow* window = nullptr;
    SkillsUI* skillsWindow = nullptr;
    std::vector<int> credited;
    std::vector<int> upgrades;
    int skillWindowRequests = 0;
};

// ----- the bar -----------------------------------------------------------------------------------

TEST_F(LevelScreensTest, TheFollowerEasesUpAndJumpsDown) {
    struct Case {
        const char* name;
        float from;
        float to;
        float atOnce;
        float shown;  // the fill a filled image draws, held to 0..1
    };
    const Case cases[] = {
        {"rising eases", 0.2f, 0.6f, 0.2f, 0.6f},
        {"falling jumps", 0.6f, 0.1f, 0.1f, 0.1f},
        {"above 1 stays full", 0.5f, 1.4f, 0.5f, 1.0f},
    };
    auto* accumulated = Get<engine::Image>("HUD/LevelBar/Track/Accumulated");
    auto* follower = Get<engine::Image>("HUD/LevelBar/Track/Filler");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar->OnChangeFiller(c.from);
        Seconds(1.1f);
        bar->OnChangeFiller(c.to);
        EXPECT_NEAR(std::min(accumulated->fillAmount(), 1.0f), c.shown, 1e-4f);
        // A rise has taken its first step of the second's ease.
        EXPECT_NEAR(follower->fillAmount(), c.atOnce, 0.02f);
        Seconds(0.5f);
        if (c.to > c.from) {
            EXPECT_GT(follower->fillAmount(), c.from);
            EXPECT_LT(follower->fillAmount(), std::min(c.to, 1.0f));
        }
        Seconds(0.6f);
        EXPECT_NEAR(std::min(follower->fillAmount(), 1.0f), c.shown, 1e-3f);
    }
}

TEST_F(LevelScreensTest, ALoadHoldingALevelShowsTheClaimAfterAFifthOfASecondWithTheLevelLine) {
    EXPECT_EQ(TextOf("HUD/LevelBar/Line"), "Level #1");
    EXPECT_FALSE(bar->IsGetButtonShown());

    Level().CurrentExp = 479;
    SaveSystem::OnLoadSave.Invoke(*saves->Data());
    Seconds(0.15f);
    EXPECT_FALSE(bar->IsGetButtonShown());
    Seconds(0.1f);
    EXPECT_TRUE(bar->IsGetButtonShown());
    EXPECT_EQ(TextOf("HUD/LevelBar/Line"), "Level #1") << "written after the claim button emptied it";

    // Experience while the window is open brings no claim button back until the claim is done.
    Press("HUD/LevelBar/GetButton");
    EXPECT_TRUE(window->IsLevelWindowOpen());
    EXPECT_EQ(TextOf("LevelUp/LevelUpWindow/Header"), "You've reached level 2!");
    EXPECT_FALSE(bar->IsGetButtonShown());
    levels->AddExpPoints(5);
    EXPECT_FALSE(bar->IsGetButtonShown());
    Press("LevelUp/LevelUpWindow/ClaimButton");
    EXPECT_EQ(TextOf("HUD/LevelBar/Line"), "Level #2");
}

TEST_F(LevelScreensTest, TheBarStepsAsideForCoveringScreensAndStaysAwayAfterADeathAtTheWheel) {
    auto* group = Get<engine::CanvasGroup>("HUD/LevelBar");
    InventoryView::OnOpenInventory.Invoke();
    Seconds(0.3f);
    EXPECT_EQ(group->alpha(), 0.0f);
    InventoryView::OnCloseInventory.Invoke();
    Seconds(0.3f);
    EXPECT_EQ(group->alpha(), 1.0f);
    MiniGame::OnStartMiniGame.Invoke(MiniGameTypes::Lockpick);
    Seconds(0.3f);
    EXPECT_EQ(group->alpha(), 1.0f) << "only fishing covers the bar";

    VehicleDriverMode* car = kvtest::MakeTestVehicle(*world);
    ASSERT_TRUE(car->TryEnterVehicle());
    Seconds(0.3f);
    EXPECT_EQ(group->alpha(), 0.0f);
    InventoryView::OnCloseInventory.Invoke();
    Seconds(0.3f);
    EXPECT_EQ(group->alpha(), 0.0f) << "not while driving";
    ASSERT_TRUE(car->ForceExitVehicleOnPlayerDeath());
    Seconds(0.3f);
    EXPECT_EQ(group->alpha(), 0.0f);
}

// ----- the window --------------------------------------------------------------------------------

TEST_F(LevelScreensTest, PressesWhileSomethingCoversTheGameAreIgnored) {
    ReadyALevel();
    struct Case {
        const char* name;
        std::function<void()> cover;
        std::function<void()> uncover;
    };
    const Case cases[] = {
        {"shop", [] { Shop::OnOpenShop.Invoke(); }, [] { Shop::OnCloseShop.Invoke(); }},
        {"inventory", [] { InventoryView::OnOpenInventory.Invoke(); }, [] { InventoryView::OnCloseInventory.Invoke(); }},
        {"time skip", [] { TimeSkipUI::OnStartSkip.Invoke(); }, [] { TimeSkipUI::OnFinishSkip.Invoke(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.cover();
        PlayerLevelUI::OnGetClick.Invoke();
        EXPECT_FALSE(window->IsLevelWindowOpen());
        EXPECT_FALSE(levels->IsLevelUpClaimInProgress());
        c.uncover();
    }

    QuestSystem::OnCompleteQuest.Invoke(nullptr, 3);
    Seconds(1.9f);
    PlayerLevelUI::OnGetClick.Invoke();
    EXPECT_FALSE(window->IsLevelWindowOpen()) << "1.9 s after the quest";
    Seconds(0.2f);
    PlayerLevelUI::OnGetClick.Invoke();
    EXPECT_TRUE(window->IsLevelWindowOpen()) << "2.1 s after the quest";

    int shown = 0;
    LevelUpWindow::OnShowLevelWindow.Add([&] { ++shown; });
    PlayerLevelUI::OnGetClick.Invoke();
    EXPECT_EQ(shown, 0) << "a second press while the window is open";
}

TEST_F(LevelScreensTest, TheClaimFollowsTheAdvertsOutcome) {
    struct Case {
        const char* name;
        bool doubled;
        bool ready;
        Outcome outcome;
        bool hiddenFirst;
        int money;
    };
    const Case cases[] = {
        {"plain", false, true, Outcome::Completed, false, 50},
        {"no ad ready", true, false, Outcome::Completed, false, 50},
        {"reward earned", true, true, Outcome::Completed, false, 100},
        {"closed without the reward", true, true, Outcome::Skipped, false, 50},
        {"failed", true, true, Outcome::Failed, false, 50},
        // The ad closed before its reward came: the plain reward, and the late one adds nothing.
        {"a late reward", true, true, Outcome::Completed, true, 50},
    };
    int saved = 0;
    SaveSystem::OnSave.Add([&](bool) { ++saved; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        doubles.ads->rewardedReady = c.ready;
        doubles.ads->rewardedOutcome = c.outcome;
        doubles.ads->hiddenBeforeReward = c.hiddenFirst;
        credited.clear();
        const int level = Level().Level;
        const int savesBefore = saved;
        ReadyALevel();
        Seconds(1.5f);  // past the last ad's quiet period
        PlayerLevelUI::OnGetClick.Invoke();
        ASSERT_TRUE(window->IsLevelWindowOpen());
        Press(c.doubled ? "LevelUp/LevelUpWindow/ClaimRVButton" : "LevelUp/LevelUpWindow/ClaimButton");
        EXPECT_FALSE(window->IsLevelWindowOpen());
        Seconds(1.0f);
        EXPECT_EQ(credited, std::vector<int>{c.money});
        EXPECT_EQ(Level().Level, level + 1);
        EXPECT_EQ(saved, savesBefore + 1);
        EXPECT_FALSE(window->IsWaitingForRewarded());
        window->CompleteClaim(2);
        EXPECT_EQ(credited, std::vector<int>{c.money}) << "a claim completes once";
    }
    EXPECT_EQ(skillWindowRequests, 1) << "only the first claim opens the skills window";
}

TEST_F(LevelScreensTest, ALaterClaimAsksForAnInterstitial) {
    // Long past every cooldown of the ads.
    ads->SetClock([] { return 100000.0; });
    Seconds(0.5f);
    Level().Level = 1;
    ReadyALevel();
    PlayerLevelUI::OnGetClick.Invoke();
    Press("LevelUp/LevelUpWindow/ClaimButton");
    EXPECT_EQ(skillWindowRequests, 0);
    EXPECT_TRUE(ads->IsInterstitialPending());
}

TEST_F(LevelScreensTest, ItemRewardsComeAsOneStackOrAsSingles) {
    const Item* rope = Def<Misc>("Rope", ItemFilterType::Other, false, 0.1f);
    const Item* nails = Def<Misc>("Nails", ItemFilterType::Other, true, 0.01f);
    for (const Item* item : {rope, nails}) {
        SCOPED_TRACE(item->name);
        SetReward(item, 3);
        ReadyALevel();
        Seconds(1.5f);
        PlayerLevelUI::OnGetClick.Invoke();
        EXPECT_EQ(TextOf("LevelUp/LevelUpWindow/Counter"), "x 3");
        EXPECT_FALSE(Get<engine::Text>("LevelUp/LevelUpWindow/AboutMoney")->enabled());
        Press("LevelUp/LevelUpWindow/ClaimRVButton");
        Seconds(1.0f);
    }
    EXPECT_EQ(Describe(inventory->Items()), "Ropex1@100 Ropex1@100 Ropex1@100 Ropex1@100 Ropex1@100 Ropex1@100 "
                                            "Nailsx6@100 -");
    EXPECT_TRUE(credited.empty());
}

TEST_F(LevelScreensTest, ARewardNamingNoItemCompletesAndGivesNothing) {
    SetReward(nullptr, 5);
    ReadyALevel();
    PlayerLevelUI::OnGetClick.Invoke();
    Press("LevelUp/LevelUpWindow/ClaimButton");
    EXPECT_EQ(Level().Level, 1);
    EXPECT_EQ(Describe(inventory->Items()), "- - - - - - - -");
    EXPECT_TRUE(credited.empty());
}

// ----- the skills window -------------------------------------------------------------------------

TEST_F(LevelScreensTest, PendingPointsAreDroppedByACategorySwitchAndKeptByTheUpgrade) {
    Points().LevelPoints = 2;
    skillsWindow->Show();
    EXPECT_EQ(FreeText(), "x 2");
    Row(0)->OnPlusButtonPressed();
    Row(0)->OnPlusButtonPressed();
    EXPECT_EQ(FreeText(), "x 0");
    EXPECT_TRUE(Shown("Skills/SkillsWindow/UpgradeButton"));
    Row(0)->OnMinusButtonPressed();
    EXPECT_EQ(FreeText(), "x 1");
    EXPECT_EQ(Row(0)->IconState(0), SkillPointState::Choosen);
    skillsWindow->OnCategoryButtonClicked(1);
    EXPECT_EQ(FreeText(), "x 2");
    EXPECT_FALSE(Shown("Skills/SkillsWindow/UpgradeButton"));
    EXPECT_TRUE(Shown("Skills/SkillsWindow/Row5"));
    EXPECT_FALSE(Shown("Skills/SkillsWindow/Row6")) << "craft has six skills";

    skillsWindow->OnCategoryButtonClicked(0);
    Row(3)->OnPlusButtonPressed();
    Row(3)->OnPlusButtonPressed();
    Row(3)->OnPlusButtonPressed();  // no point left: ignored
    Press("Skills/SkillsWindow/UpgradeButton");
    EXPECT_EQ(upgrades, std::vector<int>{2});
    EXPECT_EQ(Points().UsedPoints, 2);
    EXPECT_EQ(skills->Data()->CharacterLevels[3], 2);
    EXPECT_EQ(FreeText(), "x 0");
    EXPECT_EQ(Row(3)->IconState(1), SkillPointState::Full);
    EXPECT_FALSE(Shown("Skills/SkillsWindow/UpgradeButton"));

    // A skill at its last icon offers no plus.
    skills->Data()->CharacterLevels[3] = 5;
    Points().ExtraPoints = 3;
    skillsWindow->OnCategoryButtonClicked(0);
    EXPECT_FALSE(Row(3)->IsPlusShown());
    EXPECT_TRUE(Row(2)->IsPlusShown());
}

TEST_F(LevelScreensTest, ThePercentagesTruncateSinglePrecisionMagnitudes) {
    struct Case {
        std::vector<float> table;
        int level;
        int temporary;
        int gain;     // -1: no line
        int already;  // -1: no line
    };
    const Case cases[] = {
        {{1.0f, 0.8f}, 0, 0, 19, -1},  {{1.0f, 1.3f}, 0, 1, 29, -1}, {{1.0f, 0.75f}, 0, 0, 25, -1},
        {{1.0f, 0.9f}, 0, 0, 10, -1},  {{1.0f, 0.9f}, 1, 0, -1, 10}, {{1.0f, 0.9f, 0.8f}, 1, 1, 11, 10},
        {{0.0f, 0.9f}, 0, 0, -1, -1},  {{1.0f, 0.0f, 0.5f}, 1, 1, -1, -1},
    };
    for (const Case& c : cases) {
        const SkillsUI::Percents p = SkillsUI::SkillPercents(c.table, c.level, c.temporary, 5);
        EXPECT_EQ(p.gain.value_or(-1), c.gain) << c.table[1] << " at " << c.level;
        EXPECT_EQ(p.already.value_or(-1), c.already) << c.table[1] << " at " << c.level;
    }
}

TEST_F(LevelScreensTest, TheGainLineReadsAsASentenceAndABrokenTableLeavesItEmptyWithOneLine) {
    SkillConfig cactus;
    cactus.Name = "Cactus";
    cactus.Name_Code = "N";
    cactus.Desc_Code = "D";
    cactus.Verb_Code = "V";
    cactus.Obj_Code = "O";
    cactus.CoefficientByLevel = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    SkillConfig broken = cactus;
    broken.Name = "Callous";
    broken.CoefficientByLevel = {0.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
    std::array<std::vector<SkillConfig>, 4> lists;
    lists[0] = {cactus, broken};
    skillsWindow->SetSkillConfigs(SkillConfigs::FromLists(lists, 5, "test"));
    Points().LevelPoints = 3;
    skillsWindow->Show();
    Row(0)->OnPlusButtonPressed();
    Seconds(0.5f);
    EXPECT_EQ(TextOf("Skills/SkillsWindow/Information/Gain"),
              "Adding 1 skill point(s) lowers thirst loss by 10% of the current value");
    EXPECT_EQ(TextOf("Skills/SkillsWindow/Information/Already"), "");

    engine::LogCapture log;
    Row(1)->OnPlusButtonPressed();
    Row(1)->OnPlusButtonPressed();
    Seconds(0.5f);
    EXPECT_EQ(TextOf("Skills/SkillsWindow/Information/Gain"), "");
    EXPECT_EQ(TextOf("Skills/SkillsWindow/Information/Already"), "");
    EXPECT_EQ(log.Count("[SkillsUI] the skill Callous"), 1);
}

TEST_F(LevelScreensTest, TheResetEmptiesEveryRowAndFreesTheLevelAndBoughtPoints) {
    Level().Level = 4;
    Points() = {4, 2, 3};
    skills->Data()->CharacterLevels = {2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    skillsWindow->Show();
    EXPECT_EQ(Row(0)->IconState(1), SkillPointState::Full);
    skillsWindow->ApproveReset();
    EXPECT_EQ(FreeText(), "x 6");
    for (int k = 0; k < 7; ++k)
        for (int i = 0; i < Row(k)->IconCount(); ++i) EXPECT_NE(Row(k)->IconState(i), SkillPointState::Full);
    EXPECT_EQ(skills->Data()->CharacterLevels[0], 0);
}

TEST_F(LevelScreensTest, TheGuideShowsOncePerSlot) {
    saves->Tutorial()->IsSkillsTutorialCompleted = false;
    Load();
    skillsWindow->Show();
    ASSERT_TRUE(skillsWindow->IsTutorialShown());
    EXPECT_TRUE(Shown("Skills/SkillsWindow/Guide/Page0"));
    for (int page = 0; page < 3; ++page) Press("Skills/SkillsWindow/Guide/Page" + std::to_string(page) + "/OKButton");
    EXPECT_FALSE(skillsWindow->IsTutorialShown());
    EXPECT_TRUE(saves->Tutorial()->IsSkillsTutorialCompleted);
    skillsWindow->OnCloseButtonClicked();
    Load();
    skillsWindow->Show();
    EXPECT_FALSE(skillsWindow->IsTutorialShown());
}

TEST_F(LevelScreensTest, TheWindowOpensFromTheFirstClaimAndTheInventoryButNotWhileDriving) {
    int opened = 0;
    SkillsUI::OnOpenSkillsWindow.Add([&] { ++opened; });
    ReadyALevel();
    PlayerLevelUI::OnGetClick.Invoke();
    Press("LevelUp/LevelUpWindow/ClaimButton");
    EXPECT_TRUE(skillsWindow->IsOpen());
    EXPECT_EQ(FreeText(), "x 1");
    Press("Skills/SkillsWindow/CloseButton");
    EXPECT_FALSE(skillsWindow->IsOpen());

    VehicleDriverMode* car = kvtest::MakeTestVehicle(*world);
    ASSERT_TRUE(car->TryEnterVehicle());
    InventoryView::OnSkillButtonClicked.Invoke();
    EXPECT_FALSE(skillsWindow->IsOpen());
    car->TryExitVehicle();
    Seconds(0.5f);
    InventoryView::OnSkillButtonClicked.Invoke();
    EXPECT_TRUE(skillsWindow->IsOpen());
    EXPECT_EQ(opened, 2);
}

}  // namespace
