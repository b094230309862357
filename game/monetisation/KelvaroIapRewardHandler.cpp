/*
 * Pays out bought and restored products by writing flags and bonuses into the save data and by
 * sending items and skill points out as static events. A new purchase runs through ApplyPurchase,
 * which first makes the fixed grants of GrantPurchase and then adds the reward of the product's
 * entry, so an entry must be registered or set on the prefab before its product is bought. A
 * restore goes no further than the fixed grants. The save data is looked up again for each step
 * and may be absent, in which case the step is passed over. Events reach nobody without a
 * listener, so the sale check and the daily reward look for listeners first.
 */
#include "game/monetisation/KelvaroIapRewardHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "game/construction/ConstructionOfferConfig.h"
#include "game/construction/ConstructionSaveData.h"
#include "game/dog/DogService.h"
#include "game/inventory/InventoryWeightHandler.h"
#include "game/monetisation/AdsData.h"
#include "game/monetisation/AdsSystem.h"
#include "game/monetisation/IAP.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/PurchaseRewardData.h"
#include "game/monetisation/SkipAdsSaveData.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/monetisation/StarterOffer.h"
#include "game/player/PlayerManager.h"
#include "game/shell/save/PlayerMoneySaveData.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

namespace {

using P = ShopProductNames;

std::string Name(P product) { return std::string(engine::EnumName(product)); }

void Warn(const std::string& text) { engine::Log::Warning("[KelvaroIapRewardHandler] " + text); }

// Null while there is no save system or it holds no data; callers test the result before touching
// any part of it.
SaveData* Saved() {
    SaveSystem* saves = SaveSystem::Instance();
    return saves ? saves->Data() : nullptr;
}

// The scan stops at the shorter of upTo and the list, so a count without a partner is ignored:
// counts {0, 0, 3} with upTo 2 give false.
bool AnyAbove0(const std::vector<int>& counts, std::size_t upTo) {
    for (std::size_t i = 0; i < std::min(upTo, counts.size()); ++i)
        if (counts[i] > 0) return true;
    return false;
}

// Items that would reach the container: a pair with an item and a count above 0.
bool HandsOutItems(const std::vector<const Item*>& items, const std::vector<int>& counts) {
    for (std::size_t i = 0; i < std::min(items.size(), counts.size()); ++i)
        if (items[i] && counts[i] > 0) return true;
    return false;
}

}  // namespace

// A null list is accepted: GrantInitialOffer then still sets its flag and removes the adverts, but
// has no money or items to give. Short amount lists are reported here because these offers can be
// granted without a registered entry, and so without passing NoteShortLists.
void KelvaroIapRewardHandler::SetInitialOffers(std::shared_ptr<const InitialOffersList> offers) {
    _initialOffers = std::move(offers);
    if (!_initialOffers) return;
    for (const InitialOfferDataObject& offer : _initialOffers->Offers)
        if (offer.ItemsAmount.size() < offer.Items.size())
            Warn("initial offer " + offer.Name + " has " + std::to_string(offer.Items.size()) + " items but " +
                 std::to_string(offer.ItemsAmount.size()) + " amounts: only the paired items are given");
}

// ----- entries ------------------------------------------------------------------------------------------------

void KelvaroIapRewardHandler::RegisterPurchaseReward(const IapPurchaseRewardEntry& entry) {
    NoteShortLists(entry);
    // Registering a product again replaces its earlier entry, so a scene that starts twice does
    // not double the reward.
    _runtimePurchaseRewards[entry.Product] = entry;
}

// Only logs; the entry is registered whatever is found here. The grants themselves cope with short
// lists by leaving out the unpaired parts.
void KelvaroIapRewardHandler::NoteShortLists(const IapPurchaseRewardEntry& entry) {
    if (const NativeIAPObjectSettingsSO* chest = entry.NativeIap;
        chest && chest->Product == P::Native_MoneyBox && chest->Amounts.size() < 3)
        Warn("money box " + chest->Name + " of " + Name(entry.Product) + " holds " +
             std::to_string(chest->Amounts.size()) + " of its 3 amounts: the missing parts grant nothing");
    if (const InitialOfferDataObject* offer = entry.InitialOffer; offer && offer->ItemsAmount.size() < offer->Items.size())
        Warn("initial offer " + offer->Name + " of " + Name(entry.Product) + " has fewer amounts than items");
    // Entries with a good, an offer or a chest are exempt, because EntryGrantsSomething is also
    // false when nobody listens for items yet, which says nothing about the entry itself.
    if (!EntryGrantsSomething(entry) && !entry.ShopGood && !entry.ShopOffer && !entry.SpecialOffer &&
        !entry.StarterOffer && !entry.NativeIap)
        Warn("the entry of " + Name(entry.Product) + " points to nothing it could grant");
}

// A registered entry hides the prefab's entry for the same product; the two are not merged. Among
// prefab entries with the same product the first one wins. The result points into this object's
// own containers, so use it at once: replacing the prefab list leaves such a pointer dangling.
// Null means the product has no entry.
const IapPurchaseRewardEntry* KelvaroIapRewardHandler::FindEntry(Product product) const {
    if (auto it = _runtimePurchaseRewards.find(product); it != _runtimePurchaseRewards.end()) return &it->second;
    for (const IapPurchaseRewardEntry& entry : _purchaseRewards)
        if (entry.Product == product) return &entry;
    return nullptr;
}

// ----- a purchase ---------------------------------------------------------------------------------------------

void KelvaroIapRewardHandler::ApplyPurchase(Product product, bool isRestore) {
    if (product == P::Subscription) {
        // A restored subscription is settled by the manager's subscription check.
        if (!isRestore) OnSubscriptionActivated();
        return;
    }
    // A restore returns before any entry is read, which is what keeps configured money, items and
    // points from being paid a second time.
    if (isRestore) {
        GrantRestoredPurchase(product);
        return;
    }
    // The fixed grants come first, so the flags, the weight and the factors are in place when the
    // entry's items and money are handed out.
    GrantPurchase(product);
    if (product == P::OpenDog) {
        UnlockDog();
    } else if (product == P::ExtraSkillPoints) {
        AddExtraPoints(product, IAPPointsCount);
    } else {
        // The dog and the extra points are settled by the branches above and never look at an
        // entry, so an entry for either of them has no effect on a purchase.
        const IapPurchaseRewardEntry* entry = FindEntry(product);
        if (!entry) return;
        ApplyConfiguredReward(product, *entry);
    }
    Save();
}

// The grants tied to the product itself, whatever its entry says. Both purchases and restores come
// through here, so what is written should bear being repeated: flags are set and bonuses assigned,
// not added. The initial offer guards itself with its own flag.
void KelvaroIapRewardHandler::GrantPurchase(Product product) {
    InAppData* data = Data();
    switch (product) {
        case P::SURVIVORSTARTERKIT:
            RemoveAds();
            if (data) data->IsStartOfferPopUp = data->IsStartOfferBuyed = true;
            break;
        case P::PROSURVIVORKIT:
            RemoveAds();
            if (data) data->IsProOfferPopUp = data->IsProOfferBuyed = true;
            break;
        case P::RemoveAdsOffer:
            MarkSpecialOffer(static_cast<int>(SpecialOfferType::RemoveAds));
            RemoveAds();
            break;
        case P::WeightOffer:
            MarkSpecialOffer(static_cast<int>(SpecialOfferType::Weight));
            if (data) {
                // Assigned rather than added: with a PermanentWeight of 5, buying and later
                // restoring leaves 5 kg, not 10. The value is copied into the save, so a later
                // change of the settings does not reach it until the product is granted again. The
                // event follows the write and carries the stored value.
                data->SpecialOffers.PermanentWeightSize = _settings.PermanentWeight;
                OnPermanentWeightBonus.Invoke(data->SpecialOffers.PermanentWeightSize);
            }
            break;
        case P::ClothesOffer: MarkSpecialOffer(static_cast<int>(SpecialOfferType::Clothes)); break;
        case P::HunterOffer: MarkSpecialOffer(static_cast<int>(SpecialOfferType::Hunter)); break;
        case P::FoodOffer: MarkSpecialOffer(static_cast<int>(SpecialOfferType::Food)); break;
        case P::PremiumOffer:
            MarkSpecialOffer(static_cast<int>(SpecialOfferType::Premium));
            RemoveAds();
            if (data) {
                data->SpecialOffers.HungerSpeedKoef = _settings.FoodNeedSpeed;
                data->SpecialOffers.ClothesConditionKoef = _settings.ClothesConditionSpeed;
            }
            // Raised after the factors are stored, so a listener that reads them gets the new
            // ones; it is raised even when there is no purchase record to store them in.
            OnPremiumBonus.Invoke();
            break;
        case P::StarterOffer: MarkStarterOffer(static_cast<int>(StartOfferTypes::First)); break;
        case P::StarterOffer_Extra:
            MarkStarterOffer(static_cast<int>(StartOfferTypes::Extra));
            if (data) {
                data->StarterOffers.PermanentWeightSize = _settings.StartOfferWeight;
                OnFirstOfferPermanentWeightBonus.Invoke(data->StarterOffers.PermanentWeightSize);
            }
            break;
        case P::InitialPremiumOffer: GrantInitialOffer(InitialOfferType::Premium); break;
        case P::OpenDog:
            // Sets just the flag. The taming belongs to UnlockDog, which ApplyPurchase calls for a
            // new purchase and a restore does not reach.
            if (data) data->IsDogUnlocked = true;
            Save();
            break;
        default: break;
    }
}

void KelvaroIapRewardHandler::GrantRestoredPurchase(Product product) {
    const int value = static_cast<int>(product);
    // The special offers are matched as a range of enum values, so a product given a value between
    // RemoveAdsOffer and PremiumOffer becomes restorable by its position alone. The initial
    // premium offer is not in the list, since its grant also pays money and items.
    const bool lasting = product == P::SURVIVORSTARTERKIT || product == P::PROSURVIVORKIT ||
                         (value >= static_cast<int>(P::RemoveAdsOffer) && value <= static_cast<int>(P::PremiumOffer)) ||
                         product == P::StarterOffer || product == P::StarterOffer_Extra || product == P::OpenDog;
    if (lasting) GrantPurchase(product);
}

void KelvaroIapRewardHandler::MarkSpecialOffer(int type) {
    InAppData* data = Data();
    if (!data) return;
    // The array is regrown before the write because the index below is not checked; a save may
    // hold fewer flags than there are offers.
    data->RegrowOfferArrays();
    data->SpecialOffers.BuyingOffers[static_cast<std::size_t>(type)] = true;
}

void KelvaroIapRewardHandler::MarkStarterOffer(int type) {
    InAppData* data = Data();
    if (!data) return;
    data->RegrowOfferArrays();
    data->StarterOffers.BuyingOffers[static_cast<std::size_t>(type)] = true;
}

// ----- the configured reward ----------------------------------------------------------------------------------

void KelvaroIapRewardHandler::ApplyConfiguredReward(Product product, const IapPurchaseRewardEntry& entry) {
    if (const GoodDataObject* good = entry.ShopGood) {
        // A good is either money or items, never both: for a money good its item lists are not
        // read.
        if (good->IsSellingGameCurrency)
            AddBoughtMoney(good->CurrencyCount);
        else
            HandOutItems(product, good->Items, good->Counts);
    }
    if (const OfferDataObject* offer = entry.ShopOffer) {
        HandOutItems(product, offer->Items, offer->Counts);
        AddBoughtMoney(offer->CurrencyCount);
    }
    if (const SpecialOfferDataObject* offer = entry.SpecialOffer) {
        HandOutItems(product, offer->Items, offer->Counts);
        AddBoughtMoney(offer->GameCurrencyBonus);
    }
    if (const StartOfferDataObject* offer = entry.StarterOffer) {
        HandOutItems(product, offer->Items, offer->Counts);
        AddBoughtMoney(offer->GameCurrencyBonus);
        // Checked here because AddExtraPoints would otherwise log or raise an event for 0 points.
        if (offer->SkillPointsBonus > 0) AddExtraPoints(product, offer->SkillPointsBonus);
        if (offer->UseConstructionBonus) GrantObjects(product, offer->ConstructionObjects, offer->ConstructionCounts);
    }
    if (const InitialOfferDataObject* offer = entry.InitialOffer) GrantInitialOffer(offer->Type);
    if (const NativeIAPObjectSettingsSO* chest = entry.NativeIap) GrantChest(product, *chest);
    if (const ConstructionOfferConfig* kit = entry.ConstructionOffer) {
        // GrantObjects cuts to the shorter list without a word, so the shortfall is logged here;
        // HandOutItems logs its own.
        if (kit->Counts.size() < kit->Items.size())
            Warn("the construction kit of " + Name(product) + " has fewer counts than pieces: only the paired pieces are given");
        GrantObjects(product, kit->Items, kit->Counts);
    }
    if (entry.SkipAdsOffer) GrantSkipAdsOffer(entry.SkipAdsOffer);
    if (entry.UnlockDog) UnlockDog();
    if (entry.SkillPoints > 0) AddExtraPoints(product, entry.SkillPoints);
}

void KelvaroIapRewardHandler::HandOutItems(Product product, const std::vector<const Item*>& items,
                                           const std::vector<int>& counts) {
    if (counts.size() < items.size())
        Warn(Name(product) + " lists " + std::to_string(items.size()) + " items but " + std::to_string(counts.size()) +
             " counts: only the paired items are given");
    // Items and counts are paired by position: three items with counts {2, 1} give two of the
    // first and one of the second, and the third is dropped. An empty item is skipped together
    // with its count, so the later pairs do not shift.
    for (std::size_t i = 0; i < std::min(items.size(), counts.size()); ++i) {
        if (!items[i]) {
            Warn(Name(product) + " lists an empty item at " + std::to_string(i) + ": skipped");
            continue;
        }
        HandOutItem(items[i], counts[i]);
    }
}

void KelvaroIapRewardHandler::GrantChest(Product product, const NativeIAPObjectSettingsSO& chest) {
    // The chest's own product decides how its amounts are read, not the product that was bought.
    // For a money box the amounts are three different things by position; for other chests they
    // are the counts of the items.
    if (chest.Product != P::Native_MoneyBox) {
        HandOutItems(product, chest.Items, chest.Amounts);
        return;
    }
    // Money, carry weight in kg, skill points; a missing amount gives nothing for its part.
    const std::vector<int>& amounts = chest.Amounts;
    // Amounts {500, 5, 0} give 500 money and 5 kg and no points; {500} gives just the money. The
    // weight is added to what is already there, so a second money box raises it further, unlike
    // the offers' weights, which are assigned.
    if (amounts.size() > 0) AddBoughtMoney(amounts[0]);
    if (amounts.size() > 1)
        if (InAppData* data = Data()) data->NativeWeightBonus += static_cast<float>(amounts[1]);
    if (amounts.size() > 2 && amounts[2] > 0) AddExtraPoints(product, amounts[2]);
}

void KelvaroIapRewardHandler::GrantObjects(Product product,
                                           const std::vector<std::shared_ptr<const ConstructionObjectConfig>>& objects,
                                           const std::vector<int>& counts) {
    for (std::size_t i = 0; i < std::min(objects.size(), counts.size()); ++i) {
        if (!objects[i]) {
            Warn(Name(product) + " lists an empty construction piece at " + std::to_string(i) + ": skipped");
            continue;
        }
        AddBoughtObjects(product, objects[i].get(), counts[i]);
    }
}

// ----- public grants ------------------------------------------------------------------------------------------

void KelvaroIapRewardHandler::GrantInitialOffer(InitialOfferType type) {
    // Without a purchase record nothing is given, since there would be no flag to stop the offer
    // from being granted again.
    InAppData* data = Data();
    if (!data) return;
    const auto index = static_cast<std::size_t>(type);
    if (data->InitialOffers.size() <= index) data->RegrowOfferArrays();
    // Makes sure of the slot if the regrown array is still too short: index 0 needs a size of at
    // least 1. New slots start as not granted.
    if (data->InitialOffers.size() <= index) data->InitialOffers.resize(index + 1, false);
    // Grants once per save: a second call, from the entry or from elsewhere, ends here without
    // paying or saving.
    if (data->InitialOffers[index]) return;
    data->InitialOffers[index] = true;
    if (type == InitialOfferType::Premium) {
        RemoveAds();
        if (const InitialOfferDataObject* offer = _initialOffers ? _initialOffers->GetOffer(type) : nullptr) {
            AddBoughtMoney(offer->GameCurrencyBonus);
            HandOutItems(P::InitialPremiumOffer, offer->Items, offer->ItemsAmount);
        }
    }
    Save();
}

void KelvaroIapRewardHandler::GrantSkipAdsOffer(const SkipAdsOfferSO* offer) {
    if (!offer) return;
    SaveData* saved = Saved();
    // An infinite pack switches the skipping on and its Amount is not read; other packs add their
    // tokens to the stock. The offer is marked as bought in either case.
    if (saved && saved->SkipAds) {
        saved->SkipAds->MarkOfferBought(offer->Type);
        if (offer->IsInfinite)
            saved->SkipAds->EnableInfiniteSkipAds();
        else
            AddSkipAds(offer->Amount);
    }
    Save();
}

void KelvaroIapRewardHandler::AddSkipAds(int amount) {
    // Zero and negative amounts are dropped, so this can never take tokens away.
    if (amount <= 0) return;
    SaveData* saved = Saved();
    if (saved && saved->SkipAds) saved->SkipAds->AddSkipAds(amount);
}

// ----- the subscription ---------------------------------------------------------------------------------------

bool KelvaroIapRewardHandler::SetSubscriptionCache(bool active) {
    bool changed = false;
    // The result tells whether the cache changed, so that callers save only when needed. The cache
    // is written before the refreshes below, which run even when nothing changed, so adverts and
    // carry weight are brought in line again on each call.
    if (InAppData* data = Data(); data && data->IsSubscriptionActive != active) {
        data->IsSubscriptionActive = active;
        changed = true;
    }
    if (AdsSystem* ads = AdsSystem::Instance()) ads->RefreshSubscriptionAdState();
    if (PlayerManager* player = PlayerManager::Instance())
        if (InventoryWeightHandler* weight = player->InventoryWeight()) weight->RefreshWeightState();
    return changed;
}

void KelvaroIapRewardHandler::OnSubscriptionActivated() {
    if (SubscriptionFeatureOff()) {
        engine::Log::Info("[IAP] Subscription activation ignored: feature disabled. Cached entitlement was not changed.");
        return;
    }
    const bool changed = SetSubscriptionCache(true);
    const bool rewarded = CheckDailySubscriptionRewards();
    // A handed-out daily reward has already saved, new cache state included, so a save is needed
    // here only when the state changed without a reward.
    if (changed && !rewarded) Save();
}

void KelvaroIapRewardHandler::OnSubscriptionExpired() {
    if (SubscriptionFeatureOff()) {
        engine::Log::Info("[IAP] Subscription expiration ignored: feature disabled. Cached entitlement was not changed.");
        return;
    }
    // With the feature on, a repeated expiry finds the cache already false and does not save
    // again.
    if (SetSubscriptionCache(false)) Save();
}

// Every check that can fail comes before the date is written, so a postponed reward stays due and
// is tried again on the next call. The subscription's state is asked of the purchase manager, not
// read from the cache.
bool KelvaroIapRewardHandler::CheckDailySubscriptionRewards() {
    InAppData* data = Data();
    if (!data) return false;
    const engine::DateTime now = LocalNow();
    if (!SubscriptionEffectiveActive()) return false;
    // Compares calendar days, not elapsed hours: after a reward at 23:50 the next one is due at
    // 00:10.
    if (data->LastSubscriptionDailyRewardDate.Date() == now.Date()) return false;
    // Tested before the money is paid: otherwise the money would be added, the arrows lost, and
    // the day either used up or paid again.
    if (!_subscriptionArrowItem || !OnAddShopItem.HasListeners()) {
        engine::Log::Warning(
            "[IAP] Subscription daily reward is postponed because Arrow item or Shop Container pipeline is unavailable.");
        return false;
    }
    // AddBoughtMoney reports nothing back, so a refusal is recognised by the balance staying the
    // same. With no money data both readings are 0, which also counts as refused.
    const int before = InAppMoney();
    AddBoughtMoney(SubscriptionDailyCurrencyAmount);
    if (InAppMoney() == before) {
        engine::Log::Warning("[IAP] Subscription daily reward is postponed because currency grant was rejected.");
        return false;
    }
    HandOutItem(_subscriptionArrowItem, SubscriptionDailyArrowAmount);
    data->LastSubscriptionDailyRewardDate = now;
    Save();
    return true;
}

// ----- what a product would give ------------------------------------------------------------------------------

bool KelvaroIapRewardHandler::EntryGrantsSomething(const IapPurchaseRewardEntry& entry) {
    // Items and points count only while something listens for them, as the grant would otherwise
    // go nowhere. Money, pieces, weight and tokens are written straight to the save and need no
    // listener.
    const bool items = OnAddShopItem.HasListeners();
    const bool points = OnExtraSkillPoints.HasListeners();
    if (entry.UnlockDog || entry.InitialOffer) return true;
    if (entry.SkillPoints > 0 && points) return true;
    if (const SkipAdsOfferSO* pack = entry.SkipAdsOffer; pack && (pack->IsInfinite || pack->Amount > 0)) return true;
    if (const GoodDataObject* good = entry.ShopGood) {
        // Read as a choice: a money good needs a count above 0, any other good needs a listener
        // and at least one item with a count above 0.
        if (good->IsSellingGameCurrency ? good->CurrencyCount > 0 : items && HandsOutItems(good->Items, good->Counts))
            return true;
    }
    if (const OfferDataObject* offer = entry.ShopOffer)
        if (offer->CurrencyCount > 0 || (items && HandsOutItems(offer->Items, offer->Counts))) return true;
    if (const SpecialOfferDataObject* offer = entry.SpecialOffer)
        if (offer->GameCurrencyBonus > 0 || (items && HandsOutItems(offer->Items, offer->Counts))) return true;
    if (const StartOfferDataObject* offer = entry.StarterOffer) {
        if (offer->GameCurrencyBonus > 0 || (offer->SkillPointsBonus > 0 && points) ||
            (items && HandsOutItems(offer->Items, offer->Counts)))
            return true;
        // The limit is the number of complete pairs, so a count without its piece does not make
        // the product worth selling.
        if (offer->UseConstructionBonus &&
            AnyAbove0(offer->ConstructionCounts, std::min(offer->ConstructionObjects.size(), offer->ConstructionCounts.size())))
            return true;
    }
    if (const NativeIAPObjectSettingsSO* chest = entry.NativeIap) {
        if (chest->Product == P::Native_MoneyBox) {
            const auto& a = chest->Amounts;
            // The same three positions as in GrantChest: {0, 5} is enough through its weight,
            // while {0, 0, 2} depends on a listener for points.
            if ((a.size() > 0 && a[0] > 0) || (a.size() > 1 && a[1] > 0) || (a.size() > 2 && a[2] > 0 && points))
                return true;
        } else if (items && HandsOutItems(chest->Items, chest->Amounts)) {
            return true;
        }
    }
    if (const ConstructionOfferConfig* kit = entry.ConstructionOffer)
        if (AnyAbove0(kit->Counts, std::min(kit->Items.size(), kit->Counts.size()))) return true;
    return false;
}

bool KelvaroIapRewardHandler::GrantsSomething(Product product) const {
    // These products have a grant written into this class, so they need no entry to be sold.
    // Adding a case to GrantPurchase calls for one here too, or the product counts as giving
    // nothing until it has an entry that does.
    switch (product) {
        case P::SURVIVORSTARTERKIT:
        case P::PROSURVIVORKIT:
        case P::RemoveAdsOffer:
        case P::WeightOffer:
        case P::ClothesOffer:
        case P::HunterOffer:
        case P::FoodOffer:
        case P::PremiumOffer:
        case P::StarterOffer:
        case P::StarterOffer_Extra:
        case P::InitialPremiumOffer:
        case P::OpenDog:
        case P::Subscription: return true;
        // Points are only worth selling once something adds them to the slot.
        case P::ExtraSkillPoints: return OnExtraSkillPoints.HasListeners();
        default: break;
    }
    // Everything else depends on its entry, so the answer can change as scenes register entries
    // and listeners come and go; ask again rather than keep it.
    const IapPurchaseRewardEntry* entry = FindEntry(product);
    return entry && EntryGrantsSomething(*entry);
}

// ----- the outside world --------------------------------------------------------------------------------------

void KelvaroIapRewardHandler::AddBoughtMoney(int amount) {
    SaveData* saved = Saved();
    if (saved && saved->Money) saved->Money->TryToAddInAppMoney(amount);
}

int KelvaroIapRewardHandler::InAppMoney() const {
    SaveData* saved = Saved();
    return saved && saved->Money ? saved->Money->MoneyFromInApp : 0;
}

// Without a listener the points are logged and dropped; they are not kept for later.
void KelvaroIapRewardHandler::AddExtraPoints(Product product, int points) {
    if (!OnExtraSkillPoints.HasListeners()) {
        Warn(std::to_string(points) + " skill points of " + Name(product) + " have no level system to go to");
        return;
    }
    OnExtraSkillPoints.Invoke(points);
}

void KelvaroIapRewardHandler::AddBoughtObjects(Product product, const ConstructionObjectConfig* object, int count) {
    // Type and skin are folded into one index, a row of skins per type. If there were 10 skins to
    // a type, type 3 with skin 2 would land at 32.
    const int index = static_cast<int>(object->Type) * ConstructionIAPSaveData::MaxSkinsCount + object->SkinNumber;
    constexpr int size = ConstructionIAPSaveData::MaxObjectsCount * ConstructionIAPSaveData::MaxSkinsCount;
    // The skin is checked on its own because a wrong one can still give an index within the array:
    // with 10 skins to a type, type 3 with skin 12 gives 42, the place of type 4 with skin 2. The
    // object must not be null; GrantObjects has filtered those out.
    if (index < 0 || index >= size || object->SkinNumber < 0 || object->SkinNumber >= ConstructionIAPSaveData::MaxSkinsCount) {
        Warn(Name(product) + ": construction piece " + std::to_string(static_cast<int>(object->Type)) + " skin " +
             std::to_string(object->SkinNumber) + " has no place in the bought stock: skipped");
        return;
    }
    // Bought pieces belong to the current save slot, unlike the purchase record, which hangs on
    // the save data as a whole. The missing parts are created on first use, and counts add up over
    // purchases.
    SaveSystem* saves = SaveSystem::Instance();
    SaveSlotData* slot = saves ? saves->SaveSlot() : nullptr;
    if (!slot) return;
    if (!slot->Construction) slot->Construction = std::make_shared<ConstructionSaveData>();
    if (!slot->Construction->IAP) slot->Construction->IAP = std::make_shared<ConstructionIAPSaveData>();
    slot->Construction->IAP->BuyedCounts[static_cast<std::size_t>(index)] += count;
}

void KelvaroIapRewardHandler::HandOutItem(const Item* item, int count) { OnAddShopItem.Invoke(item, count); }

void KelvaroIapRewardHandler::Save() {
    if (SaveSystem* saves = SaveSystem::Instance()) saves->Save(false);
}

engine::DateTime KelvaroIapRewardHandler::LocalNow() const { return engine::Services::Device().LocalNow(); }

void KelvaroIapRewardHandler::RemoveAds() {
    // The advert system does the removal when it is running; without it the saved switch is turned
    // off directly, so the purchase is not lost.
    if (AdsSystem* ads = AdsSystem::Instance()) {
        ads->RemoveAds();
        return;
    }
    SaveData* saved = Saved();
    if (saved && saved->Ads) saved->Ads->IsAdsEnabled = false;
}

// Without a purchase manager the feature counts as not switched off, while the check below counts
// the subscription as not active: the cache may then still follow a call, but no daily reward is
// paid.
bool KelvaroIapRewardHandler::SubscriptionFeatureOff() const {
    IAP* iap = IAP::Instance();
    return iap && !iap->SubscriptionFeatureEnabled();
}

bool KelvaroIapRewardHandler::SubscriptionEffectiveActive() const {
    IAP* iap = IAP::Instance();
    return iap && iap->IsSubscriptionEffectiveActive();
}

void KelvaroIapRewardHandler::UnlockDog() {
    // The flag first: the service then finds nothing to change and raises no unlock event, and
    // its listeners learn of the purchase through the taming.
    if (InAppData* data = Data()) data->IsDogUnlocked = true;
    DogService* dog = DogService::Instance();
    if (!dog) return;
    // Taken before the taming, so the analytics event is sent only when this purchase tamed the
    // dog and not when it was tame already. Without a dog service the saved flag is all that is
    // set.
    const bool wasTamed = dog->IsTamed();
    dog->SetGlobalUnlockPurchased(true);
    dog->TameDog();
    if (!wasTamed && dog->IsTamed()) dog->TrackTamedByIapAnalytics();
}

// The record stays owned by the save data; fetch it for each step instead of storing the pointer.
InAppData* KelvaroIapRewardHandler::Data() const {
    SaveData* saved = Saved();
    return saved ? saved->IAP.get() : nullptr;
}
