#pragma once

// The advertising tuning (content/settings/AdsSettingsSO.json): the pacing of interstitials and the
// ad break, and the amounts the rewarded offers give. Fields without a default here are authored
// in the file by the features that read them.
struct AdsSettings {
    // Game hours of the rewarded carry-weight bonus, and the weight it adds.
    int InventoryAdditionalWeightTime = 0;
    int InventoryAdditionalWeightSize = 0;
    // Real seconds after start-up before the first interstitial may show.
    float StartDelayBeforeShowingInter = 0.0f;
    // Seconds between interstitials, from the close of the last one: for new players, and once the
    // saved play time reaches PlaytimeForLateInterstitialCooldown seconds.
    float InterstitialCooldownStart = 180.0f;
    float InterstitialCooldownLate = 120.0f;
    int PlaytimeForLateInterstitialCooldown = 1800;
    // Real seconds between two ad breaks offered on the pause menu.
    float AdPauseCooldown = 300.0f;
    // Seconds after a granted rewarded ad in which no interstitial shows.
    float InterAfterRewardedCooldown = 120.0f;
    // The shop's rewarded money: base, growth per earlier grant, and how many grants it offers.
    int MoneyForRV = 0;
    int AdditiveMoneyForRV = 0;
    int MoneyRVCount = 0;
    // Ammunition given by the hotbar's extra-ammunition ad.
    int Arrows = 0;
    int PistolBullets = 0;
    int ShotgunBullets = 0;
    int RifleBullets = 0;
    // Condition points (of 100) a repair ad restores.
    int Repair = 0;
    // The HUD's refill offers: a need or health at or below these fractions, and game seconds after
    // a watched health refill before it is offered again.
    float NeedsRefillMinValue = 0.0f;
    float HealthRefillMinValue = 0.0f;
    int HealthRefillCooldown = 0;

    // Reads content/settings/AdsSettingsSO.json; a negative or NaN cooldown or start delay is
    // logged with its name and takes its default.
    static AdsSettings Load();
    // The same checks on values already read; true when nothing had to change.
    bool Validate();

    template <class A>
    void Serialize(A& a) {
        a("InventoryAdditionalWeightTime", InventoryAdditionalWeightTime);
        a("InventoryAdditionalWeightSize", InventoryAdditionalWeightSize);
        a("StartDelayBeforeShowingInter", StartDelayBeforeShowingInter);
        a("InterstitialCooldownStart", InterstitialCooldownStart);
        a("InterstitialCooldownLate", InterstitialCooldownLate);
        a("PlaytimeForLateInterstitialCooldown", PlaytimeForLateInterstitialCooldown);
        a("AdPauseCooldown", AdPauseCooldown);
        a("InterAfterRewardedCooldown", InterAfterRewardedCooldown);
        a("MoneyForRV", MoneyForRV);
        a("AdditiveMoneyForRV", AdditiveMoneyForRV);
        a("MoneyRVCount", MoneyRVCount);
        a("Arrows", Arrows);
        a("PistolBullets", PistolBullets);
        a("ShotgunBullets", ShotgunBullets);
        a("RifleBullets", RifleBullets);
        a("Repair", Repair);
        a("NeedsRefillMinValue", NeedsRefillMinValue);
        a("HealthRefillMinValue", HealthRefillMinValue);
        a("HealthRefillCooldown", HealthRefillCooldown);
    }
};
