#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Json.h"
#include "engine/services/IBillingService.h"
#include "game/monetisation/IapPaymentProvider.h"
#include "game/monetisation/ShopProductNames.h"

// The store's products as the game offers them: every member of ShopProductNames under its name,
// typed from content/settings/StoreProducts.json. A member without a row is offered as consumable
// and a row naming no member is skipped, each with a log line.
class StoreProductCatalogue {
public:
    static std::vector<engine::ProductDefinition> Load();
    // The same from an already read file (an object with "Products": [{"Product", "Type"}...]).
    static std::vector<engine::ProductDefinition> FromJson(const engine::Json& json);
};

// The default payment provider, over the phone's store (Services::Billing): it turns the store's
// answers into the game's results and the store's product names into products. It also answers the
// connection service's question for the store's country, once the store is up.
class StoreIapPaymentProvider : public engine::Behaviour,
                                public IIapPaymentProvider<ShopProductNames>,
                                public ISubscriptionStatusProvider<ShopProductNames> {
public:
    static constexpr const char* Name = "StoreIAP";
    // How the store is called in the restore messages.
    static constexpr const char* Label = "Store";

    bool IsInitialized() const override;
    std::string ProviderName() const override { return Name; }
    void Initialize(std::function<void(const IapInitializeResult&)> onComplete) override;
    void Purchase(ShopProductNames product,
                  std::function<void(const IapPurchaseResult<ShopProductNames>&)> onComplete) override;
    void RestorePurchases(std::function<void(const IapRestoreResult<ShopProductNames>&)> onComplete) override;
    bool TryGetSubscriptionActive(ShopProductNames product, bool& isActive) override;

    // What Initialize offers the store; by default the content's catalogue, read at the first call.
    void SetCatalogue(std::vector<engine::ProductDefinition> catalogue) { _catalogue = std::move(catalogue); }

    // The result of a store's purchase answer, for the product that was asked for.
    static IapPurchaseResult<ShopProductNames> PurchaseResultOf(ShopProductNames requested,
                                                                const engine::BillingResult& result,
                                                                const engine::Product* record);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnInitializeDone(const engine::BillingResult& result);
    void OnPurchaseDone(const engine::BillingResult& result, const engine::Product& record);
    void OnRestoredProduct(const engine::BillingResult& result, const engine::Product& record);
    void OnRestoreDone(const engine::BillingResult& result);
    void OnStoreCountryRequested();
    void AnswerStoreCountry();

    std::optional<std::vector<engine::ProductDefinition>> _catalogue;
    std::function<void(const IapInitializeResult&)> _initializeCallback;
    std::function<void(const IapPurchaseResult<ShopProductNames>&)> _purchaseCallback;
    ShopProductNames _currentPurchaseProduct = ShopProductNames::BunchofCoins;
    std::function<void(const IapRestoreResult<ShopProductNames>&)> _restoreCallback;
    bool _restoreFailed = false;
    std::optional<std::string> _restoreErrorMessage;
    std::vector<ShopProductNames> _restoredProducts;
    // The store's country was asked for before the store was up: answered once it is.
    bool _countryRequestPending = false;
};
