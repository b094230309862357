#pragma once
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSlotTypes.h"

// The five game slots, keyed by slot.
class SaveSlotsData {
public:
    std::map<SaveSlotTypes, std::shared_ptr<SaveSlotData>> Slots;

    // Five fresh slots.
    SaveSlotsData();

    // Every slot present (a fresh one where a file had none or null) and completed.
    void EnsureInitialized();
    // Completes, then gives the slot; nullptr (logged) for a value that is no slot.
    std::shared_ptr<SaveSlotData> GetSlot(SaveSlotTypes type);
    // Completes, then replaces that slot by a fresh one; the other slots are not touched.
    void ResetSlot(SaveSlotTypes type);

    template <class A>
    void Serialize(A& a) {
        if constexpr (A::IsReading) {
            // A dictionary stored as null is an empty one, which completion fills with fresh
            // slots, rather than a reason to throw the whole file away.
            std::optional<std::map<SaveSlotTypes, std::shared_ptr<SaveSlotData>>> slots(Slots);
            a("Slots", slots);
            if (slots)
                Slots = std::move(*slots);
            else
                Slots.clear();
        } else {
            a("Slots", Slots);
        }
    }
};
