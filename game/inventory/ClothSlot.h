#pragma once
#include <string>

#include "engine/core/Event.h"
#include "game/inventory/Slot.h"

// A worn-clothes place: a linked copy of the garment's inventory stack that warns when the garment
// is nearly worn out.
class ClothSlot : public Slot {
public:
    static constexpr int ConditionToShowThoughtAboutBrokenClothes = 15;
    // Seconds of game time between two warnings of one place.
    static constexpr float DelayBetweenClothesMessages = 150.0f;

    // A localised thought for the player's thought line.
    static inline engine::Event<const std::string&> OnCallThought;
    // Raised right after the thought; the clothes lesson listens.
    static inline engine::Event<> OnBreakSoon;

    ClothSlot() = default;
    ClothSlot(const ::Item* item, int quantity, float condition) : Slot(item, quantity, condition) {}

    SlotTypes SlotType() const override { return SlotTypes::Clothes; }

    // Wear and damage reach the stored stack through the link; a place without a garment in store
    // changes nothing.
    void ChangeCondition(float value) override;

private:
    // Starts at 0, so no warning comes in the first minutes of a run.
    float _lastShowTime = 0.0f;
};
