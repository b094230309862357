/*
 * Decides when an ad may show, asks the ads service for it and turns the service's reports into
 * game events and rewards. The static entry points forward to the running instance. An
 * interstitial request is checked, waits out its delay, is checked again and then shown. A
 * rewarded request gets a serial number, so that reports about a replaced or closed request can be
 * told from the current one. A reward and an interstitial's close set flags, which Update turns
 * into the grant, the cooldowns and the closing event.
 */
#include "game/monetisation/AdsSystem.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/InventoryView.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/AdsData.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/SkipAdsSaveData.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/monetisation/StarterOffer.h"
#include "game/player/PlayerManager.h"
#include "game/progression/LessonWindow.h"
#include "game/progression/LevelUpWindow.h"
#include "game/progression/SkillsUI.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/scenes/GameController.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/PauseUI.h"
#include "game/wildlife/ShootHandler.h"

using engine::AdFormat;

// ----- settings ------------------------------------------------------------------------------------

bool AdsSettings::Validate() {
    // Bad values are replaced in place and the checks go on, so one call mends them all; false
    // means at least one was replaced. Only the five float times are covered: amounts, fractions
    // and PlaytimeForLateInterstitialCooldown stay as they were read.
    bool clean = true;
    const AdsSettings defaults;
    auto check = [&](const char* name, float& value, float fallback) {
        // Infinity is refused along with NaN and negatives, since an infinite cooldown would never
        // run out. 0 passes and means no wait; an AdPauseCooldown of -5 becomes 300.
        if (std::isfinite(value) && value >= 0.0f) return;
        engine::Log::Warning(std::string("[AdsSettings] ") + name + " is " + std::to_string(value) +
                             ", not a number of seconds from 0; using " + std::to_string(fallback));
        value = fallback;
        clean = false;
    };
    // The start delay has no default of its own: without one, interstitials may come at once.
    check("StartDelayBeforeShowingInter", StartDelayBeforeShowingInter, 0.0f);
    check("InterstitialCooldownStart", InterstitialCooldownStart, defaults.InterstitialCooldownStart);
    check("InterstitialCooldownLate", InterstitialCooldownLate, defaults.InterstitialCooldownLate);
    check("AdPauseCooldown", AdPauseCooldown, defaults.AdPauseCooldown);
    check("InterAfterRewardedCooldown", InterAfterRewardedCooldown, defaults.InterAfterRewardedCooldown);
    return clean;
}

AdsSettings AdsSettings::Load() {
    AdsSettings settings;
    engine::LoadSettings(settings, "AdsSettingsSO");
    settings.Validate();
    return settings;
}

// ----- the static entry points -----------------------------------------------------------------------

namespace {

// Features ask for ads from every screen; without the system (a scene started on its own, a test)
// they are answered no, and told once.
void WarnMissingInstance(const char* call) {
    // One flag serves all entry points: after the first warning, calls through the others stay
    // silent too.
    static bool warned = false;
    if (warned) return;
    warned = true;
    engine::Log::Warning(std::string("[AdsSystem] no ads system in this run: ") + call + " answers no");
}

// The save's token record behind the token questions.
class SavedSkipAdTokens : public SkipAdTokens {
public:
    bool HasSkipAds() const override {
        SkipAdsSaveData* record = Record();
        return record && record->HasSkipAds();
    }
    bool TryToUseSkipAds() override {
        SkipAdsSaveData* record = Record();
        return record && record->TryToUseSkipAds();
    }
    bool IsInfinite() const override {
        SkipAdsSaveData* record = Record();
        return record && record->IsInfiniteSkipAds;
    }

private:
    // Looked up for each question instead of being kept, since the save's data may be missing now
    // and there later. A null at any step makes the answer false.
    static SkipAdsSaveData* Record() {
        SaveSystem* saves = SaveSystem::Instance();
        SaveData* data = saves ? saves->Data() : nullptr;
        return data ? data->SkipAds.get() : nullptr;
    }
};

AnalyticsData* SavedAnalytics() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    return data ? data->Analytics.get() : nullptr;
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
        case AdFormat::Banner: return "banner";
    }
    return "ad";
}

}  // namespace

// True means the request was accepted. The ad can still fall away at the second check after the
// delay, or fail in the service.
bool AdsSystem::TryToShowInterstitial(InterstitialPlacementTypes type, float delay) {
    if (AdsSystem* ads = Instance()) return ads->RequestInterstitial(type, delay);
    WarnMissingInstance("TryToShowInterstitial");
    return false;
}

bool AdsSystem::TryToShowRewarded(RewardedPlacementTypes type, std::function<void()> actionOnRewarded) {
    if (AdsSystem* ads = Instance()) return ads->RequestRewarded(type, std::move(actionOnRewarded));
    WarnMissingInstance("TryToShowRewarded");
    return false;
}

bool AdsSystem::IsReadyToShowRewarded() {
    if (AdsSystem* ads = Instance()) return ads->RewardedReady();
    WarnMissingInstance("IsReadyToShowRewarded");
    return false;
}

bool AdsSystem::IsReadyToShowInterstitial(bool ignorePendingInterstitialState) {
    if (AdsSystem* ads = Instance()) return ads->InterstitialReady(ignorePendingInterstitialState);
    WarnMissingInstance("IsReadyToShowInterstitial");
    return false;
}

bool AdsSystem::CanShowAds() {
    if (AdsSystem* ads = Instance()) return ads->AdsAllowed();
    WarnMissingInstance("CanShowAds");
    return false;
}

// With a running system its checked settings are returned. Without one the file is read on the
// first such call, and that copy serves the later ones.
const AdsSettings& AdsSystem::Settings() {
    if (AdsSystem* ads = Instance()) return ads->_settings;
    static const AdsSettings settings = AdsSettings::Load();
    return settings;
}

// Null while there is no save system, no data or no ads record, so callers have to check.
AdsData* AdsSystem::Data() {
    SaveSystem* saves = SaveSystem::Instance();
    SaveData* data = saves ? saves->Data() : nullptr;
    return data ? data->Ads.get() : nullptr;
}

int AdsSystem::ClosedInterstitialsInSession() {
    AdsSystem* ads = Instance();
    return ads ? ads->_closedInterstitialsInSession : 0;
}

// Doubles with each failure: attempt 1 waits 2 s, attempt 3 waits 8 s, as far as MaxRetryExponent
// allows. A negative attempt counts as 0 and gives 1 s.
float AdsSystem::RetryDelay(int attempt) {
    return std::ldexp(1.0f, std::clamp(attempt, 0, MaxRetryExponent));
}

// ----- start-up and the frame --------------------------------------------------------------------------

double AdsSystem::Now() const { return _clock ? _clock() : engine::Time::realtimeSinceStartup(); }

// Without `_tokens` the answer is one shared object that reads the save and holds no state of its
// own, so the result is never null.
SkipAdTokens* AdsSystem::Tokens() {
    static SavedSkipAdTokens saved;
    return _tokens ? _tokens : &saved;
}

void AdsSystem::AfterInit() {
    SingletonBehaviourDontDestroy<AdsSystem>::AfterInit();
    _settings.Validate();
    // The handlers are attached before Initialize, so that a report made during start-up is not
    // missed. Unlike the game events in BindEvents, they stay attached while the component is
    // disabled.
    engine::IAdsService& service = engine::Services::Ads();
    // The system lives as long as the run; its handlers are dropped with it.
    service.AdLoaded.Subscribe(this, ENGINE_METHOD(AdsSystem::OnAdLoaded));
    service.AdLoadFailed.Subscribe(this, ENGINE_METHOD(AdsSystem::OnAdLoadFailed));
    service.AdShown.Subscribe(this, ENGINE_METHOD(AdsSystem::OnAdShown));
    service.AdHidden.Subscribe(this, ENGINE_METHOD(AdsSystem::OnAdHidden));
    service.AdFailed.Subscribe(this, ENGINE_METHOD(AdsSystem::OnAdFailed));
    // The service may answer after the system is gone; the reference then gives null and the
    // answer is dropped.
    engine::Ref<AdsSystem> self(this);
    service.Initialize([self](bool ok) {
        if (AdsSystem* ads = self.Get()) ads->OnServiceInitialized(ok);
    });
    // The first interstitial may come once the start delay has run on the real-time clock.
    _currentInterstitialCooldown = _settings.InterstitialCooldownStart;
    // Backdated so that the ordinary cooldown test also enforces the start delay: a delay of 60
    // and a cooldown of 180 give -120, and 180 seconds have passed just when the clock reads 60.
    _lastTimeShowingInter = _settings.StartDelayBeforeShowingInter - _settings.InterstitialCooldownStart;
}

void AdsSystem::OnServiceInitialized(bool ok) {
    // A repeated success must not create a second banner or load the ads again. After a failure
    // the flag stays false: interstitials are refused and rewarded offers depend on tokens alone.
    if (_isInitialized) return;
    if (!ok) {
        engine::Log::Warning("[AdsSystem] the ads service did not start; no ads this run");
        return;
    }
    _isInitialized = true;
    engine::IAdsService& service = engine::Services::Ads();
    // Consent is handed over before the first load, so that no ad is requested here without it.
    service.SetUserConsent(true, false);
    LoadAd(AdFormat::Interstitial);
    LoadAd(AdFormat::Rewarded);
    engine::BannerRequest banner;
    banner.adUnit = _bannerAdUnitId;
    banner.position = engine::BannerPosition::TopCenter;
    banner.background = engine::Color(1, 1, 1, 1);
    banner.width = BannerWidth;
    banner.extras["adaptive_banner"] = "false";
    service.CreateBanner(banner);
    service.Load(AdFormat::Banner);
}

void AdsSystem::OnEnable() { BindEvents(true); }

void AdsSystem::OnDisable() { BindEvents(false); }

// One list serves both directions, so an event added here is also dropped on disable. The two
// kinds of offer share OnFinishOffer.
void AdsSystem::BindEvents(bool on) {
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(AdsSystem::OnLoadSave));
    BindEvent(on, PauseUI::OnEnterPause, this, ENGINE_METHOD(AdsSystem::TryToShowAdPause));
    BindEvent(on, TutorialUI::OnFinishTutorial, this, ENGINE_METHOD(AdsSystem::OnFinishTutorial));
    BindEvent(on, GameController::OnGameMinimized, this, ENGINE_METHOD(AdsSystem::OnGameMinimized));
    BindEvent(on, SpecialOffers::OnStartShowOffer, this, ENGINE_METHOD(AdsSystem::OnStartSpecialOffer));
    BindEvent(on, SpecialOffers::OnFinishShowOffer, this, ENGINE_METHOD(AdsSystem::OnFinishOffer));
    BindEvent(on, StarterOffer::OnStartShowOffer, this, ENGINE_METHOD(AdsSystem::OnStartStarterOffer));
    BindEvent(on, StarterOffer::OnFinishShowOffer, this, ENGINE_METHOD(AdsSystem::OnFinishOffer));
    BindEvent(on, LevelUpWindow::OnShowLevelWindow, this, ENGINE_METHOD(AdsSystem::OnShowLevelWindow));
    BindEvent(on, LevelUpWindow::OnCloseWindow, this, ENGINE_METHOD(AdsSystem::OnCloseLevelWindow));
    BindEvent(on, LessonWindow::OnShowLessondWindow, this, ENGINE_METHOD(AdsSystem::OnShowLessonWindow));
    BindEvent(on, LessonWindow::OnHideLessonWindow, this, ENGINE_METHOD(AdsSystem::OnHideLessonWindow));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(AdsSystem::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(AdsSystem::OnFinishMiniGame));
    BindEvent(on, SkillsUI::OnOpenSkillsWindow, this, ENGINE_METHOD(AdsSystem::OnOpenSkillsWindow));
    BindEvent(on, SkillsUI::OnCloseSkillsWindow, this, ENGINE_METHOD(AdsSystem::OnCloseSkillsWindow));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this,
              ENGINE_METHOD(AdsSystem::OnEnterConstructionMode));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this,
              ENGINE_METHOD(AdsSystem::OnExitConstructionMode));
    BindEvent(on, ShootHandler::OnStartAim, this, ENGINE_METHOD(AdsSystem::OnStartAim));
    BindEvent(on, ShootHandler::OnFinishAim, this, ENGINE_METHOD(AdsSystem::OnFinishAim));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(AdsSystem::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(AdsSystem::OnCloseInventory));
}

void AdsSystem::OnOpenInventory() {
    // The flag also holds back a banner that finishes loading while the inventory is open; closing
    // the inventory then shows it.
    _isInventoryOpen = true;
    if (_isBannerActive) HideBanner();
}

void AdsSystem::OnCloseInventory() {
    _isInventoryOpen = false;
    TryShowBanner();
}

// The cooldown is chosen once per run, from the first save loaded.
void AdsSystem::OnLoadSave(SaveData& data) {
    // A new scene starts with its inventory closed, whether or not the last one said so.
    if (_isInventoryOpen) {
        _isInventoryOpen = false;
        // On the first load this show still goes to `_uncountedBannerShows`, because
        // `_hasAppliedSave` is set only below. The next block moves it into the save being loaded.
        TryShowBanner();
    }
    _hasAppliedSave = true;
    // Early shows are added once and then cleared. If the save has no analytics record, the count
    // is kept for a later load.
    if (_uncountedBannerShows > 0 && data.Analytics) {
        data.Analytics->BannerCount += _uncountedBannerShows;
        _uncountedBannerShows = 0;
    }
    // Later loads must not get past this point: they would overwrite `_lastTimeShowingInter` and
    // forget when the last interstitial closed.
    if (_isInterstitialCooldownLoaded) return;
    _isInterstitialCooldownLoaded = true;
    const bool late = data.Analytics && data.Analytics->Playtime >= _settings.PlaytimeForLateInterstitialCooldown;
    _currentInterstitialCooldown = late ? _settings.InterstitialCooldownLate : _settings.InterstitialCooldownStart;
    // Possible at once when the start delay has passed, else when it passes.
    const double now = Now();
    // With the clock at 20, a start delay of 60 and a cooldown of 120, 40 seconds of the delay are
    // left: 20 - (120 - 40) is -60, and the cooldown is over at 60. With the clock at 100 nothing
    // is left, the result is -20, and the cooldown is over at once.
    _lastTimeShowingInter =
        now - (_currentInterstitialCooldown - std::max(0.0, static_cast<double>(_settings.StartDelayBeforeShowingInter) - now));
}

void AdsSystem::Update() {
    if (_isRewardedFinished) {
        _isRewardedFinished = false;
        std::function<void()> action;
        // False for a reward that came after its request was closed or replaced. Such a reward
        // pays nothing, but still restarts the quiet period below.
        const bool grant = _hasCurrentRewardedPlacement && _hasEarnedCurrentRewarded;
        const RewardedPlacementTypes placement = _currentRewardedPlacementType;
        if (grant) {
            action = std::move(_actionOnEarned);
            // The ad is still on the screen. Its hide will find the request already closed, and
            // this flag lets OnAdHidden report the close all the same.
            if (_shownRewardedSerial == _rewardedSerial) _shownRewardedGranted = true;
        }
        _lastTimeShowingRewarded = Now();
        // Closed before the action runs, so that an action asking for another rewarded ad does not
        // have its new request wiped. The action was moved out above because closing clears
        // `_actionOnEarned`.
        if (grant) CloseRewardedRequest();
        if (action) action();
        // The ad was hidden before the grant, so listeners hear of the close only now, after the
        // action. `placement` was copied earlier because the action may have started a request of
        // another type.
        if (_closeRewardedAfterGrant) {
            _closeRewardedAfterGrant = false;
            OnRewardClosed.Invoke(placement);
        }
    }
    if (_isInterFinished) {
        _isInterFinished = false;
        // Cleared here and not in OnAdHidden: until the new close time is set below, the flag
        // keeps another interstitial from being accepted against the old one.
        _isInterstitialShowed = false;
        FinishInterstitialDisplay();
        _lastTimeShowingInter = Now();
        ++_closedInterstitialsInSession;
        OnInterstitialClosed.Invoke();
    }
}

void AdsSystem::OnApplicationPause(bool paused) {
    _isApplicationOnPause = paused;
    _isApplicationActive = !paused;
    if (paused) {
        CancelWaitingInterstitial();
    } else {
        _lastApplicationResumeTime = Now();
    }
}

void AdsSystem::OnApplicationFocus(bool focused) {
    _isApplicationActive = focused;
    if (!focused) {
        CancelWaitingInterstitial();
    } else {
        // Focus shows that the app is running, so the pause flag goes even if no resume was
        // reported. The time taken next starts the short block that InterstitialReady applies
        // after a return.
        _isApplicationOnPause = false;
        _lastApplicationResumeTime = Now();
    }
}

// ----- readiness ------------------------------------------------------------------------------------------

bool AdsSystem::AdsAllowed() const {
    // Without loaded data ads count as enabled. A subscription stops them without touching
    // IsAdsEnabled, so they come back when it ends.
    AdsData* data = Data();
    if (data && !data->IsAdsEnabled) return false;
    IAP* iap = IAP::Instance();
    return !(iap && iap->IsSubscriptionEffectiveActive());
}

bool AdsSystem::InterstitialReady(bool ignorePending) const {
    const double now = Now();
    if (!AdsAllowed()) return false;
    if (SaveSystem::IsTutorialActive()) return false;
    if (!_isApplicationActive || _isApplicationOnPause) return false;
    if (now - _lastApplicationResumeTime < InterstitialBlockAfterApplicationResume) return false;
    if (now - _lastTimeShowingInter < _currentInterstitialCooldown) return false;
    // The service is asked only once it has started, so the order of these two tests matters.
    if (!_isInitialized || !engine::Services::Ads().IsInterstitialReady()) return false;
    // Stricter than the cooldown above: exactly 120 seconds after a reward is still refused when
    // the setting is 120, while an interstitial cooldown of 180 is over at exactly 180.
    if (!(now - _lastTimeShowingRewarded > _settings.InterAfterRewardedCooldown)) return false;
    // Refuses a second request while one is waiting or showing. ShowInterstitialNow passes true,
    // because there the flag was set by its own request.
    if (!ignorePending && _isInterstitialShowed) return false;
    if (_isOfferShowed || _isAiming || _isLessonWindowOpen || _isLevelUpOpen || _isMiniGameActive ||
        _isSkillsWindowOpen || _isConstructionModeActive)
        return false;
    if (TimeSystem* clock = TimeSystem::Instance(); clock && clock->IsSkipMode()) return false;
    if (PlayerManager* player = PlayerManager::Instance(); player && player->IsUnderAttack()) return false;
    return true;
}

bool AdsSystem::RewardedReady() const {
    // AdsAllowed is not asked, so rewarded ads stay on offer after ads were removed and during a
    // subscription. Outside the tutorial a held token answers yes before the service is asked, so
    // no ad has to be loaded.
    if (SaveSystem::IsTutorialActive()) return false;
    if (const_cast<AdsSystem*>(this)->Tokens()->HasSkipAds()) return true;
    return _isInitialized && engine::Services::Ads().IsRewardedReady();
}

// ----- interstitials -------------------------------------------------------------------------------------

bool AdsSystem::RequestInterstitial(InterstitialPlacementTypes type, float delay) {
    if (!InterstitialReady(false)) {
        engine::Log::Info("[AdsSystem] no interstitial for " + std::string(engine::EnumName(type)) + " now");
        return false;
    }
    CancelWaitingInterstitial();
    _isInterstitialShowed = true;
    // A negative, NaN or infinite delay becomes 0. With the clock at 50, a delay of 0.2 is due at
    // 50.2 and a delay of -1 at 50.
    const double wait = std::isfinite(delay) ? std::max(0.0f, delay) : 0.0;
    _interstitialRoutine = StartRoutine(WaitThenShowInterstitial(type, Now() + wait));
    return true;
}

engine::Routine AdsSystem::WaitThenShowInterstitial(InterstitialPlacementTypes type, double due) {
    // Real time: the game's time scale has no say in an ad's delay.
    auto due_reached = [this, due] { return Now() >= due; };
    co_await engine::WaitUntil(due_reached);
    // The handle is dropped before showing. A pause or loss of focus while the ad is up then finds
    // nothing to cancel and leaves `_isInterstitialShowed` set, which the close report needs.
    _interstitialRoutine = {};
    ShowInterstitialNow(type);
}

void AdsSystem::CancelWaitingInterstitial() {
    // Acts only on a request still waiting out its delay. No event is raised, since
    // OnShowInterstitial has not been sent for it yet.
    if (!_interstitialRoutine.IsRunning()) return;
    StopRoutine(_interstitialRoutine);
    _interstitialRoutine = {};
    _isInterstitialShowed = false;
}

void AdsSystem::ShowInterstitialNow(InterstitialPlacementTypes type) {
    // A window, aiming or an attack may have begun during the delay, so all conditions but the
    // pending one are tested again. On refusal the flag has to be cleared, or no later request
    // would pass.
    if (!InterstitialReady(true)) {
        _isInterstitialShowed = false;
        return;
    }
    OnShowInterstitial.Invoke(type);
    OnEnterPause.Invoke();
    engine::Services::Ads().ShowInterstitial(std::string(engine::EnumName(type)));
}

void AdsSystem::FinishInterstitialDisplay() {
    // The hide, a failure and Update all come here; the flag lets each started display be finished
    // only once.
    if (!_isInterstitialDisplayActive) return;
    _isInterstitialDisplayActive = false;
    OnInterstitialDisplayFinished.Invoke();
}

// ----- rewarded ads --------------------------------------------------------------------------------------

bool AdsSystem::RequestRewarded(RewardedPlacementTypes type, std::function<void()> action) {
    // A token replaces the ad even in the tutorial and without an ad loaded; the quiet period
    // after a rewarded ad does not start.
    SkipAdTokens* tokens = Tokens();
    if (tokens->TryToUseSkipAds()) {
        // The spent token goes into the metadata save before the action pays out; an infinite
        // record skips that save.
        if (!tokens->IsInfinite()) {
            if (SaveSystem* saves = SaveSystem::Instance()) saves->SaveMetaData(false);
        }
        // Paid inside the call: on this path the action has already run when the caller gets true,
        // and no rewarded event is raised.
        if (action) action();
        return true;
    }
    if (!RewardedReady()) {
        ShowNotReadyNotice();
        return false;
    }
    // Overwrites an earlier request that is not closed yet, and that request's action is lost.
    _actionOnEarned = std::move(action);
    _currentRewardedPlacementType = type;
    _hasCurrentRewardedPlacement = true;
    _hasEarnedCurrentRewarded = false;
    // The delayed call carries its own number. If requests 4 and 5 come within the delay, the call
    // for 4 finds 5 here and shows nothing.
    const int serial = ++_rewardedSerial;
    OnShowRewarded.Invoke(type);
    engine::Ref<AdsSystem> self(this);
    StartRoutine(KVQLibrary::DelayedCall(
        [self, type, serial] {
            if (AdsSystem* ads = self.Get()) ads->ShowRewardedNow(type, serial);
        },
        RewardedShowDelay));
    return true;
}

void AdsSystem::ShowRewardedNow(RewardedPlacementTypes type, int serial) {
    // A second request within the delay replaced this one: only its own ad is shown.
    if (!_hasCurrentRewardedPlacement || serial != _rewardedSerial) return;
    // These copies describe the ad on the screen and outlast the request, which may be closed or
    // replaced before the hide is reported.
    _shownRewardedSerial = serial;
    _shownRewardedPlacement = type;
    _shownRewardedGranted = false;
    _closeRewardedAfterGrant = false;
    engine::Ref<AdsSystem> self(this);
    engine::Services::Ads().ShowRewarded(std::string(engine::EnumName(type)), [self, serial] {
        if (AdsSystem* ads = self.Get()) ads->OnReward(serial);
    });
}

void AdsSystem::OnReward(int serial) {
    // Compared with the serial rewarded last, so an ad reported twice in a row pays once.
    if (_rewardReportedSerial == serial) {
        engine::Log::Info("[AdsSystem] a second reward for one rewarded ad is ignored");
        return;
    }
    _rewardReportedSerial = serial;
    // Granted in the next frame's update; a reward after the request closed grants nothing there.
    _isRewardedFinished = true;
    // Listeners hear of the reward at once, while the action itself waits for Update.
    if (_hasCurrentRewardedPlacement && serial == _rewardedSerial) {
        _hasEarnedCurrentRewarded = true;
        OnRewardedEarned.Invoke(_currentRewardedPlacementType);
    } else {
        engine::Log::Info("[AdsSystem] a reward came after its ad was closed; nothing is granted");
    }
}

void AdsSystem::CloseRewardedRequest() {
    // Type and serial keep their old values; this flag alone says whether they stand for an open
    // request. Clearing the action also releases what it captured.
    _hasCurrentRewardedPlacement = false;
    _hasEarnedCurrentRewarded = false;
    _actionOnEarned = nullptr;
}

// ----- the ad-not-ready notice ------------------------------------------------------------------------------

void AdsSystem::ShowNotReadyNotice() {
    // One notice at a time: repeated refusals leave the first one and its timer alone.
    if (_currentNotReadyUI.Get()) return;
    engine::GameObject* notice = engine::PrefabRegistry::Has(_adsNotReadyUI) ? engine::Instantiate(_adsNotReadyUI) : nullptr;
    if (!notice) {
        engine::Log::Warning("[AdsSystem] no notice prefab \"" + _adsNotReadyUI + "\"; no ad was ready");
        return;
    }
    if (engine::Text* text = notice->GetComponentInChildren<engine::Text>(true))
        text->SetText(engine::Localized("Menu_AdNotReady"));
    _currentNotReadyUI = notice;
    // A notice that was destroyed in another way may have left its timer running, which would take
    // the new one down early.
    CancelInvoke("DestroyNotReadyUI");
    Invoke("DestroyNotReadyUI", NotReadyNoticeTime, [this] { DestroyNotReadyNotice(); });
}

void AdsSystem::DestroyNotReadyNotice() {
    if (engine::GameObject* notice = _currentNotReadyUI.Get()) engine::Destroy(notice);
    _currentNotReadyUI.Reset();
}

// ----- loading and the service's reports ------------------------------------------------------------------

void AdsSystem::LoadAd(AdFormat format) { engine::Services::Ads().Load(format); }

void AdsSystem::OnAdLoaded(AdFormat format) {
    if (format == AdFormat::Banner) {
        _isBannerLoaded = true;
        TryShowBanner();
        return;
    }
    // The count is shared by interstitial and rewarded ads, so a load of either starts the
    // doubling anew for both.
    _retryAttempt = 0;
}

void AdsSystem::OnAdLoadFailed(AdFormat format, std::string reason) {
    if (format == AdFormat::Banner) {
        engine::Log::Info("[AdsSystem] no banner loaded: " + reason);
        // No retry is timed here for the banner; it appears again when the service reports a later
        // load.
        _isBannerLoaded = false;
        HideBanner();
        return;
    }
    // Both formats raise the same count: from 0, a failed interstitial is tried again after 2 s
    // and a rewarded ad failing next after 4 s.
    ++_retryAttempt;
    const float wait = RetryDelay(_retryAttempt);
    engine::Log::Info(std::string("[AdsSystem] no ") + FormatName(format) + " ad loaded (" + reason + "); again in " +
                      std::to_string(static_cast<int>(wait)) + " s");
    const char* name = format == AdFormat::Interstitial ? "RetryInterstitialLoad" : "RetryRewardedLoad";
    // Keeps at most one retry waiting for each format. The names differ, so one format's failure
    // does not cancel the other's retry.
    CancelInvoke(name);
    Invoke(name, wait, [this, format] { LoadAd(format); });
}

void AdsSystem::OnAdShown(AdFormat format) {
    if (format != AdFormat::Interstitial) return;
    if (!_isInterstitialShowed) {
        engine::Log::Info("[AdsSystem] an interstitial nobody asked for was reported on the screen; ignored");
        return;
    }
    if (_isInterstitialDisplayActive) return;
    _isInterstitialDisplayActive = true;
    OnInterstitialDisplayStarted.Invoke();
}

void AdsSystem::OnAdHidden(AdFormat format) {
    if (format == AdFormat::Interstitial) {
        if (!_isInterstitialShowed) {
            engine::Log::Info("[AdsSystem] an interstitial close nobody asked for is ignored");
            return;
        }
        LoadAd(AdFormat::Interstitial);
        // Update does the rest, so the cooldown starts there, while the end of the display is
        // announced right here.
        _isInterFinished = true;
        FinishInterstitialDisplay();
        return;
    }
    if (format != AdFormat::Rewarded) return;
    // 0 means that no rewarded ad is on the screen. It is set again below, so a second hide of the
    // same ad ends here.
    if (_shownRewardedSerial == 0) {
        engine::Log::Info("[AdsSystem] a rewarded ad's hide nobody asked for is ignored");
        return;
    }
    const int shown = _shownRewardedSerial;
    _shownRewardedSerial = 0;
    // False when a newer request has replaced this one, or when Update has already granted and
    // closed it.
    const bool ownRequest = _hasCurrentRewardedPlacement && shown == _rewardedSerial;
    if (ownRequest && _hasEarnedCurrentRewarded) {
        // The reward came first and waits for the update: the close follows the grant there.
        _closeRewardedAfterGrant = true;
    } else if (ownRequest) {
        // Closed without a reward: the action is dropped and never runs.
        OnRewardClosed.Invoke(_currentRewardedPlacementType);
        CloseRewardedRequest();
    } else if (_shownRewardedGranted) {
        // Update has already closed the request, so the placement comes from the copy made at
        // showing. An ad that was replaced without a grant raises no event.
        OnRewardClosed.Invoke(_shownRewardedPlacement);
    }
    _shownRewardedGranted = false;
    LoadAd(AdFormat::Rewarded);
}

void AdsSystem::OnAdFailed(AdFormat format, std::string reason) {
    if (format == AdFormat::Interstitial) {
        if (!_isInterstitialShowed) {
            engine::Log::Info("[AdsSystem] an interstitial failure nobody asked for is ignored: " + reason);
            return;
        }
        engine::Log::Info("[AdsSystem] the interstitial was not shown: " + reason);
        // `_isInterFinished` is left alone, so a failed ad neither restarts the cooldown nor
        // counts as closed.
        _isInterstitialShowed = false;
        FinishInterstitialDisplay();
        LoadAd(AdFormat::Interstitial);
        return;
    }
    if (format != AdFormat::Rewarded) return;
    if (_shownRewardedSerial == 0) {
        engine::Log::Info("[AdsSystem] a rewarded ad's failure nobody asked for is ignored: " + reason);
        return;
    }
    engine::Log::Info("[AdsSystem] the rewarded ad was not shown: " + reason);
    const int shown = _shownRewardedSerial;
    _shownRewardedSerial = 0;
    // A failure raises OnRewardShowFailed in place of OnRewardClosed and drops the action. If the
    // request was replaced, only the reload below is left to do.
    if (_hasCurrentRewardedPlacement && shown == _rewardedSerial) {
        OnRewardShowFailed.Invoke(_currentRewardedPlacementType);
        CloseRewardedRequest();
    }
    LoadAd(AdFormat::Rewarded);
}

// ----- the banner and the removal of ads --------------------------------------------------------------------

void AdsSystem::TryShowBanner() {
    // Callers need no tests of their own: a finished load, a closed inventory and a subscription
    // refresh all end up here, and a banner already up is not counted twice.
    if (!AdsAllowed() || !_isBannerLoaded || _isBannerActive || _isInventoryOpen) return;
    _isBannerActive = true;
    // Until a save has been applied the show is held back for OnLoadSave: two early shows raise
    // that save's BannerCount by 2.
    AnalyticsData* analytics = _hasAppliedSave ? SavedAnalytics() : nullptr;
    if (analytics) {
        ++analytics->BannerCount;
    } else {
        ++_uncountedBannerShows;
    }
    engine::Services::Ads().ShowBanner();
    OnShowBanner.Invoke();
}

void AdsSystem::HideBanner() {
    // The service is called only for a banner that is up, but OnHideBanner is raised each time, so
    // listeners must cope with hearing it when none was showing.
    if (_isBannerActive) engine::Services::Ads().HideBanner();
    OnHideBanner.Invoke();
    _isBannerActive = false;
}

void AdsSystem::RemoveAds() {
    // Through AdsAllowed the flag stops interstitials and later banners alike. Only the loaded
    // data changes here; nothing in this method writes the save.
    if (AdsData* data = Data()) data->IsAdsEnabled = false;
    HideBanner();
}

void AdsSystem::RefreshSubscriptionAdState() {
    // Brings the banner in line with what AdsAllowed says now. With no banner loaded it takes the
    // hiding branch even when ads are allowed.
    if (AdsAllowed() && _isBannerLoaded) {
        TryShowBanner();
    } else {
        HideBanner();
    }
}

void AdsSystem::TryToShowAdPause() {
    const double now = Now();
    if (now - _lastTimeShowingAdPause < _settings.AdPauseCooldown) return;
    if (!InterstitialReady(false)) return;
    // Stamped only when a break is offered, so a pause refused by the readiness check uses nothing
    // up and the next one can try again. With a cooldown of 300, a break offered at 1000 lets the
    // next come from 1300 on.
    _lastTimeShowingAdPause = now;
    OnNeedToShowAdPause.Invoke();
}
