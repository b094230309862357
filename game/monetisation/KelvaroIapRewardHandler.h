#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"
#include "game/monetisation/IapPurchaseRewardEntry.h"
#include "game/monetisation/IapResults.h"
#include "game/monetisation/InAppSettings.h"
#include "game/monetisation/InitialOffer.h"
#include "game/monetisation/ShopProductNames.h"

class InAppData;
class InitialOffersList;
class Item;
struct ConstructionObjectConfig;
struct SkipAdsOfferSO;

// Turns a bought or restored product into what it gives in the game: money, items, carry weight,
// skill points, bought construction pieces, skip-ad tokens, the dog, no more adverts, the offer
// flags of the purchase record and the subscription's cached state with its daily reward. Some
// products grant what is written here (the fixed grants); any product may also have an entry that
// its seller registers when its scene starts, or one set on the prefab. On the "IAP" prefab,
// referenced by the purchase manager.
//
// A restore gives back only lasting effects: flags, factors, weight and no adverts; money, items,
// tokens and points are never given twice.
class KelvaroIapRewardHandler : public engine::Behaviour,
                                public IIapRewardHandler<ShopProductNames>,
                                public ISubscriptionStateHandler,
                                public IIapGrantCatalogue<ShopProductNames>,
                                public IIapPurchaseRewardRegistry {
public:
    using Product = ShopProductNames;

    static constexpr int SubscriptionDailyCurrencyAmount = 50;
    static constexpr int SubscriptionDailyArrowAmount = 10;
    // What the extra-skill-points product gives; the skill system's settings take this over.
    static constexpr int IAPPointsCount = 5;

    // Once for every item a purchase hands out; the scene's bought-items container takes them.
    static inline engine::Event<const Item*, int> OnAddShopItem;
    // The permanent-weight special offer was granted: the kg it adds.
    static inline engine::Event<float> OnPermanentWeightBonus;
    // The extra starter offer was granted: the kg it adds.
    static inline engine::Event<float> OnFirstOfferPermanentWeightBonus;
    // The premium offer was granted, after its factors are set.
    static inline engine::Event<> OnPremiumBonus;
    // Extra skill points bought; the level system adds them to the slot once it exists.
    static inline engine::Event<int> OnExtraSkillPoints;

    void SetSettings(const InAppSettings& settings) { _settings = settings; }
    void SetInitialOffers(std::shared_ptr<const InitialOffersList> offers);
    void SetPurchaseRewards(std::vector<IapPurchaseRewardEntry> entries) { _purchaseRewards = std::move(entries); }
    void SetSubscriptionArrowItem(const Item* item) { _subscriptionArrowItem = item; }

    // ----- what the purchase manager calls -----------------------------------------------------------------

    void RegisterPurchaseReward(const IapPurchaseRewardEntry& entry) override;
    // A bought (isRestore false) or restored product.
    void ApplyPurchase(Product product, bool isRestore);
    void GrantPurchase(Product product) override;
    void GrantRestoredPurchase(Product product) override;
    void OnSubscriptionActivated() override;
    void OnSubscriptionExpired() override;
    // Whether buying the product would give anything now: a product that gives nothing is not sold.
    bool GrantsSomething(Product product) const override;

    // The subscription's daily reward when due; true when it was handed out.
    bool CheckDailySubscriptionRewards();
    void GrantInitialOffer(InitialOfferType type);
    void GrantSkipAdsOffer(const SkipAdsOfferSO* offer);
    void AddSkipAds(int amount);

    // The entry a product's configured reward comes from: the registered one, else the prefab's.
    const IapPurchaseRewardEntry* FindEntry(Product product) const;
    // Logs, once per asset as a scene registers it, what the grant will leave out.
    static void NoteShortLists(const IapPurchaseRewardEntry& entry);

protected:
    // The outside world, so that a test can watch every step in order.
    virtual void AddBoughtMoney(int amount);
    virtual int InAppMoney() const;
    virtual void AddExtraPoints(Product product, int points);
    virtual void AddBoughtObjects(Product product, const ConstructionObjectConfig* object, int count);
    virtual void HandOutItem(const Item* item, int count);
    virtual void Save();
    virtual engine::DateTime LocalNow() const;
    virtual void RemoveAds();
    virtual bool SubscriptionFeatureOff() const;
    virtual bool SubscriptionEffectiveActive() const;
    // The dog unlock of a purchase (not of a restore).
    virtual void UnlockDog();
    virtual InAppData* Data() const;

private:
    void ApplyConfiguredReward(Product product, const IapPurchaseRewardEntry& entry);
    void HandOutItems(Product product, const std::vector<const Item*>& items, const std::vector<int>& counts);
    void GrantChest(Product product, const NativeIAPObjectSettingsSO& chest);
    void GrantObjects(Product product, const std::vector<std::shared_ptr<const ConstructionObjectConfig>>& objects,
                      const std::vector<int>& counts);
    void MarkSpecialOffer(int type);
    void MarkStarterOffer(int type);
    // The cached state, the banner and the carry weight follow the store; true when the cache changed.
    bool SetSubscriptionCache(bool active);
    static bool EntryGrantsSomething(const IapPurchaseRewardEntry& entry);

    InAppSettings _settings;
    std::shared_ptr<const InitialOffersList> _initialOffers;
    std::vector<IapPurchaseRewardEntry> _purchaseRewards;
    const Item* _subscriptionArrowItem = nullptr;
    std::map<Product, IapPurchaseRewardEntry> _runtimePurchaseRewards;
};
