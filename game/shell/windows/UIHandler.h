#pragma once
#include "engine/core/Behaviour.h"

// Which of the large screens are open. The flags are static and outlive scene changes: each screen
// clears its own flag when it closes. Other parts (the vehicles above all) read them to refuse
// actions while a screen is up.
class UIHandler : public engine::Behaviour {
public:
    static void SetInventoryOpen(bool isOpen) { _isInventoryOpen = isOpen; }
    static void SetShopOpen(bool isOpen) { _isShopOpen = isOpen; }
    static void SetConstructionShopOpen(bool isOpen) { _isConstructionShopOpen = isOpen; }
    static void SetSkillsWindowOpen(bool isOpen) { _isSkillsWindowOpen = isOpen; }
    static void SetPauseOpen(bool isOpen) { _isPauseOpen = isOpen; }

    static bool IsPauseOpen() { return _isPauseOpen; }
    // Getting into a vehicle while a screen covers the game would leave the player driving blind.
    static bool IsVehicleEnterBlocked() {
        return _isInventoryOpen || _isShopOpen || _isConstructionShopOpen || _isSkillsWindowOpen || _isPauseOpen;
    }

    // Back to the state of a fresh process (tests).
    static void ResetFlags();

    // The HUD draws its children in sibling order; this object belongs just above the first.
    void Start() override;

private:
    static inline bool _isInventoryOpen = false;
    static inline bool _isShopOpen = false;
    static inline bool _isConstructionShopOpen = false;
    static inline bool _isSkillsWindowOpen = false;
    static inline bool _isPauseOpen = false;
};
