/*
 * Turns the game's static events into calls on the analytics service and into counters in the save
 * tree. BindEvents attaches one handler per event; small adapters turn enumerations and pointers
 * into names, and the handlers build an event name, send it through SendDesign and update the
 * AnalyticsData that Data() finds. A repeating tick adds to Playtime, which many events carry as
 * their value. Without a save tree most events still go out, with 0 where the play time belongs,
 * while the counters stay as they are. LogEvent stands apart and writes to the log only.
 */
#include "game/shell/services/AnalyticsSystem.h"

#include "game/construction/ConstructionHandler.h"
#include "game/progression/PlayerLevelSystem.h"
#include "game/progression/QuestSystem.h"
#include "game/progression/TaskSystem.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/dog/DogService.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/Item.h"
#include "game/monetisation/IAP.h"
#include "game/minigames/FishingMiniGame.h"
#include "game/shell/EventBinding.h"
#include "game/player/HealthController.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"

// The integer division groups deaths into four-hour buckets: hour 10 gives 10 / 4 = 2 and the part
// "Hour4_2". With OnDie's limit of 75 hours the reported buckets run from 0 to 18.
std::string AnalyticsSystem::FirstDeathEventName(int hoursSinceStart, std::string_view damageType) {
    return "Stats:First_Death:Hour4_" + std::to_string(hoursSinceStart / FirstDeathBucketHours) + ":" +
           std::string(damageType);
}

std::string AnalyticsSystem::TutorialStepEventName(int step, std::string_view state) {
    return "Stats:Tutorial:Step_" + std::to_string(step) + "_" + std::string(state);
}

std::string AnalyticsSystem::TaskCompleteEventName(int number) { return "Task:Complete:" + std::to_string(number); }

// The type, number and state are joined as given, so ("Quest", 7, true) becomes
// "Stats:Quest:Quest_7:Complete". A renamed enumeration member therefore starts a new event name
// in the reports.
std::string AnalyticsSystem::QuestEventName(std::string_view questType, int number, bool complete) {
    return "Stats:Quest:" + std::string(questType) + "_" + std::to_string(number) + (complete ? ":Complete" : ":Start");
}

std::string AnalyticsSystem::HoursEventName(int hours) { return "Stats:Hours:Hour_" + std::to_string(hours); }

long long AnalyticsSystem::PriceToMinorUnits(float price) {
    // Through double and to the nearest unit: 4.99f is 4.98999977, whose cents truncated are 498.
    return std::llround(static_cast<double>(price) * 100.0);
}

// Null when the save system, its loaded tree or the analytics part is missing. The handlers ask
// again on each call instead of keeping the pointer, which the save tree owns.
AnalyticsData* AnalyticsSystem::Data() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    return data ? data->Analytics.get() : nullptr;
}

void AnalyticsSystem::AfterInit() {
    SingletonBehaviourDontDestroy<AnalyticsSystem>::AfterInit();
    engine::Services::Analytics().Initialize();
    // The first tick comes one whole step after start, so the count moves in steps of 5 and an
    // unfinished step is lost: a session of 12 seconds adds 10.
    InvokeRepeating("UpdatePlaytime", PlaytimeStep, PlaytimeStep, [this] { UpdatePlaytime(); });
}

void AnalyticsSystem::UpdatePlaytime() {
    // Before the first load, or after a failed one, there is no tree to count into: that tick is
    // skipped and the count goes on with the next one.
    if (AnalyticsData* data = Data()) data->Playtime += static_cast<int>(PlaytimeStep);
}

void AnalyticsSystem::OnEnable() {
    BindEvents(true);
}

void AnalyticsSystem::OnDisable() {
    BindEvents(false);
}

// One list serves both directions, so whatever OnEnable subscribes OnDisable also removes. A
// handler added here needs no second entry; one subscribed elsewhere would outlast the disable.
void AnalyticsSystem::BindEvents(bool on) {
    BindEvent(on, TimeSystem::OnNewHour, this, ENGINE_METHOD(AnalyticsSystem::OnNewHour));
    BindEvent(on, TimeSystem::OnNewDay, this, ENGINE_METHOD(AnalyticsSystem::OnNewDay));
    BindEvent(on, AdsSystem::OnShowRewarded, this, ENGINE_METHOD(AnalyticsSystem::OnShowRewarded));
    BindEvent(on, AdsSystem::OnShowInterstitial, this, ENGINE_METHOD(AnalyticsSystem::OnShowInterstitialPlacement));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(AnalyticsSystem::OnStartMiniGameType));
    BindEvent(on, FishingMiniGame::OnSuccessStage, this, ENGINE_METHOD(AnalyticsSystem::OnFishingSuccessStageType));
    BindEvent(on, FishingMiniGame::OnFailStage, this, ENGINE_METHOD(AnalyticsSystem::OnFishingFailStageType));
    BindEvent(on, FishingCatchState::OnFishLaunchedToIce, this, ENGINE_METHOD(AnalyticsSystem::OnFishLandedOnIce));
    BindEvent(on, CraftWindow::OnFinishCraftProcess, this, ENGINE_METHOD(AnalyticsSystem::OnFinishCraft));
    // Subscribed at start-up, before any scene's listener: the game-over screen prices the revive
    // from the count that already holds this death.
    BindEvent(on, HealthController::OnDie, this, ENGINE_METHOD(AnalyticsSystem::OnPlayerDie));
    BindEvent(on, QuestSystem::OnNewQuest, this, ENGINE_METHOD(AnalyticsSystem::OnNewQuestEvent));
    BindEvent(on, QuestSystem::OnCompleteQuest, this, ENGINE_METHOD(AnalyticsSystem::OnCompleteQuestEvent));
    BindEvent(on, QuestSystem::OnCompleteAllQuests, this, ENGINE_METHOD(AnalyticsSystem::OnCompleteAllQuests));
    BindEvent(on, TaskSystem::OnTaskComplete, this, ENGINE_METHOD(AnalyticsSystem::OnTaskComplete));
    BindEvent(on, IAP::OnInApp, this, ENGINE_METHOD(AnalyticsSystem::OnInApp));
    BindEvent(on, PlayerLevelSystem::OnUpdateLevel, this, ENGINE_METHOD(AnalyticsSystem::OnUpdateLevelEvent));
    BindEvent(on, ConstructionHandler::OnConstructionStand, this, ENGINE_METHOD(AnalyticsSystem::OnConstructionStandEvent));
    BindEvent(on, DogService::OnDogAnalyticsFirstInterest, this, ENGINE_METHOD(AnalyticsSystem::OnDogFirstInterest));
    BindEvent(on, DogService::OnDogAnalyticsTamedByIap, this, ENGINE_METHOD(AnalyticsSystem::OnDogTamedByIap));
    BindEvent(on, DogService::OnDogAnalyticsTamedByResources, this, ENGINE_METHOD(AnalyticsSystem::OnDogTamedByResources));
    BindEvent(on, DogService::OnDogAnalyticsFirstFed, this, ENGINE_METHOD(AnalyticsSystem::OnDogFirstFed));
    BindEvent(on, DogService::OnDogAnalyticsFirstExhausted, this, ENGINE_METHOD(AnalyticsSystem::OnDogFirstExhausted));
    BindEvent(on, DogService::OnDogAnalyticsFirstRecovered, this, ENGINE_METHOD(AnalyticsSystem::OnDogFirstRecovered));
}

void AnalyticsSystem::OnNewQuestEvent(const Quest* quest, int number) {
    if (quest) OnNewQuest(engine::EnumName(quest->Type), number);
}

// A skip of the developer panel may complete a quest this scene never started: the number is
// still the chain's.
void AnalyticsSystem::OnCompleteQuestEvent(const Quest* quest, int number) {
    // The number is the index into the quest list, checked against both ends before use. If the
    // list cannot supply the quest either, the kind falls back to "Quest", so the completion is
    // still sent and its number still stored.
    const QuestSystem* quests = QuestSystem::Instance();
    if (!quest && quests && number >= 0 && number < static_cast<int>(quests->QuestList().size()))
        quest = &quests->QuestList()[number];
    OnCompleteQuest(quest ? engine::EnumName(quest->Type) : std::string_view("Quest"), number);
}

void AnalyticsSystem::OnPlayerDie(DamageType type) { OnDie(engine::EnumName(type)); }

// Every design event of this class passes through here, so a change to how they are sent belongs
// in this one place.
void AnalyticsSystem::SendDesign(const std::string& name, double value) {
    engine::Services::Analytics().DesignEvent(name, value);
}

void AnalyticsSystem::SendDesignWithPlaytime(const std::string& name) {
    AnalyticsData* data = Data();
    SendDesign(name, data ? data->Playtime : 0);
}

// The log line holds the name alone; the value goes only to the service.
void AnalyticsSystem::SendAndLog(const std::string& name, double value) {
    engine::Log::Info("[AnalyticsSystem] " + name);
    SendDesign(name, value);
}

// Needs both the save tree and the clock; if either is missing the death is neither counted nor
// reported.
void AnalyticsSystem::OnDie(std::string_view damageType) {
    AnalyticsData* data = Data();
    TimeSystem* clock = TimeSystem::Instance();
    if (!data || !clock) return;
    // Counted before the test below, so the first death reads 1. A first death at hour 76 is
    // counted without a report, and the next one then reads 2, so it cannot pass for the first.
    ++data->Death;
    const int hours = clock->HoursSinceStart();
    if (data->Death == 1 && hours <= FirstDeathMaxHours) SendDesign(FirstDeathEventName(hours, damageType), 1);
}

void AnalyticsSystem::OnFinishTutorialAction(int step, std::string_view state) {
    SendDesignWithPlaytime(TutorialStepEventName(step, state));
}

// The event goes out whether or not a save is loaded. The stored value is the number of the task
// completed last, not a count of tasks; the type argument is unused.
void AnalyticsSystem::OnTaskComplete(int number, const std::string&) {
    SendDesign(TaskCompleteEventName(number), 1);
    if (AnalyticsData* data = Data()) data->Task = number;
}

void AnalyticsSystem::OnNewQuest(std::string_view questType, int number) {
    SendDesignWithPlaytime(QuestEventName(questType, number, false));
}

// Stores the number of the quest completed last, so completing an earlier one afterwards, through
// the developer panel for example, lowers it.
void AnalyticsSystem::OnCompleteQuest(std::string_view questType, int number) {
    SendDesignWithPlaytime(QuestEventName(questType, number, true));
    if (AnalyticsData* data = Data()) data->Quest = number;
}

void AnalyticsSystem::OnCompleteAllQuests() { SendDesign("Stats:Quest_Finish", 1); }

// Works from the clock's total and not from the hour argument. With the tutorial finished at hour
// 6 and the clock at 30, the result is 24 and the event "Stats:Hours:Hour_24".
void AnalyticsSystem::OnNewHour(int) {
    SaveSystem* saves = SaveSystem::Instance();
    AnalyticsData* data = Data();
    TimeSystem* clock = TimeSystem::Instance();
    // A non-null data already proves that saves is non-null, because Data() reads through the same
    // instance; the dereference relies on that check coming first.
    if (!data || !clock || saves->IsActiveTutorial()) return;
    // The counters belong to the file and the hours to the slot: each hour number is reported
    // once per file, and only the hour the clock lands on after a skip.
    const int hours = clock->HoursSinceStart() - data->HourOfFinishTutorial;
    if (hours <= data->LastAnalyticHour) return;
    // Stored even when the hour is too late to report. At 47 the event is still sent; from 48 on
    // only the stored hour moves.
    data->LastAnalyticHour = hours;
    if (hours < MaxReportedHour) SendDesignWithPlaytime(HoursEventName(hours));
}

void AnalyticsSystem::OnNewDay(int day) {
    if (AnalyticsData* data = Data()) data->Day = day;
}

// Counts the level events themselves: OnUpdateLevelEvent drops the number it receives, so Level
// rises by one per event whatever that number was.
void AnalyticsSystem::OnUpdateLevel() {
    if (AnalyticsData* data = Data()) ++data->Level;
}

void AnalyticsSystem::OnConstructionStand() {
    if (AnalyticsData* data = Data()) ++data->ContructionBuilded;
}

// The amount only decides whether the process counts: 0 adds nothing, while 1 and 3 both add a
// single craft.
void AnalyticsSystem::OnFinishCraft(const Receipt*, int crafts) {
    if (crafts > 0) OnFinishCraftProcess();
}

void AnalyticsSystem::OnFinishCraftProcess() {
    if (AnalyticsData* data = Data()) ++data->Craft;
}

void AnalyticsSystem::OnStartShowOffer(std::string_view offer) {
    SendAndLog("Stats:Offers:" + std::string(offer) + ":Show", 1);
}

void AnalyticsSystem::OnOfferBuyClick(std::string_view offer) {
    SendAndLog("Stats:Offers:" + std::string(offer) + ":Buy_Click", 1);
}

void AnalyticsSystem::OnClickBuyIAP(std::string_view product) {
    SendAndLog("Stats:Native:" + std::string(product) + ":Buy_Click", 1);
}

// Compares with the enumeration member's name that OnStartMiniGameType passes on. Renaming that
// member would end this event without any compile error.
void AnalyticsSystem::OnStartMiniGame(std::string_view miniGame) {
    if (miniGame == "Fishing") SendAndLog("Stats:Fishing:Enter", 1);
}

void AnalyticsSystem::OnFishingSuccessStage(std::string_view stage) {
    SendAndLog("Stats:Fishing:Stage_" + std::string(stage) + ":Success", 1);
}

void AnalyticsSystem::OnFishingFailStage(std::string_view stage) {
    SendAndLog("Stats:Fishing:Stage_" + std::string(stage) + ":Fail", 1);
}

void AnalyticsSystem::OnFishLaunchedToIce(std::string_view fishItemName) {
    SendAndLog("Stats:Catch:" + std::string(fishItemName), 1);
}

// The conditional yields a temporary string that lives until the call returns, so the view
// parameter stays valid. It must not be stored beyond the call.
void AnalyticsSystem::OnFishLandedOnIce(FishCollectable* fish) {
    const Item* item = fish ? fish->CollectableItem : nullptr;
    OnFishLaunchedToIce(item ? item->name : std::string());
}

namespace {
// Supplies the dog events with the play time as value, since SendAndLog, unlike
// SendDesignWithPlaytime, takes its value from the caller.
double PlaytimeOrZero() {
    AnalyticsData* data = AnalyticsSystem::Data();
    return data ? data->Playtime : 0;
}
}  // namespace

// Nothing here checks that a milestone is really the first: each time DogService raises one of
// these events, one report is sent. Keeping them to a single raise is up to that service.
void AnalyticsSystem::OnDogFirstInterest() { SendAndLog("Stats:Dog:Interest_First", PlaytimeOrZero()); }
void AnalyticsSystem::OnDogTamedByIap() { SendAndLog("Stats:Dog:Tame_IAP", PlaytimeOrZero()); }
void AnalyticsSystem::OnDogTamedByResources() { SendAndLog("Stats:Dog:Tame_Resources", PlaytimeOrZero()); }
void AnalyticsSystem::OnDogFirstFed() { SendAndLog("Stats:Dog:Feed_First", PlaytimeOrZero()); }
void AnalyticsSystem::OnDogFirstExhausted() { SendAndLog("Stats:Dog:Exhausted_First", PlaytimeOrZero()); }
void AnalyticsSystem::OnDogFirstRecovered() { SendAndLog("Stats:Dog:Recover_First", 1); }

// The advert is reported before the save is looked up, so one shown without a loaded tree reaches
// the service but not the counter.
void AnalyticsSystem::OnShowInterstitial(std::string_view placement) {
    engine::Services::Analytics().AdEvent(engine::AdAction::Show, engine::AdFormat::Interstitial, AdNetwork,
                                          std::string(placement));
    if (AnalyticsData* data = Data()) ++data->InterstitialCount;
}

void AnalyticsSystem::OnShowRewarded(RewardedPlacementTypes placement) {
    engine::Services::Analytics().AdEvent(engine::AdAction::Show, engine::AdFormat::Rewarded, AdNetwork,
                                          std::string(engine::EnumName(placement)));
    // Rewarded adverts are recorded with their placement, where interstitials only raise a total.
    if (AnalyticsData* data = Data()) data->AddRewarded(placement);
}

void AnalyticsSystem::OnInApp(const std::string& currency, float price, const std::string& itemType,
                              const std::string& itemId, const std::string& cartType) {
    // The price arrives as a float in whole currency units and leaves as an integer, so 4.99 is
    // reported as 499.
    engine::Services::Analytics().BusinessEvent(currency, PriceToMinorUnits(price), itemType, itemId, cartType);
}

void AnalyticsSystem::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& parameters) {
    if (eventName.empty()) {
        engine::Log::Warning("[AnalyticsSystem] an event without a name is not logged");
        return;
    }
    // A copy, because the caller's map is const and fields are added below. Those fields overwrite
    // the caller's entries of the same key: a passed "day" is replaced by the saved one when a
    // tree is loaded.
    std::map<std::string, std::string> all = parameters;
    if (AnalyticsData* data = Data()) {
        all["day"] = std::to_string(data->Day);
        all["death_count"] = std::to_string(data->Death);
        all["player_level"] = std::to_string(data->Level);
    }
    // The scene is set in any case, with "Undefined" when no controller exists, whereas day,
    // deaths and level are left out without a save tree.
    GameController* controller = GameController::Instance();
    all["scene"] = controller ? std::string(engine::EnumName(controller->Scene())) : "Undefined";
    engine::Log::Info("[AnalyticsSystem] event " + eventName);
    // The map is sorted by key, so the parameters appear alphabetically and not in the order they
    // were added.
    for (const auto& [name, value] : all) engine::Log::Info("[AnalyticsSystem]   " + name + " = " + value);
}
