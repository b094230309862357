#pragma once
#include "game/shell/SingletonBehaviourDontDestroy.h"

// The game's purchase service over the phone's store. For now it answers what the carried weight
// asks; products, purchases and restoring come with the shop.
class IAP : public SingletonBehaviourDontDestroy<IAP> {
public:
    // The subscription is paid and in effect. Nothing can be bought yet, so it never is; virtual so
    // that the answer can come from the store.
    virtual bool IsSubscriptionEffectiveActive() const { return false; }
};
