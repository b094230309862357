/*
 * Logs loaded flag arrays of unexpected length without changing them, and separately lengthens the
 * short ones before a write.
 */
#include "game/monetisation/InAppData.h"

#include "engine/core/Log.h"
#include "engine/storage/EnumTraits.h"
#include "game/monetisation/InitialOffer.h"
#include "game/monetisation/SpecialOffers.h"
#include "game/monetisation/StarterOffer.h"

void InAppData::NoteMissing(const std::string& path) {
    engine::Log::Info("[InAppData] " + path + " is missing: no initial offer is bought");
}

void InAppData::NoteLength(const std::string& path, std::size_t size, std::size_t members) {
    // A matching length logs nothing; 2 entries against 4 members logs the "regrown" wording, 6
    // against 4 "never shortened".
    if (size == members) return;
    engine::Log::Info("[InAppData] " + path + " holds " + std::to_string(size) + " entries where " +
                      std::to_string(members) + " are expected; kept as they are (" +
                      (size < members ? "regrown when a flag is written" : "never shortened") + ")");
}

// Growth appends false or 0 at the end, so old indexes keep their meaning: {true, false} against 3
// members becomes {true, false, false}. Calling it again changes nothing.
void InAppData::RegrowOfferArrays() {
    Regrow(SpecialOffers.BuyingOffers, engine::EnumCount<SpecialOfferType>());
    Regrow(StarterOffers.BuyingOffers, engine::EnumCount<StartOfferTypes>());
    Regrow(StarterOffers.ShowCounts, engine::EnumCount<StartOfferTypes>());
    Regrow(InitialOffers, engine::EnumCount<InitialOfferType>());
}
