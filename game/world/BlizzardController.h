#pragma once
#include "engine/core/Event.h"
#include "game/shell/SingletonBehaviour.h"

class Bonfire;

// The scene's blizzard. Until the weather is built it holds whether a blizzard rages, which the
// torch reads, and how much faster it wears clothes while it reaches the player; a scene without a
// controller has no blizzard.
class BlizzardController : public SingletonBehaviour<BlizzardController> {
public:
    static inline engine::Event<bool> OnBlizzardActivityChanged;

    // A blizzard anywhere in the scene, also while the player is indoors.
    bool IsActive() const { return enabled() && _isBlizzardActive; }
    // A change is announced (the HUD's icon and line follow it).
    void SetBlizzardActive(bool active) {
        if (active == _isBlizzardActive) return;
        _isBlizzardActive = active;
        OnBlizzardActivityChanged.Invoke(active);
    }
    // The blizzard reaches the player: on, and the player not inside a closed room.
    bool IsGameplayEffectActiveForPlayer() const { return IsActive() && !_playerInClosedRoom; }
    float GetClothesWearMultiplier() const { return IsGameplayEffectActiveForPlayer() ? _clothesWearMultiplier : 1.0f; }
    void SetClothesWearMultiplier(float multiplier) { _clothesWearMultiplier = multiplier; }

    // Campfires under a raging blizzard hold at most this many burn minutes, and fuel gives them
    // this share of its worth; furnaces and fireplaces stand sheltered.
    static constexpr int BonfireLifetimeClampMinutes = 20;
    static constexpr float BonfireFuelEfficiency = 0.5f;
    bool IsBonfireAffected(const Bonfire* bonfire) const;
    // The largest int while the fire is not affected.
    int GetBonfireLifetimeClampMinutes(const Bonfire* bonfire) const;
    float GetFuelEfficiencyMultiplier(const Bonfire* bonfire) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnEnterClosedRoom() { _playerInClosedRoom = true; }
    void OnExitClosedRoom() { _playerInClosedRoom = false; }

    bool _isBlizzardActive = false;
    bool _playerInClosedRoom = false;
    float _clothesWearMultiplier = 2.0f;
};
