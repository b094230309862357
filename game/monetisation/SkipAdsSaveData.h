#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/storage/EnumTraits.h"
#include "game/monetisation/ShopProductNames.h"

// The skip-ad packs; the member count is how many different packs can be bought.
enum class SkipAdsTypes {
    Small = 0,
    Medium = 1,
    Big = 2,
    Huge = 3,
    Infinite = 4,
};
ENGINE_ENUM_NAMES(SkipAdsTypes, Small, Medium, Big, Huge, Infinite)

// The skip-ad tokens the player owns, shared by all slots: each rewarded request spends one before
// any advert is considered.
class SkipAdsSaveData {
public:
    static constexpr int TypesCount = 5;

    // Tokens left from the counted packs; not read or changed once unlimited.
    int SkipAdsAmount = 0;
    bool IsInfiniteSkipAds = false;
    // The packs bought so far, each once, in order of purchase.
    std::vector<SkipAdsTypes> BuyedSkipAds;

    // The new count after every change of it.
    static inline engine::Event<int> OnUpdateSkipAdsAmount;
    // Whether the player owns tokens may have changed.
    static inline engine::Event<> OnSkipAdsStateChanged;

    // The bought list always exists in memory; a file without it was noted as it was read.
    void EnsureInitialized() {}

    bool HasSkipAds() const { return IsInfiniteSkipAds || SkipAdsAmount > 0; }
    // Unlimited: true and nothing changes. Else one token fewer, then the two events.
    bool TryToUseSkipAds() {
        if (IsInfiniteSkipAds) return true;
        if (SkipAdsAmount <= 0) return false;
        --SkipAdsAmount;
        OnUpdateSkipAdsAmount.Invoke(SkipAdsAmount);
        OnSkipAdsStateChanged.Invoke();
        return true;
    }
    void AddSkipAds(int amount) {
        if (amount <= 0) return;
        SkipAdsAmount += amount;
        OnUpdateSkipAdsAmount.Invoke(SkipAdsAmount);
        OnSkipAdsStateChanged.Invoke();
    }
    void MarkOfferBought(SkipAdsTypes type) {
        EnsureInitialized();
        if (std::find(BuyedSkipAds.begin(), BuyedSkipAds.end(), type) == BuyedSkipAds.end())
            BuyedSkipAds.push_back(type);
    }
    void EnableInfiniteSkipAds() {
        if (IsInfiniteSkipAds) return;
        IsInfiniteSkipAds = true;
        OnSkipAdsStateChanged.Invoke();
    }
    // The offer window is worth opening while packs remain that were never bought.
    bool IsReadyToShowOffer() {
        if (IsInfiniteSkipAds) return false;
        EnsureInitialized();
        return static_cast<int>(BuyedSkipAds.size()) < TypesCount;
    }

    template <class A>
    void Serialize(A& a) {
        a("SkipAdsAmount", SkipAdsAmount);
        a.Check("SkipAdsAmount", SkipAdsAmount, [](int v) { return v >= 0; }, 0);
        a("IsInfiniteSkipAds", IsInfiniteSkipAds);
        // Builds before tokens were sold wrote this record empty: that is a record with nothing bought,
        // read quietly. One that kept its count but not its list has lost the packs bought.
        if constexpr (A::IsReading)
            if (!a.HoldsField("BuyedSkipAds") && (a.HoldsField("SkipAdsAmount") || a.HoldsField("IsInfiniteSkipAds")))
                engine::Log::Warning("[SkipAdsSaveData] " + a.PathTo("BuyedSkipAds") + " is missing: an empty list is made");
        a("BuyedSkipAds", BuyedSkipAds);
        if constexpr (A::IsReading) DropRepeatedTypes(a.PathTo("BuyedSkipAds"));
    }

private:
    void DropRepeatedTypes(const std::string& path) {
        std::vector<SkipAdsTypes> kept;
        for (SkipAdsTypes type : BuyedSkipAds) {
            if (std::find(kept.begin(), kept.end(), type) != kept.end()) {
                engine::Log::Warning("[SkipAdsSaveData] " + path + ": " + std::string(engine::EnumName(type)) +
                                     " is listed twice: kept once");
                continue;
            }
            kept.push_back(type);
        }
        BuyedSkipAds = std::move(kept);
    }
};

// One skip-ad pack on sale (content/settings/SkipAdsOffersList.json).
struct SkipAdsOfferSO {
    SkipAdsTypes Type = SkipAdsTypes::Small;
    ShopProductNames IAP = ShopProductNames::SkipAdsSmall;
    // The pack's picture: a glyph of the game's font.
    std::string Icon;
    bool IsInfinite = false;
    int Amount = 0;
    // Dollars, for analytics only.
    float Price = 0.0f;

    bool NotInfinite() const { return !IsInfinite; }
    // A pack that grants nothing is an empty entry of the list.
    bool IsEmpty() const { return !IsInfinite && Amount <= 0; }

    template <class A>
    void Serialize(A& a) {
        a("Type", Type);
        a("IAP", IAP);
        a("Icon", Icon);
        a("IsInfinite", IsInfinite);
        a("Amount", Amount);
        a("Price", Price);
    }
};
