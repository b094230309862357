#pragma once
#include "engine/storage/Settings.h"

// What the offers' lasting effects are worth (content/settings/InAppSettings.json).
struct InAppSettings {
    // Kept for the file's shape; nothing reads these three.
    int StartOfferMinDay = 0;
    int ShowOfferEveryNShopOpening = 2;
    int ProOfferMinDay = 0;
    // Carry weight in kg of the weight offer and of the extra starter offer.
    float PermanentWeight = 0.0f;
    float StartOfferWeight = 0.0f;
    // The premium offer's factors on clothes wear and on the hunger and thirst needs.
    float ClothesConditionSpeed = 1.0f;
    float FoodNeedSpeed = 1.0f;

    template <class A>
    void Serialize(A& a) {
        a("StartOfferMinDay", StartOfferMinDay);
        a("ShowOfferEveryNShopOpening", ShowOfferEveryNShopOpening);
        a("ProOfferMinDay", ProOfferMinDay);
        a("PermanentWeight", PermanentWeight);
        a("StartOfferWeight", StartOfferWeight);
        a("ClothesConditionSpeed", ClothesConditionSpeed);
        a("FoodNeedSpeed", FoodNeedSpeed);
    }

    static InAppSettings Load() {
        InAppSettings settings;
        engine::LoadSettings(settings, "InAppSettings");
        return settings;
    }
};

// The subscription feature's switch (content/settings/SubscriptionOfferSettings.json).
struct SubscriptionOfferSettings {
    bool DisableSubscription = false;
    // Kept for the file's shape; nothing reads it.
    float DelayToShowSubscriptionOfferOnStart = 1.5f;

    template <class A>
    void Serialize(A& a) {
        a("DisableSubscription", DisableSubscription);
        a("DelayToShowSubscriptionOfferOnStart", DelayToShowSubscriptionOfferOnStart);
    }

    static SubscriptionOfferSettings Load() {
        SubscriptionOfferSettings settings;
        engine::LoadSettings(settings, "SubscriptionOfferSettings");
        return settings;
    }
};
