/*
 * Runs real-money purchases as a chain of callbacks around one active payment provider. Start
 * finds the contracts on the assigned objects, picks the active provider and initialises each
 * provider present; from then on, answers, timers and the save-loaded event drive the work.
 * Startup restores need both a loaded save and an initialised provider, so both of those events
 * lead to the same check. One purchase runs at a time, and a generation number ties each provider
 * answer to the purchase that asked for it. State is set before a provider is called, so an answer
 * given inside the call finds it ready.
 */
#include "game/monetisation/IAP.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/services/Services.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/monetisation/StoreIapPaymentProvider.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/AnalyticsData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/InternetConnectionSystem.h"
#include "game/ui/PauseUI.h"

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII text.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Case-sensitive, so IsPermanentFailure passes its text through Lower first and searches for
// lower-case parts.
bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

std::string Name(ShopProductNames product) { return std::string(engine::EnumName(product)); }
std::string Name(IapOperationStatusType status) { return std::string(engine::EnumName(status)); }
#if KELVARO_DEVELOPER_TOOLS
// Only the developer build logs the subscription check.
std::string Name(SubscriptionValidationStatus status) { return std::string(engine::EnumName(status)); }
#endif
const char* Bool(bool value) { return value ? "True" : "False"; }

// The first component of the object that implements the contract.
template <class Contract>
Contract* ContractOn(engine::GameObject* go) {
    if (!go) return nullptr;
    // The cast goes from the component to a contract it may implement beside its component base,
    // so it needs a run-time check. With two matching components the earlier one wins. The pointer
    // is borrowed; the object keeps ownership.
    for (const auto& component : go->components())
        if (auto* contract = dynamic_cast<Contract*>(component.get())) return contract;
    return nullptr;
}

}  // namespace

// ----- life --------------------------------------------------------------------------------------------------

void IAP::AfterInit() { SingletonBehaviourDontDestroy<IAP>::AfterInit(); }

void IAP::SetParts(const Parts& parts) {
    _rewardHandlerObject = parts.rewardHandler;
    _storeProviderObject = parts.storeProvider;
    _yookassaProviderObject = parts.yookassaProvider;
    _xsollaProviderObject = parts.xsollaProvider;
}

// Each binding here needs its exact counterpart in OnDisable, or a disabled manager would go on
// hearing the event.
void IAP::OnEnable() {
    BindEvent(true, SaveSystem::OnLoadSave, this, ENGINE_METHOD(IAP::OnLoadSave));
    BindEvent(true, PauseUI::OnRestorePurchases, this, ENGINE_METHOD(IAP::OnRestoreRequested));
}

void IAP::OnDisable() {
    BindEvent(false, SaveSystem::OnLoadSave, this, ENGINE_METHOD(IAP::OnLoadSave));
    BindEvent(false, PauseUI::OnRestorePurchases, this, ENGINE_METHOD(IAP::OnRestoreRequested));
    // The routines (retries, the time-out, analytics waits) end with the component.
    _storeReinitializeScheduled = _yookassaReinitializeScheduled = _xsollaReinitializeScheduled = false;
    // A provider may still answer after this. With no purchase in progress, OnPurchaseResult takes
    // the late-answer path: a success is granted, but at price 0 and without the caller's action,
    // which is dropped here.
    ClearPurchaseState();
}

// The order matters: choosing a provider reads the pointers that CacheProviders fills. Every
// provider present is then initialised, not just the active one, because the choice can change
// later and the store is also used for subscription checks.
void IAP::Start() {
    CacheRewardHandler();
    CacheProviders();
    RefreshProvider();
    for (Slot slot : {Slot::Store, Slot::Yookassa, Slot::Xsolla})
        if (ProviderIn(slot)) InitializeProvider(slot);
}

double IAP::Now() const { return _clock ? _clock() : engine::Time::realtimeSinceStartup(); }

// While the component is disabled the action is dropped, not postponed. The delay becomes a point
// on the Now() clock: 10 seconds asked for at 42 gives a due time of 52.
void IAP::AfterRealtime(double seconds, std::function<void()> action) {
    if (!isActiveAndEnabled()) return;
    StartRoutine(WaitThenRun(Now() + seconds, std::move(action)));
}

// Both parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first wait.
engine::Routine IAP::WaitThenRun(double due, std::function<void()> action) {
    auto dueReached = [this, due] { return Now() >= due; };
    co_await engine::WaitUntil(dueReached);
    if (action) action();
}

// Null without a save system, and the data itself may be null too, so callers test the result and
// then the record they need inside it.
SaveData* IAP::Saved() const {
    SaveSystem* saves = SaveSystem::Instance();
    return saves ? saves->Data() : nullptr;
}

// ----- handler and providers ---------------------------------------------------------------------------------

void IAP::CacheRewardHandler() {
    engine::GameObject* go = _rewardHandlerObject.Get();
    // Both early returns leave the handler null and the waiting reward entries in their list.
    // Purchase then refuses every product.
    if (!go) {
        engine::Log::Error("[IAP] Reward handler behaviour is not assigned.");
        return;
    }
    _rewardHandler = ContractOn<RewardHandler_t>(go);
    if (!_rewardHandler) {
        engine::Log::Error("[IAP] Assigned reward handler does not implement IIapRewardHandler.");
        return;
    }
    // Hands over rewards registered before the handler was known, in their order, then empties the
    // list so that they are not handed over twice. A handler that is no registry leaves the list
    // as it is.
    if (auto* registry = dynamic_cast<IIapPurchaseRewardRegistry*>(_rewardHandler)) {
        for (const IapPurchaseRewardEntry& entry : PendingRewardEntries()) registry->RegisterPurchaseReward(entry);
        PendingRewardEntries().clear();
    }
}

void IAP::CacheProviders() {
    struct Entry {
        Slot slot;
        engine::Ref<engine::GameObject>* object;
        Provider** provider;
    };
    // The table holds the addresses of the member fields, so the loop fills the provider pointers
    // directly. A missing object gives only a warning and the loop goes on, since the game can run
    // with fewer providers; an object without the contract is logged as an error.
    const Entry entries[] = {{Slot::Store, &_storeProviderObject, &_storeProvider},
                             {Slot::Yookassa, &_yookassaProviderObject, &_yookassaProvider},
                             {Slot::Xsolla, &_xsollaProviderObject, &_xsollaProvider}};
    for (const Entry& e : entries) {
        engine::GameObject* go = e.object->Get();
        if (!go) {
            engine::Log::Warning("[IAP] " + LabelOf(e.slot) + " provider behaviour is not assigned.");
            continue;
        }
        *e.provider = ContractOn<Provider>(go);
        if (!*e.provider)
            engine::Log::Error("[IAP] Assigned " + LabelOf(e.slot) + " provider does not implement IIapPaymentProvider.");
    }
}

std::string IAP::LabelOf(Slot slot) const {
    switch (slot) {
        case Slot::Store: return "Store";
        case Slot::Yookassa: return "Yookassa";
        case Slot::Xsolla: return "Xsolla";
    }
    return "Store";
}

IAP::Provider* IAP::ProviderIn(Slot slot) const {
    switch (slot) {
        case Slot::Store: return _storeProvider;
        case Slot::Yookassa: return _yookassaProvider;
        case Slot::Xsolla: return _xsollaProvider;
    }
    return nullptr;
}

std::optional<IAP::Slot> IAP::SlotOf(const Provider* provider) const {
    // Without this test a null argument would match the first empty slot.
    if (!provider) return std::nullopt;
    for (Slot slot : {Slot::Store, Slot::Yookassa, Slot::Xsolla})
        if (ProviderIn(slot) == provider) return slot;
    return std::nullopt;
}

// Asked anew at each resolve, so the chosen provider can change between two calls. Without a
// connection service the answer is no.
bool IAP::ShouldUseYookassa() const {
    InternetConnectionSystem* connection = InternetConnectionSystem::Instance();
    return _useYookassa && connection && connection->IsRussia();
}

// The order is the priority: Yookassa, then Xsolla, then the store. A web provider that is wanted
// but was not found is passed over; with both web settings on and no Yookassa component, Xsolla is
// chosen. The result is null only when the store is missing as well.
IAP::Provider* IAP::ResolveProvider() const {
    if (ShouldUseYookassa() && _yookassaProvider) return _yookassaProvider;
    if (_useXsolla && _xsollaProvider) return _xsollaProvider;
    return _storeProvider;
}

void IAP::RefreshProvider() {
    Provider* resolved = ResolveProvider();
    // A failed resolve keeps the previous active provider instead of clearing it.
    if (!resolved) {
        engine::Log::Error("[IAP] Failed to resolve provider before purchase.");
        return;
    }
    if (resolved == _activeProvider) return;
    _activeProvider = resolved;
    engine::Log::Info("[IAP] Active provider switched to: " + resolved->ProviderName());
}

std::string IAP::ActiveProviderName() const { return _activeProvider ? _activeProvider->ProviderName() : UnknownProvider; }

bool IAP::IsInitialized() const {
    Provider* provider = ResolveProvider();
    return provider && provider->IsInitialized();
}

bool IAP::TrySpend(Product) {
    RefreshProvider();
    // The new start only answers later, so the value returned below normally still tells of the
    // state before it.
    if (_activeProvider && !_activeProvider->IsInitialized())
        ScheduleReinitialize(_activeProvider, std::string("Manual reinitialize request."));
    return IsInitialized();
}

bool IAP::IsStoreReadyForOfferUI() const { return engine::Services::Billing().IsInitialized(); }

bool IAP::SubscriptionFeatureEnabled() const {
    return !_subscriptionOfferSettings || !_subscriptionOfferSettings->DisableSubscription;
}

bool IAP::IsSubscriptionEffectiveActive() const {
    if (!SubscriptionFeatureEnabled()) return false;
    SaveData* data = Saved();
    return data && data->IAP && data->IAP->IsSubscriptionActive;
}

KelvaroIapRewardHandler* IAP::RewardHandler() const { return dynamic_cast<KelvaroIapRewardHandler*>(_rewardHandler); }

bool IAP::IsRetryScheduled(const Provider* provider) const {
    std::optional<Slot> slot = SlotOf(provider);
    if (!slot) return false;
    switch (*slot) {
        case Slot::Store: return _storeReinitializeScheduled;
        case Slot::Yookassa: return _yookassaReinitializeScheduled;
        case Slot::Xsolla: return _xsollaReinitializeScheduled;
    }
    return false;
}

// Reads the manager's own record of the last initialisation answer, not the provider's
// IsInitialized(). Restores and retries rely on this one, while purchases ask the provider itself.
// A null or unknown provider counts as not initialised.
bool IAP::OwnFlagInitialized(const Provider* provider) const {
    std::optional<Slot> slot = SlotOf(provider);
    if (!slot) return false;
    switch (*slot) {
        case Slot::Store: return _storeInitialized;
        case Slot::Yookassa: return _yookassaInitialized;
        case Slot::Xsolla: return _xsollaInitialized;
    }
    return false;
}

// ----- initialisation and its retries ------------------------------------------------------------------------

void IAP::InitializeProvider(Slot slot) {
    Provider* provider = ProviderIn(slot);
    if (!provider) return;
    // The mark is cleared before the provider is called. If the provider fails inside the call,
    // OnProviderInitialized sets the mark again for the next retry, and clearing it afterwards
    // would allow a second timer beside that one.
    switch (slot) {
        case Slot::Store: _storeReinitializeScheduled = false; break;
        case Slot::Yookassa: _yookassaReinitializeScheduled = false; break;
        case Slot::Xsolla: _xsollaReinitializeScheduled = false; break;
    }
    // The answer can come after the manager is gone, so the callback holds a Ref and looks the
    // manager up again instead of keeping a raw pointer.
    engine::Ref<IAP> self = this;
    provider->Initialize([self, slot](const IapInitializeResult& result) {
        if (IAP* iap = self.Get()) iap->OnProviderInitialized(slot, result);
    });
}

void IAP::OnProviderInitialized(Slot slot, const IapInitializeResult& result) {
    // Only the store also records that an attempt has ended. OnLoadSave needs this to tell a store
    // that failed from one that has not answered yet.
    if (slot == Slot::Store) {
        _storeInitializationAttemptCompleted = true;
        _storeInitialized = result.IsSuccess();
        if (result.IsSuccess()) {
            TryStartupRestore();
        } else {
            // Without a working store no subscription check can follow, so listeners get Unknown
            // now. If the save is not loaded yet, OnLoadSave makes this report instead.
            if (_isSaveLoaded) CompleteSubscriptionCheck(SubscriptionValidationStatus::Unknown);
            ScheduleReinitialize(slot, result.ErrorMessage());
        }
        return;
    }
    (slot == Slot::Yookassa ? _yookassaInitialized : _xsollaInitialized) = result.IsSuccess();
    if (result.IsSuccess())
        TryStartupRestore();
    else
        ScheduleReinitialize(slot, result.ErrorMessage());
}

// Tells failures that a retry cannot mend by parts of their message. "No products available" is
// lowered, matches, and stops the retries; a missing or empty reason counts as temporary.
bool IAP::IsPermanentFailure(const std::optional<std::string>& reason) {
    if (!reason || reason->empty()) return false;
    const std::string lower = Lower(*reason);
    return Has(lower, "no products available") || Has(lower, "does not implement");
}

void IAP::ScheduleReinitialize(const Provider* provider, const std::optional<std::string>& reason) {
    if (std::optional<Slot> slot = SlotOf(provider)) ScheduleReinitialize(*slot, reason);
}

void IAP::ScheduleReinitialize(Slot slot, const std::optional<std::string>& reason) {
    if (!ProviderIn(slot) || IsPermanentFailure(reason)) return;
    // A reference, so that setting it below marks the slot's own field. One mark per slot keeps to
    // a single waiting timer however many callers ask for a retry.
    bool& scheduled = slot == Slot::Store      ? _storeReinitializeScheduled
                      : slot == Slot::Yookassa ? _yookassaReinitializeScheduled
                                               : _xsollaReinitializeScheduled;
    if (scheduled || !isActiveAndEnabled()) return;
    scheduled = true;
    AfterRealtime(ProviderReinitializeDelaySeconds, [this, slot] {
        bool& mark = slot == Slot::Store      ? _storeReinitializeScheduled
                     : slot == Slot::Yookassa ? _yookassaReinitializeScheduled
                                              : _xsollaReinitializeScheduled;
        mark = false;
        // The provider may have come up by other means during the wait, in which case it is not
        // initialised again. A new failure leads back here through OnProviderInitialized, so
        // retries repeat at the fixed delay.
        if (!OwnFlagInitialized(ProviderIn(slot))) InitializeProvider(slot);
    });
}

// ----- the save, restores and the subscription ---------------------------------------------------------------

void IAP::OnLoadSave(SaveData& data) {
    _isSaveLoaded = true;
    // The lasting effects of bought special offers hold in every scene; granting them again changes
    // nothing that is already in effect.
    if (_rewardHandler && data.IAP) {
        // The numbers below are positions in this list, and each is checked against its length,
        // since a save may hold a shorter one. With {true, false}, position 0 is granted, 5 lies
        // outside the list and 1 is false.
        const std::vector<bool>& bought = data.IAP->SpecialOffers.BuyingOffers;
        const std::pair<std::size_t, Product> offers[] = {
            {0, Product::RemoveAdsOffer}, {5, Product::PremiumOffer}, {1, Product::WeightOffer}};
        for (const auto& [index, product] : offers)
            if (index < bought.size() && bought[index]) _rewardHandler->GrantRestoredPurchase(product);
    }
    const bool cached = data.IAP && data.IAP->IsSubscriptionActive;
    engine::Log::Info(std::string("[IAP] Subscription startup: featureEnabled=") + Bool(SubscriptionFeatureEnabled()) +
                      "; cachedActive=" + Bool(cached) + ".");
    if (AdsSystem* ads = AdsSystem::Instance()) ads->RefreshSubscriptionAdState();
    // Covers the two cases in which no store restore will come to end the check: no store provider
    // at all, or one whose attempt has already failed. While the store is still starting, nothing
    // is reported yet.
    if (!_storeProvider || (_storeInitializationAttemptCompleted && !_storeInitialized))
        CompleteSubscriptionCheck(SubscriptionValidationStatus::Unknown);
    TryStartupRestore();
}

// Called when the save loads and after each successful initialisation, in whatever order they
// come; the call that completes the conditions starts the restore. Each of the two restores starts
// at most once in the manager's life.
void IAP::TryStartupRestore() {
    if (!_isSaveLoaded) return;
    RefreshProvider();
    if (!_activeProvider) return;
    if (!_startupActiveRestoreTriggered && OwnFlagInitialized(_activeProvider)) {
        _startupActiveRestoreTriggered = true;
        RestoreThrough(_activeProvider, "startup");
    }
    // Purchases made in the phone's store are restored even when a web provider is active. With
    // Yookassa active and both initialised, two restores run; with the store active, the first
    // block has already covered it.
    if (_activeProvider != _storeProvider && _storeProvider && !_startupStoreRestoreTriggered && _storeInitialized) {
        _startupStoreRestoreTriggered = true;
        RestoreThrough(_storeProvider, "startup_store");
    }
}

void IAP::RestorePurchases() {
    if (IAP* iap = Instance()) {
        iap->RestoreManually();
    } else {
        engine::Log::Warning("[IAP] no purchase manager: nothing is restored");
    }
}

void IAP::OnRestoreRequested() { RestoreManually(); }

void IAP::RestoreManually() {
    RefreshProvider();
    if (_activeProvider && !_activeProvider->IsInitialized())
        ScheduleReinitialize(_activeProvider, std::string("Manual reinitialize request."));
    RestoreThrough(_activeProvider, "manual");
}

void IAP::RestoreThrough(Provider* provider, const std::string& source) {
    if (!provider) return;
    // A restore asked for too early is not remembered. Only a new initialisation is scheduled, and
    // TryStartupRestore may restore once that succeeds.
    if (!OwnFlagInitialized(provider)) {
        ScheduleReinitialize(provider, std::string("Manual restore requested before initialization."));
        return;
    }
    if (provider == _storeProvider) {
        // Startup and manual requests can overlap on the store. The second is dropped, and the
        // running one ends with the subscription check for both.
        if (_isStoreRestoreInProgress) return;
        _isStoreRestoreInProgress = true;
    }
    engine::Ref<IAP> self = this;
    provider->RestorePurchases([self, provider, source](const RestoreResult& result) {
        if (IAP* iap = self.Get()) iap->OnRestoreCompleted(provider, source, result);
    });
}

void IAP::OnRestoreCompleted(Provider* provider, const std::string& source, const RestoreResult& result) {
    TrackRestoreResult(provider, source, result);
    // A failed restore grants nothing but does not end the method: a pending payment and the
    // subscription check are still dealt with.
    if (result.IsSuccess()) {
        // The subscription follows the store's state check instead.
        for (Product product : result.RestoredProducts())
            if (product != Product::Subscription) Grant(product, true);
    }
    // A payment page left open settles like a purchase; not while the player is paying, since the
    // settling would cancel or take over the very payment being made.
    if (auto* pending = dynamic_cast<IExternalPendingPurchaseProvider<Product>*>(_activeProvider);
        pending && pending->HasPendingPurchase()) {
        if (_isPurchaseInProgress) {
            engine::Log::Info("[IAP] Pending payment left for later: a purchase is in progress.");
        } else {
            engine::Ref<IAP> self = this;
            const unsigned generation = _purchaseGeneration;
            pending->ResumePendingPurchase([self, generation](const PurchaseResult& r) {
                if (IAP* iap = self.Get()) iap->OnPurchaseResult(generation, true, r);
            });
        }
    }
    // The mark is released before the check, so listeners of the check's result can ask for
    // another restore. A manual restore through a web provider also runs the check, unless a store
    // restore is under way that will run it anyway.
    if (provider == _storeProvider) {
        _isStoreRestoreInProgress = false;
        ValidateSubscription();
    } else if (source == "manual" && !_isStoreRestoreInProgress) {
        ValidateSubscription();
    }
}

// The status stays Unknown when the feature is off or the store cannot answer, and the handler is
// then not told anything. Only a definite answer reaches it, so a store that is offline does not
// end a subscription held in the save.
void IAP::ValidateSubscription() {
    if (!_isSaveLoaded) return;
    SubscriptionValidationStatus status = SubscriptionValidationStatus::Unknown;
    if (SubscriptionFeatureEnabled()) {
        auto* subscriptions = dynamic_cast<ISubscriptionStatusProvider<Product>*>(_storeProvider);
        bool active = false;
        if (subscriptions && _storeProvider->IsInitialized() &&
            subscriptions->TryGetSubscriptionActive(Product::Subscription, active)) {
            if (auto* handler = dynamic_cast<ISubscriptionStateHandler*>(_rewardHandler)) {
                if (active)
                    handler->OnSubscriptionActivated();
                else
                    handler->OnSubscriptionExpired();
            } else if (_rewardHandler) {
                // Without any handler its absence was logged at start.
                engine::Log::Error(
                    "[IAP] Subscription status received, but reward handler does not implement ISubscriptionStateHandler.");
            }
            status = active ? SubscriptionValidationStatus::Active : SubscriptionValidationStatus::Inactive;
        }
    } else {
        engine::Log::Info("[IAP] Subscription validation skipped: feature disabled. Cached entitlement was not changed.");
    }
    CompleteSubscriptionCheck(status);
}

void IAP::CompleteSubscriptionCheck(SubscriptionValidationStatus status) {
    _lastSubscriptionValidationStatus = status;
#if KELVARO_DEVELOPER_TOOLS
    SaveData* data = Saved();
    const bool cached = data && data->IAP && data->IAP->IsSubscriptionActive;
    engine::Log::Info("[IAP] Subscription validation completed: status=" + Name(status) + "; cachedActive=" +
                      Bool(cached) + "; featureEnabled=" + Bool(SubscriptionFeatureEnabled()) + ".");
#endif
    OnSubscriptionValidationCompleted.Invoke(status);
}

// ----- rewards -----------------------------------------------------------------------------------------------

void IAP::RegisterPurchaseReward(const IapPurchaseRewardEntry& entry) {
    if (IAP* iap = Instance())
        if (auto* registry = dynamic_cast<IIapPurchaseRewardRegistry*>(iap->_rewardHandler)) {
            registry->RegisterPurchaseReward(entry);
            return;
        }
    // Reached without a manager or while its handler is not yet known. A repeated product is
    // replaced in its old position: registering A, B and then a new A leaves the new A followed by
    // B.
    auto& entries = PendingRewardEntries();
    auto same = std::find_if(entries.begin(), entries.end(),
                             [&entry](const IapPurchaseRewardEntry& e) { return e.Product == entry.Product; });
    if (same != entries.end())
        *same = entry;
    else
        entries.push_back(entry);
}

// The game's own handler takes both kinds of grant through one method with a flag; another handler
// gets the matching method of the general contract.
void IAP::Grant(Product product, bool restored) {
    if (!_rewardHandler) return;
    if (KelvaroIapRewardHandler* own = RewardHandler()) {
        own->ApplyPurchase(product, restored);
        return;
    }
    if (restored)
        _rewardHandler->GrantRestoredPurchase(product);
    else
        _rewardHandler->GrantPurchase(product);
}

// ----- purchases ---------------------------------------------------------------------------------------------

void IAP::MakePurchase(Product product, float price, std::function<void()> onSuccessfulPurchase) {
    IAP* iap = Instance();
    if (!iap) {
        engine::Log::Warning("[IAP] no purchase manager: " + Name(product) + " is not bought");
        return;
    }
    iap->Purchase(product, price, std::move(onSuccessfulPurchase));
}

void IAP::Purchase(Product product, float price, std::function<void()> onSuccessfulPurchase) {
    // All refusals come before any field is written, so a refused request leaves the price, action
    // and blocker of a running purchase untouched.
    if (product == Product::Subscription && !SubscriptionFeatureEnabled()) {
        engine::Log::Warning("[IAP] Subscription purchase rejected: feature disabled.");
        return;
    }
    if (_isPurchaseInProgress) {
        engine::Log::Warning("[IAP] Purchase ignored because another purchase is in progress. Requested product: " +
                             Name(product) + ".");
        return;
    }
    // Refused before any payment: the player would pay and get nothing.
    const auto* catalogue = dynamic_cast<const IIapGrantCatalogue<Product>*>(_rewardHandler);
    if (!_rewardHandler || (catalogue && !catalogue->GrantsSomething(product))) {
        engine::Log::Warning("[IAP] Purchase refused: " + Name(product) + " grants nothing.");
        return;
    }
    _isPurchaseInProgress = true;
    _onSuccessfulPurchase = std::move(onSuccessfulPurchase);
    _purchaseTraceSent = false;
    if (!_paymentBlockerTemplate.empty()) {
        // A missing prefab costs only the overlay; the purchase itself goes on.
        if (engine::PrefabRegistry::Has(_paymentBlockerTemplate))
            _paymentBlockerUI = engine::Instantiate(_paymentBlockerTemplate);
        else
            engine::Log::Warning("[IAP] no prefab \"" + _paymentBlockerTemplate + "\" for the payment blocker");
    }
    RefreshProvider();
    if (_activeProvider && !_activeProvider->IsInitialized())
        ScheduleReinitialize(_activeProvider, std::string("Manual reinitialize request."));
    _lastBoughtProduct = product;
    _lastBoughtProductPrice = price;
    // Each purchase gets a new number, which its callbacks carry. The counter is never reset, so
    // an old answer does not match a later purchase.
    const unsigned generation = ++_purchaseGeneration;
    if (!_activeProvider) {
        engine::Log::Error("[IAP] Purchase aborted. Active provider is missing.");
        // Traced before ClearPurchaseState, which resets the product, the price and the trace
        // mark.
        TryTrackPurchaseTrace("preflight", "active_provider_missing");
        ClearPurchaseState();
        return;
    }
    // Zero, negative, infinite and NaN values all mean no time-out. With the default of 900, a
    // purchase begun at 100 is given up at 1000. The timer starts before the provider is called,
    // so that an immediate answer can stop it.
    if (_purchaseTimeoutSeconds > 0 && std::isfinite(_purchaseTimeoutSeconds) && isActiveAndEnabled())
        _purchaseTimeout = StartRoutine(
            WaitThenRun(Now() + _purchaseTimeoutSeconds, [this, generation] { OnPurchaseTimedOut(generation); }));
    engine::Ref<IAP> self = this;
    _activeProvider->Purchase(product, [self, generation](const PurchaseResult& result) {
        if (IAP* iap = self.Get()) iap->OnPurchaseResult(generation, false, result);
    });
}

void IAP::OnPurchaseTimedOut(unsigned generation) {
    // This code runs inside the time-out routine. Emptying the handle first keeps
    // ClearPurchaseState from stopping the routine that is calling it.
    _purchaseTimeout = {};
    if (!_isPurchaseInProgress || generation != _purchaseGeneration) return;
    engine::Log::Warning("[IAP] Purchase of " + Name(_lastBoughtProduct) + " got no answer in " +
                         std::to_string(static_cast<int>(_purchaseTimeoutSeconds)) + " s; it is given up.");
    // The answer that may still come belongs to a purchase that no longer runs.
    ++_purchaseGeneration;
    // If purchase 3 times out, the counter becomes 4 and the failure below is delivered as 4, so
    // it counts as current. A provider answer still carrying 3 then takes the late path.
    const unsigned current = _purchaseGeneration;
    OnPurchaseResult(current, false, PurchaseResult::Failed(_lastBoughtProduct, std::string("Purchase timed out.")));
}

// Sorts an answer into one of three kinds: current, resumed from a pending payment, or late. A
// resumed answer is never current, whatever its number, so it cannot use the price or action of a
// running purchase.
void IAP::OnPurchaseResult(unsigned generation, bool resumed, const PurchaseResult& result) {
    const bool current = !resumed && _isPurchaseInProgress && generation == _purchaseGeneration;
    if (!current && !resumed) {
        // A purchase given up on its time-out: a late payment is still the player's.
        if (result.IsSuccess()) {
            engine::Log::Warning("[IAP] Late success for " + Name(result.Product()) +
                                 " after the purchase timed out; granted as a resumed payment.");
            // The product comes from the result, because the remembered one may be reset or belong
            // to a newer purchase. For the same reason the purchase state is not cleared on this
            // path.
            GrantSuccessfulPurchase(result.Product(), 0.0f, nullptr);
            OnPurchaseCompleted.Invoke(result);
        } else {
            engine::Log::Info("[IAP] Late answer for " + Name(result.Product()) + " after the time-out. Status: " +
                              Name(result.Status()) + ". Error: " + result.ErrorText());
        }
        return;
    }
    // A resumed payment while no purchase runs, or one that started after it was asked for, leaves
    // the running purchase's price, action and state alone.
    const bool ownsState = current || (resumed && !_isPurchaseInProgress);
    if (result.IsSuccess()) {
        if (current) {
            GrantSuccessfulPurchase(result.Product(), _lastBoughtProductPrice, _onSuccessfulPurchase);
        } else {
            GrantSuccessfulPurchase(result.Product(), 0.0f, nullptr);
        }
        // Cleared before the event, so a listener can start the next purchase at once. On failure
        // the clearing comes after the event, and listeners can still read the last product.
        if (ownsState) ClearPurchaseState();
        OnPurchaseCompleted.Invoke(result);
        return;
    }
    if (ownsState) TryTrackPurchaseTrace(result);
    const std::string line = "Status: " + Name(result.Status()) + ". Error: " + result.ErrorText();
    // This choice affects only the log level; TrackPurchaseFailure gets the result in both cases.
    if (ShouldSuppressPurchaseFailureAnalytics(result))
        engine::Log::Info("[IAP] Purchase failed with expected recoverable state. " + line);
    else
        engine::Log::Warning("[IAP] Purchase failed. " + line);
    TrackPurchaseFailure(result);
    OnPurchaseCompleted.Invoke(result);
    if (ownsState) ClearPurchaseState();
}

// Shared by current, late and resumed successes; the last two pass price 0 and no action. The
// caller's action runs after the grant, so it sees the reward in place, and the sale is announced
// last.
void IAP::GrantSuccessfulPurchase(Product product, float price, const std::function<void()>& action) {
    if (SaveData* data = Saved(); data && data->Analytics) data->Analytics->AddIAP(product);
    if (_rewardHandler)
        Grant(product, false);
    else
        engine::Log::Error("[IAP] Reward handler is missing. Product " + Name(product) + " will not be granted.");
    if (action) action();
    // Truncated, not rounded: a price of 4.99 is reported as 4.
    OnInApp.Invoke("USD", std::trunc(price), ActiveProviderName(), Name(product), "cart");
}

// Also called by OnDisable with no purchase running, so the blocker and the timer are tested
// before use. The generation number is left alone on purpose: it must go on telling old answers
// from new ones.
void IAP::ClearPurchaseState() {
    if (engine::GameObject* blocker = _paymentBlockerUI.Get()) engine::Destroy(blocker);
    _paymentBlockerUI = nullptr;
    if (_purchaseTimeout.IsRunning()) StopRoutine(_purchaseTimeout);
    _purchaseTimeout = {};
    _onSuccessfulPurchase = nullptr;
    _lastBoughtProduct = Product::BunchofCoins;
    _lastBoughtProductPrice = 0.0f;
    _purchaseTraceSent = false;
    _isPurchaseInProgress = false;
}
