/*
 * Drives the ads system through its static entry points and checks what reaches the service, the
 * events and the save data. The tests play the provider: they ask for an ad, run frames until it
 * is shown, invoke the service's events by hand and run another frame for the close to land. Two
 * kinds of time are in play, the clock value now for cooldowns and interstitial delays, and frames
 * at 60 a second for rewarded delays, the notice and load retries. Each test starts past the
 * tutorial with ads ready, so that a refusal can be traced to the one thing it changed. The two
 * tests at the end need no ads system and check how bad saved values and bad settings are
 * repaired.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/services/IAdsService.h"
#include "engine/services/Services.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/AdsData.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/MonetisationPrefabs.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/monetisation/StarterOffer.h"
#include "game/progression/LessonWindow.h"
#include "game/progression/LevelUpWindow.h"
#include "game/progression/SkillsUI.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/PauseUI.h"
#include "game/wildlife/PlayerDamageSenseTargetSupplier.h"
#include "game/wildlife/ShootHandler.h"
#include "game/shell/save/TutorialData.h"
#include "tests/game/shell/SaveSystemTest.h"

namespace {

using engine::AdFormat;

// An ads service the test drives by hand: every answer comes when the test says, inside the call.
class ManualAds : public engine::IAdsService {
public:
    void Initialize(std::function<void(bool)> onInitialized) override {
        initialized = true;
        // Success is reported inside the call, so a system started on this service needs no frames
        // to become initialized.
        if (onInitialized) onInitialized(true);
    }
    bool IsInitialized() const override { return initialized; }
    void SetUserConsent(bool c, bool d) override {
        consent = c;
        doNotSell = d;
    }
    // Only the request is recorded. Whether it succeeds is decided by the test, through AdLoaded
    // or AdLoadFailed.
    void Load(AdFormat format) override { loads.push_back(format); }
    bool IsRewardedReady() const override { return rewardedReady; }
    void ShowRewarded(const std::string& placement, std::function<void()> onReward) override {
        rewardedShows.push_back(placement);
        // A later show overwrites the callback, so Reward answers the latest ad.
        reward = std::move(onReward);
    }
    bool IsInterstitialReady() const override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override { interstitialShows.push_back(placement); }
    void CreateBanner(const engine::BannerRequest& request) override { banner = request; }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override { ++bannerHides; }

    // Needs an earlier ShowRewarded, as calling an empty std::function throws. The callback is
    // kept after the call, which lets a test report the same reward twice.
    void Reward() { reward(); }
    int Loads(AdFormat format) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (AdFormat f : loads) n += f == format;
        return n;
    }

    bool initialized = false;
    // Both consent flags start as the opposite of what the start-up test expects, so that test
    // passes only if SetUserConsent was called.
    bool consent = false;
    bool doNotSell = true;
    bool rewardedReady = true;
    bool interstitialReady = true;
    std::vector<AdFormat> loads;
    std::vector<std::string> rewardedShows;
    std::vector<std::string> interstitialShows;
    // Empty until CreateBanner is called, which lets a test tell a missing request from one with
    // default values.
    std::optional<engine::BannerRequest> banner;
    int bannerShows = 0;
    int bannerHides = 0;
    std::function<void()> reward;
};

// Skip-ad tokens with a count the test can set. Infinite wins over the count and leaves it
// untouched; otherwise each use takes one, and at 0 a use is refused, so the count never goes
// negative through use.
class FakeTokens : public SkipAdTokens {
public:
    bool HasSkipAds() const override { return infinite || count > 0; }
    bool TryToUseSkipAds() override {
        if (infinite) return true;
        if (count <= 0) return false;
        --count;
        return true;
    }
    bool IsInfinite() const override { return infinite; }
    int count = 0;
    bool infinite = false;
};

// Reports an active subscription. Tests add it as a component and reach it again through
// IAP::Instance(), so ending the subscription takes both destroying the object and clearing the
// instance.
class SubscribedIAP : public IAP {
public:
    bool IsSubscriptionEffectiveActive() const override { return true; }
};

// A slot past the tutorial, the ads system over the hand-driven service and a clock the test sets.
class AdsSystemTest : public kvtest::SaveSystemTest {
protected:
    AdsSystemTest() {
        service = std::make_shared<ManualAds>();
        // The service is registered before StartAds can create the system, and the fixture keeps
        // its own pointer to drive the same object.
        engine::Services::SetAds(service);
        saves = StartSaveSystem();
        saves->Tutorial()->IsTutorialCompleted = true;
        // The check keeps the prefabs from being registered again when an earlier test in the same
        // process has already done so.
        if (!engine::PrefabRegistry::Has(AdsSystem::DefaultNotReadyPrefab)) RegisterMonetisationPrefabs();
    }
    ~AdsSystemTest() override {
        // Handlers added by the tests capture locals by reference, and these static events outlive
        // them. The events are split into groups because a braced list in a range for needs one
        // element type, and the events carry different arguments.
        for (auto* e : {&AdsSystem::OnEnterPause, &AdsSystem::OnInterstitialDisplayStarted,
                        &AdsSystem::OnInterstitialDisplayFinished, &AdsSystem::OnInterstitialClosed,
                        &AdsSystem::OnNeedToShowAdPause, &AdsSystem::OnShowBanner, &AdsSystem::OnHideBanner})
            e->Clear();
        for (auto* e : {&AdsSystem::OnShowRewarded, &AdsSystem::OnRewardedEarned, &AdsSystem::OnRewardClosed,
                        &AdsSystem::OnRewardShowFailed})
            e->Clear();
        AdsSystem::OnShowInterstitial.Clear();
    }

    static AdsSettings TestSettings() {
        AdsSettings s;
        // Just the start delay is set. The other cooldowns keep their defaults, on which the
        // numbers in the tests rest: 180 and 120 s between interstitials, 300 s between ad breaks
        // and 120 s after a rewarded ad.
        s.StartDelayBeforeShowingInter = 60.0f;
        return s;
    }
    AdsSystem* StartAds(const AdsSettings& settings = TestSettings()) {
        // Settings and clock are set before EndConstruction closes the construction block. A
        // second call in one test must follow the destruction of the first system and
        // ClearInstance, as the tests below do.
        world->BeginConstruction();
        auto* go = engine::GameObject::Create("AdsSystem");
        ads = go->AddComponent<AdsSystem>();
        ads->SetSettings(settings);
        ads->SetClock([this] { return now; });
        world->EndConstruction();
        return ads;
    }
    // The first save load of the run, with that much play time.
    void LoadSave(int playtime) {
        // The play time goes into the tree before the event is raised, since the cooldown is
        // chosen from it while the load is handled.
        saves->Data()->Analytics->Playtime = playtime;
        SaveSystem::OnLoadSave.Invoke(*saves->Data());
    }
    // An interstitial asked for, shown after its delay and closed (the close lands a frame later).
    void ShowAndCloseInterstitial() {
        // An ASSERT here leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakTree, 0.0f));
        // With a delay of 0 the show still waits for an update, so frames have to run before the
        // service sees it.
        Frames(2);
        ASSERT_FALSE(service->interstitialShows.empty());
        service->AdShown.Invoke(AdFormat::Interstitial);
        service->AdHidden.Invoke(AdFormat::Interstitial);
        Frame();
    }
    void GrantRewarded() {
        ASSERT_TRUE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillNeeds, {}));
        // 10 frames are about 0.17 s, past the tenth of a second a rewarded request waits. The
        // reward is then reported before the hide, the order in which the action runs.
        Frames(10);
        service->Reward();
        service->AdHidden.Invoke(AdFormat::Rewarded);
        Frame();
    }

    std::shared_ptr<ManualAds> service;
    SaveSystem* saves = nullptr;
    AdsSystem* ads = nullptr;
    // Moves only when a test assigns it; frames leave it alone. A test can therefore stand exactly
    // on a boundary such as 60.0 or 310.0.
    double now = 0.0;
};

TEST_F(AdsSystemTest, StartsTheServiceWithConsentBothLoadsAndTheTopBanner) {
    StartAds();
    EXPECT_TRUE(ads->IsInitialized());
    EXPECT_TRUE(service->consent);
    EXPECT_FALSE(service->doNotSell);
    // One load for each format goes out at the start, so tests that count loads later begin from
    // 1.
    EXPECT_EQ(service->Loads(AdFormat::Interstitial), 1);
    EXPECT_EQ(service->Loads(AdFormat::Rewarded), 1);
    ASSERT_TRUE(service->banner);
    EXPECT_EQ(service->banner->position, engine::BannerPosition::TopCenter);
    EXPECT_EQ(service->banner->width, 320.0f);
    EXPECT_EQ(service->banner->background, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(service->banner->extras.at("adaptive_banner"), "false");
    // The object outlives scene changes, detached from any parent.
    EXPECT_EQ(ads->gameObject()->transform()->parent(), nullptr);
}

// Starts from a state in which everything passes, breaks one condition at a time and restores it.
// The check after each restore proves that no refusal leaks into the next case.
TEST_F(AdsSystemTest, EachConditionAloneRefusesAnInterstitial) {
    StartAds();
    now = 1000.0;
    auto* player = engine::GameObject::Create("Player");
    auto* sense = player->AddComponent<PlayerDamageSenseTargetSupplier>();
    PlayerManager::Parts parts;
    // The player gets a damage sense without an attacker, so the baseline shows that having a
    // player is not itself a reason to refuse.
    parts.damageSense = sense;
    player->AddComponent<PlayerManager>()->SetParts(parts);
    ASSERT_TRUE(AdsSystem::IsReadyToShowInterstitial()) << "a player not under attack passes";

    struct Case {
        const char* name;
        std::function<void()> flip, back;
    };
    engine::GameObject* attacker = engine::GameObject::Create("Wolf");
    // Declared outside the cases because one lambda creates the object and another stops it, both
    // through a reference.
    TimeSystem* clock = nullptr;
    // Each case undoes itself in the way its condition ends. The cooldown needs 180 s from the
    // close, the rewarded case adds 120.5 because exactly 120 is still refused, and the pending
    // request is cancelled by the tutorial's end, as its 10 s never pass on a clock that stands
    // still.
    const std::vector<Case> cases = {
        {"ads removed", [&] { AdsSystem::Data()->IsAdsEnabled = false; }, [&] { AdsSystem::Data()->IsAdsEnabled = true; }},
        {"subscription",
         [&] { engine::GameObject::Create("IAP")->AddComponent<SubscribedIAP>(); },
         [&] {
             engine::DestroyImmediate(IAP::Instance()->gameObject());
             // ClearInstance follows the destruction so that the next lookup finds no
             // subscription.
             IAP::ClearInstance();
         }},
        {"tutorial", [&] { saves->Tutorial()->IsTutorialCompleted = false; },
         [&] { saves->Tutorial()->IsTutorialCompleted = true; }},
        {"app paused", [&] { world->SendApplicationPause(true); },
         [&] {
             world->SendApplicationPause(false);
             // Coming back from a pause starts a short quiet time of its own, so lifting the pause
             // is not enough without this extra second.
             now += 1.0;
         }},
        {"just resumed", [&] { world->SendApplicationFocus(true); }, [&] { now += 1.0; }},
        {"cooldown", [&] { ShowAndCloseInterstitial(); }, [&] { now += 180.0; }},
        {"not loaded", [&] { service->interstitialReady = false; }, [&] { service->interstitialReady = true; }},
        {"after a rewarded ad", [&] { GrantRewarded(); }, [&] { now += 120.5; }},
        {"pending",
         [&] { ASSERT_TRUE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnFinishCraft, 10.0f)); },
         [&] { TutorialUI::OnFinishTutorial.Invoke(); }},
        {"special offer", [] { SpecialOffers::OnStartShowOffer.Invoke(SpecialOfferType::Weight); },
         [] { SpecialOffers::OnFinishShowOffer.Invoke(); }},
        {"starter offer", [] { StarterOffer::OnStartShowOffer.Invoke(StartOfferTypes::First); },
         [] { StarterOffer::OnFinishShowOffer.Invoke(); }},
        {"aiming", [] { ShootHandler::OnStartAim.Invoke(WeaponTypes{}); },
         [] { ShootHandler::OnFinishAim.Invoke(WeaponTypes{}); }},
        {"lesson", [] { LessonWindow::OnShowLessondWindow.Invoke(); }, [] { LessonWindow::OnHideLessonWindow.Invoke(); }},
        {"level up", [] { LevelUpWindow::OnShowLevelWindow.Invoke(); }, [] { LevelUpWindow::OnCloseWindow.Invoke(); }},
        {"mini game", [] { MiniGame::OnStartMiniGame.Invoke(MiniGameTypes{}); },
         [] { MiniGame::OnFinishMiniGame.Invoke(MiniGameTypes{}); }},
        {"skills", [] { SkillsUI::OnOpenSkillsWindow.Invoke(); }, [] { SkillsUI::OnCloseSkillsWindow.Invoke(); }},
        {"construction", [] { ConstructionHandler::OnEnterConstructionMode.Invoke(); },
         [] { ConstructionHandler::OnExitConstructionMode.Invoke(); }},
        {"time skip",
         [&] {
             clock = engine::GameObject::Create("Time")->AddComponent<TimeSystem>();
             // The time system is given the save data directly, before SkipTime is asked to start.
             // The assert makes sure a skip really runs, or the case would test nothing.
             clock->OnLoadSave(*saves->Data());
             ASSERT_TRUE(clock->SkipTime(600));
         },
         [&] { clock->StopSkippingTime(); }},
        {"under attack", [&] { sense->SetAttacker(attacker); }, [&] { sense->ClearAttacker(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.flip();
        EXPECT_FALSE(AdsSystem::IsReadyToShowInterstitial());
        // Time added by a case stays added, so now only grows through the loop and no cooldown is
        // reached twice.
        c.back();
        EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());
    }
    // A pending request is no refusal for the show step itself.
    ASSERT_TRUE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnFinishCraft, 10.0f));
    // The call without an argument refuses while a request is pending, just as false does. With
    // true the pending request is ignored; otherwise a request at the end of its delay would be
    // refused because of itself.
    EXPECT_FALSE(AdsSystem::IsReadyToShowInterstitial(false));
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial(true));
}

TEST_F(AdsSystemTest, TheStartDelayHoldsBeforeAndAfterTheFirstLoad) {
    StartAds();
    // The limit is inclusive: 59.9 is refused and 60.0 passes.
    now = 59.9;
    EXPECT_FALSE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakTree, 1.0f));
    now = 60.0;
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());

    // A save loaded 20 s into the run: still the start delay, then at once.
    engine::DestroyImmediate(ads->gameObject());
    // The static entry points work through the instance, so the old one is cleared before a second
    // system is started.
    AdsSystem::ClearInstance();
    // The start delay is counted on the clock's own value, so the clock goes back to 0 for the new
    // run.
    now = 0.0;
    StartAds();
    now = 20.0;
    // 3000 s of play time selects the 120 s cooldown. The load must not start that cooldown: the
    // first interstitial is due at 60, not at 20 + 120 = 140.
    LoadSave(3000);
    EXPECT_EQ(ads->CurrentInterstitialCooldown(), 120.0f);
    now = 59.9;
    EXPECT_FALSE(AdsSystem::IsReadyToShowInterstitial());
    now = 60.0;
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());
}

TEST_F(AdsSystemTest, PlayTimeChoosesTheCooldownOncePerRun) {
    // The two sides of the boundary: 1799 s of play time keeps the 180 s cooldown, 1800 s already
    // gets 120 s.
    for (auto [playtime, cooldown] : {std::pair{1799, 180.0f}, std::pair{1800, 120.0f}}) {
        SCOPED_TRACE(playtime);
        // ads is null on the first pass. On the second, the old system has to go first, because
        // the choice of cooldown is made once per system.
        if (ads) {
            engine::DestroyImmediate(ads->gameObject());
            AdsSystem::ClearInstance();
        }
        StartAds();
        // On the second pass the clock already stands at 100 when the system starts, and an
        // interstitial is still allowed at once: the start delay is not counted from the system's
        // creation.
        now = 100.0;
        LoadSave(playtime);
        EXPECT_EQ(ads->CurrentInterstitialCooldown(), cooldown);
        // Past the start delay: an interstitial may show at once after the load.
        EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());
        // The second load carries a play time from the other side of the boundary, which would
        // give the other cooldown if the choice were made again.
        LoadSave(playtime == 1799 ? 5000 : 0);
        EXPECT_EQ(ads->CurrentInterstitialCooldown(), cooldown);
    }
}

TEST_F(AdsSystemTest, TheCooldownRunsFromTheCloseNotTheRequest) {
    StartAds();
    now = 100.0;
    // A play time of 0 selects the 180 s cooldown used in the numbers below.
    LoadSave(0);
    ASSERT_TRUE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakTree, 0.0f));
    Frames(2);
    ASSERT_EQ(service->interstitialShows, std::vector<std::string>{"OnBreakTree"});
    service->AdShown.Invoke(AdFormat::Interstitial);
    now = 130.0;  // the ad ran 30 s
    service->AdHidden.Invoke(AdFormat::Interstitial);
    EXPECT_EQ(AdsSystem::ClosedInterstitialsInSession(), 0) << "the close lands in the next update";
    Frame();
    EXPECT_EQ(AdsSystem::ClosedInterstitialsInSession(), 1);
    // Closed at 130, so the cooldown ends at 130 + 180 = 310. Counted from the request at 100 it
    // would have ended at 280, and this check would fail.
    now = 309.9;
    EXPECT_FALSE(AdsSystem::IsReadyToShowInterstitial());
    now = 310.0;
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());
}

TEST_F(AdsSystemTest, OnlyAGrantedRewardedAdStartsTheQuietPeriod) {
    StartAds();
    now = 1000.0;
    GrantRewarded();
    now = 1120.0;
    EXPECT_FALSE(AdsSystem::IsReadyToShowInterstitial()) << "exactly 120 s after the grant";
    // The quiet period needs strictly more than 120 s, unlike the interstitial cooldown, which
    // passes on the exact second.
    now = 1120.01;
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());

    // Closed without a reward, and a token spent: no quiet period.
    now = 2000.0;
    ASSERT_TRUE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillNeeds, {}));
    Frames(10);
    // The hide comes without a reward, so nothing is stamped and the interstitial stays available
    // at the same clock value.
    service->AdHidden.Invoke(AdFormat::Rewarded);
    Frame();
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());
    FakeTokens tokens;
    tokens.count = 1;
    ads->SetSkipAdTokens(&tokens);
    // With a token the action is paid without an ad, so there is no grant from the service to
    // start a quiet period.
    ASSERT_TRUE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillNeeds, {}));
    Frame();
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());
    // tokens is a local and dies before the fixture's ads system does, so the pointer is taken
    // back first.
    ads->SetSkipAdTokens(nullptr);
}

TEST_F(AdsSystemTest, ARequestThatFailsAtTheEndOfItsDelayShowsNothing) {
    StartAds();
    now = 1000.0;
    int shown = 0;
    AdsSystem::OnShowInterstitial.Add([&](InterstitialPlacementTypes) { ++shown; });
    ASSERT_TRUE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakRock, 1.0f));
    EXPECT_FALSE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakRock, 1.0f)) << "one pending";
    // The window opens while the request is waiting. The conditions are checked again when the
    // delay ends at 1000 + 1 = 1001, and that second check refuses.
    SkillsUI::OnOpenSkillsWindow.Invoke();
    now = 1001.0;
    Frames(2);
    EXPECT_EQ(shown, 0);
    // The refused request is dropped, not kept for a later try; otherwise closing the window would
    // let it show.
    EXPECT_FALSE(ads->IsInterstitialPending());
    SkillsUI::OnCloseSkillsWindow.Invoke();

    // The real clock decides, and the tutorial's end cancels a request still waiting.
    ASSERT_TRUE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakRock, 1.0f));
    // This request is due at 1002, so at 1001.5 it is still waiting when the tutorial ends.
    now = 1001.5;
    Frames(2);
    TutorialUI::OnFinishTutorial.Invoke();
    EXPECT_FALSE(ads->IsInterstitialPending());
    // Well past 1002: a request that had survived the cancel would show in these frames.
    now = 1010.0;
    Frames(2);
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(service->interstitialShows.empty());
}

// The collected names fix the order of the events as well as their number, from the show through
// the pause and the display to the close.
TEST_F(AdsSystemTest, AnInterstitialPausesAndReportsItsDisplay) {
    StartAds();
    now = 1000.0;
    std::vector<std::string> seen;
    AdsSystem::OnShowInterstitial.Add([&](InterstitialPlacementTypes t) { seen.push_back(std::string(engine::EnumName(t))); });
    AdsSystem::OnEnterPause.Add([&] { seen.push_back("pause"); });
    AdsSystem::OnInterstitialDisplayStarted.Add([&] { seen.push_back("started"); });
    AdsSystem::OnInterstitialDisplayFinished.Add([&] { seen.push_back("finished"); });
    AdsSystem::OnInterstitialClosed.Add([&] { seen.push_back("closed"); });
    ASSERT_TRUE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::AdPause, 0.2f));
    Frames(2);
    EXPECT_TRUE(seen.empty()) << "0.2 s of real time first";
    // The two frames above moved game time but not the clock, so the request waited. Moving the
    // clock by 0.25 passes the 0.2 s delay.
    now += 0.25;
    Frames(2);
    service->AdShown.Invoke(AdFormat::Interstitial);
    // The provider reports the display twice on purpose; a single "started" may come out of it.
    service->AdShown.Invoke(AdFormat::Interstitial);
    service->AdHidden.Invoke(AdFormat::Interstitial);
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"AdPause", "pause", "started", "finished", "closed"}));
    // One load at the start and one more after the close, so the next interstitial is already
    // being fetched.
    EXPECT_EQ(service->Loads(AdFormat::Interstitial), 2);

    // A failed display restarts no cooldown and closes nothing.
    seen.clear();
    now += 1000.0;
    ASSERT_TRUE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnFinishSleep, 0.0f));
    Frames(2);
    service->AdShown.Invoke(AdFormat::Interstitial);
    // The failure comes after the display was reported as started, so a "finished" must still
    // balance it, but no "closed" follows.
    service->AdFailed.Invoke(AdFormat::Interstitial, "gone");
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"OnFinishSleep", "pause", "started", "finished"}));
    // The clock has not moved since the failure. Had the failure counted as a close, the cooldown
    // would refuse here.
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());
    EXPECT_EQ(AdsSystem::ClosedInterstitialsInSession(), 1);
}

// Reports that match no open request are ignored. A stray hide must not count as a closed
// interstitial or start a cooldown, since that would block the next real one.
TEST_F(AdsSystemTest, ReportsNobodyAskedForMoveNothing) {
    StartAds();
    now = 1000.0;
    int events = 0;
    AdsSystem::OnInterstitialClosed.Add([&] { ++events; });
    AdsSystem::OnInterstitialDisplayStarted.Add([&] { ++events; });
    AdsSystem::OnRewardClosed.Add([&](RewardedPlacementTypes) { ++events; });
    service->AdShown.Invoke(AdFormat::Interstitial);
    service->AdHidden.Invoke(AdFormat::Interstitial);
    service->AdHidden.Invoke(AdFormat::Rewarded);
    service->AdFailed.Invoke(AdFormat::Rewarded, "none");
    Frame();
    EXPECT_EQ(events, 0);
    EXPECT_EQ(AdsSystem::ClosedInterstitialsInSession(), 0);
    EXPECT_TRUE(AdsSystem::IsReadyToShowInterstitial());
}

// The ways a provider may end a rewarded ad, against what the player gets.
TEST_F(AdsSystemTest, ARewardedAdPaysOnceInEveryReportOrder) {
    StartAds();
    struct Case {
        const char* name;
        std::vector<const char*> steps;  // "reward", "hide", "fail", "frame"
        int runs;
        // True when the quiet period before interstitials must start, which is judged by a change
        // of LastTimeShowingRewarded.
        bool stamped;
    };
    // In "hide then reward" the hide ends the request, so the late reward runs no action, yet it
    // still stamps the time. The two expectations are kept apart for this case.
    const std::vector<Case> cases = {
        {"reward then hide in one frame", {"reward", "hide", "frame"}, 1, true},
        {"reward, hide a frame later", {"reward", "frame", "hide", "frame"}, 1, true},
        {"hide then reward", {"hide", "reward", "frame"}, 0, true},
        {"reward twice", {"reward", "reward", "hide", "frame"}, 1, true},
        {"hide only", {"hide", "frame"}, 0, false},
        {"display failed", {"fail", "frame"}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a clock value of its own, so a new stamp always differs from the one the
        // previous case left.
        now += 1000.0;
        const double before = ads->LastTimeShowingRewarded();
        std::vector<std::string> order;
        // The handlers of the previous pass refer to an order vector that no longer exists, so
        // they are removed before new ones are added.
        AdsSystem::OnRewardedEarned.Clear();
        AdsSystem::OnRewardClosed.Clear();
        AdsSystem::OnRewardShowFailed.Clear();
        AdsSystem::OnRewardedEarned.Add([&](RewardedPlacementTypes) { order.push_back("earned"); });
        AdsSystem::OnRewardClosed.Add([&](RewardedPlacementTypes) { order.push_back("closed"); });
        AdsSystem::OnRewardShowFailed.Add([&](RewardedPlacementTypes) { order.push_back("failed"); });
        int runs = 0;
        ASSERT_TRUE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::WheelOfFortune, [&] {
            ++runs;
            order.push_back("action");
        }));
        Frames(10);
        ASSERT_EQ(service->rewardedShows.back(), "WheelOfFortune");
        for (const char* step : c.steps) {
            // Made a std::string so that == compares the text; on two const char* it would compare
            // addresses.
            const std::string s = step;
            if (s == "reward") service->Reward();
            if (s == "hide") service->AdHidden.Invoke(AdFormat::Rewarded);
            if (s == "fail") service->AdFailed.Invoke(AdFormat::Rewarded, "no fill");
            if (s == "frame") Frame();
        }
        // Extra frames give a second action or a late close the chance to appear before the counts
        // are checked.
        Frames(2);
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(ads->LastTimeShowingRewarded() != before, c.stamped);
        EXPECT_FALSE(ads->HasOpenRewardedRequest());
        // Whenever the reward came before the hide, the close follows the action.
        if (c.runs == 1) {
            // This also covers the doubled reward: the second report adds neither an "earned" nor
            // an action.
            EXPECT_EQ(order, (std::vector<std::string>{"earned", "action", "closed"}));
        }
        if (std::string(c.name) == "hide then reward") {
            EXPECT_EQ(order, std::vector<std::string>{"closed"});
        }
        if (std::string(c.name) == "display failed") {
            // A failed display reports the failure alone, without a close.
            EXPECT_EQ(order, std::vector<std::string>{"failed"});
        }
    }
}

// A second tap within the tenth of a second replaces the first request: one ad, the second action.
TEST_F(AdsSystemTest, AQuickSecondRequestReplacesTheFirst) {
    StartAds();
    int first = 0, second = 0;
    // Both calls answer true, although the first action never runs: true means the request was
    // accepted, not that it will pay.
    ASSERT_TRUE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillNeeds, [&] { ++first; }));
    ASSERT_TRUE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillHealth, [&] { ++second; }));
    // No frame runs between the two requests, so the first is still waiting when it is replaced.
    // These 10 frames then carry the second past its delay.
    Frames(10);
    EXPECT_EQ(service->rewardedShows, std::vector<std::string>{"RefillHealth"});
    service->Reward();
    service->AdHidden.Invoke(AdFormat::Rewarded);
    Frame();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(AdsSystemTest, ATokenPaysAtOnceEvenInTheTutorial) {
    StartAds();
    FakeTokens tokens;
    ads->SetSkipAdTokens(&tokens);
    // The tutorial is open and no rewarded ad is ready, two reasons to refuse. A token has to get
    // past both.
    saves->Tutorial()->IsTutorialCompleted = false;
    service->rewardedReady = false;
    int shows = 0;
    AdsSystem::OnShowRewarded.Add([&](RewardedPlacementTypes) { ++shows; });
    int saved = 0;
    SaveSystem::OnSave.Add([&](bool) { ++saved; });
    // A counted token goes from 1 to 0 and causes one save, so the spent token is not given back
    // by a reload. An infinite one changes nothing and saves nothing.
    for (bool infinite : {false, true}) {
        SCOPED_TRACE(infinite ? "infinite" : "one token");
        tokens.count = infinite ? 0 : 1;
        tokens.infinite = infinite;
        saved = 0;
        int runs = 0;
        EXPECT_TRUE(AdsSystem::IsReadyToShowRewarded() == false) << "the tutorial hides offers";
        EXPECT_TRUE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillHealth, [&] { ++runs; }));
        // No frame has run since the request, so the action can only have been called directly.
        EXPECT_EQ(runs, 1) << "inside the call";
        EXPECT_EQ(saved, infinite ? 0 : 1);
        EXPECT_EQ(tokens.count, 0);
    }
    // Counted over both passes: paying with a token never announces a rewarded ad and never
    // reaches the service.
    EXPECT_EQ(shows, 0);
    EXPECT_TRUE(service->rewardedShows.empty());
    ads->SetSkipAdTokens(nullptr);
}

TEST_F(AdsSystemTest, TwoRefusedRequestsShowOneNoticeForTwoSecondsOfGameTime) {
    engine::Localization::Current().LoadFromText("Key\tEnglish\nMenu_AdNotReady\tNo advert is ready\n");
    StartAds();
    service->rewardedReady = false;
    int runs = 0;
    EXPECT_FALSE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillNeeds, [&] { ++runs; }));
    engine::GameObject* notice = ads->CurrentNotReadyUI();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetComponentInChildren<engine::Text>(true)->text(), "No advert is ready");
    // One second into the notice. The second refusal comes here, and 62 more frames make 122, just
    // over two seconds from the first. A restarted notice would last until three seconds.
    Frames(60);
    EXPECT_FALSE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillNeeds, [&] { ++runs; }));
    EXPECT_EQ(ads->CurrentNotReadyUI(), notice) << "one at a time, and the second does not extend it";
    Frames(62);
    EXPECT_EQ(ads->CurrentNotReadyUI(), nullptr);
    EXPECT_EQ(runs, 0);
}

TEST_F(AdsSystemTest, FailedLoadsBackOffUpToAMinuteSharedByBothFormats) {
    StartAds();
    std::vector<float> waits;
    for (int i = 0; i < 7; ++i) {
        service->AdLoadFailed.Invoke(AdFormat::Interstitial, "no fill");
        waits.push_back(AdsSystem::RetryDelay(ads->RetryAttempt()));
    }
    // The wait doubles with each failure and stops growing at 64: the sixth and seventh attempts
    // give the same value.
    EXPECT_EQ(waits, (std::vector<float>{2, 4, 8, 16, 32, 64, 64}));
    // A rewarded load resets the counter that the interstitial failures had raised, so the next
    // failure starts again at 2 s.
    service->AdLoaded.Invoke(AdFormat::Rewarded);
    service->AdLoadFailed.Invoke(AdFormat::Interstitial, "no fill");
    EXPECT_EQ(AdsSystem::RetryDelay(ads->RetryAttempt()), 2.0f);
    // The retry is the same load, once its wait has passed in game time.
    const int before = service->Loads(AdFormat::Interstitial);
    // 115 frames are 1.92 s, just short of the 2 s wait; with 10 more it is 2.08 s.
    Frames(115);
    EXPECT_EQ(service->Loads(AdFormat::Interstitial), before);
    Frames(10);
    // Eight failures have been reported by now, the first and the last each with a wait of 2 s,
    // yet exactly one load follows. Retries for a format must not pile up.
    EXPECT_EQ(service->Loads(AdFormat::Interstitial), before + 1);
}

TEST_F(AdsSystemTest, TheBannerShowsOnceAndFollowsRemovalAndSubscription) {
    StartAds();
    LoadSave(0);
    int shows = 0;
    int hides = 0;
    AdsSystem::OnShowBanner.Add([&] { ++shows; });
    AdsSystem::OnHideBanner.Add([&] { ++hides; });
    service->AdLoaded.Invoke(AdFormat::Banner);
    // The banner is already up, so this refresh must not show it or count it a second time.
    ads->RefreshSubscriptionAdState();
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(service->bannerShows, 1);
    EXPECT_EQ(saves->Data()->Analytics->BannerCount, 1);

    // A subscription hides it; its end brings it back, as it is still loaded.
    engine::GameObject::Create("IAP")->AddComponent<SubscribedIAP>();
    ads->RefreshSubscriptionAdState();
    EXPECT_FALSE(ads->IsBannerActive());
    EXPECT_EQ(service->bannerHides, 1);
    engine::DestroyImmediate(IAP::Instance()->gameObject());
    IAP::ClearInstance();
    // No new AdLoaded is needed here. The return is a show of its own, so BannerCount goes from 1
    // to 2.
    ads->RefreshSubscriptionAdState();
    EXPECT_TRUE(ads->IsBannerActive());
    EXPECT_EQ(saves->Data()->Analytics->BannerCount, 2);

    // The removal of ads hides it for good and writes nothing.
    int saved = 0;
    SaveSystem::OnSave.Add([&](bool) { ++saved; });
    ads->RemoveAds();
    EXPECT_FALSE(AdsSystem::Data()->IsAdsEnabled);
    EXPECT_FALSE(AdsSystem::CanShowAds());
    // A refresh is what brought the banner back after the subscription, so it is tried again to
    // prove that removal wins over it.
    ads->RefreshSubscriptionAdState();
    EXPECT_FALSE(ads->IsBannerActive());
    EXPECT_EQ(saved, 0);
    EXPECT_GE(hides, 2);
    // Removing ads switches off interstitials and the banner, while the player can still choose a
    // rewarded ad.
    EXPECT_TRUE(AdsSystem::IsReadyToShowRewarded()) << "rewarded ads are never switched off";
}

// The banner goes up in the start-up scene, whose tree the first location reads again from the
// file: that show is counted into the tree the first load applies.
TEST_F(AdsSystemTest, ABannerShownBeforeTheFirstLoadIsCountedInIt) {
    StartAds();
    service->AdLoaded.Invoke(AdFormat::Banner);
    ASSERT_TRUE(ads->IsBannerActive());
    // Plays the part of the count read from the file, replacing whatever the early show wrote into
    // this tree. The load then adds that show: 4 + 1 = 5.
    saves->Data()->Analytics->BannerCount = 4;
    LoadSave(0);
    EXPECT_EQ(saves->Data()->Analytics->BannerCount, 5);
    // The early show is added once. If it stayed waiting, each further load would raise the count
    // again.
    LoadSave(0);
    EXPECT_EQ(saves->Data()->Analytics->BannerCount, 5);
}

// The inventory's top bar lies where the banner is: it steps aside while the screen is open, and a
// new scene never starts with it stuck aside.
TEST_F(AdsSystemTest, TheBannerStepsAsideForTheInventory) {
    StartAds();
    service->AdLoaded.Invoke(AdFormat::Banner);
    ASSERT_TRUE(ads->IsBannerActive());
    InventoryView::OnOpenInventory.Invoke();
    EXPECT_FALSE(ads->IsBannerActive());
    // A refresh while the inventory is open must respect it; otherwise the banner would come back
    // over the top bar.
    ads->RefreshSubscriptionAdState();
    EXPECT_FALSE(ads->IsBannerActive());
    InventoryView::OnCloseInventory.Invoke();
    EXPECT_TRUE(ads->IsBannerActive());
    InventoryView::OnOpenInventory.Invoke();
    // The inventory was opened but no close event follows, as when a scene goes away with the
    // screen open. The load itself has to bring the banner back.
    LoadSave(0);
    EXPECT_TRUE(ads->IsBannerActive());
}

TEST_F(AdsSystemTest, AnAdBreakComesAtMostOncePerCooldownWhenAnInterstitialCould) {
    StartAds();
    int breaks = 0;
    AdsSystem::OnNeedToShowAdPause.Add([&] { ++breaks; });
    now = 299.0;
    PauseUI::OnEnterPause.Invoke();
    EXPECT_EQ(breaks, 0) << "not in the first 300 s";
    now = 300.0;
    service->interstitialReady = false;
    // A break that could not be offered does not use up the cooldown: the same pause at 300
    // succeeds as soon as an interstitial is ready.
    PauseUI::OnEnterPause.Invoke();
    EXPECT_EQ(breaks, 0) << "not without an interstitial to show";
    service->interstitialReady = true;
    PauseUI::OnEnterPause.Invoke();
    EXPECT_EQ(breaks, 1);
    // The next break is counted from the last one, at 300 + 300 = 600, with the limit inclusive
    // again. No interstitial is shown in this test, so its own cooldown plays no part.
    now = 599.0;
    PauseUI::OnEnterPause.Invoke();
    EXPECT_EQ(breaks, 1);
    now = 600.0;
    PauseUI::OnEnterPause.Invoke();
    EXPECT_EQ(breaks, 2);
}

// StartAds is not called, so the static entry points have no system behind them. They must answer
// false and leave the action alone, not fail, since callers may ask before the system exists.
TEST_F(AdsSystemTest, NoSystemAnswersNo) {
    int runs = 0;
    EXPECT_FALSE(AdsSystem::TryToShowRewarded(RewardedPlacementTypes::RefillNeeds, [&] { ++runs; }));
    EXPECT_FALSE(AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes::OnBreakTree, 1.0f));
    EXPECT_FALSE(AdsSystem::IsReadyToShowRewarded());
    EXPECT_FALSE(AdsSystem::CanShowAds());
    EXPECT_EQ(runs, 0);
}

// Each bad field is repaired alone. Negative numbers go back to 0, the null coefficient to 1, and
// a field absent from the text keeps its creation value.
TEST(AdsRecordsTest, BadSavedValuesGoBackToTheirCreationValues) {
    SaveData data;
    SaveDataFromText(R"({"Ads": {"IsDoneSomePurchase": true, "ExtraWeightBonusTimeLeft": -3, "ExtraWeightBonusSize": -1,
                      "AdsTimerCoefficient": null, "RVMoneyCounter": -2, "IsExtraWeightBonusEnabled": true}})",
                     data);
    ASSERT_TRUE(data.Ads);
    // The text does not mention this field, so a record without it must leave ads switched on.
    EXPECT_TRUE(data.Ads->IsAdsEnabled);
    EXPECT_EQ(data.Ads->ExtraWeightBonusTimeLeft, 0);
    EXPECT_EQ(data.Ads->ExtraWeightBonusSize, 0);
    EXPECT_EQ(data.Ads->AdsTimerCoefficient, 1.0f);
    EXPECT_EQ(data.Ads->RVMoneyCounter, 0);
    // The rest of the record is kept.
    EXPECT_TRUE(data.Ads->IsDoneSomePurchase);
    EXPECT_TRUE(data.Ads->IsExtraWeightBonusEnabled);

    const engine::Json written = SaveDataToJson(data)["Ads"];
    // Looks each field up by its exact name, because a renamed field would silently lose the value
    // in saves already written.
    for (const char* field : {"IsAdsEnabled", "IsDoneSomePurchase", "IsExtraWeightBonusEnabled", "ExtraWeightBonusTimeLeft",
                              "ExtraWeightBonusSize", "AdsTimerCoefficient", "RVMoneyCounter"})
        EXPECT_NE(written.Find(field), nullptr) << field;
}

TEST(AdsRecordsTest, BadCooldownsTakeTheirDefaults) {
    AdsSettings s;
    s.StartDelayBeforeShowingInter = -5.0f;
    // NaN compares false with every number, so a plain check for less than zero would let it
    // through; infinity passes such a check as well. Both need a test for a finite value.
    s.InterstitialCooldownStart = std::numeric_limits<float>::quiet_NaN();
    s.InterstitialCooldownLate = -1.0f;
    s.AdPauseCooldown = -300.0f;
    s.InterAfterRewardedCooldown = std::numeric_limits<float>::infinity();
    // Validate returns false when it had to repair something and repairs it in the same call. The
    // second call finds nothing left to change and returns true.
    EXPECT_FALSE(s.Validate());
    // The negative start delay becomes 0, so no delay at all, while the four cooldowns return to
    // positive values.
    EXPECT_EQ(s.StartDelayBeforeShowingInter, 0.0f);
    EXPECT_EQ(s.InterstitialCooldownStart, 180.0f);
    EXPECT_EQ(s.InterstitialCooldownLate, 120.0f);
    EXPECT_EQ(s.AdPauseCooldown, 300.0f);
    EXPECT_EQ(s.InterAfterRewardedCooldown, 120.0f);
    EXPECT_TRUE(s.Validate());
}

}  // namespace
