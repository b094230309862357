#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

class Container;
class GoodDataObject;

// The shop. Money watched for goes to the global wallet, bought money too; goods priced in game
// money are paid from the slot's wallet first.
class Shop : public engine::Behaviour {
public:
    // The reward of a money advert.
    static inline engine::Event<int> OnAddRVMoney;
    static inline engine::Event<int> OnAddInAppMoney;
    // The price of a good bought with game money, after the merchant skill.
    static inline engine::Event<int> OnRemoveMoney;
    // A good bought for game money, with its price.
    static inline engine::Event<const GoodDataObject*, int> OnBuyGoodWithGameCurrency;
    static inline engine::Event<> OnOpenShop;
    static inline engine::Event<> OnCloseShop;
    // Bought goods wait in the delivery container the inventory screen opens on.
    static inline engine::Event<Container*> OnOpenContainerEvent;
};
