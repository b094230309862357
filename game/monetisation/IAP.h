#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/monetisation/IapPaymentProvider.h"
#include "game/monetisation/IapPurchaseRewardEntry.h"
#include "game/monetisation/IapResults.h"
#include "game/monetisation/InAppSettings.h"
#include "game/monetisation/ShopProductNames.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

namespace engine {
class GameObject;
}
class KelvaroIapRewardHandler;
class SaveData;

// The one service through which the game sells real-money products (prefab "IAP" in the start-up
// scene, alive for the whole run). Every buy button calls MakePurchase; the manager picks a payment
// provider (the store, or a web provider where the settings and the player's region ask for one),
// has the reward handler grant what the provider reports as paid, runs the caller's action and
// reports the sale. It restores earlier purchases at start-up and on request, keeps the
// subscription's cached state in step with the store, retries providers that failed to start, and
// reports purchase and restore failures to analytics with a classified reason.
//
// Nothing is sold that grants nothing: without a reward handler, or for a product the handler
// says gives nothing, a purchase is refused before any payment. A purchase that gets no answer for
// PurchaseTimeoutSeconds of real time fails and frees the manager; a success that comes later is
// still granted.
class IAP : public SingletonBehaviourDontDestroy<IAP> {
public:
    using Product = ShopProductNames;
    using PurchaseResult = IapPurchaseResult<ShopProductNames>;
    using RestoreResult = IapRestoreResult<ShopProductNames>;
    using Provider = IIapPaymentProvider<ShopProductNames>;
    using RewardHandler_t = IIapRewardHandler<ShopProductNames>;

    // Seconds of real time before a provider that failed to start is tried again.
    static constexpr float ProviderReinitializeDelaySeconds = 10.0f;
    static constexpr float DefaultPurchaseTimeoutSeconds = 900.0f;
    // How long and how often a failure report waits for the analytics service (real seconds).
    static constexpr float AnalyticsInitWaitTimeout = 15.0f;
    static constexpr float AnalyticsInitPollInterval = 0.25f;
    static constexpr const char* UnknownProvider = "Unknown";

    // ----- events ---------------------------------------------------------------------------------

    // After every granted purchase: currency ("USD"), the caller's price in whole dollars, the
    // provider's name, the product's name, the cart type ("cart").
    static inline engine::Event<const std::string&, float, const std::string&, const std::string&, const std::string&>
        OnInApp;
    // Every result a provider hands over (purchases and resumed web payments), success or not; on
    // success after the grant and OnInApp. Not raised for a purchase refused at once.
    static inline engine::Event<const PurchaseResult&> OnPurchaseCompleted;
    // The end of every subscription check, after LastSubscriptionValidationStatus is set.
    static inline engine::Event<SubscriptionValidationStatus> OnSubscriptionValidationCompleted;
    // The store's country code as the store gives it (two or three letters, not yet checked).
    static inline engine::Event<const std::string&> OnStoreCountryReceived;
    // Raised by TryRefreshStoreCountry: the store provider answers through OnStoreCountryReceived
    // once the store is up, if the store knows a country.
    static inline engine::Event<> OnStoreCountryRequested;

    // ----- what every feature calls ---------------------------------------------------------------

    // The only way to buy. The outcome comes later: `onSuccessfulPurchase` on success only, and
    // OnPurchaseCompleted. `price` is the caller's price in dollars, for analytics only. Without a
    // manager the purchase is refused with a warning.
    static void MakePurchase(Product product, float price, std::function<void()> onSuccessfulPurchase);
    // Restores through the active provider ("manual"): the pause menu, the settings window.
    static void RestorePurchases();
    // Tells the reward handler what a product gives; kept until a handler is known, then handed over
    // in order. A second entry of a product replaces the first.
    static void RegisterPurchaseReward(const IapPurchaseRewardEntry& entry);
    static const std::vector<IapPurchaseRewardEntry>& PurchaseRewards() { return PendingRewardEntries(); }
    // Asks the store for its country again.
    static void TryRefreshStoreCountry() { OnStoreCountryRequested.Invoke(); }

    // The provider that would be chosen now (without switching) can take a purchase.
    bool IsInitialized() const;
    // Re-resolves the provider, asks a provider that is not ready to start again, and answers
    // IsInitialized().
    bool TrySpend(Product product);
    // The phone's store is up, whichever provider is active.
    bool IsStoreReadyForOfferUI() const;
    // The subscription can be sold and counts.
    bool SubscriptionFeatureEnabled() const;
    // The feature is on and the save's purchase record holds the subscription as active. Virtual so
    // that a test can answer for it.
    virtual bool IsSubscriptionEffectiveActive() const;
    bool ShouldUseYookassa() const;
    bool ShouldUseXsolla() const { return _useXsolla; }
    // The cached handler when it is the game's own, else nullptr.
    KelvaroIapRewardHandler* RewardHandler() const;
    SubscriptionValidationStatus LastSubscriptionValidationStatus() const { return _lastSubscriptionValidationStatus; }

    // ----- set up (the prefab; tests) -------------------------------------------------------------

    // Objects whose components implement the handler's and the providers' contracts; any may be
    // null. Read at start.
    struct Parts {
        engine::GameObject* rewardHandler = nullptr;
        engine::GameObject* storeProvider = nullptr;
        engine::GameObject* yookassaProvider = nullptr;
        engine::GameObject* xsollaProvider = nullptr;
    };
    void SetParts(const Parts& parts);
    // The prefab of the overlay that blocks the screen while a purchase runs; empty for none.
    void SetPaymentBlockerTemplate(std::string prefab) { _paymentBlockerTemplate = std::move(prefab); }
    // The subscription feature's settings; none means the feature is on.
    void SetSubscriptionOfferSettings(std::optional<SubscriptionOfferSettings> settings) {
        _subscriptionOfferSettings = std::move(settings);
    }
    void SetUseXsolla(bool use) { _useXsolla = use; }
    void SetUseYookassa(bool use) { _useYookassa = use; }
    void SetPurchaseTimeoutSeconds(float seconds) { _purchaseTimeoutSeconds = seconds; }
    float PurchaseTimeoutSeconds() const { return _purchaseTimeoutSeconds; }
    // The real-time clock the retries, the time-out and the analytics wait read (unscaled seconds
    // since start-up); tests give their own.
    void SetClock(std::function<double()> clock) { _clock = std::move(clock); }

    // ----- read-outs for views and checks ---------------------------------------------------------

    bool IsPurchaseInProgress() const { return _isPurchaseInProgress; }
    Provider* ActiveProvider() const { return _activeProvider; }
    Product LastBoughtProduct() const { return _lastBoughtProduct; }
    bool IsRetryScheduled(const Provider* provider) const;
    engine::GameObject* PaymentBlocker() const { return _paymentBlockerUI.Get(); }

    // ----- failure analytics ----------------------------------------------------------------------

    struct StoreClassification {
        std::string stage;
        std::string reason;
    };
    // The stage and reason the store's message gives a result, or nothing.
    static std::optional<StoreClassification> ClassifyStoreFailure(const PurchaseResult& result);
    // The reason code and stage of a failed result (nullptr: no result).
    std::string ReasonCode(const PurchaseResult* result) const;
    std::string Stage(const PurchaseResult* result) const;
    // The connection service says offline, or the device has no network.
    bool IsInternetUnavailable() const;
    std::string FailureContext() const;
    std::string ActiveProviderName() const;

    void TryTrackPurchaseTrace(const std::string& stage, const std::string& reason);
    void TryTrackPurchaseTrace(const PurchaseResult& result);
    bool ShouldSuppressPurchaseFailureAnalytics(const PurchaseResult& result) const;
    void TrackPurchaseFailure(const PurchaseResult& result);
    void TrackRestoreResult(const Provider* provider, const std::string& source, const RestoreResult& result);
    // Sends one warning-level error event, waiting for the analytics service when it is not up yet.
    void TrackIapError(const std::string& text);

protected:
    void AfterInit() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class Slot { Store, Yookassa, Xsolla };

    static std::vector<IapPurchaseRewardEntry>& PendingRewardEntries() {
        static std::vector<IapPurchaseRewardEntry> entries;
        return entries;
    }

    double Now() const;
    // Runs `action` after `seconds` of real time, unless the manager is disabled first.
    void AfterRealtime(double seconds, std::function<void()> action);
    engine::Routine WaitThenRun(double due, std::function<void()> action);
    engine::Routine WaitForAnalytics(std::string text, double deadline);

    void Purchase(Product product, float price, std::function<void()> onSuccessfulPurchase);
    void CacheRewardHandler();
    void CacheProviders();
    Provider* ResolveProvider() const;
    void RefreshProvider();
    Provider* ProviderIn(Slot slot) const;
    std::optional<Slot> SlotOf(const Provider* provider) const;
    std::string LabelOf(Slot slot) const;
    bool OwnFlagInitialized(const Provider* provider) const;
    void InitializeProvider(Slot slot);
    void OnProviderInitialized(Slot slot, const IapInitializeResult& result);
    void ScheduleReinitialize(Slot slot, const std::optional<std::string>& reason);
    void ScheduleReinitialize(const Provider* provider, const std::optional<std::string>& reason);
    static bool IsPermanentFailure(const std::optional<std::string>& reason);

    void OnLoadSave(SaveData& data);
    void OnRestoreRequested();
    void RestoreManually();
    void TryStartupRestore();
    void RestoreThrough(Provider* provider, const std::string& source);
    void OnRestoreCompleted(Provider* provider, const std::string& source, const RestoreResult& result);
    void ValidateSubscription();
    void CompleteSubscriptionCheck(SubscriptionValidationStatus status);

    void OnPurchaseResult(unsigned generation, bool resumed, const PurchaseResult& result);
    void OnPurchaseTimedOut(unsigned generation);
    void GrantSuccessfulPurchase(Product product, float price, const std::function<void()>& action);
    void Grant(Product product, bool restored);
    void ClearPurchaseState();
    SaveData* Saved() const;

    // Settings.
    std::string _paymentBlockerTemplate;
    std::optional<SubscriptionOfferSettings> _subscriptionOfferSettings;
    bool _useXsolla = false;
    bool _useYookassa = false;
    float _purchaseTimeoutSeconds = DefaultPurchaseTimeoutSeconds;
    engine::Ref<engine::GameObject> _rewardHandlerObject;
    engine::Ref<engine::GameObject> _storeProviderObject;
    engine::Ref<engine::GameObject> _yookassaProviderObject;
    engine::Ref<engine::GameObject> _xsollaProviderObject;
    std::function<double()> _clock;

    // Contracts found at start.
    RewardHandler_t* _rewardHandler = nullptr;
    Provider* _storeProvider = nullptr;
    Provider* _yookassaProvider = nullptr;
    Provider* _xsollaProvider = nullptr;
    Provider* _activeProvider = nullptr;

    // The purchase in progress.
    bool _isPurchaseInProgress = false;
    std::function<void()> _onSuccessfulPurchase;
    Product _lastBoughtProduct = Product::BunchofCoins;
    float _lastBoughtProductPrice = 0.0f;
    bool _purchaseTraceSent = false;
    engine::Ref<engine::GameObject> _paymentBlockerUI;
    // Which purchase a provider's answer belongs to: one that timed out has a stale number.
    unsigned _purchaseGeneration = 0;
    engine::RoutineHandle _purchaseTimeout;

    // Initialisation, per provider.
    bool _storeInitializationAttemptCompleted = false;
    bool _storeInitialized = false;
    bool _yookassaInitialized = false;
    bool _xsollaInitialized = false;
    bool _storeReinitializeScheduled = false;
    bool _yookassaReinitializeScheduled = false;
    bool _xsollaReinitializeScheduled = false;

    // Restores.
    bool _isSaveLoaded = false;
    bool _startupActiveRestoreTriggered = false;
    bool _startupStoreRestoreTriggered = false;
    bool _isStoreRestoreInProgress = false;

    SubscriptionValidationStatus _lastSubscriptionValidationStatus = SubscriptionValidationStatus::Unknown;
};
