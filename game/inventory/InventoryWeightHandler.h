#pragma once
#include "game/inventory/WeightHandler.h"

// The player's carried weight. The carry weight is the authored base raised by the bonuses of the
// need effects, the purchases, the rewarded advert and the subscription, then scaled by the strength
// skill. None of the bonuses is saved here: each source sets its own again after a load.
class InventoryWeightHandler : public WeightHandler {
public:
    static constexpr float SubscriptionWeightBonus = 10.0f;
    // The player's base carry weight until the prefab sets another, in kg.
    static constexpr float DefaultMaxWeight = 30.0f;

    // (current, carry weight): the inventory's announcement.
    static inline engine::Event<float, float> OnChangeInventoryWeight;

    InventoryWeightHandler() { _maxWeight = DefaultMaxWeight; }

    float MaxWeight() const override;
    float GetSubscriptionWeightBonus() const;

    // Need effects add their bonus and take it back with the opposite value.
    void ChangeWeightBonus(float value);
    void OnRVWeightBonus(float value);
    void OnFinishRVWeightBonus();
    void OnPermanentWeightBonus(float value);
    void OnFirstOfferPermanentWeightBonus(float value);
    void OnNativeWeightBonus(float value);
    // The subscription's state changed.
    void RefreshWeightState() { CallChangeWeight(); }

    void CallChangeWeight() override;

private:
    float _additionalWeightBonus = 0.0f;
    float _permanentWeightBonus = 0.0f;
    float _firstOfferWeightBonus = 0.0f;
    float _rvWeightBonus = 0.0f;
    float _nativeWeightBonus = 0.0f;
};
