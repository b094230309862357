#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/monetisation/SpecialOffersData.h"
#include "game/monetisation/StartOffersData.h"

// Purchase and offer state, shared by all slots: what the game must know without asking the store.
class InAppData {
public:
    static constexpr int InitialOffersCount = 4;

    // The dog is unlocked for every slot.
    bool IsDogUnlocked = false;
    bool IsStartOfferPopUp = false;
    bool IsStartOfferBuyed = false;
    int StartOfferMinDay = 0;
    bool IsProOfferPopUp = false;
    bool IsProOfferBuyed = false;
    // Before this game day the shop offers the start kit, from it on the pro kit.
    int ProOfferMinDay = 3;
    SpecialOffersData SpecialOffers;
    StartOffersData StarterOffers;
    // One flag per InitialOfferType (room for more offers than exist).
    std::vector<bool> InitialOffers = std::vector<bool>(InitialOffersCount, false);
    bool IsInitialOfferProcessed = false;
    // The subscription as the store last reported it.
    bool IsSubscriptionActive = false;
    bool IsInitialSubscriptionOfferProcessed = false;
    // When the subscription's daily reward was last given; "never" by default, so the first is due.
    engine::DateTime LastSubscriptionDailyRewardDate = engine::DateTime::MinValue();
    // Carry weight in kg bought through the purchase chests in the world.
    float NativeWeightBonus = 0.0f;

    void InitializeInitialOffers() { InitialOffers = std::vector<bool>(InitialOffersCount, false); }
    // Whether initial offer `number` was bought; an absent array is made first. A number past the
    // array is not bought.
    bool IsInitialOfferBuyed(int number) {
        if (InitialOffers.empty()) InitializeInitialOffers();
        return number >= 0 && static_cast<std::size_t>(number) < InitialOffers.size() && InitialOffers[number];
    }

    // Before a flag is written: each flag array is at least as long as its enumeration, the old
    // flags kept; a longer array (from a newer build) keeps its extra flags.
    void RegrowOfferArrays();
    // The same for one array.
    template <class T>
    static void Regrow(std::vector<T>& values, std::size_t members) {
        if (values.size() < members) values.resize(members, T{});
    }
    // A line naming a read array whose length is not its enumeration's; it is kept as it is.
    static void NoteMissing(const std::string& path);
    static void NoteLength(const std::string& path, std::size_t size, std::size_t members);

    template <class A>
    void Serialize(A& a) {
        a("IsDogUnlocked", IsDogUnlocked);
        a("IsStartOfferPopUp", IsStartOfferPopUp);
        a("IsStartOfferBuyed", IsStartOfferBuyed);
        a("StartOfferMinDay", StartOfferMinDay);
        a("IsProOfferPopUp", IsProOfferPopUp);
        a("IsProOfferBuyed", IsProOfferBuyed);
        a("ProOfferMinDay", ProOfferMinDay);
        a("SpecialOffers", SpecialOffers);
        a("StarterOffers", StarterOffers);
        if constexpr (A::IsReading)
            if (!a.HoldsField("InitialOffers")) NoteMissing(a.PathTo("InitialOffers"));
        a("InitialOffers", InitialOffers);
        a("IsInitialOfferProcessed", IsInitialOfferProcessed);
        a("IsSubscriptionActive", IsSubscriptionActive);
        a("IsInitialSubscriptionOfferProcessed", IsInitialSubscriptionOfferProcessed);
        a("LastSubscriptionDailyRewardDate", LastSubscriptionDailyRewardDate);
        a("NativeWeightBonus", NativeWeightBonus);
        if constexpr (A::IsReading) {
            NoteLength(a.PathTo("SpecialOffers.BuyingOffers"), SpecialOffers.BuyingOffers.size(), SpecialOffersData::OffersCount);
            NoteLength(a.PathTo("StarterOffers.BuyingOffers"), StarterOffers.BuyingOffers.size(), StartOffersData::OffersCount);
            NoteLength(a.PathTo("StarterOffers.ShowCounts"), StarterOffers.ShowCounts.size(), StartOffersData::OffersCount);
            NoteLength(a.PathTo("InitialOffers"), InitialOffers.size(), InitialOffersCount);
        }
    }
};
