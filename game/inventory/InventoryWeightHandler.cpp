/*
 * Works out how much the player may carry and announces it. The limit is not stored: each setter
 * changes one bonus field, then calls CallChangeWeight, which has MaxWeight add everything up
 * again. A setter without that call would leave listeners showing the old limit.
 */
#include "game/inventory/InventoryWeightHandler.h"

#include "game/monetisation/IAP.h"
#include "game/progression/SkillSystem.h"

float InventoryWeightHandler::MaxWeight() const {
    // The skill factor scales the bonuses as well as the base: (30 + 10) with a factor of 1.5
    // gives 60, not 55.
    const float sum = _maxWeight + _additionalWeightBonus + _rvWeightBonus + _permanentWeightBonus +
                      _firstOfferWeightBonus + _nativeWeightBonus + GetSubscriptionWeightBonus();
    const SkillSystem* skills = SkillSystem::Instance();
    return sum * (skills ? skills->MaxWeightCoef() : 1.0f);
}

float InventoryWeightHandler::GetSubscriptionWeightBonus() const {
    const IAP* iap = IAP::Instance();
    return iap && iap->IsSubscriptionEffectiveActive() ? SubscriptionWeightBonus : 0.0f;
}

void InventoryWeightHandler::ChangeWeightBonus(float value) {
    _additionalWeightBonus += value;
    CallChangeWeight();
}

void InventoryWeightHandler::OnRVWeightBonus(float value) {
    // Replaces the previous value, so the same bonus sent twice does not stack, unlike in
    // ChangeWeightBonus.
    _rvWeightBonus = value;
    CallChangeWeight();
}

void InventoryWeightHandler::OnFinishRVWeightBonus() {
    _rvWeightBonus = 0.0f;
    CallChangeWeight();
}

void InventoryWeightHandler::OnPermanentWeightBonus(float value) {
    _permanentWeightBonus = value;
    CallChangeWeight();
}

void InventoryWeightHandler::OnFirstOfferPermanentWeightBonus(float value) {
    _firstOfferWeightBonus = value;
    CallChangeWeight();
}

void InventoryWeightHandler::OnNativeWeightBonus(float value) {
    _nativeWeightBonus = value;
    CallChangeWeight();
}

void InventoryWeightHandler::CallChangeWeight() {
    if (OnChangeInventoryWeight.HasListeners()) OnChangeInventoryWeight.Invoke(_currentWeight, MaxWeight());
}
