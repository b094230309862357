#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "game/minigames/FishingState.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/AdsSystem.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

class AnalyticsData;
struct ConstructionObjectConfig;
class Quest;
enum class DamageType;
class Receipt;

// Reports the player's progress and the game's monetisation to the analytics service: a named
// design event per milestone worth a funnel, ad events for adverts shown and business events for
// real-money purchases. It keeps the counters of `AnalyticsData` in the save tree and counts the
// play time. It only listens; nothing in the game waits for it.
//
// Sources whose enumerations are named by their own subsystems hand their member names to the
// handlers below (`engine::EnumName`), so each reported name is the member's name as the game
// writes it.
class AnalyticsSystem : public SingletonBehaviourDontDestroy<AnalyticsSystem> {
public:
    static constexpr float PlaytimeStep = 5.0f;
    // First deaths later than this many game hours of the slot are counted but not reported.
    static constexpr int FirstDeathMaxHours = 75;
    static constexpr int FirstDeathBucketHours = 4;
    // Hours after the tutorial are reported up to (not including) this one.
    static constexpr int MaxReportedHour = 48;
    static constexpr const char* AdNetwork = "Ads";

    // Event names, as the reports name them.
    static std::string FirstDeathEventName(int hoursSinceStart, std::string_view damageType);
    static std::string TutorialStepEventName(int step, std::string_view state);
    static std::string TaskCompleteEventName(int number);
    static std::string QuestEventName(std::string_view questType, int number, bool complete);
    static std::string HoursEventName(int hours);
    // A price in the currency's minor units, to the nearest unit (4.99 -> 499).
    static long long PriceToMinorUnits(float price);

    // Health: every death of the player.
    void OnDie(std::string_view damageType);
    void OnPlayerDie(DamageType type);
    // The quest chain's events, reported by the quest's kind and number.
    void OnNewQuestEvent(const Quest* quest, int number);
    void OnCompleteQuestEvent(const Quest* quest, int number);
    // Tutorial: a step was finished.
    void OnFinishTutorialAction(int step, std::string_view state);
    void OnTaskComplete(int number, const std::string& type);
    void OnNewQuest(std::string_view questType, int number);
    void OnCompleteQuest(std::string_view questType, int number);
    void OnCompleteAllQuests();
    void OnNewHour(int hour);
    void OnNewDay(int day);
    void OnUpdateLevel();
    void OnUpdateLevelEvent(int) { OnUpdateLevel(); }
    void OnConstructionStand();
    void OnConstructionStandEvent(const ConstructionObjectConfig&) { OnConstructionStand(); }
    void OnFinishCraftProcess();
    // CraftWindow::OnFinishCraftProcess: a craft that made nothing (refused at its end) is no craft.
    void OnFinishCraft(const Receipt* receipt, int crafts);
    // Offers, shop products and their buy buttons.
    void OnStartShowOffer(std::string_view offer);
    void OnOfferBuyClick(std::string_view offer);
    void OnClickBuyIAP(std::string_view product);
    // Mini games: only fishing is reported.
    void OnStartMiniGame(std::string_view miniGame);
    void OnStartMiniGameType(MiniGameTypes type) { OnStartMiniGame(engine::EnumName(type)); }
    void OnFishingSuccessStage(std::string_view stage);
    void OnFishingFailStage(std::string_view stage);
    void OnFishingSuccessStageType(FishingHintStage stage) { OnFishingSuccessStage(engine::EnumName(stage)); }
    void OnFishingFailStageType(FishingHintStage stage) { OnFishingFailStage(engine::EnumName(stage)); }
    void OnFishLaunchedToIce(std::string_view fishItemName);
    void OnFishLandedOnIce(FishCollectable* fish);
    // Dog milestones.
    void OnDogFirstInterest();
    void OnDogTamedByIap();
    void OnDogTamedByResources();
    void OnDogFirstFed();
    void OnDogFirstExhausted();
    void OnDogFirstRecovered();
    // Adverts and purchases.
    void OnShowInterstitial(std::string_view placement);
    void OnShowInterstitialPlacement(InterstitialPlacementTypes placement) {
        OnShowInterstitial(engine::EnumName(placement));
    }
    void OnShowRewarded(RewardedPlacementTypes placement);
    void OnInApp(const std::string& currency, float price, const std::string& itemType, const std::string& itemId,
                 const std::string& cartType);

    // Writes an event and its parameters to the console only, with the day, death count, player
    // level and scene added. An empty name is refused with a warning.
    void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters = {});

    // The counters of the loaded tree; nullptr before a load or after a failed one.
    static AnalyticsData* Data();

protected:
    void AfterInit() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The event list, subscribed from OnEnable (true) and dropped from OnDisable (false).
    void BindEvents(bool on);
    void UpdatePlaytime();
    void SendDesign(const std::string& name, double value);
    // Design events with the play time as their value (0 without a save tree).
    void SendDesignWithPlaytime(const std::string& name);
    void SendAndLog(const std::string& name, double value);
};
