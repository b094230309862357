#pragma once
#include <functional>
#include <limits>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/monetisation/AdPlacementTypes.h"
#include "game/monetisation/AdsSettings.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

namespace engine {
enum class AdFormat;
class GameObject;
class IAdsService;
}  // namespace engine

class AdsData;
class SaveData;
enum class MiniGameTypes;
enum class SpecialOfferType;
enum class StartOfferTypes;
enum class WeaponTypes;

// What the ads system asks of the player's skip-ad tokens. The save's token record answers by
// default; a test may hand in its own.
class SkipAdTokens {
public:
    virtual ~SkipAdTokens() = default;
    virtual bool HasSkipAds() const = 0;
    // Spends one (none when unlimited); false when there is none.
    virtual bool TryToUseSkipAds() = 0;
    virtual bool IsInfinite() const = 0;
};

// The game's one gateway to the ads service (prefab "AdsSystem" in the start-up scene, alive for the
// whole run). It starts the service, keeps an interstitial and a rewarded ad loaded, shows the
// banner, and decides when an interstitial may interrupt play: a first delay after start-up, a
// cooldown from the close of the last one (shorter once the saved play time passes a threshold), a
// quiet period after a granted rewarded ad, a second of grace after the app comes back, and the
// game situations that block them. Rewarded requests are served from skip-ad tokens first.
//
// Two results are acted on in the next frame's update, never inside the service's callback: the
// grant of a reward (rewarded first) and the close of an interstitial. The other reports raise
// their events at once.
class AdsSystem : public SingletonBehaviourDontDestroy<AdsSystem> {
public:
    // A second within which an interstitial would greet the player coming back to the app.
    static constexpr double InterstitialBlockAfterApplicationResume = 1.0;
    // Between the show event and the ad itself, so the screen that asked can react first.
    static constexpr float RewardedShowDelay = 0.1f;
    // Seconds of game time the ad-not-ready notice stays.
    static constexpr float NotReadyNoticeTime = 2.0f;
    // The load back-off's longest wait is 2^this seconds.
    static constexpr int MaxRetryExponent = 6;
    static constexpr float BannerWidth = 320.0f;
    static constexpr const char* DefaultNotReadyPrefab = "AdNotReadyNotice";

    // ----- what every feature calls (answered by the instance; with none, false and one warning) --

    // An interstitial of the placement `delay` real seconds from now, when one may show now; false
    // otherwise, and nothing happens. Acceptance does not promise a display: the conditions are
    // checked again when the delay ends.
    static bool TryToShowInterstitial(InterstitialPlacementTypes type, float delay);
    // True when a skip-ad token was spent (the action has run) or the ad is being shown (the action
    // runs in the first frame after the reward, never if the ad is closed early or fails). False
    // when no ad can be shown (the ad-not-ready notice says so); the action is then dropped.
    static bool TryToShowRewarded(RewardedPlacementTypes type, std::function<void()> actionOnRewarded);
    // Whether to offer a rewarded ad at all: never in the tutorial; with a token; with an ad loaded.
    static bool IsReadyToShowRewarded();
    // All eleven interstitial conditions; a pending request counts unless told to ignore it.
    static bool IsReadyToShowInterstitial(bool ignorePendingInterstitialState = false);
    // Interstitials and the banner are allowed: ads not removed and no subscription in effect.
    static bool CanShowAds();
    // The instance's tuning, else content/settings/AdsSettingsSO.json read once.
    static const AdsSettings& Settings();
    // The save's ads record; nullptr before a tree exists.
    static AdsData* Data();
    // Interstitials closed since start-up.
    static int ClosedInterstitialsInSession();

    // ----- the instance ---------------------------------------------------------------------------

    // Ads switched off for good (a purchase granted it); the banner hides. Writes no save.
    void RemoveAds();
    // Shows the banner when ads are allowed and one is loaded, else hides it: after a load and when
    // a subscription starts or ends.
    void RefreshSubscriptionAdState();
    // When the pause menu opens: an ad break when its cooldown passed and an interstitial could show.
    void TryToShowAdPause();

    // Set before the object registers (the prefab does): the tuning, the notice's prefab name and the
    // ad units of the build.
    void SetSettings(const AdsSettings& settings) { _settings = settings; }
    void SetNotReadyPrefab(std::string prefab) { _adsNotReadyUI = std::move(prefab); }
    void SetAdUnits(std::string rewarded, std::string interstitial, std::string banner) {
        _rewardedAdUnitId = std::move(rewarded);
        _interstitialAdUnitId = std::move(interstitial);
        _bannerAdUnitId = std::move(banner);
    }
    // The real-time clock all pacing reads (unscaled seconds since start-up); tests give their own.
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }
    // The token record to use instead of the save's; nullptr gives the save's back.
    void SetSkipAdTokens(SkipAdTokens* tokens) { _tokens = tokens; }

    // State for the views and checks.
    bool IsInitialized() const { return _isInitialized; }
    bool IsBannerActive() const { return _isBannerActive; }
    bool IsBannerLoaded() const { return _isBannerLoaded; }
    bool IsInterstitialPending() const { return _isInterstitialShowed; }
    bool HasOpenRewardedRequest() const { return _hasCurrentRewardedPlacement; }
    float CurrentInterstitialCooldown() const { return _currentInterstitialCooldown; }
    double LastTimeShowingInter() const { return _lastTimeShowingInter; }
    double LastTimeShowingRewarded() const { return _lastTimeShowingRewarded; }
    int RetryAttempt() const { return _retryAttempt; }
    engine::GameObject* CurrentNotReadyUI() const { return _currentNotReadyUI.Get(); }
    // The wait before the next load after `attempt` failures in a row.
    static float RetryDelay(int attempt);

    // ----- events ----------------------------------------------------------------------------------

    static inline engine::Event<InterstitialPlacementTypes> OnShowInterstitial;
    // Right after OnShowInterstitial: the pause menu opens under the ad.
    static inline engine::Event<> OnEnterPause;
    static inline engine::Event<> OnInterstitialDisplayStarted;
    static inline engine::Event<> OnInterstitialDisplayFinished;
    // A frame after an interstitial was hidden, once the counters moved.
    static inline engine::Event<> OnInterstitialClosed;
    // A rewarded ad was asked of the service (never for a token).
    static inline engine::Event<RewardedPlacementTypes> OnShowRewarded;
    static inline engine::Event<RewardedPlacementTypes> OnRewardedEarned;
    // The rewarded ad went off the screen; after the grant when its reward came first.
    static inline engine::Event<RewardedPlacementTypes> OnRewardClosed;
    static inline engine::Event<RewardedPlacementTypes> OnRewardShowFailed;
    static inline engine::Event<> OnNeedToShowAdPause;
    static inline engine::Event<> OnShowBanner;
    static inline engine::Event<> OnHideBanner;

protected:
    void AfterInit() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    double Now() const;
    bool RequestInterstitial(InterstitialPlacementTypes type, float delay);
    bool RequestRewarded(RewardedPlacementTypes type, std::function<void()> action);
    bool RewardedReady() const;
    bool InterstitialReady(bool ignorePending) const;
    bool AdsAllowed() const;
    SkipAdTokens* Tokens();

    void BindEvents(bool on);
    void OnServiceInitialized(bool ok);
    void OnLoadSave(SaveData& data);
    void CancelWaitingInterstitial();
    engine::Routine WaitThenShowInterstitial(InterstitialPlacementTypes type, double due);
    void ShowInterstitialNow(InterstitialPlacementTypes type);
    void FinishInterstitialDisplay();
    void ShowRewardedNow(RewardedPlacementTypes type, int serial);
    void OnReward(int serial);
    void CloseRewardedRequest();
    void ShowNotReadyNotice();
    void DestroyNotReadyNotice();
    void LoadAd(engine::AdFormat format);
    void TryShowBanner();
    void HideBanner();

    // Service reports.
    void OnAdLoaded(engine::AdFormat format);
    void OnAdLoadFailed(engine::AdFormat format, std::string reason);
    void OnAdShown(engine::AdFormat format);
    void OnAdHidden(engine::AdFormat format);
    void OnAdFailed(engine::AdFormat format, std::string reason);

    // Blocking flags and application state.
    void OnStartSpecialOffer(SpecialOfferType) { _isOfferShowed = true; }
    void OnStartStarterOffer(StartOfferTypes) { _isOfferShowed = true; }
    void OnFinishOffer() { _isOfferShowed = false; }
    void OnShowLevelWindow() { _isLevelUpOpen = true; }
    void OnCloseLevelWindow() { _isLevelUpOpen = false; }
    void OnShowLessonWindow() { _isLessonWindowOpen = true; }
    void OnHideLessonWindow() { _isLessonWindowOpen = false; }
    void OnStartMiniGame(MiniGameTypes) { _isMiniGameActive = true; }
    void OnFinishMiniGame(MiniGameTypes) { _isMiniGameActive = false; }
    void OnOpenSkillsWindow() { _isSkillsWindowOpen = true; }
    void OnCloseSkillsWindow() { _isSkillsWindowOpen = false; }
    void OnEnterConstructionMode() { _isConstructionModeActive = true; }
    void OnExitConstructionMode() { _isConstructionModeActive = false; }
    void OnStartAim(WeaponTypes) { _isAiming = true; }
    void OnFinishAim(WeaponTypes) { _isAiming = false; }
    void OnFinishTutorial() { CancelWaitingInterstitial(); }
    void OnGameMinimized(bool minimized) { _isApplicationOnPause = minimized; }
    void OnOpenInventory();
    void OnCloseInventory();

    AdsSettings _settings = AdsSettings::Load();
    std::string _adsNotReadyUI = DefaultNotReadyPrefab;
    std::string _rewardedAdUnitId;
    std::string _interstitialAdUnitId;
    std::string _bannerAdUnitId;
    std::function<double()> _clock;
    SkipAdTokens* _tokens = nullptr;

    // The open rewarded request. Each request has a serial; the ad shown for it reports with it, so
    // a late report of an earlier ad never reaches a newer request.
    std::function<void()> _actionOnEarned;
    RewardedPlacementTypes _currentRewardedPlacementType = RewardedPlacementTypes::RefillNeeds;
    bool _hasCurrentRewardedPlacement = false;
    bool _hasEarnedCurrentRewarded = false;
    int _rewardedSerial = 0;
    // The rewarded ad on the screen (asked of the service, not yet hidden or failed).
    int _shownRewardedSerial = 0;
    RewardedPlacementTypes _shownRewardedPlacement = RewardedPlacementTypes::RefillNeeds;
    int _rewardReportedSerial = 0;
    // Its reward was granted before its hide came.
    bool _shownRewardedGranted = false;
    // The hide came after the reward and before the grant: the update closes after granting.
    bool _closeRewardedAfterGrant = false;

    engine::RoutineHandle _interstitialRoutine;
    bool _isInterstitialShowed = false;
    bool _isInterstitialDisplayActive = false;
    float _currentInterstitialCooldown = 0.0f;
    bool _isInterstitialCooldownLoaded = false;
    int _closedInterstitialsInSession = 0;
    double _lastTimeShowingInter = 0.0;
    double _lastTimeShowingRewarded = std::numeric_limits<double>::lowest();
    double _lastTimeShowingAdPause = 0.0;

    bool _isApplicationActive = true;
    bool _isApplicationOnPause = false;
    double _lastApplicationResumeTime = std::numeric_limits<double>::lowest();

    bool _isRewardedFinished = false;
    bool _isInterFinished = false;

    bool _isOfferShowed = false;
    bool _isLevelUpOpen = false;
    bool _isLessonWindowOpen = false;
    bool _isMiniGameActive = false;
    bool _isSkillsWindowOpen = false;
    bool _isConstructionModeActive = false;
    bool _isAiming = false;

    // The inventory screen's top bar lies where the banner is: the banner steps aside meanwhile.
    bool _isInventoryOpen = false;
    bool _isInitialized = false;
    bool _isBannerActive = false;
    bool _isBannerLoaded = false;
    // Banner shows before the first save was applied: the start-up scene's tree is read again when
    // the first location loads, so they are counted into the tree that load applies.
    int _uncountedBannerShows = 0;
    bool _hasAppliedSave = false;
    int _retryAttempt = 0;
    engine::Ref<engine::GameObject> _currentNotReadyUI;
};
