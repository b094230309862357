#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// A purchase chest standing in the world. The money it holds goes to the global wallet.
class NativeIAPObject : public engine::Behaviour {
public:
    static inline engine::Event<int> OnGettingMoney;
    // A chest was bought: the carry weight it adds is in InAppData.NativeWeightBonus.
    static inline engine::Event<> OnBuyNativeIAP;
};
