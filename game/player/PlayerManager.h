#pragma once
#include "engine/core/Ref.h"
#include "game/inventory/InventoryManager.h"
#include "game/shell/SingletonBehaviour.h"

class MobileController;
class HealthController;

// The one object through which the rest of the game reaches the player: it sits on the player's
// root and holds the player's components, wired when the player is built.
class PlayerManager : public SingletonBehaviour<PlayerManager> {
public:
    MobileController* Controller() const { return _controller.Get(); }
    HealthController* Health() const { return _health.Get(); }
    InventoryManager* Inventory() const { return _inventory.Get(); }

    // Wiring of the player's parts.
    void SetController(MobileController* controller) { _controller = controller; }
    void SetHealth(HealthController* health) { _health = health; }
    void SetInventory(InventoryManager* inventory) { _inventory = inventory; }

private:
    engine::Ref<MobileController> _controller;
    engine::Ref<HealthController> _health;
    engine::Ref<InventoryManager> _inventory;
};
