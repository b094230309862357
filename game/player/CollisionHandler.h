#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/SingletonBehaviour.h"

namespace engine {
class Collider;
}
class BonfireWarmZone;

// The player's trigger sensor: which fires and workbench the player's body stands at, for the
// crafting window, and the level's edge, which returns the player to the start point. One per
// gameplay scene, on the player.
class CollisionHandler : public SingletonBehaviour<CollisionHandler> {
public:
    // Every trigger the body enters (the tutorial waits for some).
    static inline engine::Event<engine::Collider&> OnStaticCollisionEnter;

    // A burning fire is at hand (its status is refreshed every second).
    bool Bonfire() const;
    // Game minutes the first fire at hand will still burn; 0 without one.
    float BonfireLifeInMinutes() const;
    // Close enough to a fire to craft at it; true when no fire's zone is entered at all.
    bool DistanceToCraft() const;
    bool IsNearWorkBench() const { return _nearWorkbench || _nearWorkbenchOnOpen; }
    int WorkbenchLevel() const { return _workbenchLevel; }

    // Squared metres from a fire's zone centre within which crafting at it is allowed.
    void SetCraftDistance(float squaredDistance) { _distance = squaredDistance; }

    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void UpdateBonfireStatus();
    void Bind(bool on);
    void OnInteractWithWorkbench();
    void OnCloseInventory();
    // Zones destroyed while entered are no longer at hand.
    void ForgetDestroyedZones() const;

    float _distance = 9.0f;
    mutable std::vector<engine::Ref<BonfireWarmZone>> _activeBonfireZones;
    int _workbenchLevel = 0;
    bool _nearBonfire = false;
    bool _nearWorkbench = false;
    bool _nearWorkbenchOnOpen = false;
};
