#pragma once

namespace engine {
class GameObject;
class World;
}  // namespace engine

// "AdsSystem" (the start-up scene's ads gateway), "AdNotReadyNotice" (the pill the ads system
// shows when no rewarded ad is ready), "IAP" (the purchase manager) and "StoreIapPaymentProvider"
// (its store provider, a child of it in the start-up scene).
void RegisterMonetisationPrefabs();

// The HUD's advertising pieces: the ad break "AdPause" on a canvas of its own over the pause menu,
// and the remove-ads panel parked below the screen on the HUD's canvas `hud`.
void BuildAdPause(engine::World& world);
void BuildRemoveAdsInGameOffer(engine::World& world, engine::GameObject* hud);

// The skip-ad offer window with its purchase-done dialog, each on a canvas of its own above the
// HUD, and the token counter left of the HUD's shop button on its canvas `hud`.
void BuildSkipAdsOffers(engine::World& world);
void BuildSkipAdsCounter(engine::World& world, engine::GameObject* hud);
