#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The ad break. Its continue button pays a little for the interstitial it showed.
class AdPause : public engine::Behaviour {
public:
    static inline engine::Event<int> OnAddInterstitialMoney;
};
