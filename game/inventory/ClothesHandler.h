#pragma once
#include <array>
#include <memory>
#include <span>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/inventory/ClothSlot.h"
#include "game/shell/GlobalConstants.h"

class InventoryManager;
class Item;
enum class MiniGameTypes;

// The four worn clothes, shared with the inventory: they wear down every game minute (faster in a
// blizzard, slower while fishing, by the difficulty and the bought clothes offer), lose condition
// to animal hits, and a garment worn to nothing is gone from the inventory too.
class ClothesHandler : public engine::Behaviour {
public:
    using Clothes = std::array<std::shared_ptr<ClothSlot>, GlobalConstants::CLOTHES_SLOTS>;

    // The worn clothes changed or wore down; the second follows the first with the same places.
    static inline engine::Event<const Clothes&> OnClothesChanged;
    static inline engine::Event<const Clothes&> OnEquippedClothesStateChanged;
    // A worn garment was destroyed: the item and -1 (one piece lost).
    static inline engine::Event<const Item*, int> OnDestroyClothes;

    const Clothes& CurrentClothes() const { return _currentClothes; }
    // The difficulty's factor on every condition loss.
    float ConditionLossDifficulty() const;

    // The inventory's own worn places, after putting on or taking off, a repair and a load.
    void UpdateClothes(std::span<const std::shared_ptr<ClothSlot>> clothes);
    void NotifyEquippedClothesStateChanged();
    // An animal's hit: every worn garment takes the whole of it.
    void OnClothDamage(float damage);
    // Every worn garment is destroyed at once.
    void BreakEquippedClothes();
    void EnsureSlotsInitialized();

    void SetInventory(InventoryManager* inventory);
    void SetFishingCoefficient(float coefficient) { _fishingCoefficient = coefficient; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnNewMinute(int minute);
    void OnStartMiniGame(MiniGameTypes type);
    void OnFinishMiniGame(MiniGameTypes type);
    // Empties the inventory place behind a worn garment and the worn place itself.
    static void ClearWorn(ClothSlot& worn);
    // The bought clothes offer's factor on the wear per minute; 1 without it.
    static float ClothesOfferCoefficient();
    void RefreshInventory();

    engine::Ref<InventoryManager> _inventory;
    float _fishingCoefficient = 0.2f;
    float _miniGameCoefficient = 1.0f;
    Clothes _currentClothes{};
};
