/*
 * Carries purchases, restores, subscription checks and storefront country requests between the
 * game and the billing service. Each asynchronous request parks its callback in a member, calls
 * the service, and finishes in a matching On...Done method that empties the member before calling
 * back. Products cross the border as text: the enum member's name goes out as the store id, and
 * ids coming back are parsed into members again. Initialize has to succeed first, since purchases
 * and restores are refused until the service reports itself initialized, while a country request
 * is remembered until then.
 */
#include "game/monetisation/StoreIapPaymentProvider.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/services/Services.h"
#include "engine/storage/Settings.h"
#include "game/monetisation/IAP.h"
#include "game/shell/EventBinding.h"

namespace {

constexpr const char* Tag = "[StoreIapPaymentProvider] ";

std::string Lower(std::string text) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The match is exact and case-sensitive. An unknown name gives nullopt rather than a default, so
// that the caller can log the bad row before falling back.
std::optional<engine::ProductType> TypeNamed(const std::string& name) {
    if (name == "Consumable") return engine::ProductType::Consumable;
    if (name == "NonConsumable") return engine::ProductType::NonConsumable;
    if (name == "Subscription") return engine::ProductType::Subscription;
    return std::nullopt;
}

}  // namespace

// ----- catalogue -------------------------------------------------------------------------------------------

std::vector<engine::ProductDefinition> StoreProductCatalogue::Load() {
    std::optional<engine::Json> json = engine::LoadContentJson("settings/StoreProducts.json");
    // A file that can't be loaded becomes an empty object, so FromJson still returns the full
    // catalogue, with its warnings.
    return FromJson(json ? *json : engine::Json::Object());
}

// Works in two passes: the rows are first gathered into a map by product, then the enum is walked
// to build the list. The result therefore holds every member once, in enum order, whatever the
// order or number of rows.
std::vector<engine::ProductDefinition> StoreProductCatalogue::FromJson(const engine::Json& json) {
    std::map<ShopProductNames, engine::ProductType> types;
    const engine::Json* rows = json.IsObject() ? json.Find("Products") : nullptr;
    if (!rows || !rows->IsArray()) {
        engine::Log::Warning("[StoreProducts] no Products list; every product is offered as consumable");
    } else {
        for (std::size_t i = 0; i < rows->size(); ++i) {
            const engine::Json& row = (*rows)[i];
            const engine::Json* product = row.IsObject() ? row.Find("Product") : nullptr;
            const engine::Json* type = row.IsObject() ? row.Find("Type") : nullptr;
            const std::string name = product && product->IsString() ? product->AsString() : std::string();
            std::optional<ShopProductNames> member = ParseShopProductName(name);
            if (!member) {
                engine::Log::Warning("[StoreProducts] row " + std::to_string(i) + " names no product (\"" + name +
                                     "\"); skipped");
                continue;
            }
            // Example: a row with Product "SkipAdsSmall" and Type "consumable" fails the
            // case-sensitive match, is logged and is then entered as Consumable.
            std::optional<engine::ProductType> parsed =
                type && type->IsString() ? TypeNamed(type->AsString()) : std::nullopt;
            if (!parsed) {
                engine::Log::Warning("[StoreProducts] " + name +
                                     ": Type is none of Consumable, NonConsumable, Subscription; offered as consumable");
                parsed = engine::ProductType::Consumable;
            }
            // When two rows name the same product, the later one wins.
            types[*member] = *parsed;
        }
    }
    std::vector<engine::ProductDefinition> catalogue;
    for (ShopProductNames member : engine::EnumMembers<ShopProductNames>()) {
        engine::ProductDefinition d;
        // The id is the enum member's name, the same text Purchase sends to the store, so renaming
        // a member changes the id the store is asked for.
        d.id = std::string(engine::EnumName(member));
        auto it = types.find(member);
        if (it == types.end()) {
            engine::Log::Warning("[StoreProducts] no row for " + d.id + "; offered as consumable");
        } else {
            d.type = it->second;
        }
        catalogue.push_back(std::move(d));
    }
    return catalogue;
}

// ----- provider --------------------------------------------------------------------------------------------

bool StoreIapPaymentProvider::IsInitialized() const { return engine::Services::Billing().IsInitialized(); }

void StoreIapPaymentProvider::OnEnable() {
    BindEvent(true, IAP::OnStoreCountryRequested, this, ENGINE_METHOD(StoreIapPaymentProvider::OnStoreCountryRequested));
}

void StoreIapPaymentProvider::OnDisable() {
    BindEvent(false, IAP::OnStoreCountryRequested, this, ENGINE_METHOD(StoreIapPaymentProvider::OnStoreCountryRequested));
}

void StoreIapPaymentProvider::Initialize(std::function<void(const IapInitializeResult&)> onComplete) {
    _initializeCallback = std::move(onComplete);
    // Loaded once and kept for later calls. A catalogue given through SetCatalogue before this
    // point is used instead of the file.
    if (!_catalogue) _catalogue = StoreProductCatalogue::Load();
    // The answer can come after this object is gone, so the lambda holds a Ref and looks the
    // provider up again instead of capturing a raw pointer.
    engine::Ref<StoreIapPaymentProvider> self = this;
    engine::Services::Billing().Initialize(*_catalogue, [self](engine::BillingResult result, const std::vector<engine::Product>&) {
        if (StoreIapPaymentProvider* provider = self.Get()) provider->OnInitializeDone(result);
    });
}

void StoreIapPaymentProvider::OnInitializeDone(const engine::BillingResult& result) {
    // The member is emptied before the call, so a callback that starts another Initialize doesn't
    // have its new callback wiped afterwards.
    auto callback = std::move(_initializeCallback);
    _initializeCallback = nullptr;
    if (callback) callback(result.ok() ? IapInitializeResult::Success() : IapInitializeResult::Failed(result.message));
    // Runs after the callback, and only on success: after a failed start the request stays pending
    // for a later Initialize that succeeds.
    if (result.ok() && _countryRequestPending) AnswerStoreCountry();
}

IapPurchaseResult<ShopProductNames> StoreIapPaymentProvider::PurchaseResultOf(ShopProductNames requested,
                                                                              const engine::BillingResult& result,
                                                                              const engine::Product* record) {
    using Result = IapPurchaseResult<ShopProductNames>;
    // The store's record decides which product the result names. The requested one stands in when
    // there is no record or its id names no member.
    ShopProductNames product = requested;
    if (record)
        if (std::optional<ShopProductNames> named = ParseShopProductName(record->id)) product = *named;
    if (result.ok()) return Result::Success(product);
    // Cancellation and a missing start are recognised by status or by message text, compared in
    // lower case. A message "Purchase failed: UserCancelled" under another failing status thus
    // gives Cancelled, not Failed. The Failed result carries the message with its original case.
    const std::string message = Lower(result.message);
    if (result.status == engine::BillingStatus::Canceled || Contains(message, "usercancelled") ||
        Contains(message, "user cancelled"))
        return Result::Cancelled(product);
    if (result.status == engine::BillingStatus::NotInitialized || Contains(message, "not initialized"))
        return Result::NotInitialized(product, std::nullopt);
    return Result::Failed(product, result.message);
}

void StoreIapPaymentProvider::Purchase(ShopProductNames product,
                                       std::function<void(const IapPurchaseResult<ShopProductNames>&)> onComplete) {
    engine::IBillingService& billing = engine::Services::Billing();
    if (!billing.IsInitialized()) {
        if (onComplete) onComplete(IapPurchaseResult<ShopProductNames>::NotInitialized(product, std::nullopt));
        return;
    }
    // Both members are set before Buy, so they are ready even if the answer arrives during that
    // call.
    _currentPurchaseProduct = product;
    _purchaseCallback = std::move(onComplete);
    engine::Ref<StoreIapPaymentProvider> self = this;
    billing.Buy(std::string(engine::EnumName(product)), [self](engine::BillingResult result, const engine::Product& record) {
        if (StoreIapPaymentProvider* provider = self.Get()) provider->OnPurchaseDone(result, record);
    });
}

void StoreIapPaymentProvider::OnPurchaseDone(const engine::BillingResult& result, const engine::Product& record) {
    // The result is built before _currentPurchaseProduct is reset below, because it falls back on
    // that member. The callback comes last, so it can start the next purchase without its state
    // being overwritten.
    const IapPurchaseResult<ShopProductNames> purchase =
        PurchaseResultOf(_currentPurchaseProduct, result, record.id.empty() ? nullptr : &record);
    auto callback = std::move(_purchaseCallback);
    _purchaseCallback = nullptr;
    _currentPurchaseProduct = ShopProductNames::BunchofCoins;
    if (callback) callback(purchase);
}

void StoreIapPaymentProvider::RestorePurchases(std::function<void(const IapRestoreResult<ShopProductNames>&)> onComplete) {
    engine::IBillingService& billing = engine::Services::Billing();
    if (!billing.IsInitialized()) {
        if (onComplete) onComplete(IapRestoreResult<ShopProductNames>::Failed(std::string(Label) + " is not initialized."));
        return;
    }
    _restoreCallback = std::move(onComplete);
    // What an earlier restore gathered is cleared here, as products are added one answer at a
    // time.
    _restoredProducts.clear();
    _restoreFailed = false;
    _restoreErrorMessage.reset();
    engine::Ref<StoreIapPaymentProvider> self = this;
    billing.Restore(
        [self](engine::BillingResult result, const engine::Product& record) {
            if (StoreIapPaymentProvider* provider = self.Get()) provider->OnRestoredProduct(result, record);
        },
        [self](engine::BillingResult result) {
            if (StoreIapPaymentProvider* provider = self.Get()) provider->OnRestoreDone(result);
        });
}

// One failed answer fails the whole restore, though later answers are still processed. If several
// fail, the last message is the one reported.
void StoreIapPaymentProvider::OnRestoredProduct(const engine::BillingResult& result, const engine::Product& record) {
    if (!result.ok()) {
        _restoreFailed = true;
        _restoreErrorMessage = result.message.empty() ? std::string(Label) + " restore failed." : result.message;
        return;
    }
    // Consumables are left out of a restore, as are answers without a product id.
    if (record.id.empty() || record.type == engine::ProductType::Consumable) return;
    std::optional<ShopProductNames> product = ParseShopProductName(record.id);
    if (!product) {
        engine::Log::Warning(std::string(Tag) + "Failed to parse restored product: " + record.id);
        return;
    }
    // A product reported more than once is listed once, in the order first seen.
    if (std::find(_restoredProducts.begin(), _restoredProducts.end(), *product) == _restoredProducts.end())
        _restoredProducts.push_back(*product);
}

// Example: two products arrive well, then the store ends with a failure and no message. The caller
// gets Failed with "Store restore failed." and not the two products. A message already recorded by
// a failing product is kept.
void StoreIapPaymentProvider::OnRestoreDone(const engine::BillingResult& result) {
    // A store that reports its failure only at the end fails the restore as a failing product would.
    if (!result.ok() && !_restoreFailed) OnRestoredProduct(result, engine::Product{});
    auto callback = std::move(_restoreCallback);
    _restoreCallback = nullptr;
    if (!callback) return;
    if (_restoreFailed)
        callback(IapRestoreResult<ShopProductNames>::Failed(_restoreErrorMessage));
    else
        callback(IapRestoreResult<ShopProductNames>::Success(_restoredProducts));
}

// The return value tells whether the store could answer, and isActive holds the answer. Subscribed
// gives true and active, NotSubscribed true and inactive; a failed or unsupported query returns
// false with isActive false.
bool StoreIapPaymentProvider::TryGetSubscriptionActive(ShopProductNames product, bool& isActive) {
    isActive = false;
    const std::string name(engine::EnumName(product));
    const engine::SubscriptionInfo info = engine::Services::Billing().SubscriptionState(name);
    if (info.state == engine::SubscriptionInfo::State::Failed) {
#if KELVARO_DEVELOPER_TOOLS
        engine::Log::Info(std::string(Tag) + "Subscription diagnostics are unavailable for " + name + ". " + info.error);
#endif
        engine::Log::Warning(std::string(Tag) + "Failed to get subscription status for " + name + ". " + info.error);
        return false;
    }
#if KELVARO_DEVELOPER_TOOLS
    // Indexed by the numeric value of State, so the names must keep the order of its enumerators.
    static constexpr const char* StateNames[] = {"True", "False", "Unsupported", "Failed"};
    engine::Log::Info(std::string(Tag) + "Subscription status: product=" + name +
                      "; subscribed=" + StateNames[static_cast<int>(info.state)] +
                      "; expired=" + (info.expired ? "True" : "False") +
                      "; hasReceipt=" + (info.hasReceipt ? "True" : "False") + ".");
#endif
    switch (info.state) {
        case engine::SubscriptionInfo::State::Subscribed: isActive = true; return true;
        case engine::SubscriptionInfo::State::NotSubscribed: return true;
        default: return false;
    }
}

void StoreIapPaymentProvider::OnStoreCountryRequested() {
    if (!engine::Services::Billing().IsInitialized()) {
        // A flag, not a queue: several requests made before the store is up get one answer.
        _countryRequestPending = true;
        return;
    }
    AnswerStoreCountry();
}

void StoreIapPaymentProvider::AnswerStoreCountry() {
    // Cleared before the country is read, so an empty answer also ends the request: no event is
    // sent, and the store is asked again only on a new request.
    _countryRequestPending = false;
    const std::string country = engine::Services::Billing().StorefrontCountry();
    if (country.empty()) {
        engine::Log::Info(std::string(Tag) + "the store names no storefront country");
        return;
    }
    IAP::OnStoreCountryReceived.Invoke(country);
}
