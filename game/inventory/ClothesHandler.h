#pragma once
#include <array>
#include <memory>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "game/inventory/ClothSlot.h"
#include "game/shell/GlobalConstants.h"

// The worn clothes as the rest of the game sees them: the inventory's four worn places, shared.
// Their wear by the minute and by damage comes with clothes wear.
class ClothesHandler : public engine::Behaviour {
public:
    using Clothes = std::array<std::shared_ptr<ClothSlot>, GlobalConstants::CLOTHES_SLOTS>;

    static inline engine::Event<const Clothes&> OnClothesChanged;
    static inline engine::Event<const Clothes&> OnEquippedClothesStateChanged;

    const Clothes& CurrentClothes() const { return _currentClothes; }

    void UpdateClothes(std::span<const std::shared_ptr<ClothSlot>> clothes) {
        for (std::size_t i = 0; i < _currentClothes.size() && i < clothes.size(); ++i) _currentClothes[i] = clothes[i];
        OnClothesChanged.Invoke(_currentClothes);
        OnEquippedClothesStateChanged.Invoke(_currentClothes);
    }
    void OnClothDamage(float) {}

private:
    Clothes _currentClothes{};
};
