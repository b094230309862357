/*
 * Applies wear and damage to the garments worn now and clears away those that reach zero. The
 * places are shared pointers received through UpdateClothes, and a change goes through a place to
 * its linked inventory stack. While the component is enabled, game minutes, fishing and animal
 * hits drive it through static events. Each pass that lowers condition ends in one
 * RefreshInventory if something was worn, so listeners and the inventory view update once per
 * pass.
 */
#include "game/inventory/ClothesHandler.h"

#include "game/inventory/Cloth.h"
#include "game/inventory/InventoryManager.h"
#include "game/minigames/MiniGame.h"
#include "game/monetisation/InAppData.h"
#include "game/player/HealthController.h"
#include "game/shell/difficulty/DifficultyData.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/world/BlizzardController.h"

void ClothesHandler::SetInventory(InventoryManager* inventory) { _inventory = inventory; }

float ClothesHandler::ConditionLossDifficulty() const {
    // Without a save system or difficulty data the factor is a neutral 1.
    SaveSystem* saves = SaveSystem::Instance();
    const DifficultyData* difficulty = saves ? saves->Difficulty() : nullptr;
    return difficulty ? difficulty->ConditionLossCoef : 1.0f;
}

float ClothesHandler::ClothesOfferCoefficient() {
    SaveSystem* saves = SaveSystem::Instance();
    const SaveData* data = saves ? saves->Data() : nullptr;
    return data && data->IAP ? data->IAP->SpecialOffers.ClothesConditionKoef : 1.0f;
}

void ClothesHandler::EnsureSlotsInitialized() {
    // Existing places stay as they are; only null ones get an empty slot, so the change events
    // carry no null place.
    for (auto& slot : _currentClothes)
        if (!slot) slot = std::make_shared<ClothSlot>();
}

void ClothesHandler::UpdateClothes(std::span<const std::shared_ptr<ClothSlot>> clothes) {
    if (clothes.empty()) return;
    EnsureSlotsInitialized();
    // A null entry or a shorter span leaves the earlier place in force. Pointers are taken over,
    // not contents, so later wear acts on the caller's own slots.
    for (std::size_t i = 0; i < _currentClothes.size() && i < clothes.size(); ++i)
        if (clothes[i]) _currentClothes[i] = clothes[i];
    OnClothesChanged.Invoke(_currentClothes);
    OnEquippedClothesStateChanged.Invoke(_currentClothes);
}

void ClothesHandler::NotifyEquippedClothesStateChanged() {
    EnsureSlotsInitialized();
    OnClothesChanged.Invoke(_currentClothes);
    OnEquippedClothesStateChanged.Invoke(_currentClothes);
}

void ClothesHandler::Awake() {
    if (!_inventory) _inventory = GetComponent<InventoryManager>();
}

void ClothesHandler::OnEnable() {
    EnsureSlotsInitialized();
    Bind(true);
}

void ClothesHandler::OnDisable() { Bind(false); }

void ClothesHandler::Bind(bool on) {
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(ClothesHandler::OnNewMinute));
    BindEvent(on, MiniGame::OnStartMiniGame, this, ENGINE_METHOD(ClothesHandler::OnStartMiniGame));
    BindEvent(on, MiniGame::OnFinishMiniGame, this, ENGINE_METHOD(ClothesHandler::OnFinishMiniGame));
    BindEvent(on, HealthController::OnClothDamage, this, ENGINE_METHOD(ClothesHandler::OnClothDamage));
}

void ClothesHandler::OnStartMiniGame(MiniGameTypes type) {
    // Copied at the start, so a SetFishingCoefficient call during fishing counts only from the
    // next session.
    if (type == MiniGameTypes::Fishing) _miniGameCoefficient = _fishingCoefficient;
}

void ClothesHandler::OnFinishMiniGame(MiniGameTypes type) {
    if (type == MiniGameTypes::Fishing) _miniGameCoefficient = 1.0f;
}

void ClothesHandler::ClearWorn(ClothSlot& worn) {
    // The stored stack goes first, while the worn place still leads to it.
    if (const auto& stored = worn.LinkedSlot()) stored->Clear();
    worn.Clear();
}

void ClothesHandler::RefreshInventory() {
    NotifyEquippedClothesStateChanged();
    // The refresh also recounts the carried weight without the destroyed garments.
    if (InventoryManager* inventory = _inventory.Get()) inventory->RefreshInventoryView();
}

void ClothesHandler::OnNewMinute(int) {
    const BlizzardController* blizzard = BlizzardController::Instance();
    const float blizzardCoefficient = blizzard && !blizzard->IsDestroyed() ? blizzard->GetClothesWearMultiplier() : 1.0f;
    // The bought clothes offer is sold as slower wear, so it slows the wear by the minute (hits
    // stay as hard).
    const float factor = ConditionLossDifficulty() * blizzardCoefficient * _miniGameCoefficient * ClothesOfferCoefficient();
    bool anyWorn = false;
    for (const auto& worn : _currentClothes) {
        if (!worn || worn->IsEmpty()) continue;
        // Set for any worn garment, not only a destroyed one, because a lower condition must reach
        // the listeners as well.
        anyWorn = true;
        const auto* cloth = dynamic_cast<const Cloth*>(worn->Item());
        if (!cloth) continue;
        // With the other factors at 1, fishing at 0.2 turns a LossPerMinute of 3 into a loss of
        // 0.6.
        worn->ChangeCondition(factor * -cloth->LossPerMinute);
        if (worn->Condition() <= 0.0f) {
            OnDestroyClothes.Invoke(cloth, -1);
            ClearWorn(*worn);
        }
    }
    if (anyWorn) RefreshInventory();
}

void ClothesHandler::OnClothDamage(float damage) {
    // Only the difficulty scales a hit: at 1.5, a damage of 10 takes 15 from each worn garment.
    const float loss = ConditionLossDifficulty() * damage;
    bool anyWorn = false;
    for (const auto& worn : _currentClothes) {
        if (!worn || worn->IsEmpty()) continue;
        anyWorn = true;
        worn->ChangeCondition(-loss);
        if (worn->Condition() <= 0.0f) {
            // Read before clearing, so the event can still name the item.
            const Item* item = worn->Item();
            ClearWorn(*worn);
            OnDestroyClothes.Invoke(item, -1);
        }
    }
    if (anyWorn) RefreshInventory();
}

void ClothesHandler::BreakEquippedClothes() {
    bool anyWorn = false;
    for (const auto& worn : _currentClothes) {
        if (!worn || worn->IsEmpty()) continue;
        anyWorn = true;
        const Item* item = worn->Item();
        worn->ChangeCondition(-Slot::FullCondition);
        // Clears without looking at the condition, so the garment goes whatever the change left of
        // it.
        ClearWorn(*worn);
        OnDestroyClothes.Invoke(item, -1);
    }
    if (anyWorn) RefreshInventory();
}
